// The project cross-reference: which mirrored plan holds each project.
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
using detail::Stamp;
using detail::Statement;

// The first number of the errors an application defines for itself.
constexpr long kErrPlanNotPaired = 513;

// Selects all columns because the callers edit, stamp or delete the row through the recordset and
// not by a separate statement.
Statement CrossReferenceRow(const std::string& projectCode) {
    return {"SELECT * FROM ProjectMSPPlanCrossReference WHERE ProjectMSPPlanCrossReference.ProjectCode = ?",
            {projectCode}};
}

}  // namespace

// With a code, points that project at its plan; without one, goes through every plan and pairs
// those whose name leads to a known project. It returns nothing: failures are reported, and a
// project that finds no plan keeps the reference it had.
void ReconcileProjectCrossReference(Component& component, const std::optional<std::string>& vstrProjectCode) {
    Statement sql;
    support::ScopedRecordset plans(component);
    try {
        sql = {"SELECT MSP_PROJECTS_Lite.PROJ_ID, MSP_PROJECTS_Lite.PROJ_NAME FROM MSP_PROJECTS_Lite "
               "ORDER BY MSP_PROJECTS_Lite.PROJ_ID",
               {}};
        plans.OpenReadOnly(sql);
        if (vstrProjectCode) {
            // Only the plan named by the code and "-": never that of a longer code.
            const std::string prefix = PlanNameOf(*vstrProjectCode, "-");
            // With the prefix "12-", the name "12-Bridge" matches and "123-Road" does not. The
            // rows come in PROJ_ID order and the loop ends at the first match, so the lowest
            // matching id is used. The comparison respects letter case.
            for (; !plans->IsEOF(); plans->MoveNext()) {
                const std::string name = modStringHandler::NzString((*plans)["PROJ_NAME"].Value());
                if (name.compare(0, prefix.size(), prefix) != 0) continue;
                AddOrUpdateProjectCrossReference(component, *vstrProjectCode, orlan::CLng((*plans)["PROJ_ID"].Value()));
                return;
            }
            // No plan has the prefix. Returning here also keeps a call for one project from
            // falling through to the pass over all plans.
            return;
        }
        for (; !plans->IsEOF(); plans->MoveNext()) {
            const std::string code = TranslatePlanNameToProjectCode(component, orlan::CStr((*plans)["PROJ_NAME"].Value()));
            // An empty code means that the name could not be turned into a project code, so the
            // plan is passed over.
            if (code.empty()) continue;
            std::string title;
            // The title itself is not used; the call only tests that the project exists. A failed
            // read is reported there and counts as not found, so the pass goes on with the next
            // plan.
            if (GetProjectTitle(component, code, title))
                AddOrUpdateProjectCrossReference(component, code, orlan::CLng((*plans)["PROJ_ID"].Value()));
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-PX1"), messages::kReconcileProjectError, ShownStatement(sql));
    }
}

bool GetProjectTitle(Component& component, const std::string& vstrProjectCode, std::string& rstrProjectTitle) {
    Statement sql;
    support::ScopedRecordset project(component);
    // Cleared before the look-up, so a caller that gets False never sees a title left over from an
    // earlier call.
    rstrProjectTitle.clear();
    try {
        sql = {"SELECT PROJECT.\"Project Code\", PROJECT.\"Project Title\" FROM PROJECT WHERE PROJECT.\"Project Code\" = ?",
               {vstrProjectCode}};
        project.OpenReadOnly(sql);
        // A missing project is an ordinary answer and is not reported. A failed read gives False
        // as well, but leaves an error report.
        if (project.Empty()) return false;
        rstrProjectTitle = orlan::CStr((*project)["Project Title"].Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-PX3"), messages::kGetProjectTitleError, ShownStatement(sql));
        return false;
    }
}

// PlanNameOf joins the name with the extension before the look-up. False covers both a name that
// is not there and a look-up that failed and was reported.
bool CheckPlanNameExists(Component& component, const std::string& vstrPlanName) {
    Statement sql;
    support::ScopedRecordset plan(component);
    try {
        // Plan names are written with ".mpp": the look-up ignores letter case.
        sql = {"SELECT MSP_PROJECTS_Lite.PROJ_NAME, MSP_PROJECTS_Lite.PROJ_ID FROM MSP_PROJECTS_Lite "
               "WHERE UPPER(MSP_PROJECTS_Lite.PROJ_NAME) = UPPER(?)",
               {PlanNameOf(vstrPlanName, ".MPP")}};
        plan.OpenReadOnly(sql);
        return !plan.Empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-PX5"), messages::kCheckPlanNameError, ShownStatement(sql));
        return false;
    }
}

// Tells only whether the project has a row, not whether the plan it points at still exists.
bool CheckProjectCrossReferenceExists(Component& component, const std::string& vstrProjectCode) {
    Statement sql;
    support::ScopedRecordset row(component);
    try {
        sql = {"SELECT ProjectMSPPlanCrossReference.ProjectCode FROM ProjectMSPPlanCrossReference "
               "WHERE ProjectMSPPlanCrossReference.ProjectCode = ?",
               {vstrProjectCode}};
        row.OpenReadOnly(sql);
        return !row.Empty();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-PX7"), messages::kCheckProjectCrossReferenceError, ShownStatement(sql));
        return false;
    }
}

// Each project is looked up by its code first, so a repeated call moves the existing row to the
// new plan and adds no second one. A failure is reported and not raised, so a caller that depends
// on the result must read the row back, as PairProjectWithPlan does.
void AddOrUpdateProjectCrossReference(Component& component, const std::string& vstrProjectCode, std::int32_t vlngPlanID) {
    Statement sql;
    support::ScopedRecordset row(component);
    try {
        sql = CrossReferenceRow(vstrProjectCode);
        row.OpenDynamic(sql);
        if (row.Empty()) {
            // The look-up is closed before the same recordset is opened again, this time without
            // rows, for adding.
            row.Close();
            detail::OpenForAdding(component, "ProjectMSPPlanCrossReference", row, sql);
            row->AddNew();
            (*row)["ProjectCode"] = vstrProjectCode;
            (*row)["MSP_PROJ_ID"] = vlngPlanID;
            // A new row gets the created, updated and synchronised stamps together, while the
            // opened pair starts as null because no one has opened the plan through it yet. An
            // existing row keeps its created and opened values.
            Stamp(component, *row, "CreatedDateTime", "CreatedBySystemUserID");
            Stamp(component, *row, "LastUpdatedDateTime", "LastUpdatedBySystemUserID");
            Stamp(component, *row, "LastSynchronisedDateTime", "LastSynchronisedBySystemUserID");
            (*row)["LastOpenedDateTime"] = orlan::Variant::Null();
            (*row)["LastOpenedBySystemUserID"] = orlan::Variant::Null();
        } else {
            (*row)["MSP_PROJ_ID"] = vlngPlanID;
            Stamp(component, *row, "LastUpdatedDateTime", "LastUpdatedBySystemUserID");
            Stamp(component, *row, "LastSynchronisedDateTime", "LastSynchronisedBySystemUserID");
        }
        // Both branches only fill columns; this call writes the row. An error before it leaves the
        // table as it was.
        row->Update();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-PX6"), messages::kUpdateProjectCrossReferenceError, ShownStatement(sql));
    }
}

// The name is matched without regard to letter case and exactly as given, with no extension added.
// If several plans share it, the lowest PROJ_ID is answered. Nothing is caught here: a failure
// rises to the caller, so an empty answer means only that no plan has the name.
std::optional<std::int32_t> FindPlanID(Component& component, const std::string& vstrPlanName) {
    support::ScopedRecordset plan(component);
    plan.OpenReadOnly("SELECT MSP_PROJECTS_Lite.PROJ_ID FROM MSP_PROJECTS_Lite WHERE UPPER(MSP_PROJECTS_Lite.PROJ_NAME) = "
                      "UPPER(?) ORDER BY MSP_PROJECTS_Lite.PROJ_ID",
                      {vstrPlanName});
    if (plan.Empty()) return std::nullopt;
    return orlan::CLng((*plan)["PROJ_ID"].Value());
}

std::optional<std::int32_t> FindProjectPlanID(Component& component, const std::string& vstrProjectCode) {
    // Needed by the shared routine but dropped here; a failure rises to the caller without the
    // statement text.
    Statement sql;
    return detail::ProjectPlanID(component, vstrProjectCode, sql);
}

PlanPairing PairProjectWithPlan(Component& component, const std::string& vstrProjectCode,
                                const std::string& vstrPlanName) {
    try {
        const std::optional<std::int32_t> plan = FindPlanID(component, vstrPlanName);
        // No plan row is an outcome of its own, answered before the cross-reference is touched.
        if (!plan) return PlanPairing::NoPlanRow;
        // This call swallows its failures, so returning from it does not prove that the row was
        // written.
        AddOrUpdateProjectCrossReference(component, vstrProjectCode, *plan);
        // The pairing reports its own failure; what counts is where the row points now.
        if (FindProjectPlanID(component, vstrProjectCode) == plan) return PlanPairing::Paired;
        // Reached when the row read back differs from the plan. If plan 7 was found but the row
        // still says 4, or there is no row at all, this error is built and reported and the answer
        // is Failed.
        const ErrObject err{kErrPlanNotPaired, component.Name(),
                            messages::kPlanNotPairedHead + vstrProjectCode + messages::kPlanNotPairedWith + vstrPlanName};
        const std::string point = Point("-PX10");
        modErrorHandler::ReportError(component, point,
                                     modErrorHandler::ErrorMessage(point, messages::kUpdateProjectCrossReferenceError, err),
                                     err);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-PX10"), messages::kUpdateProjectCrossReferenceError);
    }
    // Both the mismatch and a caught failure end here, each already reported.
    return PlanPairing::Failed;
}

// Only stamps an existing row: a project without one is left without one, and the plan id is not
// touched. Each flag controls its own time and user pair, so opening a plan can be recorded
// without marking it as updated.
void UpdateProjectCrossReference(Component& component, const std::string& vstrProjectCode, bool vbooStampUpdated,
                                 bool vbooStampSynchronised, bool vbooStampOpened) {
    Statement sql;
    support::ScopedRecordset row(component);
    try {
        sql = CrossReferenceRow(vstrProjectCode);
        row.OpenDynamic(sql);
        if (row.Empty()) return;
        if (vbooStampUpdated) Stamp(component, *row, "LastUpdatedDateTime", "LastUpdatedBySystemUserID");
        if (vbooStampSynchronised) Stamp(component, *row, "LastSynchronisedDateTime", "LastSynchronisedBySystemUserID");
        if (vbooStampOpened) Stamp(component, *row, "LastOpenedDateTime", "LastOpenedBySystemUserID");
        row->Update();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-PX9"), messages::kUpdateProjectCrossReferenceError, ShownStatement(sql));
    }
}

// Removes the link alone and leaves the plan's own rows in place. A project without a row is not
// an error.
void DeleteProjectCrossReference(Component& component, const std::string& vstrProjectCode) {
    Statement sql;
    support::ScopedRecordset row(component);
    try {
        sql = CrossReferenceRow(vstrProjectCode);
        row.OpenDynamic(sql);
        if (!row.Empty()) row->Delete();
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-PX2"), messages::kDeleteProjectCrossReferenceError, ShownStatement(sql));
    }
}

// Finds the plan through the cross-reference, so it must run before DeleteProjectCrossReference;
// with that row gone the inner query is empty and nothing is deleted. Only the header in
// MSP_PROJECTS_Lite goes, not the plan's tasks, resources or other rows.
void DeletePlanProjectReference(Component& component, const std::string& vstrProjectCode) {
    Statement sql;
    try {
        sql = {"DELETE FROM MSP_PROJECTS_Lite WHERE MSP_PROJECTS_Lite.PROJ_ID IN (SELECT ProjectMSPPlanCrossReference.MSP_PROJ_ID "
               "FROM ProjectMSPPlanCrossReference WHERE ProjectMSPPlanCrossReference.ProjectCode = ?)",
               {vstrProjectCode}};
        modDataAccessHandler::ExecuteSQL(component, sql.sql, sql.parameters);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-PX8"), messages::kDeletePlanProjectError, ShownStatement(sql));
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning
