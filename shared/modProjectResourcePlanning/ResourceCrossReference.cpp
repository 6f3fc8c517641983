// The resource cross-reference: which plan resource is which employee, by
// the employee's name; and the mirrored resource rows of a project's plan.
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

void ReconcileResourceCrossReference(Component& component, bool vbooStampUpdated, bool vbooStampSynchronised,
                                     const std::optional<std::string>& vstrProjectCode,
                                     const std::optional<std::string>&) {
    Statement sql;
    support::ScopedRecordset resources(component);
    try {
        sql.sql = "SELECT ProjectMSPPlanCrossReference.ProjectCode, MSP_RESOURCES_Lite.PROJ_ID, "
              "MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, MSP_RESOURCES_Lite.RES_UID, MSP_RESOURCES_Lite.RES_NAME, "
              "vwORLANEMPLOYEE.\"Employee Number\" FROM MSP_RESOURCES_Lite "
              "INNER JOIN ProjectMSPPlanCrossReference ON MSP_RESOURCES_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
              "INNER JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
              "INNER JOIN vwORLANEMPLOYEE ON MSP_RESOURCES_Lite.RES_NAME = vwORLANEMPLOYEE.\"Employee Name\" "
              "WHERE MSP_RESOURCES_Lite.RES_NAME IS NOT NULL";
        if (vstrProjectCode) support::AppendBound(sql, " AND ProjectMSPPlanCrossReference.ProjectCode = ", *vstrProjectCode);
        sql.sql += " ORDER BY MSP_RESOURCES_Lite.RES_NAME, MSP_RESOURCES_Lite.PROJ_ID, vwORLANEMPLOYEE.\"Employee Number\"";
        resources.OpenReadOnly(sql);
        for (; !resources->IsEOF(); resources->MoveNext()) {
            const std::string employee = orlan::CStr((*resources)["Employee Number"].Value());
            if (modStringHandler::IsNullOrEmpty((*resources)["PROJ_POOL_ATTACHED_TO"].Value())) {
                AddOrUpdateResourceCrossReference(component, employee, orlan::CLng((*resources)["RES_UID"].Value()),
                                                  orlan::CLng((*resources)["PROJ_ID"].Value()), vbooStampUpdated,
                                                  vbooStampSynchronised);
            } else {
                // A plan that shares a pool holds the pool's resources, not its own.
                DeleteResourceCrossReference(component, orlan::CStr((*resources)["ProjectCode"].Value()), employee);
            }
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-RX1"), messages::kReconcileResourceError, ShownStatement(sql));
    }
}

void AddOrUpdateResourceCrossReference(Component& component, const std::string& vstrEmployeeNumber,
                                       std::int32_t vlngResourceUID, std::int32_t vlngPlanID, bool vbooStampUpdated,
                                       bool vbooStampSynchronised) {
    Statement sql;
    try {
        detail::AddOrUpdatePair(component, detail::kResourcePairs, vstrEmployeeNumber, vlngResourceUID, vlngPlanID,
                                vbooStampUpdated, vbooStampSynchronised, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-RX4"), messages::kUpdateResourceCrossReferenceError, ShownStatement(sql));
    }
}

void DeleteResourceCrossReference(Component& component, const std::string& vstrProjectCode,
                                  const std::optional<std::string>& vstrEmployeeNumber) {
    Statement sql;
    try {
        const std::optional<orlan::Variant> employee =
            vstrEmployeeNumber ? std::optional<orlan::Variant>(*vstrEmployeeNumber) : std::nullopt;
        detail::DeletePairsOfPlan(component, detail::kResourcePairs, vstrProjectCode, employee, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-RX2"), messages::kDeleteResourceCrossReferenceError, ShownStatement(sql));
    }
}

bool CheckResourceCrossReferenceExists(Component& component, const std::string& vstrEmployeeNumber) {
    Statement sql;
    try {
        return detail::PairExists(component, detail::kResourcePairs, vstrEmployeeNumber, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-RX5"), messages::kCheckResourceCrossReferenceError, ShownStatement(sql));
        return false;
    }
}

void FindResourceWorkingCalendar(Component& component, const std::string& vstrEmployeeNumber,
                                 std::string& rstrCalendarName, std::int32_t& rintCalendarID) {
    Statement sql;
    support::ScopedRecordset calendar(component);
    try {
        sql = {"SELECT WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmCalendarName FROM WorkCalendarNames "
               "INNER JOIN vwORLANEMPLOYEE ON WorkCalendarNames.wcnmCalendarName = vwORLANEMPLOYEE.\"Employee Master Calendar Name\" "
               "WHERE vwORLANEMPLOYEE.\"Employee Number\" = ? ORDER BY WorkCalendarNames.wcnmCalendarID",
               {vstrEmployeeNumber}};
        calendar.OpenReadOnly(sql);
        if (calendar.Empty()) {
            // The employee has no master calendar of their own.
            rstrCalendarName = messages::kStandardCalendarName;
            rintCalendarID = 0;
            return;
        }
        rstrCalendarName = orlan::CStr((*calendar)["wcnmCalendarName"].Value());
        rintCalendarID = orlan::CInt((*calendar)["wcnmCalendarID"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-RX8"), messages::kFindResourceWorkingCalendarError, ShownStatement(sql));
    }
}

void DeletePlanResourceReference(Component& component, const std::string& vstrProjectCode,
                                 const std::optional<std::string>& vstrEmployeeNumber) {
    Statement sql;
    try {
        std::optional<Statement> names;
        if (vstrEmployeeNumber)
            names = Statement{"SELECT vwORLANEMPLOYEE.\"Employee Name\" FROM vwORLANEMPLOYEE WHERE "
                              "vwORLANEMPLOYEE.\"Employee Number\" = ?",
                              {*vstrEmployeeNumber}};
        detail::DeletePlanRows(component, "MSP_RESOURCES_Lite", "RES_NAME", vstrProjectCode, names, sql);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-RX9"), messages::kDeletePlanResourceError, ShownStatement(sql));
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning
