/*
 * Turns a saved plan run filter into a bracketed list of the run IDs that match it. The caller
 * initialises the object first, because the analysis criteria are built with the calling object ID
 * stored then, and may hand over a progress bar. The build reads the filter row, derives the joins
 * and the conditions from that same row, runs the combined select and joins the IDs it returns
 * into text. The statement about to run is kept in a member so that a failure report can show it.
 */
#include "ProjectScheduler/clsPRPPlanRunView.h"

#include "OrlanShared/LineWeeks.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modReport.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"
#include "prpselection/SelectionProgress.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using orlan::Variant;
using prpselection::ConditionList;
using prpselection::FilterCode;
using prpselection::FilterFlag;

namespace {

// A choice of the filter: 1, 2 or 3 (all); anything else restricts nothing.
long PlanRunViewChoice(orlan::data::Recordset& filter, const char* column) {
    // A null choice becomes 0, which matches no case in the switches that use it and so adds no
    // condition.
    const Variant& value = filter[column].Value();
    return value.IsNull() ? 0 : orlan::CLng(value);
}

// True when a From date, the analysis flag or an employee code asks for timesheet lines.
// BuildPlanRunWhere names DAYSHEETDETAIL under these same criteria, so a new timesheet criterion
// must be added here too, or its condition would refer to a table that is not joined.
bool UsesTimesheetCriteria(orlan::data::Recordset& filter) {
    return prpselection::FilterFromDate(filter, "FromTimesheetDate") || FilterFlag(filter, "TimesheetEmployeeAnalysis") ||
           FilterCode(filter, "FromTimesheetEmployeeCode", prpselection::kAnyEightCharacterCode);
}

// "column >= from" and, when the range has an end, "column < the day after it": the whole To day counts.
void AddPlanRunViewDays(ConditionList& where, const std::string& column, std::optional<orlan::Date> from,
                        std::optional<orlan::Date> to) {
    // A To day without a From day restricts nothing, which is why UsesTimesheetCriteria tests the
    // From date alone.
    if (!from) return;
    where.Add(column + " >= " + orlan::data::BoundDay(*from));
    // DatePart drops any time before the day is added: a To value of 14 March gives "< 15 March",
    // so a run created at 16:30 on the 14th still counts.
    if (to) where.Add(column + " < " + orlan::data::BoundDay(orlan::Date(to->DatePart().Serial() + 1)));
}

}  // namespace

clsPRPPlanRunView::~clsPRPPlanRunView() {
    mobjProgressBar.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

// The stored ID is passed to the project, employee and timesheet employee analysis ranges, so this
// must run before a build whose filter uses them.
void clsPRPPlanRunView::pInitializePlanViewSelected(const CallerContext& context) {
    ThisComponent().Initialize(context);
    mstrCallingObjectID = context.vstrCallingObjectID;
}

std::string clsPRPPlanRunView::pProjectPlanUpdateRunFilterObjectID() const {
    return messages::kPlanRunViewFilterObjectID;
}

std::string clsPRPPlanRunView::pProjectPlanUpdateRunFilterOptionID() const { return messages::kPlanRunViewFilterOption; }

// The first bar given is kept; later calls leave it in place.
void clsPRPPlanRunView::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    if (!mobjProgressBar) mobjProgressBar = std::move(progressBar);
}

