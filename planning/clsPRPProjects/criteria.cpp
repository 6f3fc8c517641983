// The conditions of a saved project filter, by run type.
#include "OrlanShared/modReport.h"
#include "PlanDayWindow.h"
#include "ProjectCriteria.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler::prpprojects {

using orlan::Variant;
using prpselection::ConditionList;
using prpselection::FilterAnalysisConditions;
using prpselection::FilterCode;
using prpselection::FilterFlag;

namespace {

// The project-code criteria both builders share, on the table or view `t`
// whose analysis codes carry `prefix`.
void AddProjectCodeConditions(ConditionList& criteria, const ProjectFilterSource& source, const std::string& t,
                              const std::string& prefix, const std::string& projectCodeColumn) {
    // An empty `prefix` marks the caller that works on the base tables: BuildProjectCriteria
    // passes "PROJECT" with "", BuildAnalysisCriteria passes its view with "Project". The customer
    // branch below relies on that difference.
    OrlanShared::Component& component = ThisComponent();
    const orlan::data::Statement& statement = source.filterStatement;
    // The analysis range and the single project code are alternatives. When ProjectAnalysis is
    // set, FromProjectCode is not read, so a code left in the saved filter has no effect.
    // CustomerAnalysis and the customer code follow the same rule.
    if (FilterFlag(source.filter, "ProjectAnalysis"))
        criteria.Add(FilterAnalysisConditions(OrlanShared::modReport::GetProjectAnalysisRange(
            component, source.callingObjectID, statement, t, prefix)));
    else
        criteria.AddText(t + "." + projectCodeColumn,
                         FilterCode(source.filter, "FromProjectCode", prpselection::kAnyEightCharacterCode));
    // On the base tables the customer's analysis codes sit in CUSTOMER itself and carry no prefix.
    // On a view they sit beside the project's own, so they are looked up on `t` with the prefix
    // "Customer" to keep the two sets apart.
    if (FilterFlag(source.filter, "CustomerAnalysis"))
        criteria.Add(FilterAnalysisConditions(OrlanShared::modReport::GetCustomerAnalysisRange(
            component, source.callingObjectID, statement, prefix.empty() ? "CUSTOMER" : t,
            prefix.empty() ? "" : "Customer")));
    else
        criteria.AddText(t + ".\"Customer Code\"",
                         FilterCode(source.filter, "From Customer Code", prpselection::kAnyEightCharacterCode));
    criteria.AddText(t + ".Category",
                     FilterCode(source.filter, "FromProjectCategory", prpselection::kAnyThreeCharacterCode));
    // The inner quotes belong to the SQL: a column name with a space in it must be quoted, while
    // Category, LineOfBusinessCode and Status can stand bare.
    criteria.AddText(t + ".\"Profit Centre\"",
                     FilterCode(source.filter, "FromProjectProfitCentre", prpselection::kAnyTwoCharacterCode));
    criteria.AddText(t + ".LineOfBusinessCode",
                     FilterCode(source.filter, "FromLineOfBusinessCode", prpselection::kAnyEightCharacterCode));
    criteria.AddText(t + ".Status", FilterCode(source.filter, "FromProjectStatus", prpselection::kAnyTwoCharacterCode));
}

// The from date drives the range. Without FromProjectStartDate nothing is added and
// ToProjectStartDate is not looked at.
void AddPlanStartRange(ConditionList& criteria, orlan::data::Recordset& filter, const std::string& startColumn) {
    if (const auto from = prpselection::FilterFromDate(filter, "FromProjectStartDate"))
        criteria.Add(
            prpselection::DayRangeOrBase(startColumn, *from, prpselection::FilterToDate(filter, "ToProjectStartDate")));
}

}  // namespace

// Chooses the builder by run type and returns its conditions without a WHERE keyword. A run type
// that matches none of the tests gets an empty statement.
orlan::data::Statement BuildProjectsViaFilterWhereSQL(const ProjectFilterSource& source, std::int32_t run,
                                                      const std::string& runType) {
    const clsPlanRunControls& types = source.types;
    if (runType == types.pAddCalendar() || runType == types.pAddResource()) return BuildProjectCriteria(source);
    // Read after the two add types have returned, so the flag plays no part in them. For the
    // change and delete types it swaps the filter's own project criteria for a search of
    // unsynchronised or deleted records, and the filter's other fields are then not used.
    const bool autoDetect = FilterFlag(source.filter, "AutoDetectUpdates");
    if (runType == types.pChangeCalendarDetail() || runType == types.pChangeResourceDetail())
        return autoDetect ? BuildUnsynchronisedCriteria(types, runType) : BuildProjectCriteria(source);
    if (runType == types.pDeleteCalendar() || runType == types.pDeleteResource())
        return autoDetect ? BuildDeletedRecordsCriteria(types, runType) : BuildProjectCriteria(source);
    // Both types pass true for `actual`, so a filter asking for both forecast and actual usage is
    // resolved to the actual usage view.
    if (runType == types.pProjectPlanning() || runType == types.pProjectAnalysis())
        return BuildAnalysisCriteria(source, true);
    // These conditions come from the run number alone; the saved filter adds nothing to them.
    if (runType == types.pUpdateActualWork() || runType == types.pUpdateRemainingWork())
        return BuildTimesheetItemsCriteria(run);
    return {};
}

