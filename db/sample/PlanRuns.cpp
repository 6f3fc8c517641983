// The sample firm's project planning: the installation's planning parameters
// and the statuses a plan run passes through.
#include "SampleBuilder.h"
#include "SampleRows.h"
#include "orlan/sample/SamplePlanRuns.h"

namespace orlan::sample {
namespace {

void AddPlanningParameters(data::Connection& connection) {
    InsertRow(connection, "ProjectOrlanParameters",
              {{"prapUniqueID", 1},
               {"prapYearMonthDayDocumentAlloc", false},
               {"prapIncrementingNumberAlloc", true},
               {"prapMaximumProjectsAllowedConsolidation", kSampleMostProjectsConsolidated},
               {"prapMaximumProjectsAllowedOpen", kSampleMostProjectsOpen},
               {"prapDisallowDirectEditOfResourcePlans", true},
               {"prapMSProject24HourCalendarStartYear", kSample24HourCalendarStartYear},
               {"prapPlanShareResources", true},
               {"prapPlanResourcePoolName", "Resource Pool.mpp"},
               {"prapPlanResourcePoolTakesPrecedence", true},
               {"prapUseOrlanAvailabilityForTimephasing", true},
               {"prapUseAutomationForAnalysisPlanUpdates", false},
               {"prapAllowMSProject2003", false},
               {"prapAllowMSProject2007", true},
               {"prapAllowMSProject2010", true},
               {"prapMSProjectPlanStorageRootPath", kSamplePlanRootFolder},
               {"prapMSProjectAnalysisProjectPlanTemplate", kSampleAnalysisTemplate}});
}

void AddRunStatuses(data::Connection& connection) {
    const struct {
        const char* code;
        const char* description;
        bool open;
    } statuses[] = {{"10", "Created", true},
                    {"20", "Updating Projects", true},
                    {"30", "Review", true},
                    {"90", "Cancelled", false},
                    {"99", "Completed", false}};
    for (const auto& status : statuses)
        InsertRow(connection, "ProjectPlanRunStatus", {"pprsStatus", "pprsDescription", "pprsIsStageOpen"},
                  {status.code, status.description, status.open});
}

}  // namespace

void AddPlanRuns(const SampleBuilder& builder) {
    AddPlanningParameters(builder.connection);
    AddRunStatuses(builder.connection);
    builder.Report("planning parameters and plan run statuses", 1, 1);
}

}  // namespace orlan::sample
