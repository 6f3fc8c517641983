// Taking out of a run what its review left unticked: the review rows and,
// with each in one transaction, the run items it stands for.
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectCriteria.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"
#include "prpselection/SelectionProgress.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
using prpselection::ConditionList;

namespace prpprojects {

// The prefix is that of the workfile's columns: "wkpp" gives wkppSystemUserID = ? AND
// wkppSystemPID = ?. The two values must stay in the order of the placeholders. The prefix goes
// into the text itself, so it has to be a literal column prefix and not user input.
orlan::data::Statement ReviewLogonCondition(const std::string& prefix) {
    const Component& component = ThisComponent();
    return {prefix + "SystemUserID = ? AND " + prefix + "SystemPID = ?",
            {component.vstrSystemUserID, component.vlngPID}};
}

}  // namespace prpprojects

namespace {

// Review rows carry week-end 1 January 1900 on every run type but the work runs.
const orlan::Date kNoReviewWeek = orlan::DateSerial(1900, 1, 1);

// The same day is passed as both ends of the range, so one week-end date is matched.
orlan::data::Statement ReviewWeekMatches(const std::string& column, orlan::Date day) {
    return prpselection::DayRangeCondition(column, day, day);
}

// Work runs keep their ticks in a column of their own, so reading the wrong one would remove rows
// the user left in.
std::string UntickedProjectRows(bool workRun) {
    return workRun ? "wkppSelectFlagForWorkRunType = 0" : "wkppSelect = 0";
}

}  // namespace

// Errors are left to the caller, whose catch block shows mstatement, set here. `where` must not be
// empty because it follows an AND; each caller in this file passes at least one condition.
std::vector<clsPRPProjects::ReviewCandidate> clsPRPProjects::ReadReviewCandidates(const orlan::data::Statement& where) {
    mstatement =
        "SELECT wkppProjectCode, wkppCalendarID, wkppEmployeeNumber, wkppWeekEndDate "
        "FROM wkProjectPlanProjectsSelected WHERE " +
        prpprojects::ReviewLogonCondition("wkpp") + " AND " + where;
    // The rows are returned as a copy with the recordset closed, since the callers go on to delete
    // from the very table being read.
    std::vector<ReviewCandidate> rows;
    support::ScopedRecordset review(ThisComponent());
    review.OpenReadOnly(mstatement);
    for (; !review->IsEOF(); review->MoveNext()) {
        orlan::data::Recordset& row = *review;
        rows.push_back({NzString(row["wkppProjectCode"].Value()), orlan::CLng(row["wkppCalendarID"].Value()),
                        NzString(row["wkppEmployeeNumber"].Value()), orlan::CDate(row["wkppWeekEndDate"].Value())});
    }
    return rows;
}

// Builds the condition for the run items one review row stands for. An empty result means the run
// type has no items by calendar, and the caller must not delete on it.
orlan::data::Statement clsPRPProjects::RunItemsByCalendar(std::int32_t run, const std::string& runType,
                                                          const ReviewCandidate& row) const {
    const clsPlanRunControls& types = RunTypes();
    ConditionList items;
    items.Add("ppriRunID = " + orlan::data::Bound(run));
    items.Add("ppriProjectCode = " + orlan::data::Bound(row.projectCode));
    // An add-calendar run has items with a null calendar, and an equality test would not find
    // them.
    if (runType == types.pAddCalendar()) items.Add("ppriCalendarID IS NULL");
    else if (runType == types.pChangeCalendarDetail() || runType == types.pDeleteCalendar())
        items.Add("ppriCalendarID = " + orlan::data::Bound(row.calendarID));
    else return {};
    return items.Joined();
}

