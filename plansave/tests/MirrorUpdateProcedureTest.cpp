/*
 * Runs the mirror update procedure against staged saves and checks what reaches the MSP_ tables,
 * what stays in the wkMSP_ tables and how the queue row ends. A test stages a save, queues it
 * under the staging key that Stage returns, runs the procedure and then reads the tables back. The
 * staging key ties the steps together: it stands in the staged detail rows and in the queue row's
 * TransactionSubTypeID. A queue row starts at status 5 and is expected to end at 10 when applied
 * or at 90 when refused.
 */
#include <gtest/gtest.h>

#include "PlanSaveFixture.h"

namespace ScheduleSync::testing {
namespace {

using orlan::CLng;
using orlan::CStr;
using orlan::Variant;

// Staged saves as the save handler leaves them, and the procedure run on them.
class MirrorUpdateProcedureTest : public PlanSaveTest {
protected:
    // The defaults describe one complete, ordinary save, so a test names only what it changes.
    // Designated initializers must follow the order of these fields, so reordering them breaks the
    // tests that set several.
    struct Save {
        long projId = 7;
        std::string name = "P0001-Plan.mpp";
        bool complete = true;
        bool analysis = false;
        std::string taskName = "Design";
        double work = 480000;
    };

    // Writes the save's header and one row in each detail table; answers its staging key.
    long Stage(const Save& save) {
        // The header goes in first because the database gives it the key that the detail rows must
        // carry.
        Insert("wkMSP_PROJECTS_Lite", {{"PROJ_NAME", save.name},
                                       {"PROJ_ID", save.projId},
                                       {"PROJ_INFO_CAL_NAME", "Standard"},
                                       {"PROJ_INFO_START_DATE", At(2026, 1, 5)},
                                       {"wkproj_LastUpdatedDateTime", At(2026, 1, 5, 9)},
                                       {"wkproj_ProjectCode", "P0001"},
                                       {"wkproj_IsAnalysisProject", save.analysis ? 1 : 0},
                                       {"wkproj_StagingComplete", save.complete ? 1 : 0}});
        // Reads back the key of the header just inserted, relying on later headers getting higher
        // keys.
        const long key = CLng(Scalar("SELECT MAX(wkproj_UniqueID) FROM wkMSP_PROJECTS_Lite"));
        const Variant k = key;
        const Variant id = save.projId;
        // From here each of the five detail tables gets one row with the staging key and the
        // plan's PROJ_ID. DetailCount's expected value of 5 rests on this.
        Insert("wkMSP_CALENDARS_Lite", {{"wkcal_ProjectUniqueID", k}, {"PROJ_ID", id}, {"CAL_UID", 1},
                                        {"CAL_BASE_UID", -1}, {"RES_UID", -1}, {"CAL_IS_BASE_CAL", 1},
                                        {"CAL_NAME", "Standard"}});
        Insert("wkMSP_RESOURCES_Lite",
               {{"wkres_ProjectUniqueID", k}, {"PROJ_ID", id}, {"RES_UID", 1}, {"RES_ID", 1}, {"RES_NAME", "Ann"}});
        Insert("wkMSP_TASKS_Lite", {{"wktask_ProjectUniqueID", k}, {"PROJ_ID", id}, {"TASK_UID", 1},
                                    {"TASK_NAME", save.taskName}, {"TASK_WORK", save.work}});
        Insert("wkMSP_ASSIGNMENTS_Lite", {{"wkassn_ProjectUniqueID", k}, {"PROJ_ID", id}, {"ASSN_UID", 1},
                                          {"TASK_UID", 1}, {"RES_UID", 1}, {"ASSN_WORK", save.work}});
        Insert("wkMSP_TIMEPHASED_DATA_Lite", {{"wktd_ProjectUniqueID", k}, {"PROJ_ID", id}, {"TD_UID", 1},
                                              {"TD_FIELD_ID", 1}, {"TD_CATEGORY", 3}, {"TD_REF_UID", 1},
                                              {"TD_DATE", At(2026, 1, 5)}, {"TD_VALUE", save.work}});
        return key;
    }

    // The default document number equals the default projId. The staging key is what links the
    // queue row to its save, so a test may pass another document number without losing the plan.
    void Queue(long stagingKey, const std::string& documentNumber = "7") {
        Insert("BackgroundTransactionQueue", {{"QueueStatus", 5},
                                              {"QueueType", "ProjectPlanning"},
                                              {"QueueID", "PRJ"},
                                              {"DocumentNumber", documentNumber},
                                              {"DocumentVersion", 0},
                                              {"SystemUserID", "tester"},
                                              {"LogonUserPID", "4242"},
                                              {"Priority", 5},
                                              {"DateLogged", At(2026, 1, 5, 9)},
                                              {"TransactionSubTypeID", stagingKey}});
    }