// The conditions can name PROJECT, CUSTOMER, "PROJECT STATUS" and MSP_PROJECTS_Lite, so the select
// they are put into has to join those tables under these names.
orlan::data::Statement BuildProjectCriteria(const ProjectFilterSource& source) {
    ConditionList criteria;
    AddProjectCodeConditions(criteria, source, "PROJECT", "", "\"Project Code\"");
    // 1 keeps open projects and 2 keeps closed ones. Another value, 3 included, adds no status
    // condition here, unlike in BuildAnalysisCriteria.
    switch (prpselection::FilterOption(source.filter, "OpenCompletedAll")) {
    case 1: criteria.Add("\"PROJECT STATUS\".IsStatusOpen <> 0"); break;
    case 2: criteria.Add("\"PROJECT STATUS\".IsStatusOpen = 0"); break;
    default: break;
    }
    AddPlanStartRange(criteria, source.filter, "MSP_PROJECTS_Lite.PROJ_INFO_START_DATE");
    // A plan without a finish date is read as finishing in 1900 and so never spans the day.
    if (const auto span = prpselection::FilterFromDate(source.filter, "ProjectStartAndFinishSpanDate"))
        criteria.Add(plandays::DayOnOrBefore("MSP_PROJECTS_Lite.PROJ_INFO_START_DATE", *span) + " AND " +
                     plandays::DayOnOrAfter("MSP_PROJECTS_Lite.PROJ_INFO_FINISH_DATE", *span));
    if (FilterFlag(source.filter, "RestrictProjectsToResourcePoolsOnly"))
        criteria.Add("MSP_PROJECTS_Lite.PROJ_IS_RES_POOL <> 0");
    return criteria.Joined();
}

// Turns the filter's options into the view to select from. With PlanORUsageAdvancedCriteria at 2
// and ForecastORActualORBothTimeUsage at 3, the answer depends on `actual`: true gives
// kActualUsageView, false gives kForecastUsageView. A first option outside 0 to 2 gives no view.
std::optional<std::string> AnalysisViewOf(orlan::data::Recordset& filter, bool actual) {
    switch (prpselection::FilterOption(filter, "PlanORUsageAdvancedCriteria")) {
    case 0: return kAnalysisView;
    case 1:
        // BuildAnalysisCriteria repeats this same test before it names TASK_START_DATE and
        // TASK_FINISH_DATE. The two must stay alike, or those task columns would be asked of
        // kPlanView.
        return prpselection::FilterOverlapRange(filter, "ProjectTaskStartDate", "ProjectTaskFinishDate")
                   ? kPlanTaskView
                   : kPlanView;
    case 2:
        switch (prpselection::FilterOption(filter, "ForecastORActualORBothTimeUsage")) {
        case 1: return kForecastUsageView;
        case 2: return kActualUsageView;
        case 3: return actual ? kActualUsageView : kForecastUsageView;
        // Another value leaves the choice open and takes the combined usage view, on which
        // BuildAnalysisCriteria limits both service dates.
        default: return kUsageView;
        }
    default: return std::nullopt;
    }
}

