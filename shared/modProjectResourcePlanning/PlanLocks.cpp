// The open state of the plans as the mirror holds it, and the mark the
// system puts on a plan while it changes the plan's rows.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "OrlanShared/WorkClaim.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "PlanningSupport.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modProjectResourcePlanning {
namespace {

using detail::Point;
using detail::ShownStatement;
using detail::Statement;

// The most sharers a list names before "and more...".
constexpr std::size_t kListedSharers = 9;

// The columns' statement over the project's plan row.
Statement OfProjectPlan(const std::string& columns, const std::string& projectCode) {
    // The columns go into the text as they are, so callers pass fixed column lists; only the
    // project code is bound. The inner join means that a project without a cross-referenced plan
    // yields no row.
    return {"SELECT " + columns +
                " FROM MSP_PROJECTS_Lite INNER JOIN ProjectMSPPlanCrossReference "
                "ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
                "WHERE ProjectMSPPlanCrossReference.ProjectCode = ?",
            {projectCode}};
}

// The project's plan id as a subquery; its one value is the project code.
constexpr const char* kProjectPlanIDQuery =
    "(SELECT ProjectMSPPlanCrossReference.MSP_PROJ_ID FROM ProjectMSPPlanCrossReference "
    "WHERE ProjectMSPPlanCrossReference.ProjectCode = ?)";

// An open count as stored: a number, or a flag that reads as True (1) or False (0).
std::int32_t OpenCount(const orlan::Variant& value) { return std::abs(orlan::CLng(value)); }

// Shared by the lookups by project code and by plan name; the statement has to select
// PROJ_MACHINE_ID, PROJ_READ_ONLY and PROJ_READ_WRITE. It catches nothing: an error passes to the
// calling lookup, which reports it under its own step.
bool ReadOpenState(Component& component, const Statement& sql, support::ScopedRecordset& plan, std::string& holder,
                   std::int32_t& readOnly, std::int32_t& readWrite) {
    // Cleared before the query, so neither a missing plan nor an error on opening leaves the
    // caller with values from an earlier call.
    holder.clear();
    readOnly = 0;
    readWrite = 0;
    plan.OpenReadOnly(sql);
    if (plan.Empty()) return false;
    holder = modStringHandler::NzString((*plan)["PROJ_MACHINE_ID"].Value());
    readOnly = OpenCount((*plan)["PROJ_READ_ONLY"].Value());
    readWrite = OpenCount((*plan)["PROJ_READ_WRITE"].Value());
    return true;
}

// The cross-referenced plans holding an item of the name; the list names the locked ones.
bool ItemPlansLocked(Component& component, const char* itemTable, const char* nameColumn, const std::string& name,
                     std::string& list, const char* step, const char* text) {
    Statement sql;
    support::ScopedRecordset plans(component);
    list.clear();
    try {
        // The table and column names are spliced into the text and must be constants from the
        // callers; only the item's name is bound. DISTINCT keeps a plan that holds several items
        // of the same name from being listed more than once.
        sql = {std::string("SELECT DISTINCT MSP_PROJECTS_Lite.PROJ_ID, MSP_PROJECTS_Lite.PROJ_NAME, "
                           "MSP_PROJECTS_Lite.PROJ_MACHINE_ID, ProjectMSPPlanCrossReference.LastOpenedBySystemUserID "
                           "FROM MSP_PROJECTS_Lite INNER JOIN ") +
                   itemTable + " ON MSP_PROJECTS_Lite.PROJ_ID = " + itemTable +
                   ".PROJ_ID INNER JOIN ProjectMSPPlanCrossReference "
                   "ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID WHERE " + itemTable + "." +
                   nameColumn + " = ? ORDER BY MSP_PROJECTS_Lite.PROJ_ID",
               {name}};
        plans.OpenReadOnly(sql);
        if (plans.Empty()) return false;
        for (; !plans->IsEOF(); plans->MoveNext()) {
            if ((*plans)["PROJ_MACHINE_ID"].Value().IsNull()) continue;
            if (!list.empty()) list += orlan::vbCrLf;
            list += "'" + modStringHandler::NzString((*plans)["PROJ_NAME"].Value()) + messages::kLockedByUser +
                    modStringHandler::NzString((*plans)["LastOpenedBySystemUserID"].Value());
        }
        // True says that at least one cross-referenced plan holds the item, locked or not. Whether
        // a plan is locked shows in the list, which stays empty when no plan carries a mark.
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point(step), text, ShownStatement(sql));
        return false;
    }
}