    // One call works through every waiting queue row, so tests with two queued saves run it once.
    void RunProcedure() const { Execute("EXEC spORLAN_PRJFM074_StartMSPLiteProjectTablesUpdate"); }

    // Reads a single value, which is enough because a save stages one task. Rows left over from an
    // earlier save would show in DetailCount, not here.
    std::string MirroredTaskName(long projId = 7) const {
        return CStr(Scalar("SELECT TASK_NAME FROM MSP_TASKS_Lite WHERE PROJ_ID = " + std::to_string(projId)));
    }
    // Finds the queue row by staging key, so a test should queue a key only once.
    long QueueStatus(long stagingKey) const {
        return CLng(Scalar("SELECT QueueStatus FROM BackgroundTransactionQueue WHERE TransactionSubTypeID = " +
                           std::to_string(stagingKey)));
    }
    // Counts one plan's mirrored rows over the five detail tables. A save gives 5; if a second
    // save added its rows without removing the first's, the total would be 10.
    long DetailCount(long projId = 7) const {
        long total = 0;
        for (const char* table : {"MSP_CALENDARS_Lite", "MSP_RESOURCES_Lite", "MSP_TASKS_Lite", "MSP_ASSIGNMENTS_Lite",
                                  "MSP_TIMEPHASED_DATA_Lite"})
            total += Count(table, "PROJ_ID = " + std::to_string(projId));
        return total;
    }
    // Counts over all plans, so 0 means that no detail row of any save is left. The header table
    // is left out because a plan's newest header is meant to stay.
    long StagedDetailCount() const {
        return Count("wkMSP_CALENDARS_Lite") + Count("wkMSP_RESOURCES_Lite") + Count("wkMSP_TASKS_Lite") +
               Count("wkMSP_ASSIGNMENTS_Lite") + Count("wkMSP_TIMEPHASED_DATA_Lite");
    }
};

TEST_F(MirrorUpdateProcedureTest, FirstSaveMirrorsThePlanUnderItsHeadersProjIdAndKeyName) {
    // The name is staged without its extension, and the mirrored header is expected under
    // "P0001-Plan.mpp".
    const long key = Stage({.projId = 7, .name = "P0001-Plan"});
    Queue(key, "99");  // the document number is not where the plan is found
    RunProcedure();

    const auto header = Rows("SELECT * FROM MSP_PROJECTS_Lite");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(CLng(header[0].at("PROJ_ID")), 7);
    EXPECT_EQ(CStr(header[0].at("PROJ_NAME")), "P0001-Plan.mpp");
    EXPECT_EQ(CStr(header[0].at("PROJ_INFO_CAL_NAME")), "Standard");
    EXPECT_EQ(CStr(header[0].at("wkproj_ProjectCode")), "P0001");
    EXPECT_FALSE(orlan::CBool(header[0].at("PROJ_IS_RES_POOL")));
    EXPECT_EQ(DetailCount(), 5);
    EXPECT_EQ(MirroredTaskName(), "Design");
    EXPECT_EQ(QueueStatus(key), 10);
    EXPECT_EQ(StagedDetailCount(), 0);
    EXPECT_EQ(Count("wkMSP_PROJECTS_Lite"), 1) << "the plan's newest header stays";
}

TEST_F(MirrorUpdateProcedureTest, ASecondSaveReplacesTheDetailsAndKeepsLocksAndPoolFlag) {
    Queue(Stage({}));
    RunProcedure();
    // Sets the marks straight on the mirrored row, as if the plan were open and a resource pool.
    // The staged header carries none of them, so an update that overwrote the whole row would lose
    // them.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = 'WS1\\ann', PROJ_READ_ONLY = 1, PROJ_READ_WRITE = 1, "
            "PROJ_READ_COUNT = 1, PROJ_LOCKED = 1, PROJ_IS_RES_POOL = 1");

    const long second = Stage({.taskName = "Build", .work = 960000});
    Queue(second);
    RunProcedure();

