// Before a resource selection from a saved filter: the pairing of the
// filter's employees with the plan resources of their name, brought up to
// date; after it: whether any chosen employee is a resource of a plan.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/messages.h"
#include "ResourceSelection.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

namespace {

// Each resource of a plan paired with a project, with the employee of its
// name and whether the plan shares a pool.
constexpr const char* kNamedPlanResources =
    "SELECT ProjectMSPPlanCrossReference.ProjectCode, PROJECT.\"Project Title\", PROJECT.Status, "
    "MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, EMPLOYEE.\"Employee Number\", vwORLANEMPLOYEE.\"Employee Name\" "
    "FROM MSP_RESOURCES_Lite INNER JOIN MSP_PROJECTS_Lite ON MSP_RESOURCES_Lite.PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
    "INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
    "INNER JOIN vwORLANEMPLOYEE ON MSP_RESOURCES_Lite.RES_NAME = vwORLANEMPLOYEE.\"Employee Name\" "
    "INNER JOIN EMPLOYEE ON EMPLOYEE.\"Employee Number\" = vwORLANEMPLOYEE.\"Employee Number\" "
    "INNER JOIN PROJECT ON ProjectMSPPlanCrossReference.ProjectCode = PROJECT.\"Project Code\" "
    "INNER JOIN \"PROJECT STATUS\" ON PROJECT.Status = \"PROJECT STATUS\".Status "
    "AND PROJECT.CompanyID = \"PROJECT STATUS\".CompanyID";

}  // namespace

bool clsPRPResources::ReconcileFilterResourceCrossReferences(const std::string& runType, std::int32_t filterID) {
    Component& component = ThisComponent();
    support::ScopedRecordset filter(component);
    support::ScopedRecordset resources(component);
    support::ScopedRecordset unpaired(component);
    try {
        const orlan::data::Statement fetch = prpselection::SavedFilterStatement(
            pProjectPlanUpdateRunFilterObjectID(runType), pProjectPlanUpdateRunFilterOptionID(runType), filterID);
        mstatement = fetch;
        filter.OpenReadOnly(mstatement);
        // Without a filter there is nothing to bring up to date; the selection reports it.
        if (filter.Empty()) return true;
        mstatement = {kNamedPlanResources, {}};
        if (!prpselection::FilterFlag(*filter, "AutoDetectUpdates")) {
            const orlan::data::Statement criteria = BuildEmployeeCriteria(runType, *filter, fetch);
            if (!criteria.sql.empty()) mstatement += " WHERE " + criteria;
        }

        resources.OpenReadOnly(mstatement);
        for (; !resources->IsEOF(); resources->MoveNext()) {
            const std::string employee = NzString((*resources)["Employee Number"].Value());
            // A plan that shares a pool holds the pool's resources, not its own.
            if (!modStringHandler::IsNullOrEmpty((*resources)["PROJ_POOL_ATTACHED_TO"].Value()))
                modProjectResourcePlanning::DeleteResourceCrossReference(
                    component, NzString((*resources)["ProjectCode"].Value()), employee);
            mstatement = {
                "SELECT DISTINCT ProjectMSPPlanCrossReference.ProjectCode FROM MSP_RESOURCES_Lite "
                "INNER JOIN MSP_PROJECTS_Lite ON MSP_RESOURCES_Lite.PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
                "INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = "
                "ProjectMSPPlanCrossReference.MSP_PROJ_ID LEFT JOIN EmployeeMSPResourceCrossReference ON "
                "MSP_RESOURCES_Lite.PROJ_ID = EmployeeMSPResourceCrossReference.MSP_PROJ_ID AND "
                "MSP_RESOURCES_Lite.RES_UID = EmployeeMSPResourceCrossReference.MSP_RES_UID "
                "WHERE MSP_RESOURCES_Lite.RES_NAME = ? AND EmployeeMSPResourceCrossReference.EmployeeNumber IS NULL"
                " AND COALESCE(MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, '') = ''",
                {NzString((*resources)["Employee Name"].Value())}};
            unpaired.Close();
            unpaired.OpenReadOnly(mstatement);
            for (; !unpaired->IsEOF(); unpaired->MoveNext())
                modProjectResourcePlanning::ReconcileResourceCrossReference(
                    component, false, false, NzString((*unpaired)["ProjectCode"].Value()), employee);
        }
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kResourcesSelectedCode, "-020"),
                                            messages::kErrorReconcilingResourceCrossReferences,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPResources::CheckResourcesHaveAssignedProjects() {
    try {
        if (!mrstSource) return false;
        for (; !mrstSource->IsEOF(); mrstSource->MoveNext()) {
            mstatement = {
                "SELECT PROJECT.\"Project Code\" FROM PROJECT INNER JOIN ProjectMSPPlanCrossReference "
                "ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode "
                "INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
                "INNER JOIN MSP_RESOURCES_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID "
                "WHERE MSP_RESOURCES_Lite.RES_NAME = ?",
                {NzString((*mrstSource)["Employee Name"].Value())}};
            support::ScopedRecordset plans(ThisComponent());
            plans.OpenReadOnly(mstatement);
            if (!plans.Empty()) return true;
        }
        return false;
    } catch (...) {
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-019"),
                                            messages::kErrorCheckingResourcesHaveProjects,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

}  // namespace ProjectScheduler
