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

using detail::Point;
using detail::ShownStatement;
using detail::Statement;

}  // namespace

// Pairs calendars purely by equal names, so a plan calendar without a namesake in
// WorkCalendarNames never enters the loop. The two functions called for each row catch their own
// errors, while the handler here covers the reading of the list itself. An absent project code or
// calendar id leaves that side unrestricted, so with neither given the walk covers every
// cross-referenced plan.
void ReconcileCalendarCrossReference(Component& component, bool vbooStampUpdated, bool vbooStampSynchronised,
                                     const std::optional<std::string>& vstrProjectCode,
                                     const std::optional<std::int32_t>& vintWorkCalendarID) {
    // Declared outside the try block so that the handler can show the text as far as it was built.
    Statement sql;
    support::ScopedRecordset calendars(component);
    try {
        sql.sql = "SELECT ProjectMSPPlanCrossReference.ProjectCode, MSP_CALENDARS_Lite.PROJ_ID, "
              "MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, MSP_CALENDARS_Lite.CAL_UID, MSP_CALENDARS_Lite.CAL_NAME, "
              "WorkCalendarNames.wcnmCalendarID FROM MSP_CALENDARS_Lite "
              "INNER JOIN ProjectMSPPlanCrossReference ON MSP_CALENDARS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
              "INNER JOIN WorkCalendarNames ON MSP_CALENDARS_Lite.CAL_NAME = WorkCalendarNames.wcnmCalendarName "
              "INNER JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
              "WHERE MSP_CALENDARS_Lite.CAL_NAME IS NOT NULL";
        // Both optional conditions have to be appended here, while the WHERE clause is still open;
        // after the ORDER BY added below they would no longer be valid SQL.
        if (vstrProjectCode) support::AppendBound(sql, " AND ProjectMSPPlanCrossReference.ProjectCode = ", *vstrProjectCode);
        if (vintWorkCalendarID) support::AppendBound(sql, " AND WorkCalendarNames.wcnmCalendarID = ", *vintWorkCalendarID);
        // System controlled calendars are kept out of the walk, so their pairs are neither written
        // nor deleted here.
        sql.sql += " AND WorkCalendarNames.wcnmIsSystemControlledCalendar = 0"
                   " ORDER BY MSP_CALENDARS_Lite.CAL_NAME, MSP_CALENDARS_Lite.PROJ_ID, MSP_CALENDARS_Lite.CAL_UID";
        calendars.OpenReadOnly(sql);
        for (; !calendars->IsEOF(); calendars->MoveNext()) {
            const std::int32_t workCalendar = orlan::CInt((*calendars)["wcnmCalendarID"].Value());
            // Null and empty both count as "shares no pool"; only such a plan gets its pairs
            // written.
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
        modErrorHandler::ReportCurrentError(component, Point("-CX1"), messages::kReconcileCalendarError, ShownStatement(sql));
    }
}

// The helper receives sql by reference and fills it in, which lets the handler show the statement
// that was being run when the error came.
void AddOrUpdateCalendarCrossReference(Component& component, std::int32_t vintWorkCalendarID,
                                       std::int32_t vlngCalendarUID, std::int32_t vlngPlanID, bool vbooStampUpdated,
                                       bool vbooStampSynchronised) {
    Statement sql;
    try {
        detail::AddOrUpdatePair(component, detail::kCalendarPairs, vintWorkCalendarID, vlngCalendarUID, vlngPlanID,
                                vbooStampUpdated, vbooStampSynchronised, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX6"), messages::kUpdateCalendarCrossReferenceError, ShownStatement(sql));
    }
}

// False means either that no pair exists or that the check failed and was reported, so it is no
// proof that the calendar is unpaired.
bool CheckCalendarCrossReferenceExists(Component& component, std::int32_t vintWorkCalendarID) {
    Statement sql;
    try {
        return detail::PairExists(component, detail::kCalendarPairs, vintWorkCalendarID, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX4"), messages::kCheckCalendarCrossReferenceError, ShownStatement(sql));
        return false;
    }
}

// Removes pairs by project code, not by plan id; the reconciling walk calls it with one calendar
// for a plan attached to a pool.
void DeleteCalendarCrossReference(Component& component, const std::string& vstrProjectCode,
                                  const std::optional<std::int32_t>& vintWorkCalendarID) {
    Statement sql;
    try {
        // An absent id stays absent when it is rewrapped as a Variant, so the helper can tell "no
        // calendar given" from a calendar whose id is 0.
        const std::optional<orlan::Variant> calendar =
            vintWorkCalendarID ? std::optional<orlan::Variant>(*vintWorkCalendarID) : std::nullopt;
        detail::DeletePairsOfPlan(component, detail::kCalendarPairs, vstrProjectCode, calendar, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX7"), messages::kDeleteCalendarCrossReferenceError, ShownStatement(sql));
    }
}

// Works on the mirrored MSP_CALENDARS_Lite rows themselves and leaves the cross-reference pairs to
// DeleteCalendarCrossReference.
void DeletePlanCalendarRows(Component& component, const std::string& vstrProjectCode,
                            const std::optional<std::int32_t>& vintWorkCalendarID) {
    Statement sql;
    try {
        // The mirrored rows are matched on CAL_NAME, while the caller knows a work calendar id.
        // The statement built here translates the id into its name; without an id it stays unset
        // and no name restriction is passed on.
        std::optional<Statement> names;
        if (vintWorkCalendarID)
            names = Statement{"SELECT WorkCalendarNames.wcnmCalendarName FROM WorkCalendarNames WHERE "
                              "WorkCalendarNames.wcnmCalendarID = ?",
                              {*vintWorkCalendarID}};
        detail::DeletePlanRows(component, "MSP_CALENDARS_Lite", "CAL_NAME", vstrProjectCode, names, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-CX11"), messages::kDeletePlanCalendarError, ShownStatement(sql));
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning
