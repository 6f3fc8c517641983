// Changes the system makes to the mirrored plan rows directly: new names,
// the plan flags, and the removal of a plan's rows.
#include <algorithm>
#include <vector>

#include "OrlanShared/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "PlanningSupport.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modProjectResourcePlanning {
namespace {

using detail::Point;
using detail::ShownStatement;
using detail::Statement;

// The mirrored plan tables, each plan's rows carrying its PROJ_ID, the header last.
constexpr const char* kPlanTables[] = {"MSP_TIMEPHASED_DATA_Lite", "MSP_ASSIGNMENTS_Lite", "MSP_TASKS_Lite",
                                       "MSP_RESOURCES_Lite",       "MSP_CALENDARS_Lite",   "MSP_PROJECTS_Lite"};

// Finds the header row through the project's cross-reference, so a project without such a row
// selects nothing. The column name is joined into the text because a column cannot be a bound
// parameter; it has to come from a constant in the code, while the project code is bound.
Statement ProjectPlanRow(const char* column, const std::string& projectCode) {
    return {std::string("SELECT MSP_PROJECTS_Lite.PROJ_ID, MSP_PROJECTS_Lite.") + column +
                " FROM MSP_PROJECTS_Lite WHERE MSP_PROJECTS_Lite.PROJ_ID IN (SELECT "
                "ProjectMSPPlanCrossReference.MSP_PROJ_ID FROM ProjectMSPPlanCrossReference WHERE "
                "ProjectMSPPlanCrossReference.ProjectCode = ?)",
            {projectCode}};
}

// Finds the header row by its own name, without the cross-reference, so a plan paired with no
// project is reached too. The name is compared as given; no extension is added and no letter case
// is folded here.
Statement NamedPlanRow(const char* column, const std::string& planName) {
    return {std::string("SELECT MSP_PROJECTS_Lite.PROJ_ID, MSP_PROJECTS_Lite.") + column +
                " FROM MSP_PROJECTS_Lite WHERE MSP_PROJECTS_Lite.PROJ_NAME = ?",
            {planName}};
}

// Sets one column of the first row the statement selects; False when it selects none.
bool EditPlanRow(Component& component, const Statement& sql, const char* column, const orlan::Variant& value,
                 const char* step, const char* text) {
    // Declared outside the try, so the recordset still exists while the catch block reports the
    // failure.
    support::ScopedRecordset plan(component);
    try {
        plan.OpenDynamic(sql);
        // An empty selection returns False without a report; a failure below returns False with
        // one. Callers see the same result for both.
        if (plan.Empty()) return false;
        (*plan)[column] = value;
        // The assignment only changes the row in the recordset; Update sends it to the table. The
        // statement must therefore select the very column that is edited, which is why the callers
        // name it twice.
        plan->Update();
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point(step), text, ShownStatement(sql));
        return false;
    }
}

// Tells RenameInPlans which table to update, which column identifies an item within its plan and
// which one holds the name. All three are joined into the SQL text, so they are constants and
// never input.
struct PlanItem {
    const char* table;
    const char* uidColumn;
    const char* nameColumn;
};

// One item the selection found: the plan that holds it, the plan's project and the item's id.
struct FoundItem {
    // Uids are matched together with PROJ_ID in the update, so a uid counts only within its plan.
    // The project is kept as well because the locks are taken by project code, not by plan id.
    std::int32_t plan = 0;
    std::string project;
    std::int32_t uid = 0;
};

