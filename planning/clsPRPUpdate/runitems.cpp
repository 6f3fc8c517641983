// What the run operations share: the run's selected items, the progress
// bar sized for the run, the run's completion and the timesheet stamp.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"
#include "prpselection/SelectionProgress.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::IsNullOrEmpty;
using prpselection::ConditionList;

namespace {

// A work item's week: set, and not the zero date.
orlan::data::Statement RealWeekEndCondition() {
    return "ProjectPlanRunItems.ppriTimesheetWeekEndDate IS NOT NULL AND ProjectPlanRunItems.ppriTimesheetWeekEndDate <> " +
           orlan::data::BoundDay(orlan::kZeroDate);
}

constexpr const char* kItemTicked = "ProjectPlanRunItems.ppriSelectedFlag <> 0";

}  // namespace

bool clsPRPUpdate::IsWorkRun(const std::string& runType) const {
    return runType == RunTypes().pUpdateActualWork() || runType == RunTypes().pUpdateRemainingWork();
}

bool clsPRPUpdate::GetPlanProjectsSelected() {
    Component& component = ThisComponent();
    try {
        modDataAccessHandler::CloseRecordset(component, mrstProjectsSelected);
        const clsPlanRunControls& types = RunTypes();
        const std::string& type = mRun.type;
        ConditionList where;
        where.Add("ProjectPlanRunItems.ppriRunID = " + orlan::data::Bound(mRun.run));
        std::string columns = "ProjectPlanRunItems.ppriRunID, ProjectPlanRunItems.ppriProjectCode, PROJECT.\"Project Title\"";
        // What an earlier pass of the run carried out is read too, to be counted and passed over.
        const std::string carriedOut = "CASE WHEN ProjectPlanRunItems.ppriCarriedOutDateTime IS NULL THEN 0 ELSE 1 END";
        bool grouped = false;
        if (type == types.pAddCalendar()) {
            columns += ", ProjectPlanRunItems.ppriCalendarID";
            where.Add(kItemTicked);
        } else if (type == types.pChangeCalendarDetail() || type == types.pDeleteCalendar()) {
            columns += ", ProjectPlanRunItems.ppriCalendarID, ProjectPlanRunItems.ppriCalendarName";
            where.Add("ProjectPlanRunItems.ppriCalendarID IS NOT NULL");
            where.Add(kItemTicked);
        } else if (type == types.pAddResource()) {
            columns += ", ProjectPlanRunItems.ppriEmployeeNumber";
            where.Add(kItemTicked);
        } else if (type == types.pChangeResourceDetail() || type == types.pDeleteResource()) {
            columns += ", ProjectPlanRunItems.ppriEmployeeNumber, ProjectPlanRunItems.ppriEmployeeName";
            where.Add("ProjectPlanRunItems.ppriEmployeeNumber IS NOT NULL");
            where.Add(kItemTicked);
        } else if (type == types.pProjectPlanning() || type == types.pProjectAnalysis()) {
            columns += ", PROJECT.ProjectPeriod";
            where.Add("ProjectPlanRunItems.ppriEmployeeNumber IS NULL");
            where.Add(kItemTicked);
        } else if (IsWorkRun(type)) {
            grouped = true;
            where.Add("ProjectPlanRunItems.ppriEmployeeNumber IS NOT NULL");
            where.Add(RealWeekEndCondition());
            where.Add("ProjectPlanRunItems.ppriSelectedFlagForWorkRunType <> 0");
        } else {
            // The project runs read their items themselves; other texts are no run of ours.
            return false;
        }
        // A work run takes each project once: carried out only when all its items were,
        // in the order of its first item, as the other runs take their items.
        const std::string itemColumns =
            grouped ? ", MIN(" + carriedOut + ") AS ItemCarriedOut"
                    : ", ProjectPlanRunItems.ppriItemID, " + carriedOut + " AS ItemCarriedOut";
        mstatement = "SELECT " + columns + itemColumns +
                     " FROM ProjectPlanRunItems INNER JOIN PROJECT "
                     "ON ProjectPlanRunItems.ppriProjectCode = PROJECT.\"Project Code\" WHERE " +
                     where.Joined() +
                     (grouped ? " GROUP BY " + columns + " ORDER BY MIN(ProjectPlanRunItems.ppriItemID)"
                              : std::string(" ORDER BY ProjectPlanRunItems.ppriItemID"));
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                          mrstProjectsSelected);
        return !mrstProjectsSelected->IsEOF();
    } catch (...) {
        ReportFailure("-029", messages::kErrorGettingPlanProjectsSelected);
        modDataAccessHandler::CloseRecordset(component, mrstProjectsSelected);
        return false;
    }
}

