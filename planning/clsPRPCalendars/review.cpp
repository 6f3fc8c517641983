// The logon's review of a calendar run: the review rows copied from the
// run's calendar items, the ticks carried back, and calendars taken out of
// the review together with their items.
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/clsPRPCalendars.h"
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

namespace {

// A condition without WHERE, so callers can put it behind their own text and append more with AND.
// User ID and PID are bound as parameters and are both needed to keep other logons' reviews out.
orlan::data::Statement CalendarReviewOfLogon() {
    const Component& component = ThisComponent();
    return "wkpcSystemUserID = " + orlan::data::Bound(component.vstrSystemUserID) +
           " AND wkpcSystemPID = " + orlan::data::Bound(component.vlngPID);
}

// The tick stays a Variant because Null has to remain distinct from false: removal skips a Null
// tick, and the update writes it back as Null.
struct CalendarReviewRow {
    std::int32_t calendarID;
    orlan::Variant select;
};

// Reads everything into memory, so that the callers can delete from the same table while going
// through the result. The statement must select both wkpcCalendarID and wkpcSelect. No rows give
// an empty vector.
std::vector<CalendarReviewRow> ReadCalendarReviewRows(const orlan::data::Statement& sql) {
    std::vector<CalendarReviewRow> rows;
    support::ScopedRecordset review(ThisComponent());
    review.OpenReadOnly(sql);
    for (; !review->IsEOF(); review->MoveNext())
        rows.push_back({orlan::CLng((*review)["wkpcCalendarID"].Value()), (*review)["wkpcSelect"].Value()});
    return rows;
}

}  // namespace

