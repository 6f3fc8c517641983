// The conditions a saved resource filter gives: on the employees of a
// resource run, and on the plan-assignment or time-usage view of a planning
// or analysis run.
#include "OrlanShared/modReport.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ResourceSelection.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using orlan::Variant;
using prpselection::ConditionList;
using prpselection::FilterAnalysisConditions;
using prpselection::FilterCode;
using prpselection::FilterFlag;

namespace {

// Turns a saved filter row into the SQL conditions of a resource selection. BuildEmployeeCriteria
// writes them against the EMPLOYEE table for resource runs, BuildAnalysisCriteria against the view
// that UsageViewOf picks from the filter's advanced criteria. Both collect their parts in a
// ConditionList and join them at the end, with values carried as parameters beside the text. The
// functions in prpresources are shared with other sources and name their tables in full, so a
// selection using them must include those tables. The number below marks a reserved employee that
// resource runs leave out.
constexpr const char* kReservedEmployeeNumber = "~~~~~~~~";

}  // namespace

namespace prpresources {

// Advanced criteria 1 gives plan assignments and 2 a usage view. A 0 gives plan assignments only
// on the way through projects, and nothing otherwise.
std::optional<std::string> UsageViewOf(orlan::data::Recordset& filter, bool actual, bool viaProjects) {
    const long advanced = prpselection::FilterOption(filter, "PlanORUsageAdvancedCriteria");
    // The field itself is tested for null, because 0 has a meaning of its own and must not be
    // confused with criteria that were not set.
    if (filter["PlanORUsageAdvancedCriteria"].Value().IsNull()) return std::nullopt;
    if (advanced == 1 || (advanced == 0 && viaProjects)) return kPlanAssignmentView;
    if (advanced != 2) return std::nullopt;
    // Option 3 wants both usages but yields one view per call, so covering both takes two calls,
    // one with each value of `actual`. An option outside 1 to 3 falls to the combined view.
    switch (prpselection::FilterOption(filter, "ForecastORActualORBothTimeUsage")) {
    case 1: return kForecastUsageView;
    case 2: return kActualUsageView;
    case 3: return actual ? kActualUsageView : kForecastUsageView;
    default: return kUsageView;
    }
}

orlan::data::Statement TimesheetItemsCriteria(std::int32_t run, const std::string& runType) {
    return "ProjectPlanRunTimesheetItems.pprtRunID = " + orlan::data::Bound(run) +
           " AND ProjectPlanRunTimesheetItems.pprtType = " + orlan::data::Bound(runType);
}

// Both dates fall back to 1 January 1900 so that a null can be compared. Synchronised on the 5th
// and updated on the 7th is chosen; synchronised but with no update date is not, as 1900 is not
// later. An employee with neither date would compare equal, which is why the null test is needed
// as well.
orlan::data::Statement UnsynchronisedCriteria() {
    const orlan::data::Statement base = orlan::data::BoundDay(orlan::DateSerial(1900, 1, 1));
    return "(COALESCE(EmployeeMSPResourceCrossReference.LastSynchronisedDateTime, " + base +
           ") < COALESCE(EMPLOYEE.empmLastPlanningUpdatedDateTime, " + base +
           ") OR EmployeeMSPResourceCrossReference.LastSynchronisedDateTime IS NULL)";
}

// The text is constant and has no parameters, hence the empty list.
orlan::data::Statement DeletedEmployeeCriteria() {
    return {"EmployeeMaintenanceLog.ObjectID = 'HRMFM001' AND EmployeeMaintenanceLog.MaintenanceOption = 'Delete'", {}};
}

}  // namespace prpresources

