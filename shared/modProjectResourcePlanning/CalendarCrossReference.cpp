// The calendar cross-reference: which plan calendar is which work calendar,
// by the calendar's name; and the mirrored calendar rows of a project's plan.
#include "OrlanShared/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "PlanningSupport.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modProjectResourcePlanning {
namespace {

using detail::Number;
using detail::Point;
using detail::Text;

}  // namespace

void ReconcileCalendarCrossReference(Component& component, bool vbooStampUpdated, bool vbooStampSynchronised,
                                     const std::optional<std::string>& vstrProjectCode,
                                     const std::optional<std::int32_t>& vintWorkCalendarID) {
    std::string sql;
    support::ScopedRecordset calendars(component);
    try {
        sql = "SELECT ProjectMSPPlanCrossReference.ProjectCode, MSP_CALENDARS_Lite.PROJ_ID, "
              "MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, MSP_CALENDARS_Lite.CAL_UID, MSP_CALENDARS_Lite.CAL_NAME, "
              "WorkCalendarNames.wcnmCalendarID FROM MSP_CALENDARS_Lite "
              "INNER JOIN ProjectMSPPlanCrossReference ON MSP_CALENDARS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
              "INNER JOIN WorkCalendarNames ON MSP_CALENDARS_Lite.CAL_NAME = WorkCalendarNames.wcnmCalendarName "
              "INNER JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
              "WHERE MSP_CALENDARS_Lite.CAL_NAME IS NOT NULL";
        if (vstrProjectCode) sql += " AND ProjectMSPPlanCrossReference.ProjectCode = " + Text(component, *vstrProjectCode);
        if (vintWorkCalendarID) sql += " AND WorkCalendarNames.wcnmCalendarID = " + Number(component, *vintWorkCalendarID);
        sql += " AND WorkCalendarNames.wcnmIsSystemControlledCalendar = " + support::BooleanLiteral(component, false) +
               " ORDER BY MSP_CALENDARS_Lite.CAL_NAME, MSP_CALENDARS_Lite.PROJ_ID, MSP_CALENDARS_Lite.CAL_UID";
        calendars.OpenReadOnly(sql);
        for (; !calendars->IsEOF(); calendars->MoveNext()) {
            const std::int32_t workCalendar = orlan::CInt((*calendars)["wcnmCalendarID"].Value());
            if (modStringHandler::IsNullOrEmpty((*calendars)["PROJ_POOL_ATTACHED_TO"].Value())) {
                AddOrUpdateCalendarCrossReference(component, workCalendar, orlan::CLng((*calendars)["CAL_UID"].Value()),
                                                  orlan::CLng((*calendars)["PROJ_ID"].Value()), vbooStampUpdated,
                                                  vbooStampSynchronised);
            } else {
                // A plan that shares a pool keeps no calendar pairs of its own.
                DeleteCalendarCrossReference(component, orlan::CStr((*calendars)["ProjectCode"].Value()), workCalendar);
            }
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX1"), messages::kReconcileCalendarError, sql);
    }
}

void AddOrUpdateCalendarCrossReference(Component& component, std::int32_t vintWorkCalendarID,
                                       std::int32_t vlngCalendarUID, std::int32_t vlngPlanID, bool vbooStampUpdated,
                                       bool vbooStampSynchronised) {
    std::string sql;
    try {
        detail::AddOrUpdatePair(component, detail::kCalendarPairs, vintWorkCalendarID,
                                Number(component, vintWorkCalendarID), vlngCalendarUID, vlngPlanID, vbooStampUpdated,
                                vbooStampSynchronised, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX6"), messages::kUpdateCalendarCrossReferenceError, sql);
    }
}

bool CheckCalendarCrossReferenceExists(Component& component, std::int32_t vintWorkCalendarID) {
    std::string sql;
    try {
        return detail::PairExists(component, detail::kCalendarPairs, Number(component, vintWorkCalendarID), sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX4"), messages::kCheckCalendarCrossReferenceError, sql);
        return false;
    }
}

void DeleteCalendarCrossReference(Component& component, const std::string& vstrProjectCode,
                                  const std::optional<std::int32_t>& vintWorkCalendarID) {
    std::string sql;
    try {
        const std::optional<std::string> calendar =
            vintWorkCalendarID ? std::optional<std::string>(Number(component, *vintWorkCalendarID)) : std::nullopt;
        detail::DeletePairsOfPlan(component, detail::kCalendarPairs, vstrProjectCode, calendar, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX7"), messages::kDeleteCalendarCrossReferenceError, sql);
    }
}

void DeletePlanCalendarRows(Component& component, const std::string& vstrProjectCode,
                            const std::optional<std::int32_t>& vintWorkCalendarID) {
    std::string sql;
    try {
        std::optional<std::string> names;
        if (vintWorkCalendarID)
            names = "SELECT WorkCalendarNames.wcnmCalendarName FROM WorkCalendarNames WHERE WorkCalendarNames.wcnmCalendarID = " +
                    Number(component, *vintWorkCalendarID);
        detail::DeletePlanRows(component, "MSP_CALENDARS_Lite", "CAL_NAME", vstrProjectCode, names, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX11"), messages::kDeletePlanCalendarError, sql);
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning
