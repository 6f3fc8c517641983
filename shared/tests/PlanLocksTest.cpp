/*
 * Checks how Microsoft Project plans are locked, released, renamed, flagged and deleted, by
 * calling modProjectResourcePlanning against a test database. A plan is a row in
 * MSP_PROJECTS_Lite, which a row in ProjectMSPPlanCrossReference ties to its project. Lock state
 * lives in the plan's own row: PROJ_MACHINE_ID names the holder, with the read-only and read-write
 * counts beside it. Tests put that state in place through the module or by direct SQL, call the
 * module, then read back the rows and the error log. The log matters as much as the result, since
 * a refusal is logged while a missing plan is not.
 */
#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/WorkClaim.h"
#include "OrlanShared/modProjectResourcePlanning.h"

namespace OrlanShared {
namespace {

namespace plan = modProjectResourcePlanning;

// Project P1 has plan 8; plan 12 has no project.
class PlanLocksTest : public testing::FinanceTest {
protected:
    // Plan 12 is inserted directly, not through Project, so it gets no cross-reference row. Calls
    // that work by plan name can reach it; calls that go through projects must pass it by.
    PlanLocksTest() {
        Project("P1", "Move", 8);
        Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", 12}, {"PROJ_NAME", "Loose.mpp"}, {"PROJ_READ_ONLY", 1}});
    }
    // Writes the three rows that make a project with a plan; ("P1", "Move", 8) yields plan 8 named
    // P1-Move.mpp. The name is joined as it stands, without the character replacement that
    // PlanName does, so a title with a slash needs its PROJ_NAME corrected afterwards.
    void Project(const std::string& code, const std::string& title, long planID,
                 const orlan::Variant& pool = orlan::Variant::Null()) const {
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", code}, {"Project Title", title}});
        Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", planID}, {"PROJ_NAME", code + "-" + title + ".mpp"},
                                     {"PROJ_POOL_ATTACHED_TO", pool}});
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", code}, {"MSP_PROJ_ID", planID}});
    }
    struct OpenState {
        bool found;
        std::string holder;
        std::int32_t readOnly, readWrite;
    };
    OpenState StateOf(Component& as, const std::string& code) const {
        // The start values are ones no plan here has, so an output that CheckPlanOpenState leaves
        // untouched shows up as "x" or 9 rather than passing for an empty result.
        OpenState state{false, "x", 9, 9};
        state.found = plan::CheckPlanOpenState(as, code, state.holder, state.readOnly, state.readWrite);
        return state;
    }
};

// Each pass takes, contests, releases and hands over the lock on plan 8. The first rival shares
// the holder's logon number and the second shares the user name, so comparing only one half of the
// identity would let one of them through.
TEST_F(PlanLocksTest, AHolderLocksAndUnlocksAndAnotherLogonIsRefusedWithTheHolderNamed) {
    // Another user, and the same user's second logon: each a holder of its own.
    const struct {
        const char* user;
        long pid;
    } others[] = {{"other", 4242}, {"tester", 4343}};
    for (const auto& other : others) {
        Component second{"second"};
        CallerContext logon = context;
        logon.vstrSystemUserID = other.user;
        logon.vlngPID = other.pid;
        second.Initialize(logon);
        // The log must hold exactly one row later in this pass; without the delete, the second
        // pass would also count the first one's refusal.
        Execute("DELETE FROM OrlanErrorLog");

        EXPECT_EQ(plan::TakePlanLock(component, "P1"), plan::PlanLock::Taken);
        EXPECT_TRUE(plan::LockPlan(component, "P1"));  // again by the same holder
        OpenState state = StateOf(component, "P1");
        EXPECT_TRUE(state.found);
        EXPECT_EQ(state.holder, "tester (logon 4242)");
        // Both counts are still 1 after two takes by the same holder: a repeated lock does not add
        // up, so a single UnlockPlan brings them back to 0.
        EXPECT_EQ(state.readOnly, 1);
        EXPECT_EQ(state.readWrite, 1);

        // Only the refused take writes to the log. The refused unlock reports through its return
        // value alone, which is why one row is expected after the two calls.
        EXPECT_EQ(plan::TakePlanLock(second, "P1"), plan::PlanLock::Held) << other.user;
        EXPECT_FALSE(plan::UnlockPlan(second, "P1"));
        EXPECT_EQ(StateOf(component, "P1").holder, "tester (logon 4242)");
        const auto log = ErrorLog();
        ASSERT_EQ(log.size(), 1u) << other.user;
        EXPECT_EQ(log[0].point, "PRJMD007-M13");
        EXPECT_EQ(log[0].number, kErrClaimedByAnotherLogon);
        EXPECT_NE(log[0].description.find("The project plan P1-Move.mpp is held by tester (logon 4242): it was not "
                                          "changed."),
                  std::string::npos)
            << log[0].description;

        EXPECT_TRUE(plan::UnlockPlan(component, "P1"));
        state = StateOf(component, "P1");
        EXPECT_EQ(state.holder, "");
        EXPECT_EQ(state.readOnly, 0);
        EXPECT_EQ(state.readWrite, 0);
        // Release also clears two columns that StateOf does not return, so they are read from the
        // table.
        EXPECT_EQ(Count("MSP_PROJECTS_Lite", "PROJ_ID = 8 AND PROJ_READ_COUNT = 0 AND PROJ_LOCKED = 0"), 1);

        EXPECT_TRUE(plan::LockPlan(second, "P1"));
        EXPECT_EQ(StateOf(component, "P1").holder, plan::PlanHolderOf(second));
        // Plan 8 must end the pass free, because the next one begins by expecting Taken for the
        // first component.
        EXPECT_TRUE(plan::UnlockPlan(second, "P1"));
    }

    // A plan open in Microsoft Project carries its opener's mark.
    Execute("DELETE FROM OrlanErrorLog");
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = 'WS1\\ann', PROJ_READ_WRITE = 1 WHERE PROJ_ID = 8");
    EXPECT_EQ(plan::TakePlanLock(component, "P1"), plan::PlanLock::Held);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_NE(ErrorLog()[0].description.find("is held by WS1\\ann"), std::string::npos);
    EXPECT_EQ(plan::TakePlanLock(component, "P9"), plan::PlanLock::NoPlan);
    EXPECT_FALSE(plan::UnlockPlan(component, "P9"));
    EXPECT_EQ(ErrorLog().size(), 1u);  // a project without a plan is no failure
}

TEST_F(PlanLocksTest, TheOpenStateByProjectAndByName) {
    // For a project without a plan the call overwrites the outputs with empty values, so a caller
    // never sees the state of a plan asked about earlier.
    OpenState state = StateOf(component, "P9");
    EXPECT_FALSE(state.found);
    EXPECT_EQ(state.holder, "");
    EXPECT_EQ(state.readOnly + state.readWrite, 0);

    std::string holder;
    std::int32_t readOnly = 0, readWrite = 0;
    // The name must be the whole file name. "Loose.mpp" finds plan 12 although it belongs to no
    // project, while "Loose" finds nothing.
    EXPECT_TRUE(plan::CheckPlanOpenStateByName(component, "Loose.mpp", holder, readOnly, readWrite));
    EXPECT_EQ(readOnly, 1);
    EXPECT_FALSE(plan::CheckPlanOpenStateByName(component, "Loose", holder, readOnly, readWrite));

    std::string pool = "x";
    bool isPool = true;
    EXPECT_FALSE(plan::CheckPlanAttachedToPool(component, "P9", pool, isPool));
    EXPECT_EQ(pool, "");
    EXPECT_FALSE(isPool);
    EXPECT_TRUE(ErrorLog().empty());
}

// CheckPlanAttachedToPool answers two separate questions: the return value says whether the plan
// uses a pool, isPool whether it is one. POOL gives false and true, P2 gives true and false.
TEST_F(PlanLocksTest, PoolsAndTheirSharers) {
    Project("POOL", "Resources", 1);
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_IS_RES_POOL = 1 WHERE PROJ_ID = 1");
    Project("P2", "Fit", 2, "D:\\Plans\\POOL-Resources.mpp");
    std::string pool;
    bool isPool = false;
    EXPECT_FALSE(plan::CheckPlanAttachedToPool(component, "POOL", pool, isPool));
    EXPECT_TRUE(isPool);
    EXPECT_TRUE(plan::CheckPlanAttachedToPool(component, "P2", pool, isPool));
    EXPECT_EQ(pool, "D:\\Plans\\POOL-Resources.mpp");
    // isPool was still true from the call for POOL, so this also shows that the flag is reset.
    EXPECT_FALSE(isPool);
    // The plan-save handler mirrors a plan that shares no pool with an empty attachment.
    Project("P3", "Alone", 3, "");
    EXPECT_FALSE(plan::CheckPlanAttachedToPool(component, "P3", pool, isPool));
    EXPECT_EQ(pool, "");

    std::int32_t id = 5;
    std::string name = "kept";
    // For a plan that is no pool the id is set to 0 but the name is left as passed in. Callers
    // must go by the return value, since the name may be a leftover.
    EXPECT_FALSE(plan::CheckPlanIsResourcePool(component, "P2", id, name));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(name, "kept");
    EXPECT_TRUE(plan::CheckPlanIsResourcePool(component, "POOL", id, name));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(name, "POOL-Resources.mpp");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanLocksTest, LockedSharersAreListedNineAtMost) {
    // The underscore in the title is deliberate: in a LIKE pattern it matches any one character,
    // so POOL-ResXPool.mpp would pass for this pool. Q1 covers the other trap, a longer name that
    // merely begins like the pool's.
    Project("POOL", "Res_Pool", 1);
    // Names that a pattern would take for the pool's: never sharers.
    Project("Q1", "Other", 101, "D:\\Plans\\POOL-Res_Pool Old.mpp");
    Project("Q2", "Other", 102, "D:\\Plans\\POOL-ResXPool.mpp");
    // Both plans are marked as locked, so only their attachment can keep them off the list.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_WRITE = 1 WHERE PROJ_ID IN (101, 102)");
    std::string list = "x";
    EXPECT_FALSE(plan::CheckPoolSharersLocked(component, "POOL-Res_Pool", list));
    EXPECT_EQ(list, "");

    // Rebuilds the sharers from nothing, so that each count stands alone; the id range 200 to 299
    // leaves Q1 and Q2 in place. Codes are padded to two digits because as text S10 would sort
    // before S2. Odd numbers attach by bare file name and even ones by a path, so both forms must
    // be recognised.
    auto sharers = [&](int count) {
        Execute("DELETE FROM MSP_PROJECTS_Lite WHERE PROJ_ID BETWEEN 200 AND 299");
        Execute("DELETE FROM ProjectMSPPlanCrossReference WHERE MSP_PROJ_ID BETWEEN 200 AND 299");
        Execute("DELETE FROM PROJECT WHERE \"Project Code\" LIKE 'S%'");
        for (int i = 1; i <= count; ++i) {
            const std::string code = "S" + std::string(i < 10 ? "0" : "") + std::to_string(i);
            Project(code, "Sharer", 200 + i, i % 2 ? "POOL-Res_Pool.mpp" : "/plans/POOL-Res_Pool.mpp");
        }
        Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_WRITE = 1 WHERE PROJ_ID BETWEEN 200 AND 299");
    };
    std::string nine;
    // Entries are plan names without .mpp, with a line break between them and none at the end:
    // S01-Sharer, S02-Sharer and so on to S09-Sharer.
    for (int i = 1; i <= 9; ++i) nine += (i > 1 ? "\r\n" : "") + std::string("S0") + std::to_string(i) + "-Sharer";
    sharers(9);
    EXPECT_TRUE(plan::CheckPoolSharersLocked(component, "POOL-Res_Pool", list));
    EXPECT_EQ(list, nine);
    // Ten is the first count past the limit. Ten and twelve give the same text, with "and more..."
    // following S09-Sharer directly, without a line break.
    for (int count : {10, 12}) {
        sharers(count);
        EXPECT_TRUE(plan::CheckPoolSharersLocked(component, "POOL-Res_Pool", list));
        EXPECT_EQ(list, nine + "and more...");
    }

    // Holder text without a read-write count is no lock here; the reverse is.
    sharers(2);
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_WRITE = 0, PROJ_MACHINE_ID = 'WS1' WHERE PROJ_ID = 201");
    EXPECT_TRUE(plan::CheckPoolSharersLocked(component, "POOL-Res_Pool", list));
    EXPECT_EQ(list, "S02-Sharer");
    EXPECT_TRUE(ErrorLog().empty());
}

// The return value says whether some plan holds the resource or calendar; the list names just the
// locked ones. True with an empty list therefore means that it is in use but nothing stands in the
// way.
TEST_F(PlanLocksTest, PlansHoldingAResourceOrCalendarListTheLockedOnes) {
    Project("P3", "Three", 3);
    Project("P7", "Seven", 7);
    for (long id : {3L, 7L, 8L, 12L}) {
        Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", id}, {"RES_UID", 1}, {"RES_NAME", "Ann Lee"}});
        // The apostrophe would end an SQL literal early if the name were joined into the statement
        // unquoted.
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", id}, {"CAL_UID", 1}, {"CAL_NAME", "O'Day"}});
    }
    std::string list = "x";
    EXPECT_TRUE(plan::CheckResourcePlansLocked(component, "Ann Lee", list));
    EXPECT_EQ(list, "");
    EXPECT_FALSE(plan::CheckResourcePlansLocked(component, "Nobody", list));

    // Holder text alone counts as a lock here, unlike in CheckPoolSharersLocked, which goes by the
    // read-write count. Plan 12 is marked too but stays off the list for want of a
    // cross-reference; plan 8 is left unlocked.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = 'WS' WHERE PROJ_ID IN (3, 7, 12)");
    Execute("UPDATE ProjectMSPPlanCrossReference SET LastOpenedBySystemUserID = 'ann' WHERE MSP_PROJ_ID = 7");
    // The user comes from LastOpenedBySystemUserID, not from the holder text 'WS'. Plan 3 has none
    // recorded, so its line ends after the dash and a blank.
    const std::string expected = "'P3-Three.mpp'   Locked by User:- \r\n'P7-Seven.mpp'   Locked by User:- ann";
    EXPECT_TRUE(plan::CheckResourcePlansLocked(component, "Ann Lee", list));
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(plan::CheckCalendarPlansLocked(component, "O'Day", list));
    EXPECT_EQ(list, expected);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanLocksTest, RenamesReachEveryCrossReferencedPlanAndLeaveThemReleased) {
    Project("P2", "Two", 2);
    Project("P3", "Three", 3);
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    Insert("WorkCalendarNames", {{"wcnmCalendarName", "Site"}});
    // The query has no filter, so it relies on Site being the only calendar in the table.
    const long calendar = orlan::CLng(Scalar("SELECT wcnmCalendarID FROM WorkCalendarNames"));
    for (long id : {2L, 3L, 8L, 12L}) {
        Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", id}, {"RES_UID", 4}, {"RES_NAME", "Ann Lee"}});
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", id}, {"CAL_UID", 5}, {"CAL_NAME", "Site"}});
    }
    // The caller's own mark on a plan does not stand in its way.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = 'tester (logon 4242)', PROJ_READ_WRITE = 1 WHERE PROJ_ID = 3");

    EXPECT_TRUE(plan::RenameResourceInPlans(component, "E1", "Ann O'Lee"));
    // Plans 2, 3 and 8 are renamed. Plan 12 holds the same name but has no cross-reference, so it
    // keeps the old one.
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "RES_NAME = 'Ann O''Lee'"), 3);
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "PROJ_ID = 12 AND RES_NAME = 'Ann Lee'"), 1);
    // The rename changes the plans and not the EMPLOYEE row, so E1 is still looked up as Ann Lee.
    // Only plan 12 has that name now, and it does not count.
    EXPECT_FALSE(plan::RenameResourceInPlans(component, "E1", "Again"));  // no plan holds the current name

    EXPECT_TRUE(plan::RenameCalendarInPlans(component, calendar, "Site 2"));
    EXPECT_EQ(Count("MSP_CALENDARS_Lite", "CAL_NAME = 'Site 2'"), 3);
    EXPECT_FALSE(plan::RenameCalendarInPlans(component, calendar, "Site 3"));
    // The mark set on plan 3 beforehand is gone as well: a rename releases the caller's plans even
    // where the caller held them already.
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "PROJ_MACHINE_ID IS NOT NULL"), 0);

    EXPECT_TRUE(plan::RenamePlan(component, "P1", "Fit-out"));
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "PROJ_ID = 8 AND PROJ_NAME = 'P1-Fit-out.mpp'"), 1);
    EXPECT_FALSE(plan::RenamePlan(component, "P9", "Nothing"));
    EXPECT_TRUE(plan::SetPlanResourcePoolFlag(component, "P2", true));
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "PROJ_IS_RES_POOL = 1"), 1);
    // The pool flag is set by project code, but the analysis and consolidated flags go by full
    // file name. That is how Loose.mpp can be flagged without a project, and why P3-Three without
    // its extension is not found.
    EXPECT_TRUE(plan::SetPlanAnalysisProjectFlag(component, "P3-Three.mpp", true));
    EXPECT_FALSE(plan::SetPlanAnalysisProjectFlag(component, "P3-Three", true));
    EXPECT_TRUE(plan::SetPlanConsolidatedProjectFlag(component, "Loose.mpp", true));
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "IsAnalysisProject = 1 AND PROJ_ID = 3"), 1);
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "IsConsolidatedProject = 1 AND PROJ_ID = 12"), 1);
    EXPECT_TRUE(ErrorLog().empty());
}

// A rename is all or nothing: with plans 2, 3 and 8 affected and only 3 held elsewhere, no plan
// may end up with the new name.
TEST_F(PlanLocksTest, ARenameReachingAPlanAnotherHoldsRenamesNothingAndNamesTheHolder) {
    Project("P2", "Two", 2);
    Project("P3", "Three", 3);
    Insert("EMPLOYEE", {{"Employee Number", "E1"}, {"First Name", "Ann"}, {"Surname", "Lee"}});
    Insert("WorkCalendarNames", {{"wcnmCalendarName", "Site"}});
    const long calendar = orlan::CLng(Scalar("SELECT wcnmCalendarID FROM WorkCalendarNames"));
    for (long id : {2L, 3L, 8L}) {
        Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", id}, {"RES_UID", 4}, {"RES_NAME", "Ann Lee"}});
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", id}, {"CAL_UID", 5}, {"CAL_NAME", "Site"}});
    }
    // Plan 3 is open in Microsoft Project on a workstation.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = 'WS7\\bob', PROJ_READ_WRITE = 1 WHERE PROJ_ID = 3");

    EXPECT_EQ(plan::RenameResourceInEveryPlan(component, "E1", "Ann Brown"), plan::PlanRename::Refused);
    EXPECT_EQ(plan::RenameCalendarInEveryPlan(component, calendar, "Site 2"), plan::PlanRename::Refused);
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "RES_NAME = 'Ann Lee'"), 3);
    EXPECT_EQ(Count("MSP_CALENDARS_Lite", "CAL_NAME = 'Site'"), 3);
    // The plans marked before the refusal are released; the holder keeps its own.
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "PROJ_MACHINE_ID IS NOT NULL"), 1);
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "PROJ_ID = 3 AND PROJ_MACHINE_ID = 'WS7\\bob'"), 1);
    const auto log = ErrorLog();
    // One row for each refused call, and none for the plans that could have been marked.
    ASSERT_EQ(log.size(), 2u);
    for (const auto& row : log) {
        EXPECT_EQ(row.number, kErrClaimedByAnotherLogon);
        EXPECT_NE(row.description.find("P3-Three.mpp is held by WS7\\bob"), std::string::npos) << row.description;
    }

    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = NULL, PROJ_READ_WRITE = 0");
    EXPECT_EQ(plan::RenameResourceInEveryPlan(component, "E1", "Ann Brown"), plan::PlanRename::Renamed);
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "RES_NAME = 'Ann Brown'"), 3);
    // An unknown employee gives NoneFound, which callers can tell from Refused: there was nothing
    // to rename, and nobody is in the way.
    EXPECT_EQ(plan::RenameResourceInEveryPlan(component, "E9", "Nobody"), plan::PlanRename::NoneFound);
}

TEST_F(PlanLocksTest, DeletingAPlansRowsTakesOneWholePlan) {
    Project("P2", "O'Hara's / fit-out", 2);  // a name as the name routine writes it
    // Project stored the slash as it was, so the name is put into the form PlanName builds, with
    // an underscore in its place. The doubled apostrophes are SQL quoting for single ones.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_NAME = 'P2-O''Hara''s _ fit-out.mpp' WHERE PROJ_ID = 2");
    // Plan 8 gets the same child rows, so a delete that missed its plan filter in one of the
    // tables would show there.
    for (long id : {2L, 8L}) {
        Insert("MSP_TASKS_Lite", {{"PROJ_ID", id}, {"TASK_UID", 1}});
        Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", id}, {"RES_UID", 1}});
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", id}, {"CAL_UID", 1}});
        Insert("MSP_ASSIGNMENTS_Lite", {{"PROJ_ID", id}, {"ASSN_UID", 1}});
        Insert("MSP_TIMEPHASED_DATA_Lite", {{"PROJ_ID", id}, {"TD_UID", 1}});
    }
    const char* tables[] = {"MSP_TIMEPHASED_DATA_Lite", "MSP_ASSIGNMENTS_Lite", "MSP_TASKS_Lite",
                            "MSP_RESOURCES_Lite",       "MSP_CALENDARS_Lite",   "MSP_PROJECTS_Lite"};
    EXPECT_FALSE(plan::DeletePlanRows(component, plan::PlanName("P2", "Nothing")));
    EXPECT_TRUE(plan::DeletePlanRows(component, plan::PlanName("P2", "O'Hara's / fit-out")));
    for (const char* table : tables) {
        EXPECT_EQ(Count(table, "PROJ_ID = 2"), 0) << table;
        EXPECT_EQ(Count(table, "PROJ_ID = 8"), 1) << table;
    }
    // The cross-reference outlives the plan's rows, so the project stays linked to a plan id that
    // no longer has a row.
    EXPECT_TRUE(plan::CheckProjectCrossReferenceExists(component, "P2"));
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace OrlanShared