orlan::data::Statement BuildAnalysisCriteria(const ProjectFilterSource& source, bool actual) {
    const std::optional<std::string> chosen = AnalysisViewOf(source.filter, actual);
    // A filter without a view chooses nothing; its selection is not run.
    if (!chosen) return {};
    // Refers into `chosen`, which lives until the function returns, so the reference stays valid
    // throughout.
    const std::string& v = *chosen;
    orlan::data::Recordset& filter = source.filter;
    ConditionList criteria;
    AddProjectCodeConditions(criteria, source, v, "Project", "ProjectCode");
    // Option 3 still filters: IS NOT NULL drops rows that have no status, where the default case
    // would keep them.
    switch (prpselection::FilterOption(filter, "OpenCompletedAll")) {
    case 1: criteria.Add(v + ".IsStatusOpen <> 0"); break;
    case 2: criteria.Add(v + ".IsStatusOpen = 0"); break;
    case 3: criteria.Add(v + ".IsStatusOpen IS NOT NULL"); break;
    default: break;
    }
    // With the value 0 neither block below applies, and the conditions carry no date limits.
    const long advanced = prpselection::FilterOption(filter, "PlanORUsageAdvancedCriteria");
    if (advanced == 1) {
        AddPlanStartRange(criteria, filter, v + ".PROJ_INFO_START_DATE");
        // Returns from here with what `criteria` holds so far handed to OverlapConditions. A
        // condition added further down would therefore be missing whenever a task range is given.
        if (const auto task = prpselection::FilterOverlapRange(filter, "ProjectTaskStartDate", "ProjectTaskFinishDate"))
            return prpselection::OverlapConditions(criteria.Joined(), v + ".TASK_START_DATE", v + ".TASK_FINISH_DATE",
                                                   *task);
    }
    if (advanced == 2) {
        // BeginDate is required for a usage range; without it EndDate is not read and the usage
        // rows are not limited by date.
        if (const auto begin = prpselection::FilterFromDate(filter, "BeginDate")) {
            const auto end = prpselection::FilterToDate(filter, "EndDate");
            const orlan::data::Statement actualRange =
                prpselection::DayRangeCondition(v + ".ActualServiceDate", *begin, end);
            const orlan::data::Statement forecastRange =
                prpselection::DayRangeCondition(v + ".ForecastServiceDate", *begin, end);
            // The single-sided views are limited on their own date. On kUsageView the two ranges
            // are joined by AND, so a row has to meet both the actual and the forecast range.
            if (v == kActualUsageView) criteria.Add(actualRange);
            else if (v == kForecastUsageView) criteria.Add(forecastRange);
            else criteria.Add(actualRange + " AND " + forecastRange);
        }
    }
    return criteria.Joined();
}

orlan::data::Statement BuildTimesheetItemsCriteria(std::int32_t run) {
    return "ProjectPlanRunTimesheetItems.pprtRunID = " + orlan::data::Bound(run);
}

orlan::data::Statement BuildUnsynchronisedCriteria(const clsPlanRunControls& types, const std::string& runType) {
    // The IS NULL test is needed because a comparison with NULL is not true in SQL, so a pairing
    // that was never synchronised would otherwise be missed. The brackets keep the OR together, so
    // that the system-controlled test applies to both halves.
    if (runType == types.pChangeCalendarDetail())
        return {
            "(WorkCalendarMSPCalendarCrossReference.LastSynchronisedDateTime < "
            "WorkCalendarNames.wcnmLastPlanningUpdatedDateTime"
            " OR WorkCalendarMSPCalendarCrossReference.LastSynchronisedDateTime IS NULL)"
            " AND WorkCalendarNames.wcnmIsSystemControlledCalendar = 0",
            {}};
    if (runType == types.pChangeResourceDetail()) {
        // Stands in for a missing date on either side of the comparison. An employee synchronised
        // on 5 March with no planning update compares 5 March with 1 January 1900 and is not
        // picked. One never synchronised is picked by the final IS NULL test, whatever the update
        // date.
        const orlan::data::Statement base = orlan::data::BoundDay(orlan::DateSerial(1900, 1, 1));
        return "(COALESCE(EmployeeMSPResourceCrossReference.LastSynchronisedDateTime, " + base +
               ") < COALESCE(EMPLOYEE.empmLastPlanningUpdatedDateTime, " + base +
               ") OR EmployeeMSPResourceCrossReference.LastSynchronisedDateTime IS NULL)";
    }
    return {};
}

// Deletions are found through the maintenance logs, by the ObjectID and the 'Delete' option
// recorded there. The select these conditions go into must therefore read the log table that
// matches the run type; other run types get an empty statement.
orlan::data::Statement BuildDeletedRecordsCriteria(const clsPlanRunControls& types, const std::string& runType) {
    if (runType == types.pDeleteCalendar())
        return {
            "WorkCalendarMaintenanceLog.ObjectID = 'SYSFM069' AND WorkCalendarMaintenanceLog.MaintenanceOption = "
            "'Delete'",
            {}};
    if (runType == types.pDeleteResource())
        return {"EmployeeMaintenanceLog.ObjectID = 'HRMFM001' AND EmployeeMaintenanceLog.MaintenanceOption = 'Delete'",
                {}};

    return {};
}

}  // namespace ProjectScheduler::prpprojects