// Gives every item the selection found its new name. Every plan concerned
// carries the caller's mark while its items change; a plan another holds
// refuses the whole rename, so that no plan is left with the other name.
PlanRename RenameInPlans(Component& component, const Statement& selection, const PlanItem& item,
                         const std::string& newName, const char* step, const char* text) {
    // A copy that the update loop overwrites, so that a failure report shows the statement that
    // was running and not the selection.
    Statement sql = selection;
    std::vector<FoundItem> found;
    try {
        support::ScopedRecordset items(component);
        items.OpenReadOnly(sql);
        // The items are read into memory and the recordset is closed before any lock is taken or
        // row changed. The renames therefore cannot disturb the selection they came from.
        for (; !items->IsEOF(); items->MoveNext())
            found.push_back({orlan::CLng((*items)["PROJ_ID"].Value()), orlan::CStr((*items)["ProjectCode"].Value()),
                             orlan::CLng((*items)[item.uidColumn].Value())});
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point(step), text, ShownStatement(sql));
        return PlanRename::Failed;
    }
    if (found.empty()) return PlanRename::NoneFound;
    std::vector<std::string> marked;
    // Releases just the marks taken in this call. It has to run on every way out once a mark is
    // taken, or the plans would stay marked.
    const auto releaseAll = [&] {
        for (const std::string& project : marked) UnlockPlan(component, project);
    };
    // All locks come before the first update. With items (plan 4, project A, uid 2), (4, A, 7) and
    // (9, B, 3), two locks are taken, for A and B, and three updates follow.
    for (const FoundItem& each : found) {
        // A project with several items is locked once; a second request could meet the mark this
        // call has just set.
        if (std::find(marked.begin(), marked.end(), each.project) != marked.end()) continue;
        const PlanLock lock = TakePlanLock(component, each.project);
        if (lock == PlanLock::Taken) {
            // Only a lock that was really taken is remembered for release. NoPlan is passed over:
            // it neither stops the rename nor leaves anything to unlock.
            marked.push_back(each.project);
        } else if (lock != PlanLock::NoPlan) {
            // If A is marked and B is held, A is released and the answer is Refused with no name
            // changed. Any other lock result ends as Failed.
            releaseAll();
            return lock == PlanLock::Held ? PlanRename::Refused : PlanRename::Failed;
        }
    }
    // One transaction covers every plan, so a failure at the third item also undoes the first two.
    // InOneTransaction catches what the updates raise, which lets the release below run after a
    // failure as well.
    const bool renamed = detail::InOneTransaction(component, step, text, sql, [&] {
        for (const FoundItem& each : found) {
            sql = {std::string("UPDATE ") + item.table + " SET " + item.nameColumn + " = ? WHERE PROJ_ID = ? AND " +
                       item.uidColumn + " = ?",
                   {newName, each.plan, each.uid}};
            detail::Run(component, sql);
        }
    });
    // The marks go only after the commit or rollback, so no other holder can take a plan between
    // its update and the end of the transaction.
    releaseAll();
    return renamed ? PlanRename::Renamed : PlanRename::Failed;
}

}  // namespace

// The stored name is what PlanName makes of the code and the new title, not the bare title. False
// means that the project has no plan row or that the edit failed.
bool RenamePlan(Component& component, const std::string& vstrProjectCode, const std::string& vstrNewTitle) {
    return EditPlanRow(component, ProjectPlanRow("PROJ_NAME", vstrProjectCode), "PROJ_NAME",
                       PlanName(vstrProjectCode, vstrNewTitle), "-M06", messages::kRenamePlanError);
}

bool SetPlanResourcePoolFlag(Component& component, const std::string& vstrProjectCode, bool vbooFlag) {
    return EditPlanRow(component, ProjectPlanRow("PROJ_IS_RES_POOL", vstrProjectCode), "PROJ_IS_RES_POOL",
                       vbooFlag, "-M07", messages::kResourcePoolFlagError);
}

// Takes a plan name where the resource pool flag takes a project code, so the plan needs no
// cross-reference row.
bool SetPlanAnalysisProjectFlag(Component& component, const std::string& vstrPlanName, bool vbooFlag) {
    return EditPlanRow(component, NamedPlanRow("IsAnalysisProject", vstrPlanName), "IsAnalysisProject",
                       vbooFlag, "-A10", messages::kAnalysisProjectFlagError);
}

bool SetPlanConsolidatedProjectFlag(Component& component, const std::string& vstrPlanName, bool vbooFlag) {
    return EditPlanRow(component, NamedPlanRow("IsConsolidatedProject", vstrPlanName),
                       "IsConsolidatedProject", vbooFlag, "-C10", messages::kConsolidatedProjectFlagError);
}