bool clsPRPUpdate::GetPlanTimesheetsSelected(const std::string& projectCode) {
    Component& component = ThisComponent();
    try {
        modDataAccessHandler::CloseRecordset(component, mrstTimesheetsSelected);
        const orlan::data::Statement source =
            " FROM ProjectPlanRunTimesheetItems INNER JOIN DAYSHEETDETAIL "
            "ON ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID = DAYSHEETDETAIL.TimesheetUniqueID "
            "INNER JOIN vwORLANEMPLOYEE ON vwORLANEMPLOYEE.\"Employee Number\" = DAYSHEETDETAIL.\"Employee Number\" "
            "WHERE ProjectPlanRunTimesheetItems.pprtRunID = " +
            orlan::data::Bound(mRun.run) +
            " AND ProjectPlanRunTimesheetItems.pprtProjectCode = " + orlan::data::Bound(projectCode);
        if (mRun.type == RunTypes().pUpdateActualWork()) {
            const std::string keys =
                "ProjectPlanRunTimesheetItems.pprtProjectCode, ProjectPlanRunTimesheetItems.pprtEmployeeNumber, "
                "vwORLANEMPLOYEE.\"Employee Name\", DAYSHEETDETAIL.\"Todays Date\", DAYSHEETDETAIL.MSP_PROJ_ID, "
                "DAYSHEETDETAIL.MSP_TASK_UID, DAYSHEETDETAIL.MSP_ASSN_UID";
            mstatement =
                "SELECT " + keys +
                ", SUM(DAYSHEETDETAIL.Hours) AS SumOfACTUALHours, SUM(DAYSHEETDETAIL.HoursRemaining) AS "
                "SumOfREMAININGHours" +
                source + " GROUP BY " + keys +
                ", ProjectPlanRunTimesheetItems.pprtRunID ORDER BY ProjectPlanRunTimesheetItems.pprtEmployeeNumber, "
                "DAYSHEETDETAIL.\"Todays Date\"";
        } else {
            mstatement =
                "SELECT ProjectPlanRunTimesheetItems.pprtProjectCode, ProjectPlanRunTimesheetItems.pprtEmployeeNumber, "
                "vwORLANEMPLOYEE.\"Employee Name\", DAYSHEETDETAIL.MSP_TASK_UID, DAYSHEETDETAIL.\"Todays Date\", "
                "DAYSHEETDETAIL.MSP_PROJ_ID, DAYSHEETDETAIL.MSP_ASSN_UID, DAYSHEETDETAIL.Hours, "
                "DAYSHEETDETAIL.HoursRemaining" +
                source +
                " ORDER BY ProjectPlanRunTimesheetItems.pprtEmployeeNumber, DAYSHEETDETAIL.MSP_TASK_UID, "
                "DAYSHEETDETAIL.\"Todays Date\" DESC";
        }
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters,
                                                          mrstTimesheetsSelected);
        return !mrstTimesheetsSelected->IsEOF();
    } catch (...) {
        ReportFailure("-030", messages::kErrorGettingPlanTimesheetsSelected);
        modDataAccessHandler::CloseRecordset(component, mrstTimesheetsSelected);
        return false;
    }
}