// The counterpart for resource and work runs, with the same meaning for an empty result.
orlan::data::Statement clsPRPProjects::RunItemsByResource(std::int32_t run, const std::string& runType,
                                                          const ReviewCandidate& row) const {
    const clsPlanRunControls& types = RunTypes();
    ConditionList items;
    items.Add("ppriRunID = " + orlan::data::Bound(run));
    items.Add("ppriProjectCode = " + orlan::data::Bound(row.projectCode));
    // These runs hold items per project without an employee, so the row's own employee is not
    // used.
    if (runType == types.pAddResource() || runType == types.pProjectPlanning() || runType == types.pProjectAnalysis())
        items.Add("ppriEmployeeNumber IS NULL");
    else if (runType == types.pChangeResourceDetail() || runType == types.pDeleteResource())
        items.Add("ppriEmployeeNumber = " + orlan::data::Bound(row.employeeNumber));
    else if (runType == types.pUpdateActualWork() || runType == types.pUpdateRemainingWork()) {
        // Employee and week together pick the item: unticking E100 for the week ending 14 January
        // leaves E100's items for 21 January in the run.
        items.Add("ppriEmployeeNumber = " + orlan::data::Bound(row.employeeNumber));
        items.Add(ReviewWeekMatches("ppriTimesheetWeekEndDate", row.weekEndDate));
    } else
        return {};
    return items.Joined();
}