// Copies the run's calendar items into the review with a single INSERT from SELECT. Rows already
// there are not removed, so pClearWorkfiles has to come first, as it does in
// pBuildCalendarsSelectedForUpdating. A run that is not about calendars has nothing to show and
// succeeds at once.
bool clsPRPCalendars::pBuildCalendarsSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                                      const std::string&) {
    Component& component = ThisComponent();
    // Emptied first because the run type check can raise before a new statement is set; the
    // handler would otherwise show the text of an earlier call.
    mstatement = {};
    try {
        if (!IsCalendarRunType(strRunType)) return true;
        // The first two placeholders are values in the SELECT list, which stamp each row with this
        // logon; the third picks the run. Insert and select columns match by position, so both
        // lists must change together. A Null ppriProjectCode marks the items that stand for a
        // calendar itself rather than for a project.
        mstatement = {
            "INSERT INTO wkProjectPlanCalendarsSelected (wkpcSystemUserID, wkpcSystemPID, wkpcCalendarID, "
            "wkpcProjectCode, wkpcCalendarName, wkpcLastUpdatedDateTime, wkpcLastUpdatedBySystemUserID, "
            "wkpcLastSynchronisedDateTime, wkpcLastSynchronisedBySystemUserID, wkpcSelect, "
            "wkpcRefreshRelatedRecordsFlag) SELECT ?, ?"
            ", ppriCalendarID, ' ', ppriCalendarName, ppriLastUpdatedDateTime, ppriLastUpdatedBySystemUserID, "
            "ppriLastSynchronisedDateTime, ppriLastSynchronisedBySystemUserID, ppriSelectedFlag, "
            "ppriRefreshRelatedRecordsFlag FROM ProjectPlanRunItems WHERE ppriRunID = ?"
            " AND ppriProjectCode IS NULL AND ppriCalendarID IS NOT NULL",
            {component.vstrSystemUserID, component.vlngPID, lngRunNumber}};
        modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kCalendarsSelectedCode, "-008"),
                                            messages::kErrorBuildingProjectsWorkfile,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// The items are deleted by run and calendar, the review row by logon and calendar. Any error
// undoes both deletions, is reported here and gives false, so nothing is thrown to the caller.
bool clsPRPCalendars::RemoveCalendarWithItems(std::int32_t run, std::int32_t calendarID) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    // Stays at -1 until BeginTrans has returned, which tells the handler whether there is a
    // transaction to undo.
    long level = -1;
    try {
        // The review row goes only with the calendar's items.
        level = connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
        mstatement = {
            "DELETE FROM ProjectPlanRunItems WHERE ppriRunID = ? AND ppriCalendarID = ? AND ppriProjectCode IS NULL",
            {run, calendarID}};
        modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        mstatement = "DELETE FROM wkProjectPlanCalendarsSelected WHERE " + CalendarReviewOfLogon() +
                     " AND wkpcCalendarID = " + orlan::data::Bound(calendarID);
        modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        connection.CommitTrans();
        return true;
    } catch (...) {
        // Rolls back only a transaction that was begun here and is still open. If BeginTrans
        // itself fails, level is -1 and nothing is rolled back, so a transaction of the caller is
        // left alone.
        if (level >= 0 && connection.TransactionLevel() >= level) connection.RollbackTrans();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kCalendarsSelectedCode, "-011"),
                                            messages::kErrorDeletingPlanRunItems,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Looks first whether the calendar stands in this logon's review. If it does not, the answer is
// false and the run's items stay untouched.
bool clsPRPCalendars::pRemoveRelatedCalendars(std::int32_t lngRunNumber, const std::string&,
                                              std::int16_t vintCalendarID) {
    try {
        mstatement = "SELECT wkpcCalendarID, wkpcSelect FROM wkProjectPlanCalendarsSelected WHERE " +
                     CalendarReviewOfLogon() + " AND wkpcCalendarID = " + orlan::data::Bound(vintCalendarID);
        if (ReadCalendarReviewRows(mstatement).empty()) return false;
        RemoveCalendarWithItems(lngRunNumber, vintCalendarID);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-009"),
                                            messages::kErrorRemovingRelatedCalendars,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Takes the unticked calendars out of the review and the run. Each one goes in its own
// transaction, so an error with one calendar undoes that calendar only and the loop goes on with
// the next. False means that the review was empty or could not be read.
bool clsPRPCalendars::pRemoveNonSelectedCalendars(std::int32_t lngRunNumber, const std::string&) {
    try {
        mstatement = "SELECT wkpcCalendarID, wkpcSelect FROM wkProjectPlanCalendarsSelected WHERE " +
                     CalendarReviewOfLogon() + " ORDER BY wkpcCalendarID";
        const std::vector<CalendarReviewRow> rows = ReadCalendarReviewRows(mstatement);
        if (rows.empty()) return false;
        for (const CalendarReviewRow& row : rows) {
            // A Null tick is neither ticked nor unticked: the row stays.
            if (!row.select.IsNull() && !orlan::CBool(row.select)) RemoveCalendarWithItems(lngRunNumber, row.calendarID);
            // Counted for each row, removed or kept, so the bar moves by the number of rows in the
            // review.
            prpselection::IncrementProgress(mobjProgressBar);
        }
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kCalendarsSelectedCode, "-010"),
                                            messages::kErrorRemovingNonSelectedRecords,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// The way back of pBuildCalendarsSelectedWorkfile: that method copies ppriSelectedFlag into
// wkpcSelect, and this one writes the user's ticks back to the run's items.
bool clsPRPCalendars::pUpdatedSelectedCalendars(std::int32_t lngRunNumber, const std::string&) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    long level = -1;
    try {
        mstatement =
            "SELECT wkpcCalendarID, wkpcSelect FROM wkProjectPlanCalendarsSelected WHERE " + CalendarReviewOfLogon();
        const std::vector<CalendarReviewRow> rows = ReadCalendarReviewRows(mstatement);
        // Returns before the transaction is begun, so an empty review leaves nothing to commit or
        // undo.
        if (rows.empty()) return false;
        // The ticks of one review go onto the items together.
        level = connection.BeginTrans(orlan::data::StatementFailures::UndoneWithTheTransaction);
        for (const CalendarReviewRow& row : rows) {
            // Null is passed on as Null, since converting it to a Boolean would lose the third
            // state.
            const orlan::Variant tick =
                row.select.IsNull() ? orlan::Variant::Null() : orlan::Variant(orlan::CBool(row.select));
            // Touches the calendar's own items only; items of the same calendar that carry a
            // project code keep their flag.
            mstatement = {
                "UPDATE ProjectPlanRunItems SET ppriSelectedFlag = ? WHERE ppriRunID = ? "
                "AND ppriCalendarID = ? AND ppriProjectCode IS NULL",
                {tick, lngRunNumber, row.calendarID}};

            modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        }
        connection.CommitTrans();
        return true;
    } catch (...) {
        // An error on any row takes back the ticks already written: if the third of five updates
        // fails, the first two are undone as well.
        if (level >= 0 && connection.TransactionLevel() >= level) connection.RollbackTrans();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kCalendarsSelectedCode, "-012"),
                                            messages::kErrorUpdatingSelectFlag,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
