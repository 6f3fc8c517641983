#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "model/PlanData.h"

namespace orlan::project::xml {

// Plan files are documents of the planning application's XML interchange
// layout: the elements this layer keeps are listed in PLANFILES.md. Values
// the layout has no element for go into one element of our own namespace at
// the end of the document, which other readers pass over.
inline constexpr const char* kProjectNamespace = "http://schemas.microsoft.com/project";
inline constexpr const char* kOwnNamespace = "urn:orlansuite:project-plan";

std::string WritePlanXml(const model::PlanData& plan);
void WritePlanXml(const model::PlanData& plan, std::ostream& out);
// Reads a plan; a document that is not a plan, or holds a value that does not
// read, raises MethodFailed naming the source and what is wrong.
model::PlanData ReadPlanXml(std::string_view text, const std::string& source);

// Writes through a temporary file beside the target, so that a failed write
// leaves the old file as it was.
void SavePlanFile(const model::PlanData& plan, const std::filesystem::path& path);
model::PlanData LoadPlanFile(const std::filesystem::path& path);

}  // namespace orlan::project::xml