    EXPECT_EQ(MirroredTaskName(), "Build");
    EXPECT_EQ(DetailCount(), 5);
    // No filter is needed: one timephased row remains once the first save's 480000 has been
    // replaced.
    EXPECT_DOUBLE_EQ(orlan::CDbl(Scalar("SELECT TD_VALUE FROM MSP_TIMEPHASED_DATA_Lite")), 960000);
    const auto header = Rows("SELECT * FROM MSP_PROJECTS_Lite");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(CStr(header[0].at("PROJ_MACHINE_ID")), "WS1\\ann");
    EXPECT_TRUE(orlan::CBool(header[0].at("PROJ_READ_ONLY")));
    EXPECT_TRUE(orlan::CBool(header[0].at("PROJ_READ_WRITE")));
    EXPECT_EQ(CLng(header[0].at("PROJ_READ_COUNT")), 1);
    EXPECT_EQ(CLng(header[0].at("PROJ_LOCKED")), 1);
    EXPECT_TRUE(orlan::CBool(header[0].at("PROJ_IS_RES_POOL")));
    // Of the two headers staged for this plan, the one left must be the second.
    EXPECT_EQ(CLng(Scalar("SELECT wkproj_UniqueID FROM wkMSP_PROJECTS_Lite")), second);
}

TEST_F(MirrorUpdateProcedureTest, TwoQueuedSavesOfOnePlanApplyOldestFirst) {
    // Both saves are staged and queued before the single run, so the procedure itself has to put
    // them in order. Applied the other way round, the mirror would end with "Old".
    const long first = Stage({.taskName = "Old"});
    const long second = Stage({.taskName = "New"});
    Queue(first);
    Queue(second);
    RunProcedure();

    EXPECT_EQ(MirroredTaskName(), "New");
    EXPECT_EQ(DetailCount(), 5);
    // The older save also ends as done, although the newer one replaces its details within the
    // same run.
    EXPECT_EQ(QueueStatus(first), 10);
    EXPECT_EQ(QueueStatus(second), 10);
    EXPECT_EQ(CLng(Scalar("SELECT wkproj_UniqueID FROM wkMSP_PROJECTS_Lite")), second);
}

TEST_F(MirrorUpdateProcedureTest, ASaveNotStagedWholeIsRefusedAndTheMirrorKeepsThePreviousCopy) {
    Queue(Stage({.taskName = "Good"}));
    RunProcedure();
    // Only the completeness mark differs in kind from a good save: all five detail rows are there,
    // so the refusal must come from the header's wkproj_StagingComplete.
    const long broken = Stage({.complete = false, .taskName = "Half"});
    Queue(broken);
    RunProcedure();

    EXPECT_EQ(MirroredTaskName(), "Good");
    EXPECT_EQ(DetailCount(), 5);
    EXPECT_EQ(QueueStatus(broken), 90);
    // Refused details are cleared from staging as well, so they cannot pile up.
    EXPECT_EQ(StagedDetailCount(), 0);
}

TEST_F(MirrorUpdateProcedureTest, AQueueRowWithoutItsHeaderIsRefused) {
    // Nothing is staged here, so key 0 matches no header. The row must end as refused rather than
    // keep waiting, and no mirrored header may appear.
    Queue(0);
    RunProcedure();
    EXPECT_EQ(QueueStatus(0), 90);
    EXPECT_EQ(Count("MSP_PROJECTS_Lite"), 0);
}

TEST_F(MirrorUpdateProcedureTest, AnAnalysisPlanSaveWritesTheHeaderAndLeavesTheDetails) {
    Queue(Stage({.taskName = "Kept"}));
    RunProcedure();
    // Uses the same projId and name as the first save, so it meets a mirror that already holds
    // details. Its own details are staged but must be dropped without replacing "Kept".
    Queue(Stage({.analysis = true, .taskName = "Ignored"}));
    RunProcedure();

    EXPECT_EQ(MirroredTaskName(), "Kept");
    EXPECT_TRUE(orlan::CBool(Scalar("SELECT IsAnalysisProject FROM MSP_PROJECTS_Lite")));
    EXPECT_EQ(StagedDetailCount(), 0);
}

TEST_F(MirrorUpdateProcedureTest, ADoneQueueRowIsNotAppliedAgain) {
    const long key = Stage({.taskName = "Once"});
    Queue(key);
    RunProcedure();
    // Emptying the mirrored table between the runs makes a second application visible: a task row
    // put back would raise the count above 0.
    Execute("DELETE FROM MSP_TASKS_Lite");
    RunProcedure();
    EXPECT_EQ(Count("MSP_TASKS_Lite"), 0);
    EXPECT_EQ(QueueStatus(key), 10);
}

TEST_F(MirrorUpdateProcedureTest, SavesOfTwoPlansEachReachTheirOwnRows) {
    // The plans differ in both PROJ_ID and name, and one run handles both. Replacing the details
    // of one must not remove the other's.
    Queue(Stage({.projId = 7, .name = "A-One.mpp", .taskName = "A"}));
    Queue(Stage({.projId = 8, .name = "B-Two.mpp", .taskName = "B"}));
    RunProcedure();
    EXPECT_EQ(MirroredTaskName(7), "A");
    EXPECT_EQ(MirroredTaskName(8), "B");
    // Old headers are cleared plan by plan, so each plan keeps its own newest one.
    EXPECT_EQ(Count("wkMSP_PROJECTS_Lite"), 2);
}

}  // namespace
}  // namespace ScheduleSync::testing