// Removes the run items and the review row together, or neither. True is returned only after the
// commit.
bool clsPRPProjects::DeleteProjectPlanRunItems(std::int32_t run, const std::string& runType,
                                               const ReviewCandidate& row, RunItemKey key) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    long level = -1;
    try {
        // The condition is settled before the transaction opens, so a refusal below leaves nothing
        // to undo.
        const orlan::data::Statement items = key == RunItemKey::ByCalendar ? RunItemsByCalendar(run, runType, row)
                                                                           : RunItemsByResource(run, runType, row);
        // A run type without run items of this key keeps the row: the row
        // shows the user what the run still holds.
        if (items.sql.empty()) return false;
        // A failure in either delete undoes both; otherwise a review row could vanish while its
        // items stayed in the run, or the reverse.
        level = connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
        mstatement = "DELETE FROM ProjectPlanRunItems WHERE " + items;
        modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        // The row is matched on its full key within this logon, week included, so the same project
        // and employee in another week keep their row. The pieces are joined in the order of their
        // placeholders: logon, project, calendar, employee, week.
        mstatement =
            "DELETE FROM wkProjectPlanProjectsSelected WHERE " + prpprojects::ReviewLogonCondition("wkpp") +
            orlan::data::Statement{" AND wkppProjectCode = ? AND wkppCalendarID = ? AND wkppEmployeeNumber = ? AND ",
                                   {row.projectCode, row.calendarID, row.employeeNumber}} +
            ReviewWeekMatches("wkppWeekEndDate", row.weekEndDate);

        modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        connection.CommitTrans();
        return true;
    } catch (...) {
        // A failure before BeginTrans leaves level at -1 and skips the rollback; so does a
        // transaction that has already ended.
        if (level >= 0 && connection.TransactionLevel() >= level) connection.RollbackTrans();
        // mstatement holds the statement set last, so the message shows which of the two deletes
        // was running. The key picks the code, telling calendar removals from resource ones.
        modErrorHandler::ReportCurrentError(
            component, support::Point(messages::kProjectsSelectedCode, key == RunItemKey::ByCalendar ? "-018" : "-019"),
            messages::kErrorDeletingProjectPlanRunItems, orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Each row has its own transaction, and a failed one does not stop the rest. Of five rows with one
// failure, four stay removed and the result is 4.
int clsPRPProjects::RemoveReviewCandidates(std::int32_t run, const std::string& runType,
                                           const std::vector<ReviewCandidate>& rows, RunItemKey key,
                                           bool showProgress) {
    int removed = 0;
    for (const ReviewCandidate& row : rows) {
        if (DeleteProjectPlanRunItems(run, runType, row, key)) ++removed;
        // Moves on for rows that were kept or failed as well, so the bar counts rows handled and
        // not rows removed.
        if (showProgress) prpselection::IncrementProgress(mobjProgressBar);
    }
    return removed;
}

// Works from the calendars unticked in the calendar review and takes out their project rows. True
// means unticked calendars were found, even if none of them had a project row.
bool clsPRPProjects::pRemoveNonSelectedCalendarProjects(std::int32_t lngRunNumber, const std::string& strRunType) {
    try {
        RunTypes();
        mstatement = "SELECT DISTINCT wkpcCalendarID FROM wkProjectPlanCalendarsSelected WHERE " +
                     prpprojects::ReviewLogonCondition("wkpc") + " AND wkpcSelect = 0";
        // The ids are gathered first because ReadReviewCandidates, called for each one, replaces
        // mstatement and opens a recordset of its own.
        std::vector<std::int32_t> calendars;
        {
            support::ScopedRecordset unticked(ThisComponent());
            unticked.OpenReadOnly(mstatement);
            for (; !unticked->IsEOF(); unticked->MoveNext())
                calendars.push_back(orlan::CLng((*unticked)["wkpcCalendarID"].Value()));
        }
        // Rows are chosen by calendar alone: an unticked calendar takes its projects with it,
        // including those still ticked in the project review. No progress is shown on this path.
        for (const std::int32_t calendar : calendars)
            RemoveReviewCandidates(lngRunNumber, strRunType,
                                   ReadReviewCandidates("wkppCalendarID = " + orlan::data::Bound(calendar)),
                                   RunItemKey::ByCalendar, false);
        return !calendars.empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-013"),
                                            messages::kErrorRemovingNonSelectedCalendarProjects,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// The same pattern for resources, with employee and week as the key. The result tells whether
// unticked resources were found, not how many rows went.
bool clsPRPProjects::pRemoveNonSelectedResourceProjects(std::int32_t lngRunNumber, const std::string& strRunType) {
    try {
        const clsPlanRunControls& types = RunTypes();
        // Decides both which tick column is read here and which week is matched further down.
        const bool workRun = strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork();
        mstatement = "SELECT wkprEmployeeNumber, wkprWeekEndDate FROM wkProjectPlanResourcesSelected WHERE " +
                     prpprojects::ReviewLogonCondition("wkpr") + " AND " +
                     (workRun ? "wkprSelectFlagForWorkRunType = 0" : "wkprSelect = 0");

        std::vector<std::pair<std::string, orlan::Date>> resources;
        {
            support::ScopedRecordset unticked(ThisComponent());
            unticked.OpenReadOnly(mstatement);
            for (; !unticked->IsEOF(); unticked->MoveNext())
                resources.emplace_back(NzString((*unticked)["wkprEmployeeNumber"].Value()),
                                       orlan::CDate((*unticked)["wkprWeekEndDate"].Value()));
        }
        // On a work run the resource's own week is matched. On other runs it is replaced by 1
        // January 1900, the week the project rows carry there; with the resource's own date the
        // rows might not be found.
        for (const auto& [employee, week] : resources)
            RemoveReviewCandidates(
                lngRunNumber, strRunType,
                ReadReviewCandidates("wkppEmployeeNumber = " + orlan::data::Bound(employee) + " AND " +
                                     ReviewWeekMatches("wkppWeekEndDate", workRun ? week : kNoReviewWeek)),
                RunItemKey::ByResource, false);
        return !resources.empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-014"),
                                            messages::kErrorRemovingNonSelectedResourceProjects,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Takes the projects unticked in the project review itself. Rows go by resource, so on a calendar
// run RunItemsByResource gives no condition and the rows are kept.
bool clsPRPProjects::pRemoveNonSelectedProjects(std::int32_t lngRunNumber, const std::string& strRunType,
                                                const std::optional<std::string>& vvarEmployeeNumber,
                                                std::optional<orlan::Date> vvarWeekEndDate) {
    try {
        const clsPlanRunControls& types = RunTypes();
        const bool workRun = strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork();
        ConditionList where;
        where.Add(UntickedProjectRows(workRun));
        // Employee and week narrow the removal on work runs only; other runs ignore both arguments
        // and take all the logon's unticked rows.
        if (workRun) {
            where.AddText("wkppEmployeeNumber", vvarEmployeeNumber);
            // Without a week, the unticked rows of all weeks are taken.
            if (vvarWeekEndDate) where.Add(ReviewWeekMatches("wkppWeekEndDate", *vvarWeekEndDate));
        }
        const std::vector<ReviewCandidate> rows = ReadReviewCandidates(where.Joined());
        RemoveReviewCandidates(lngRunNumber, strRunType, rows, RunItemKey::ByResource, true);
        // Reports that unticked rows were found, even if some could not be removed; those failures
        // have been reported one by one.
        return !rows.empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-015"),
                                            messages::kErrorRemovingNonSelectedProjects,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// The calendar form of the removal, for the projects left unticked under one calendar or under all
// of them.
bool clsPRPProjects::pRemoveNonSelectedProjectsByCalendar(std::int32_t lngRunNumber, const std::string& strRunType,
                                                          std::int16_t vintCalendarID) {
    try {
        const clsPlanRunControls& types = RunTypes();
        // Work-run items are keyed by employee and week, so there is nothing to remove by calendar
        // and the review is not read.
        if (strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork()) return false;
        ConditionList where;
        where.Add(UntickedProjectRows(false));
        // Calendar 0 stands for no narrowing. On an add-calendar run the argument is ignored,
        // because its items have no calendar to match.
        if ((strRunType == types.pChangeCalendarDetail() || strRunType == types.pDeleteCalendar()) && vintCalendarID != 0)
            where.Add("wkppCalendarID = " + orlan::data::Bound(vintCalendarID));
        const std::vector<ReviewCandidate> rows = ReadReviewCandidates(where.Joined());
        RemoveReviewCandidates(lngRunNumber, strRunType, rows, RunItemKey::ByCalendar, true);
        return !rows.empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-016"),
                                            messages::kErrorRemovingNonSelectedProjects,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// The resource form, in which an empty employee number means all employees.
bool clsPRPProjects::pRemoveNonSelectedProjectsByResource(std::int32_t lngRunNumber, const std::string& strRunType,
                                                          const std::string& vstrEmployeeNumber,
                                                          orlan::Date vdteWeekEndDate) {
    try {
        const clsPlanRunControls& types = RunTypes();
        const bool workRun = strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork();
        const bool oneEmployee = !modStringHandler::IsNullOrEmpty(orlan::Variant(vstrEmployeeNumber));
        ConditionList where;
        where.Add(UntickedProjectRows(workRun));
        // Add-resource, planning and analysis runs ignore the employee, as their run items carry
        // none. On a change run for E100 only E100's unticked rows are read.
        if (oneEmployee && (workRun || strRunType == types.pChangeResourceDetail() ||
                            strRunType == types.pDeleteResource()))
            where.Add("wkppEmployeeNumber = " + orlan::data::Bound(vstrEmployeeNumber));
        // The week counts only together with an employee. With an empty employee number on a work
        // run, the unticked rows of all employees and weeks are taken, whatever date was passed.
        if (oneEmployee && workRun) where.Add(ReviewWeekMatches("wkppWeekEndDate", vdteWeekEndDate));
        const std::vector<ReviewCandidate> rows = ReadReviewCandidates(where.Joined());
        // Each row is removed with its own employee and week as read from the review, not with the
        // arguments, so the unnarrowed case still deletes item by item.
        RemoveReviewCandidates(lngRunNumber, strRunType, rows, RunItemKey::ByResource, true);
        return !rows.empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-017"),
                                            messages::kErrorRemovingNonSelectedProjects,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
