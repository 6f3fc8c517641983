#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "model/PlanData.h"

namespace orlan::project::xml {

// Plan files are documents of the planning application's XML interchange
// layout: the elements this layer keeps are listed in docs/plan-files.md. Values
// the layout has no element for go into one element of our own namespace at
// the end of the document, which other readers pass over.
inline constexpr const char* kProjectNamespace = "http://schemas.microsoft.com/project";
inline constexpr const char* kOwnNamespace = "urn:orlansuite:project-plan";

// Writes a plan: a plan read from a document is written as that document,
// with what changed since it was read changed in it and everything it does
// not hold as it stood. The unique ids of calendars and blank lines must be
// given out first (AssignFileUids).
std::string WritePlanXml(const model::PlanData& plan);
void WritePlanXml(const model::PlanData& plan, std::ostream& out);
// Gives the calendars and blank lines that have no unique id yet one of their own.
void AssignFileUids(model::PlanData& plan);

// Reads a plan from the bytes of a plan file; the source names the file in
// messages, and its file name is the plan's name. A document that is no
// plan, or holds a value that does not read, raises MethodFailed naming the
// source, what is wrong and, where it can, the element and its line.
model::PlanData ReadPlanXml(std::string text, const std::string& source);

// Writes through a temporary file beside the target, so that a failed write
// leaves the old file as it was.
void SavePlanFile(model::PlanData& plan, const std::filesystem::path& path);
model::PlanData LoadPlanFile(const std::filesystem::path& path);

}  // namespace orlan::project::xml