void clsPRPUpdate::InitialiseRunProgressBar() {
    orlan::data::Statement sql;
    try {
        const clsPlanRunControls& types = RunTypes();
        const std::string& type = mRun.type;
        struct Sizing {
            const char* text;
            const char* columns;
            orlan::data::Statement where;
        };
        const orlan::data::Statement run = "ppriRunID = " + orlan::data::Bound(mRun.run);
        const std::string ticked = " AND ppriSelectedFlag <> 0";
        Sizing sizing{nullptr, "ppriRunID, ppriProjectCode", run};
        bool crossed = false, distinct = false;
        const char* keyColumn = nullptr;
        if (type == types.pAddProjectPlan() || type == types.pDeleteProjectPlan()) {
            sizing.text = type == types.pAddProjectPlan() ? messages::kAddingProjectPlans : messages::kDeletingProjectPlans;
        } else if (type == types.pAddCalendar() || type == types.pAddResource()) {
            crossed = true;
            keyColumn = type == types.pAddCalendar() ? "ppriCalendarID" : "ppriEmployeeNumber";
            sizing = {type == types.pAddCalendar() ? messages::kAddingCalendars : messages::kAddingResources,
                      type == types.pAddCalendar() ? "ppriRunID, ppriProjectCode, ppriCalendarID"
                                                   : "ppriRunID, ppriProjectCode, ppriEmployeeNumber",
                      run + ticked};
        } else if (type == types.pChangeCalendarDetail() || type == types.pDeleteCalendar()) {
            sizing = {type == types.pChangeCalendarDetail() ? messages::kChangingCalendarDetails
                                                            : messages::kDeletingCalendars,
                      "ppriRunID, ppriProjectCode",
                      run + ticked + " AND ppriProjectCode IS NOT NULL AND ppriCalendarID IS NOT NULL"};
        } else if (type == types.pChangeResourceDetail() || type == types.pDeleteResource()) {
            sizing = {type == types.pChangeResourceDetail() ? messages::kChangingResourceDetails
                                                            : messages::kDeletingResources,
                      "ppriRunID, ppriProjectCode, ppriEmployeeNumber",
                      run + ticked + " AND ppriProjectCode IS NOT NULL AND ppriEmployeeNumber IS NOT NULL"};
        } else if (type == types.pProjectPlanning() || type == types.pProjectAnalysis()) {
            sizing = {type == types.pProjectPlanning() ? messages::kOpeningPlansForPlanning
                      : mRun.analysisOpenMode          ? messages::kOpeningPlansForAnalysis
                                                       : messages::kUpdatingPlansForAnalysis,
                      "ppriRunID, ppriProjectCode, ppriEmployeeNumber",
                      run + ticked + " AND ppriProjectCode IS NOT NULL AND ppriEmployeeNumber IS NULL"};
        } else if (IsWorkRun(type)) {
            distinct = true;
            sizing = {type == types.pUpdateActualWork() ? messages::kUpdatingActualWork
                                                        : messages::kUpdatingRemainingWork,
                      "ppriRunID, ppriProjectCode",
                      run + " AND ppriProjectCode IS NOT NULL AND ppriEmployeeNumber IS NOT NULL "
                            "AND ppriSelectedFlagForWorkRunType <> 0"};
        } else {
            return;
        }
        sql = std::string("SELECT ") + (distinct ? "DISTINCT " : "") + sizing.columns +
              " FROM ProjectPlanRunItems WHERE " + sizing.where;
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(sql);
        if (rows.Empty()) return;
        std::int64_t count = 0, keys = 0, projects = 0;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            ++count;
            if (keyColumn && !IsNullOrEmpty((*rows)[keyColumn].Value())) ++keys;
            if (!IsNullOrEmpty((*rows)["ppriProjectCode"].Value())) ++projects;
        }
        std::int64_t steps = count + 1;
        if (type == types.pAddProjectPlan() || type == types.pDeleteProjectPlan()) steps = 2 * count + 1;
        else if (crossed) steps = keys * projects + 1;
        else if (type == types.pProjectAnalysis()) steps = mRun.analysisOpenMode ? 2 : count + 5;
        if (steps > INT32_MAX) orlan::Raise(orlan::err::Overflow, "Overflow");
        DisplayProgress(sizing.text);
        InitialiseProgress(static_cast<std::int32_t>(steps));
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kPlanRunUpdateCode, "-031"),
                                            messages::kErrorInitialisingRunProgress, orlan::data::ShownStatement(sql));
    }
}

