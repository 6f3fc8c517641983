/*
 * Reads what a plan is from its name alone: its key name, whether it is a template, an analysis
 * plan or a consolidated plan, and its project code. The comparisons written out here are
 * case-sensitive, so renaming a plan can change its kind.
 */
#include "ScheduleSync/modMSPDataUpdateHandler.h"

#include "orlan/procedures/PlanNames.h"

namespace ScheduleSync::modMSPDataUpdateHandler {

namespace {

constexpr const char* kTemplateExtension = ".mpt";

bool Contains(const std::string& text, const char* piece) { return text.find(piece) != std::string::npos; }

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string SetupProjName(const std::string& planName) { return orlan::procedures::PlanKeyName(planName); }

bool CheckPlanIsTemplate(const std::string& planName, const std::string& templateName) {
    if (planName == templateName) return true;
    const bool nameHasExtension = Contains(planName, kTemplateExtension);
    const bool templateHasExtension = Contains(templateName, kTemplateExtension);
    // Different names count as a pair only when exactly one of them contains the extension.
    if (nameHasExtension == templateHasExtension) return false;
    return nameHasExtension ? planName == templateName + kTemplateExtension
                            : templateName == planName + kTemplateExtension;
}

bool IsAnalysisPlanName(const std::string& planName) {
    static const std::string piece = "Analysis Project for Run";
    // The size test comes first because compare throws when position 9 lies past the end.
    return planName.size() >= 9 + piece.size() && planName.compare(9, piece.size(), piece) == 0;
}

bool IsConsolidatedPlanName(const std::string& planName) { return planName.rfind("Consolidated Project-", 0) == 0; }

std::string ProjectCodeFromPlanName(const std::string& planName) {
    // The search starts at 1 so that a leading dash stays in the code: "-AB-T.mpp" gives "-AB".
    const auto dash = planName.find('-', 1);
    if (dash != std::string::npos && dash <= 7) return TrimBlanks(planName.substr(0, dash));
    return TrimBlanks(planName.substr(0, 8));
}

}  // namespace ScheduleSync::modMSPDataUpdateHandler
