#pragma once

#include <ostream>
#include <string>

namespace orlan::host {

// Prints a plan file's tasks as an outline table: ID, name indented by its
// level, start, finish, duration, work, actual work, percent complete and
// resources. The plan is opened read-only and closed unchanged.
int ShowPlan(const std::string& file, std::ostream& out);

}  // namespace orlan::host
