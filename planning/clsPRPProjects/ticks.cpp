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
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using prpselection::NumberSql;
using prpselection::TextSql;

bool clsPRPProjects::pUpdatedSelectedProjects(std::int32_t lngRunNumber, const std::string& strRunType) {
    Component& component = ThisComponent();
    orlan::data::Connection& connection = *component.connection;
    mstrSQL.clear();
    long level = -1;
    try {
        const clsPlanRunControls& types = RunTypes();
        mstrSQL = "SELECT wkppProjectCode, wkppCalendarID, wkppEmployeeNumber, wkppWeekEndDate, wkppSelect, "
                  "wkppSelectFlagForWorkRunType FROM wkProjectPlanProjectsSelected WHERE wkppSystemUserID = " +
                  TextSql(component.vstrSystemUserID) + " AND wkppSystemPID = " + NumberSql(component.vlngPID);
        support::ScopedRecordset rows(component);
        rows.OpenReadOnly(mstrSQL);
        if (rows.Empty()) return false;
        const bool calendarRun = strRunType == types.pChangeCalendarDetail() || strRunType == types.pDeleteCalendar();
        const bool resourceRun = strRunType == types.pChangeResourceDetail() || strRunType == types.pDeleteResource();
        const bool workRun = strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork();
        const bool projectRun = strRunType == types.pAddCalendar() || strRunType == types.pAddResource() ||
                                strRunType == types.pProjectPlanning() || strRunType == types.pProjectAnalysis();
        if (!calendarRun && !resourceRun && !workRun && !projectRun) return true;
        // The ticks of one review go onto the items together.
        level = connection.BeginTrans();
        for (; !rows->IsEOF(); rows->MoveNext()) {
            orlan::data::Recordset& row = *rows;
            const std::string employee = modStringHandler::NzString(row["wkppEmployeeNumber"].Value());
            std::string where = "ppriRunID = " + NumberSql(lngRunNumber) + " AND ppriProjectCode = " +
                                TextSql(modStringHandler::NzString(row["wkppProjectCode"].Value()));
            if (calendarRun) where += " AND ppriCalendarID = " + NumberSql(orlan::CLng(row["wkppCalendarID"].Value()));
            else if (projectRun) where += " AND ppriCalendarID IS NULL AND ppriEmployeeNumber IS NULL";
            else where += " AND ppriEmployeeNumber = " + TextSql(employee);
            if (workRun) {
                const orlan::Date week = orlan::CDate(row["wkppWeekEndDate"].Value());
                where += " AND " + prpselection::DayRangeCondition("ppriTimesheetWeekEndDate", week, week);
            }
            const orlan::Variant& tick = row[workRun ? "wkppSelectFlagForWorkRunType" : "wkppSelect"].Value();
            const std::string value =
                workRun ? NumberSql(tick.IsNull() ? 0 : orlan::CLng(tick))
                        : support::BooleanLiteral(component, !tick.IsNull() && orlan::CBool(tick));
            mstrSQL = std::string("UPDATE ProjectPlanRunItems SET ") +
                      (workRun ? "ppriSelectedFlagForWorkRunType" : "ppriSelectedFlag") + " = " + value + " WHERE " + where;
            modDataAccessHandler::ExecuteSQL(component, mstrSQL);
        }
        connection.CommitTrans();
        return true;
    } catch (...) {
        if (level >= 0 && connection.TransactionLevel() >= level) connection.RollbackTrans();
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-020"),
                                            messages::kErrorUpdatingProjectSelectFlag, mstrSQL);
        return false;
    }
}

}  // namespace ProjectScheduler