// Gives the conditions for add, change and delete runs, all on EMPLOYEE except for the plan and
// status ones. The reserved employee is excluded whatever the filter holds, so there is at least
// one condition in the result.
orlan::data::Statement clsPRPResources::BuildEmployeeCriteria(const std::string& runType,
                                                              orlan::data::Recordset& filter,
                                                              const orlan::data::Statement& filterStatement) {
    Component& component = ThisComponent();
    ConditionList criteria;
    criteria.AddText("EMPLOYEE.ProfitCentre",
                     FilterCode(filter, "FromEmployeeProfitCentre", prpselection::kAnyTwoCharacterCode));
    // Analysis ranges and the employee code exclude each other: with the flag set, a code left in
    // the filter is ignored.
    if (FilterFlag(filter, "EmployeeAnalysis"))
        criteria.Add(FilterAnalysisConditions(
            modReport::GetEmployeeAnalysisRange(component, mstrCallingObjectID, filterStatement, "EMPLOYEE", "")));
    else
        criteria.AddText("EMPLOYEE.\"Employee Number\"",
                         FilterCode(filter, "FromEmployeeCode", prpselection::kAnyEightCharacterCode));
    criteria.AddText("EMPLOYEE.Supervisor",
                     FilterCode(filter, "EmployeeSupervisorCode", prpselection::kAnyEightCharacterCode));
    // The from date switches the condition on. A filter with only a to date is not restricted by
    // creation date, and the update date below works the same way.
    if (const auto from = prpselection::FilterFromDate(filter, "FromDateCreated"))
        criteria.Add(prpselection::DayRangeCondition("EMPLOYEE.empmCreatedDateTime", *from,
                                                     prpselection::FilterToDate(filter, "ToDateCreated")));
    if (const auto from = prpselection::FilterFromDate(filter, "FromDateLastUpdated"))
        criteria.Add(prpselection::DayRangeCondition("EMPLOYEE.empmLastPlanningUpdatedDateTime", *from,
                                                     prpselection::FilterToDate(filter, "ToDateLastUpdated")));
    if (FilterFlag(filter, "RestrictToEmployeesAvailableForPlanning"))
        criteria.Add("EMPLOYEE.IsAvailableForResourcePlanning <> 0");
    // Only the change and delete runs read the plans and the project status.
    const clsPlanRunControls& types = RunTypes();
    if (runType == types.pChangeResourceDetail() || runType == types.pDeleteResource()) {
        if (FilterFlag(filter, "RestrictProjectsToResourcePoolsOnly"))
            criteria.Add("MSP_PROJECTS_Lite.PROJ_IS_RES_POOL <> 0");
        // Option 2 takes a missing status as not open, so a project without one is chosen there
        // and dropped under option 1. Other options add no condition.
        const long openCompleted = prpselection::FilterOption(filter, "OpenCompletedAll");
        if (openCompleted == 1) criteria.Add("\"PROJECT STATUS\".IsStatusOpen <> 0");
        if (openCompleted == 2) criteria.Add("COALESCE(\"PROJECT STATUS\".IsStatusOpen, 0) = 0");
    }
    criteria.Add("EMPLOYEE.\"Employee Number\" <> " + orlan::data::Bound(kReservedEmployeeNumber));
    return criteria.Joined();
}