// Resources are found by name: RES_NAME must equal the employee's name in vwORLANEMPLOYEE. The
// call therefore has to come while the view still gives the name the plans carry. Inner joins
// leave out plans that no project refers to.
PlanRename RenameResourceInEveryPlan(Component& component, const std::string& vstrEmployeeNumber,
                                     const std::string& vstrNewName) {
    const Statement selection{
        "SELECT EMPLOYEE.\"Employee Number\", MSP_RESOURCES_Lite.PROJ_ID, ProjectMSPPlanCrossReference.ProjectCode, "
        "MSP_RESOURCES_Lite.RES_UID, MSP_RESOURCES_Lite.RES_NAME FROM MSP_RESOURCES_Lite "
        "INNER JOIN MSP_PROJECTS_Lite ON MSP_RESOURCES_Lite.PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
        "INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
        "INNER JOIN vwORLANEMPLOYEE ON MSP_RESOURCES_Lite.RES_NAME = vwORLANEMPLOYEE.\"Employee Name\" "
        "INNER JOIN EMPLOYEE ON EMPLOYEE.\"Employee Number\" = vwORLANEMPLOYEE.\"Employee Number\" "
        "WHERE EMPLOYEE.\"Employee Number\" = ? ORDER BY MSP_RESOURCES_Lite.PROJ_ID, MSP_RESOURCES_Lite.RES_UID",
        {vstrEmployeeNumber}};
    return RenameInPlans(component, selection, {"MSP_RESOURCES_Lite", "RES_UID", "RES_NAME"}, vstrNewName, "-M10",
                         messages::kRenameResourceError);
}

// Calendars are matched by name to WorkCalendarNames, so this too must run while that table still
// holds the name the plans carry; afterwards the selection is empty and the answer is NoneFound.
PlanRename RenameCalendarInEveryPlan(Component& component, std::int32_t vintWorkCalendarID,
                                     const std::string& vstrNewName) {
    const Statement selection{
        "SELECT WorkCalendarNames.wcnmCalendarID, MSP_CALENDARS_Lite.PROJ_ID, ProjectMSPPlanCrossReference.ProjectCode, "
        "MSP_CALENDARS_Lite.CAL_UID, MSP_CALENDARS_Lite.CAL_NAME FROM MSP_CALENDARS_Lite "
        "INNER JOIN MSP_PROJECTS_Lite ON MSP_CALENDARS_Lite.PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
        "INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
        "INNER JOIN WorkCalendarNames ON MSP_CALENDARS_Lite.CAL_NAME = WorkCalendarNames.wcnmCalendarName "
        "WHERE WorkCalendarNames.wcnmCalendarID = ? ORDER BY MSP_CALENDARS_Lite.PROJ_ID, MSP_CALENDARS_Lite.CAL_UID",
        {vintWorkCalendarID}};
    return RenameInPlans(component, selection, {"MSP_CALENDARS_Lite", "CAL_UID", "CAL_NAME"}, vstrNewName, "-M11",
                         messages::kRenameCalendarError);
}

// NoneFound, Refused and Failed all become False here. A caller that must tell a held plan from a
// missing employee needs RenameResourceInEveryPlan.
bool RenameResourceInPlans(Component& component, const std::string& vstrEmployeeNumber, const std::string& vstrNewName) {
    return RenameResourceInEveryPlan(component, vstrEmployeeNumber, vstrNewName) == PlanRename::Renamed;
}

bool RenameCalendarInPlans(Component& component, std::int32_t vintWorkCalendarID, const std::string& vstrNewName) {
    return RenameCalendarInEveryPlan(component, vintWorkCalendarID, vstrNewName) == PlanRename::Renamed;
}

bool DeletePlanRows(Component& component, const std::string& vstrPlanName) {
    Statement sql;
    std::int32_t plan = 0;
    try {
        support::ScopedRecordset header(component);
        sql = {"SELECT MSP_PROJECTS_Lite.PROJ_ID FROM MSP_PROJECTS_Lite WHERE MSP_PROJECTS_Lite.PROJ_NAME = ?",
               {vstrPlanName}};
        header.OpenReadOnly(sql);
        // An unknown plan name is answered with False and no error report, before any transaction
        // is opened.
        if (header.Empty()) return false;
        plan = orlan::CLng((*header)["PROJ_ID"].Value());
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-D01"), messages::kDeletePlanDataError, ShownStatement(sql));
        return false;
    }
    // A plan goes whole or stays whole.
    return detail::InOneTransaction(component, "-D01", messages::kDeletePlanDataError, sql, [&] {
        // The header goes last, after the rows that carry its PROJ_ID. Each pass stores its
        // statement in sql, so the report of a failure names the table that stopped the removal.
        for (const char* table : kPlanTables) {
            sql = {std::string("DELETE FROM ") + table + " WHERE PROJ_ID = ?", {plan}};
            modDataAccessHandler::ExecuteSQL(component, sql.sql, sql.parameters);
        }
    });
}

}  // namespace OrlanShared::modProjectResourcePlanning