// Returns true with text such as "(3,7,12)", or true with empty text when no run matches, so the
// caller must test for empty before placing the text after an IN. On failure the error is
// reported, the result is false and the text stays empty.
bool clsPRPPlanRunView::pBuildPlanRunsSelectedForView(std::int32_t lngFilterID, std::string& rstrPlanRunIDS) {
    rstrPlanRunIDS.clear();
    Component& component = ThisComponent();
    try {
        DisplayProgress(messages::kPreparingToRunFilter);
        // Two steps: one is counted here, the other once the list is complete.
        prpselection::InitialiseProgress(mobjProgressBar, 2);
        prpselection::IncrementProgress(mobjProgressBar);
        DisplayProgress(messages::kFindingPlanRuns);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kPlanRunViewCode, "-001"),
                                            messages::kErrorBuildingPlanRunsForView);
        return false;
    }
    // Collected locally, so a failure halfway through the rows never leaves a partial list with
    // the caller.
    std::string list;
    {
        support::ScopedRecordset filter(component);
        support::ScopedRecordset runs(component);
        try {
            const orlan::data::Statement filterStatement =
                prpselection::SavedFilterStatement(pProjectPlanUpdateRunFilterObjectID(), std::nullopt, lngFilterID);
            // The member is overwritten by the run select below, while filterStatement stays
            // unchanged for the analysis ranges, which need the statement that fetched the filter
            // row.
            mstatement = filterStatement;
            filter.OpenReadOnly(mstatement);
            // A filter that is not saved chooses nothing: the caller is told.
            if (filter.Empty()) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kSavedFilterMissing);
            const orlan::data::Statement where = BuildPlanRunWhere(*filter, filterStatement);
            // With no conditions the WHERE is left out altogether and every run the joins keep is
            // selected.
            mstatement = BuildPlanRunSelectFrom(*filter) +
                         (where.sql.empty() ? orlan::data::Statement{} : " WHERE " + where) +
                         " ORDER BY ProjectPlanRunControl.pprcRunID";

            runs.OpenReadOnly(mstatement);
            // IDs 3, 7 and 12 build up as "(3", "(3,7", "(3,7,12"; the bracket is closed only if
            // there was a row, so no rows give empty text and not "()".
            for (; !runs->IsEOF(); runs->MoveNext())
                list += (list.empty() ? "(" : ",") + orlan::CStr((*runs)["pprcRunID"].Value());
            if (!list.empty()) list += ")";
        } catch (...) {
            modErrorHandler::ReportCurrentError(component, support::Point(messages::kPlanRunViewCode, "-002"),
                                                messages::kErrorSelectingProjectFilter,
                                                orlan::data::ShownStatement(mstatement));
            orlan::ui::MsgBox(messages::kNoPlanRunsFound, orlan::ui::vbOKOnly + orlan::ui::vbExclamation,
                              messages::kMessageTitle);
            return false;
        }
    }
    rstrPlanRunIDS = list;
    prpselection::IncrementProgress(mobjProgressBar);
    return true;
}

// A run with several items or timesheet lines yields several joined rows, and DISTINCT reduces
// them to one per run. The left joins keep runs that have no items; the inner join drops a run
// whose status is not in ProjectPlanRunStatus.
std::string clsPRPPlanRunView::BuildPlanRunSelectFrom(orlan::data::Recordset& filter) const {
    // The joins unnested and names quoted, with the same effect: every back end reads this form as it is.
    std::string sql =
        "SELECT DISTINCT ProjectPlanRunControl.pprcRunID FROM ProjectPlanRunControl "
        "LEFT JOIN ProjectPlanRunItems ON ProjectPlanRunControl.pprcRunID = ProjectPlanRunItems.ppriRunID "
        "INNER JOIN ProjectPlanRunStatus ON ProjectPlanRunControl.pprcStatus = ProjectPlanRunStatus.pprsStatus "
        "LEFT JOIN PROJECT ON ProjectPlanRunItems.ppriProjectCode = PROJECT.\"Project Code\" "
        "LEFT JOIN WorkCalendarNames ON ProjectPlanRunItems.ppriCalendarID = WorkCalendarNames.wcnmCalendarID ";
    // The timesheet lines an actual-work run wrote, only when a criterion asks for them.
    if (UsesTimesheetCriteria(filter))
        sql += "LEFT JOIN DAYSHEETDETAIL ON ProjectPlanRunItems.ppriRunID = DAYSHEETDETAIL.LastACTUALWORKProjectPlanRunID ";
    sql += "LEFT JOIN EMPLOYEE ON ProjectPlanRunItems.ppriEmployeeNumber = EMPLOYEE.\"Employee Number\"";
    // EMPLOYEE is already joined for the plan item's employee, so the timesheet line's employee
    // needs an alias. This join must follow the DAYSHEETDETAIL one, whose column it reads.
    if (UsesTimesheetCriteria(filter))
        sql += " LEFT JOIN EMPLOYEE AS EMPLOYEE_1 ON DAYSHEETDETAIL.\"Employee Number\" = EMPLOYEE_1.\"Employee Number\"";
    return sql;
}

