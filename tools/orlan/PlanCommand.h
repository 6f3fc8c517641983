#pragma once

#include <ostream>
#include <string>

namespace orlan::host {

// Prints a plan file's tasks as an outline table: ID, name indented by its
// level, start, finish, duration, work, actual work, percent complete and
// resources. The plan is opened read-only and closed unchanged.
int ShowPlan(const std::string& file, std::ostream& out);

// Opens a plan file and saves it under another name, as a plan update opens
// and saves the plans it changes, so that what the system keeps of a file
// can be seen: a plan saved without changes is the same document.
int SavePlanCopy(const std::string& file, const std::string& copy, std::ostream& out, std::ostream& err);

}  // namespace orlan::host