bool clsPRPUpdate::UpdateRunStatusToComplete() {
    try {
        clsPlanRunControls& runs = *mobjPlanRunControls;
        const clsPlanRunControls& types = RunTypes();
        const bool reopens = mRun.type == types.pProjectPlanning() || mRun.type == types.pProjectAnalysis();
        const RunStatus status = reopens ? RunStatus::Created : RunStatus::Completed;
        if (mRun.type == types.pProjectAnalysis() && mRun.analysisOpenMode) return runs.pUpdate(mRun.run, status);
        const double duration = orlan::DateDiff("s", mRun.started, mRun.completed);
        return runs.pUpdate(mRun.run, status, std::nullopt, std::nullopt, ThisComponent().vstrSystemUserID,
                            orlan::Now(), mRun.started, mRun.completed, mRun.projects, mRun.timesheets,
                            mRun.employees, mRun.calendars, 100, duration);
    } catch (...) {
        ReportFailure("-032", messages::kErrorUpdatingRunToComplete, false);
        return false;
    }
}

bool clsPRPUpdate::pUpdateDAYSHEETDETAILLastProjectPlanRun(std::int32_t lngRunNumber, const std::string& strRunType,
                                                           const std::optional<std::string>& vvarEmployeeNumber,
                                                           std::optional<orlan::Date> vvarWeekEndDate,
                                                           const std::optional<std::string>& vvarProjectCode) {
    std::optional<WorkClaim> claim = ClaimRun(lngRunNumber, "-049", messages::kClaimStampingTimesheets);
    if (!claim) return false;
    try {
        const char* column = strRunType == RunTypes().pUpdateActualWork()      ? "LastACTUALWORKProjectPlanRunID"
                             : strRunType == RunTypes().pUpdateRemainingWork() ? "LastREMAININGWORKProjectPlanRunID"
                                                                               : nullptr;
        if (!column) return claim->Released();
        ConditionList items;
        items.Add("ProjectPlanRunTimesheetItems.pprtRunID = " + orlan::data::Bound(lngRunNumber));
        items.Add("ProjectPlanRunTimesheetItems.pprtType = " + orlan::data::Bound(strRunType));
        items.AddText("ProjectPlanRunTimesheetItems.pprtEmployeeNumber", vvarEmployeeNumber);
        items.AddDay("ProjectPlanRunTimesheetItems.pprtWeekEndDate", vvarWeekEndDate);
        items.AddText("ProjectPlanRunTimesheetItems.pprtProjectCode", vvarProjectCode);
        // The item's run is the run number itself, so the joined update picks the items' lines by
        // key: the run's items are read once, not probed for every timesheet line.
        mstatement = std::string("UPDATE DAYSHEETDETAIL SET ") + column + " = " + orlan::data::Bound(lngRunNumber) +
                     " WHERE DAYSHEETDETAIL.TimesheetUniqueID IN (SELECT "
                     "ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID FROM ProjectPlanRunTimesheetItems WHERE " +
                     items.Joined() + ")";

        modDataAccessHandler::ExecuteSQL(ThisComponent(), mstatement.sql, mstatement.parameters);
        return claim->Released();
    } catch (...) {
        ReportFailure("-U02", messages::kErrorStampingTimesheetRun);
        return false;
    }
}

}  // namespace ProjectScheduler
