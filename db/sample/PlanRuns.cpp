// The sample firm's project planning: the installation's planning parameters,
// the statuses a plan run passes through, and whether a project status is open.
#include "SampleBuilder.h"
#include "SampleRows.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SamplePlanRuns.h"
#include "orlan/value/Date.h"

namespace orlan::sample {
namespace {

// 24-hour calendars from the year the firm's calendar starts in, a year
// already come: the plan update writes them for a year to come only, so
// every calendar keeps the working time its work calendar gives it on the
// firm's days. A year to come would make an employee without a work
// calendar non-working up to it, with his time on days without work.
int TwentyFourHourCalendarStartYear(const SampleFirmSize& size) { return Year(SampleCalendarStart(size)); }

void AddPlanningParameters(data::Connection& connection, const SampleFirmSize& size) {
    InsertRow(connection, "ProjectOrlanParameters",
              {{"prapUniqueID", 1},
               {"prapYearMonthDayDocumentAlloc", false},
               {"prapIncrementingNumberAlloc", true},
               {"prapMaximumProjectsAllowedConsolidation", kSampleMostProjectsConsolidated},
               {"prapMaximumProjectsAllowedOpen", kSampleMostProjectsOpen},
               {"prapDisallowDirectEditOfResourcePlans", true},
               {"prapMSProject24HourCalendarStartYear", TwentyFourHourCalendarStartYear(size)},
               {"prapPlanShareResources", true},
               {"prapPlanResourcePoolName", kSamplePoolFile},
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

// Every company's project statuses, open and closed; every project open.
void AddProjectStatuses(data::Connection& connection) {
    connection.Execute(
        "INSERT INTO \"PROJECT STATUS\" (CompanyID, Status, Description, IsStatusOpen) "
        "SELECT DISTINCT CompanyID, 'OP', 'Open', 1 FROM PROJECT");
    connection.Execute(
        "INSERT INTO \"PROJECT STATUS\" (CompanyID, Status, Description, IsStatusOpen) "
        "SELECT DISTINCT CompanyID, 'CL', 'Closed', 0 FROM PROJECT");
    connection.Execute("UPDATE PROJECT SET Status = 'OP'");
}

}  // namespace

void AddPlanRuns(const SampleBuilder& builder) {
    AddPlanningParameters(builder.connection, builder.size);
    AddRunStatuses(builder.connection);
    AddProjectStatuses(builder.connection);
    builder.Report("planning parameters, plan run and project statuses", 1, 1);
}

}  // namespace orlan::sample
