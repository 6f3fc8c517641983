// The user's ticks in the project review carried back to the run items.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;

// Carries the user's choices from the review work file back to the run items they were copied
// from. It reads the rows of this logon and process, builds for each row a key that depends on the
// run type, and updates the matching ProjectPlanRunItems with the row's tick. All updates run in
// one transaction, so a failure part way leaves the items as they were. False means either that
// there were no review rows or that an error was reported; a run type without ticks to carry back
// gives true.
bool clsPRPProjects::pUpdatedSelectedProjects(std::int32_t lngRunNumber, const std::string& strRunType) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    // Cleared first, so that an error raised before the first statement is built is not shown with
    // the text of an earlier call.
    mstatement = {};
    // Stays -1 until BeginTrans has answered, which tells the handler below that there is no
    // transaction of this method to undo.
    long level = -1;
    try {
        const clsPlanRunControls& types = RunTypes();
        mstatement = {
            "SELECT wkppProjectCode, wkppCalendarID, wkppEmployeeNumber, wkppWeekEndDate, wkppSelect, "
            "wkppSelectFlagForWorkRunType FROM wkProjectPlanProjectsSelected WHERE wkppSystemUserID = ?"
            " AND wkppSystemPID = ?",
            {component.vstrSystemUserID, component.vlngPID}};
        support::ScopedRecordset rows(component);
        rows.OpenReadOnly(mstatement);
        if (rows.Empty()) return false;
        const bool calendarRun = strRunType == types.pChangeCalendarDetail() || strRunType == types.pDeleteCalendar();
        const bool resourceRun = strRunType == types.pChangeResourceDetail() || strRunType == types.pDeleteResource();
        const bool workRun = strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork();
        // These run types tick whole projects. Their review rows carry 0 and ' ' as calendar and
        // employee, so the items are matched by IS NULL on both columns and not by the row's
        // values.
        const bool projectRun = strRunType == types.pAddCalendar() || strRunType == types.pAddResource() ||
                                strRunType == types.pProjectPlanning() || strRunType == types.pProjectAnalysis();
        if (!calendarRun && !resourceRun && !workRun && !projectRun) return true;
        // The ticks of one review go onto the items together.
        level = connection.BeginTrans();
        for (; !rows->IsEOF(); rows->MoveNext()) {
            orlan::data::Recordset& row = *rows;
            const std::string employee = modStringHandler::NzString(row["wkppEmployeeNumber"].Value());
            orlan::data::Statement where =
                "ppriRunID = " + orlan::data::Bound(lngRunNumber) + " AND ppriProjectCode = " +
                orlan::data::Bound(modStringHandler::NzString(row["wkppProjectCode"].Value()));
            if (calendarRun)
                where += " AND ppriCalendarID = " + orlan::data::Bound(orlan::CLng(row["wkppCalendarID"].Value()));
            else if (projectRun) where += " AND ppriCalendarID IS NULL AND ppriEmployeeNumber IS NULL";
            else
                where += " AND ppriEmployeeNumber = " + orlan::data::Bound(employee);
            // Work items are kept per employee and week, so the week is needed to tell apart two
            // rows of the same employee and project. It is given as both ends of the range, which
            // limits the match to that one day.
            if (workRun) {
                const orlan::Date week = orlan::CDate(row["wkppWeekEndDate"].Value());
                where += " AND " + prpselection::DayRangeCondition("ppriTimesheetWeekEndDate", week, week);
            }
            // Work runs carry a number, the others a yes or no. A null tick counts as 0 or False,
            // so an untouched row clears the item's flag.
            const orlan::Variant& tick = row[workRun ? "wkppSelectFlagForWorkRunType" : "wkppSelect"].Value();
            const orlan::data::Statement value = workRun ? orlan::data::Bound(tick.IsNull() ? 0 : orlan::CLng(tick))
                                                         : orlan::data::Bound(!tick.IsNull() && orlan::CBool(tick));

            // The tick stands before the key in the text, and joining the statements keeps their
            // parameters in that same order. The member is overwritten for each row, so the
            // handler shows the update that failed.
            mstatement = std::string("UPDATE ProjectPlanRunItems SET ") +
                         (workRun ? "ppriSelectedFlagForWorkRunType" : "ppriSelectedFlag") + " = " + value + " WHERE " +
                         where;
            modDataAccessHandler::ExecuteSQL(component, mstatement.sql, mstatement.parameters);
        }
        connection.CommitTrans();
        return true;
    } catch (...) {
        // Rolls back only while the transaction begun here is still open. If BeginTrans gave 1 and
        // the level has since dropped to 0, there is nothing left to undo.
        if (level >= 0 && connection.TransactionLevel() >= level) connection.RollbackTrans();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-020"),
                                            messages::kErrorUpdatingProjectSelectFlag,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