orlan::data::Statement clsPRPPlanRunView::BuildPlanRunWhere(orlan::data::Recordset& filter,
                                                            const orlan::data::Statement& filterStatement) {
    Component& component = ThisComponent();
    const orlan::data::Statement& statement = filterStatement;
    ConditionList where;
    where.AddText("ProjectPlanRunControl.pprcType", FilterCode(filter, "PlanRunType", prpselection::kAnyThirtyCharacterCode));
    // Choice 1 keeps standard runs and 2 the others, where COALESCE counts a null flag as not
    // standard; a plain "= 0" would lose those rows.
    switch (PlanRunViewChoice(filter, "StandardORNormalORAllRuns")) {
        case 1: where.Add("ProjectPlanRunControl.pprcIsStandardRun <> 0"); break;
        case 2: where.Add("COALESCE(ProjectPlanRunControl.pprcIsStandardRun, 0) = 0"); break;
        default: break;
    }
    where.AddText("ProjectPlanRunControl.pprcStatus", FilterCode(filter, "PlanRunStatus", prpselection::kAnyTwoCharacterCode));
    switch (PlanRunViewChoice(filter, "OpenCompletedAll")) {
        case 1: where.Add("ProjectPlanRunStatus.pprsIsStageOpen <> 0"); break;
        case 2: where.Add("COALESCE(ProjectPlanRunStatus.pprsIsStageOpen, 0) = 0"); break;
        default: break;
    }
    where.AddText("ProjectPlanRunControl.pprcCreatedBySystemUserID",
                  FilterCode(filter, "PlanRunCreatedBySystemUserID", prpselection::kAnyThirtyCharacterCode));
    where.AddText("ProjectPlanRunControl.pprcLastUpdatedBySystemUserID",
                  FilterCode(filter, "PlanRunProcessedBySystemUserID", prpselection::kAnyThirtyCharacterCode));
    AddPlanRunViewDays(where, "ProjectPlanRunControl.pprcCreatedDateTime",
                       prpselection::FilterFromDate(filter, "FromPlanRunDateStarted"),
                       prpselection::FilterToDate(filter, "ToPlanRunDateStarted"));
    // The analysis flag decides between range and single code: when it is set, FromProjectCode is
    // ignored. The employee and timesheet employee criteria below work the same way.
    if (FilterFlag(filter, "ProjectAnalysis"))
        where.Add(prpselection::FilterAnalysisConditions(
            modReport::GetProjectAnalysisRange(component, mstrCallingObjectID, statement, "PROJECT", "")));
    else
        where.AddText("PROJECT.\"Project Code\"", FilterCode(filter, "FromProjectCode", prpselection::kAnyEightCharacterCode));
    if (FilterFlag(filter, "EmployeeAnalysis"))
        where.Add(prpselection::FilterAnalysisConditions(
            modReport::GetEmployeeAnalysisRange(component, mstrCallingObjectID, statement, "EMPLOYEE", "")));
    else
        where.AddText("EMPLOYEE.\"Employee Number\"",
                      FilterCode(filter, "FromEmployeeCode", prpselection::kAnyEightCharacterCode));
    if (const auto calendar = prpselection::FilterNumber(filter, "CalendarID"))
        where.Add("WorkCalendarNames.wcnmCalendarID = " + orlan::data::Bound(*calendar));
    const auto fromDay = prpselection::FilterFromDate(filter, "FromTimesheetDate");
    const auto toDay = prpselection::FilterToDate(filter, "ToTimesheetDate");
    AddPlanRunViewDays(where, "DAYSHEETDETAIL.\"Todays Date\"", fromDay, toDay);
    // Added beside the exact day bounds, and only with a From day; toDay may still be empty here.
    if (fromDay) where.Add(OrlanShared::support::WeeksOfDays("DAYSHEETDETAIL.", fromDay, toDay));
    if (FilterFlag(filter, "TimesheetEmployeeAnalysis"))
        where.Add(prpselection::FilterAnalysisConditions(
            modReport::GetTimesheetEmployeeAnalysisRange(component, mstrCallingObjectID, statement)));
    else
        where.AddText("DAYSHEETDETAIL.\"Employee Number\"",
                      FilterCode(filter, "FromTimesheetEmployeeCode", prpselection::kAnyEightCharacterCode));
    return where.Joined();
}

void clsPRPPlanRunView::DisplayProgress(const std::string& text) { prpselection::ShowProgressKey(mobjProgressBar, text); }

}  // namespace ProjectScheduler