// A held plan is a finding, not an exception, so there is no current error to report. The error
// object is built by hand and goes through ReportError instead of ReportCurrentError.
void ReportPlanHeld(Component& component, const std::string& planName, const std::string& holder) {
    const ErrObject err{kErrClaimedByAnotherLogon, component.Name(),
                        messages::kPlanHeldHead + planName + messages::kPlanHeldBy + holder + messages::kPlanHeldTail};
    const std::string point = Point("-M13");
    modErrorHandler::ReportError(component, point, modErrorHandler::ErrorMessage(point, messages::kLockPlanError, err), err);
}

// Compares without regard to case. The size test must come first, since a shorter name would put
// the start of the comparison before the beginning of the string.
bool EndsWithPlanExtension(const std::string& name) {
    const std::string extension = messages::kPlanExtension;
    if (name.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), name.end() - static_cast<long>(extension.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

// Keeps three outcomes apart: a plan was read, the project has no plan, or the reading failed and
// was reported. Callers that must not mistake a failure for a free plan need this form, not the
// bool one.
PlanOpenLookup LookUpPlanOpenState(Component& component, const std::string& vstrProjectCode, std::string& rstrHolder,
                                   std::int32_t& rlngReadOnlyCount, std::int32_t& rlngReadWriteCount) {
    Statement sql;
    support::ScopedRecordset plan(component);
    try {
        sql = OfProjectPlan(
            "MSP_PROJECTS_Lite.PROJ_MACHINE_ID, MSP_PROJECTS_Lite.PROJ_READ_ONLY, MSP_PROJECTS_Lite.PROJ_READ_WRITE",
            vstrProjectCode);
        return ReadOpenState(component, sql, plan, rstrHolder, rlngReadOnlyCount, rlngReadWriteCount)
                   ? PlanOpenLookup::Found
                   : PlanOpenLookup::NoPlan;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-M01"), messages::kCheckPlanOpenStateError, ShownStatement(sql));
        return PlanOpenLookup::Failed;
    }
}

// Searches by plan name without the cross-reference, so it also finds a mirrored plan that no
// project refers to. If several rows bear the name, the first one returned decides.
PlanOpenLookup LookUpPlanOpenStateByName(Component& component, const std::string& vstrPlanName,
                                         std::string& rstrHolder, std::int32_t& rlngReadOnlyCount,
                                         std::int32_t& rlngReadWriteCount) {
    Statement sql;
    support::ScopedRecordset plan(component);
    try {
        sql = {"SELECT MSP_PROJECTS_Lite.PROJ_MACHINE_ID, MSP_PROJECTS_Lite.PROJ_READ_ONLY, MSP_PROJECTS_Lite.PROJ_READ_WRITE "
               "FROM MSP_PROJECTS_Lite WHERE MSP_PROJECTS_Lite.PROJ_NAME = ?",
               {vstrPlanName}};
        return ReadOpenState(component, sql, plan, rstrHolder, rlngReadOnlyCount, rlngReadWriteCount)
                   ? PlanOpenLookup::Found
                   : PlanOpenLookup::NoPlan;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-M12"), messages::kCheckPlanOpenStateByNameError, ShownStatement(sql));
        return PlanOpenLookup::Failed;
    }
}

// Folds "no plan" and "failed" into false. True says only that the state was read; whether the
// plan is open has to be taken from the holder and the counts.
bool CheckPlanOpenState(Component& component, const std::string& vstrProjectCode, std::string& rstrHolder,
                        std::int32_t& rlngReadOnlyCount, std::int32_t& rlngReadWriteCount) {
    return LookUpPlanOpenState(component, vstrProjectCode, rstrHolder, rlngReadOnlyCount, rlngReadWriteCount) ==
           PlanOpenLookup::Found;
}

bool CheckPlanOpenStateByName(Component& component, const std::string& vstrPlanName, std::string& rstrHolder,
                              std::int32_t& rlngReadOnlyCount, std::int32_t& rlngReadWriteCount) {
    return LookUpPlanOpenStateByName(component, vstrPlanName, rstrHolder, rlngReadOnlyCount, rlngReadWriteCount) ==
           PlanOpenLookup::Found;
}

// The return value tells whether cross-referenced plans hold the resource; the locked ones are
// named in rstrList, one per line.
bool CheckResourcePlansLocked(Component& component, const std::string& vstrResourceName, std::string& rstrList) {
    return ItemPlansLocked(component, "MSP_RESOURCES_Lite", "RES_NAME", vstrResourceName, rstrList, "-M02",
                           messages::kResourcePlansLockedError);
}

bool CheckCalendarPlansLocked(Component& component, const std::string& vstrCalendarName, std::string& rstrList) {
    return ItemPlansLocked(component, "MSP_CALENDARS_Lite", "CAL_NAME", vstrCalendarName, rstrList, "-M03",
                           messages::kCalendarPlansLockedError);
}

// The text is both stored as the mark and compared for equality: for user "anna" and process 412
// it is "anna (logon 412)". Taking, checking and releasing all have to use this function, and a
// changed format would no longer match marks already stored.
std::string PlanHolderOf(const Component& component) {
    // The system user alone would let two logons of one user take each other's plans.
    return component.vstrSystemUserID + " (logon " + std::to_string(component.vlngPID) + ")";
}

// Marks the plan for this logon. A free plan and one already marked by this logon both give Taken.
// Nested takes are not counted, so a single UnlockPlan releases the plan however often it was
// taken. Held and Failed have been reported by the time they are returned; NoPlan has not, and is
// left to the caller.
PlanLock TakePlanLock(Component& component, const std::string& vstrProjectCode) {
    Statement sql;
    const std::string holder = PlanHolderOf(component);
    try {
        // The holder can release between the refused mark and the look at it: a few rounds settle it.
        for (int round = 0; round < 3; ++round) {
            // One statement: the test for another holder's mark and the marking
            // cannot be split by a second caller.
            sql = {std::string("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = ?, PROJ_READ_ONLY = 1, PROJ_READ_WRITE = 1, "
                               "PROJ_READ_COUNT = 1, PROJ_LOCKED = 1 WHERE MSP_PROJECTS_Lite.PROJ_ID = ") +
                       kProjectPlanIDQuery +
                       " AND (MSP_PROJECTS_Lite.PROJ_MACHINE_ID IS NULL OR MSP_PROJECTS_Lite.PROJ_MACHINE_ID = '' "
                       "OR MSP_PROJECTS_Lite.PROJ_MACHINE_ID = ?)",
                   {holder, vstrProjectCode, holder}};
            // No row updated has two possible causes: the project has no plan, or another holder's
            // mark stands. The query that follows tells them apart and fetches the names for the
            // report.
            if (detail::Run(component, sql) > 0) return PlanLock::Taken;
            support::ScopedRecordset plan(component);
            sql = OfProjectPlan("MSP_PROJECTS_Lite.PROJ_NAME, MSP_PROJECTS_Lite.PROJ_MACHINE_ID", vstrProjectCode);
            plan.OpenReadOnly(sql);
            if (plan.Empty()) return PlanLock::NoPlan;
            const std::string heldBy = modStringHandler::NzString((*plan)["PROJ_MACHINE_ID"].Value());
            // The mark was there when the update ran but is gone now, so the next round tries the
            // update again instead of reporting a holder that no longer exists.
            if (heldBy.empty()) continue;
            ReportPlanHeld(component, modStringHandler::NzString((*plan)["PROJ_NAME"].Value()), heldBy);
            return PlanLock::Held;
        }
        // Reached when three rounds each found the mark already released. The handler just below
        // catches this error, so it is reported like a database error and the result is Failed.
        orlan::Raise(orlan::err::InvalidProcedureCall, "The plan's mark changed hands too often to be taken.");
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-M04"), messages::kLockPlanError, ShownStatement(sql));
    }
    return PlanLock::Failed;
}

// Only reads the mark and sets none, so true means "leave the plan alone" and false is no claim on
// it; TakePlanLock makes the claim. Every true has been reported, either here or by the lookup.
bool PlanHeldByAnother(Component& component, const std::string& vstrPlanName) {
    std::string holder;
    std::int32_t readOnly = 0, readWrite = 0;
    const PlanOpenLookup found = LookUpPlanOpenStateByName(component, vstrPlanName, holder, readOnly, readWrite);
    // A state that could not be read (reported) is no plan to change either.
    if (found == PlanOpenLookup::Failed) return true;
    // An unknown plan, an unmarked one and one marked by this very logon are all free to change.
    if (found == PlanOpenLookup::NoPlan || holder.empty() || holder == PlanHolderOf(component)) return false;
    ReportPlanHeld(component, vstrPlanName, holder);
    return true;
}

// For callers that need only success or not; Held, NoPlan and Failed all become false.
bool LockPlan(Component& component, const std::string& vstrProjectCode) {
    return TakePlanLock(component, vstrProjectCode) == PlanLock::Taken;
}

// Clears the mark only where it equals this logon's own holder text, so a call without a preceding
// lock cannot release another logon's plan. In that case no row matches and the result is false
// without a report.
bool UnlockPlan(Component& component, const std::string& vstrProjectCode) {
    Statement sql;
    try {
        // The bound values follow the order of the question marks: the project code belongs to the
        // subquery, the holder to the last condition.
        sql = {std::string("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = NULL, PROJ_READ_ONLY = 0, PROJ_READ_WRITE = 0, "
                           "PROJ_READ_COUNT = 0, PROJ_LOCKED = 0 WHERE MSP_PROJECTS_Lite.PROJ_ID = ") +
                   kProjectPlanIDQuery + " AND MSP_PROJECTS_Lite.PROJ_MACHINE_ID = ?",
               {vstrProjectCode, PlanHolderOf(component)}};
        return detail::Run(component, sql) > 0;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-M05"), messages::kLockPlanError, ShownStatement(sql));
        return false;
    }
}

// Reports two separate facts: the return value says whether the plan is attached to a pool, and
// rbooIsPool whether it is a pool itself. A project without a plan gives false for both and an
// empty pool name.
bool CheckPlanAttachedToPool(Component& component, const std::string& vstrProjectCode, std::string& rstrPoolName,
                             bool& rbooIsPool) {
    Statement sql;
    support::ScopedRecordset plan(component);
    // Lives outside the try block so that an error while reading the pool flag still returns the
    // attachment already found, in step with the name in rstrPoolName.
    bool attached = false;
    rstrPoolName.clear();
    rbooIsPool = false;
    try {
        sql = OfProjectPlan("ProjectMSPPlanCrossReference.ProjectCode, MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, "
                            "MSP_PROJECTS_Lite.PROJ_IS_RES_POOL",
                            vstrProjectCode);
        plan.OpenReadOnly(sql);
        if (plan.Empty()) return false;
        const orlan::Variant pool = (*plan)["PROJ_POOL_ATTACHED_TO"].Value();
        // The plan-save handler mirrors a plan that shares no pool with an empty attachment.
        if (!modStringHandler::IsNullOrEmpty(pool)) {
            rstrPoolName = orlan::CStr(pool);
            attached = true;
        }
        rbooIsPool = orlan::CBool((*plan)["PROJ_IS_RES_POOL"].Value());
        return attached;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-M08"), messages::kAttachedToPoolError, ShownStatement(sql));
        return attached;
    }
}

// Gives the plan's id and name only when the project's plan is a pool; otherwise the id is 0 and
// rstrPlanName is left untouched.
bool CheckPlanIsResourcePool(Component& component, const std::string& vstrProjectCode, std::int32_t& rintPlanID,
                             std::string& rstrPlanName) {
    Statement sql;
    support::ScopedRecordset plan(component);
    // Kept outside the try block: if reading the id or the name fails after the flag was read, the
    // handler still answers that the plan is a pool.
    bool isPool = false;
    rintPlanID = 0;
    try {
        sql = OfProjectPlan("MSP_PROJECTS_Lite.PROJ_ID, MSP_PROJECTS_Lite.PROJ_NAME, MSP_PROJECTS_Lite.PROJ_IS_RES_POOL",
                            vstrProjectCode);
        plan.OpenReadOnly(sql);
        if (plan.Empty() || !orlan::CBool((*plan)["PROJ_IS_RES_POOL"].Value())) return false;
        isPool = true;
        rintPlanID = orlan::CLng((*plan)["PROJ_ID"].Value());
        rstrPlanName = modStringHandler::NzString((*plan)["PROJ_NAME"].Value());
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-M09"), messages::kIsResourcePoolError, ShownStatement(sql));
        return isPool;
    }
}

// Catches nothing, so the caller has to handle errors. rstrSQL is set before the recordset opens,
// which gives the caller's handler the statement to show.
std::vector<PoolSharer> FindPoolSharers(Component& component, const std::string& vstrPoolName, std::string& rstrSQL) {
    // Attachments are compared by file name, so a pool name without the plan extension gets it
    // here. PlanNameOf also turns path separators into "_"; a name that already has the extension
    // is used unchanged.
    const std::string poolFile =
        EndsWithPlanExtension(vstrPoolName) ? vstrPoolName : PlanNameOf(vstrPoolName, messages::kPlanExtension);
    support::ScopedRecordset plans(component);
    rstrSQL = "SELECT PROJECT.\"Project Code\", PROJECT.\"Project Title\", MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO, "
              "MSP_PROJECTS_Lite.PROJ_READ_WRITE FROM PROJECT INNER JOIN ProjectMSPPlanCrossReference "
              "ON PROJECT.\"Project Code\" = ProjectMSPPlanCrossReference.ProjectCode "
              "INNER JOIN MSP_PROJECTS_Lite ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
              "WHERE MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO IS NOT NULL ORDER BY PROJECT.\"Project Code\"";
    plans.OpenReadOnly(rstrSQL);
    std::vector<PoolSharer> sharers;
    for (; !plans->IsEOF(); plans->MoveNext()) {
        // The query returns the plans attached to any pool, and the match is made here because an
        // attachment may be a bare file name or a full path.
        if (!PoolAttachmentNames(orlan::CStr((*plans)["PROJ_POOL_ATTACHED_TO"].Value()), poolFile)) continue;
        sharers.push_back({modStringHandler::NzString((*plans)["Project Code"].Value()),
                           modStringHandler::NzString((*plans)["Project Title"].Value()),
                           OpenCount((*plans)["PROJ_READ_WRITE"].Value())});
    }
    return sharers;
}

// Lists the projects whose attached plans are open for writing; plans open only for reading do not
// count.
bool CheckPoolSharersLocked(Component& component, const std::string& vstrPoolName, std::string& rstrList) {
    std::string sql;
    rstrList.clear();
    try {
        std::size_t locked = 0;
        for (const PoolSharer& sharer : FindPoolSharers(component, vstrPoolName, sql)) {
            if (sharer.readWriteCount == 0) continue;
            // Counting goes on past the limit while listing stops. With 12 sharers open, nine are
            // named, locked ends at 12 and the closing text is added below; with exactly nine it
            // is not.
            if (++locked > kListedSharers) continue;
            if (!rstrList.empty()) rstrList += orlan::vbCrLf;
            rstrList += sharer.projectCode + "-" + sharer.projectTitle;
        }
        if (locked > kListedSharers) rstrList += messages::kAndMore;
        return locked > 0;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point("-M79"), messages::kPoolSharersLockedError, sql);
        return false;
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning
