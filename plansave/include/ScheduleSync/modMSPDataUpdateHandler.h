#pragma once

#include <string>

namespace ScheduleSync::modMSPDataUpdateHandler {

// A plan's name as Microsoft Project reports it, turned into its key in the
// mirrored plan tables.
std::string SetupProjName(const std::string& planName);
// True when the plan counts as a template, by its name and template name.
bool CheckPlanIsTemplate(const std::string& planName, const std::string& templateName);

// Characters 10 to 33 of the name are "Analysis Project for Run".
bool IsAnalysisPlanName(const std::string& planName);
// The name begins with "Consolidated Project-".
bool IsConsolidatedPlanName(const std::string& planName);
// The project code in a plan's name: the text before a "-" at positions 2
// to 8, else the first 8 characters; blanks trimmed.
std::string ProjectCodeFromPlanName(const std::string& planName);

}  // namespace ScheduleSync::modMSPDataUpdateHandler