// Gives the conditions for planning and analysis runs, each column prefixed with the chosen view.
// An empty statement means that the filter names no view, not that it selects everything, so the
// caller must tell the two apart.
orlan::data::Statement clsPRPResources::BuildAnalysisCriteria(orlan::data::Recordset& filter,
                                                              const orlan::data::Statement& filterStatement,
                                                              bool actual) {
    Component& component = ThisComponent();
    const std::optional<std::string> chosen = prpresources::UsageViewOf(filter, actual, false);
    // A filter without a view chooses nothing; its selection is not run.
    if (!chosen) return {};
    const std::string& v = *chosen;
    const orlan::data::Statement& statement = filterStatement;
    ConditionList criteria;
    criteria.AddText(v + ".ProfitCentre",
                     FilterCode(filter, "FromEmployeeProfitCentre", prpselection::kAnyTwoCharacterCode));
    // The view holds employee, project and customer data side by side, so each analysis range is
    // asked for with its own prefix; the EMPLOYEE table above needs none.
    if (FilterFlag(filter, "EmployeeAnalysis"))
        criteria.Add(FilterAnalysisConditions(
            modReport::GetEmployeeAnalysisRange(component, mstrCallingObjectID, statement, v, "Employee")));
    else
        criteria.AddText(v + ".\"Employee Number\"",
                         FilterCode(filter, "FromEmployeeCode", prpselection::kAnyEightCharacterCode));
    criteria.AddText(v + ".Supervisor",
                     FilterCode(filter, "EmployeeSupervisorCode", prpselection::kAnyEightCharacterCode));
    if (FilterFlag(filter, "PrintActiveEmployeesOnly")) criteria.Add(v + ".Active <> 0");
    if (FilterFlag(filter, "ProjectAnalysis"))
        criteria.Add(FilterAnalysisConditions(
            modReport::GetProjectAnalysisRange(component, mstrCallingObjectID, statement, v, "Project")));
    else
        criteria.AddText(v + ".ProjectCode", FilterCode(filter, "FromProjectCode", prpselection::kAnyEightCharacterCode));
    if (FilterFlag(filter, "CustomerAnalysis"))
        criteria.Add(FilterAnalysisConditions(
            modReport::GetCustomerAnalysisRange(component, mstrCallingObjectID, statement, v, "Customer")));
    else
        criteria.AddText(v + ".\"Customer Code\"",
                         FilterCode(filter, "From Customer Code", prpselection::kAnyEightCharacterCode));
    criteria.AddText(v + ".Category", FilterCode(filter, "FromProjectCategory", prpselection::kAnyThreeCharacterCode));
    // Two columns differ only by a space: "Profit Centre" is matched with the project's profit
    // centre, ProfitCentre further up with the employee's. Swapping them still gives valid SQL but
    // selects the wrong rows.
    criteria.AddText(v + ".\"Profit Centre\"",
                     FilterCode(filter, "FromProjectProfitCentre", prpselection::kAnyTwoCharacterCode));
    criteria.AddText(v + ".LineOfBusinessCode",
                     FilterCode(filter, "FromLineOfBusinessCode", prpselection::kAnyEightCharacterCode));
    criteria.AddText(v + ".Status", FilterCode(filter, "FromProjectStatus", prpselection::kAnyTwoCharacterCode));
    // Option 3 is not the same as no condition, as it drops rows whose status is unknown. A null
    // IsStatusOpen passes under 2 and fails under 1 and 3.
    switch (prpselection::FilterOption(filter, "OpenCompletedAll")) {
    case 1: criteria.Add(v + ".IsStatusOpen <> 0"); break;
    case 2: criteria.Add("COALESCE(" + v + ".IsStatusOpen, 0) = 0"); break;
    case 3: criteria.Add(v + ".IsStatusOpen IS NOT NULL"); break;
    default: break;
    }

    // The date conditions must fit the view picked above: 1 went with plan assignments and their
    // start and finish dates, 2 with a usage view and its service dates.
    const long advanced = prpselection::FilterOption(filter, "PlanORUsageAdvancedCriteria");
    if (advanced == 1) {
        if (const auto from = prpselection::FilterFromDate(filter, "FromProjectStartDate"))
            criteria.Add(prpselection::DayRangeOrBase(v + ".PROJ_INFO_START_DATE", *from,
                                                      prpselection::FilterToDate(filter, "ToProjectStartDate")));
        // Joined here because the overlap conditions are worked into the finished text, the
        // assignment range on top of the task range. Anything added to the list after this point
        // would be lost.
        orlan::data::Statement text = criteria.Joined();

        if (const auto task = prpselection::FilterOverlapRange(filter, "ProjectTaskStartDate", "ProjectTaskFinishDate"))
            text = prpselection::OverlapConditions(text, v + ".TASK_START_DATE", v + ".TASK_FINISH_DATE", *task);
        if (const auto assignment =
                prpselection::FilterOverlapRange(filter, "FromAssignmentDate", "ToAssignmentDate"))
            text = prpselection::OverlapConditions(text, v + ".ASSN_START_DATE", v + ".ASSN_FINISH_DATE", *assignment);
        return text;
    }
    if (advanced == 2) {
        // Without a begin date the usage is not limited at all, even when an end date is given.
        if (const auto begin = prpselection::FilterFromDate(filter, "BeginDate")) {
            const auto end = prpselection::FilterToDate(filter, "EndDate");
            const orlan::data::Statement actualRange =
                prpselection::DayRangeCondition(v + ".ActualServiceDate", *begin, end);
            const orlan::data::Statement forecastRange =
                prpselection::DayRangeCondition(v + ".ForecastServiceDate", *begin, end);
            // The single views are limited by their own service date. The combined view has to
            // meet the range with both dates, so a row that lacks either one drops out.
            if (v == prpresources::kActualUsageView) criteria.Add(actualRange);
            else if (v == prpresources::kForecastUsageView) criteria.Add(forecastRange);
            else criteria.Add(actualRange + " AND " + forecastRange);
        }
    }
    return criteria.Joined();
}

}  // namespace ProjectScheduler
