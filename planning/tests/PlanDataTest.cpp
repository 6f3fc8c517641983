#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlanningFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace ProjectScheduler {
namespace {

namespace fs = std::filesystem;

const char* const kPlanTables[] = {"MSP_TIMEPHASED_DATA_Lite", "MSP_ASSIGNMENTS_Lite", "MSP_TASKS_Lite",
                                   "MSP_RESOURCES_Lite",       "MSP_CALENDARS_Lite",   "MSP_PROJECTS_Lite"};

// Plan 2 is P2's, named with a title that holds a quote and a separator;
// plan 8 is P1's. Both have a row in each plan table and a file.
class PlanDataTest : public testing::PlanningTest {
protected:
    PlanDataTest() {
        ThisComponent().Initialize(context);
        AddPlan(2, "P2", "O'Hara's A/B fit-out");
        AddPlan(8, "P1", "Move");
    }
    void AddPlan(long id, const std::string& code, const std::string& title) {
        const std::string name = modProjectResourcePlanning::PlanName(code, title);
        Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", id}, {"PROJ_NAME", name}});
        Insert("MSP_TASKS_Lite", {{"PROJ_ID", id}, {"TASK_UID", 1}});
        Insert("MSP_RESOURCES_Lite", {{"PROJ_ID", id}, {"RES_UID", 1}});
        Insert("MSP_CALENDARS_Lite", {{"PROJ_ID", id}, {"CAL_UID", 1}});
        Insert("MSP_ASSIGNMENTS_Lite", {{"PROJ_ID", id}, {"ASSN_UID", 1}});
        Insert("MSP_TIMEPHASED_DATA_Lite", {{"PROJ_ID", id}, {"TD_UID", 1}});
        std::ofstream(folder.Path() / name) << "plan";
    }
    long Rows(const char* table, long id) const {
        return orlan::CLng(Scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE PROJ_ID = " + std::to_string(id)));
    }
    bool Deleted(const std::string& code, const std::string& title) {
        return modProjectResourcePlanning::DeletePlanData(ThisComponent(), code, title, root);
    }
    orlan::testkit::TemporaryFolder folder{"plan-data"};
    std::string root = folder.Path().string();
};

TEST_F(PlanDataTest, AllRowsOfThePlanAndItsFileGoAndNothingOfAnotherPlan) {
    const fs::path file = folder.Path() / "P2-O'Hara's A_B fit-out.mpp";
    ASSERT_TRUE(fs::exists(file));  // the separator never reaches a sub-folder
    EXPECT_TRUE(Deleted("P2", "O'Hara's A/B fit-out"));
    for (const char* table : kPlanTables) {
        EXPECT_EQ(Rows(table, 2), 0) << table;
        EXPECT_EQ(Rows(table, 8), 1) << table;
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(folder.Path() / "P1-Move.mpp"));
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanDataTest, AMissingFileIsAcceptedAndAMissingPlanDeletesNothing) {
    fs::remove(folder.Path() / "P1-Move.mpp");
    EXPECT_TRUE(Deleted("P1", "Move"));
    EXPECT_EQ(Rows("MSP_PROJECTS_Lite", 8), 0);

    std::ofstream(folder.Path() / "P3-Other.mpp") << "plan";
    EXPECT_FALSE(Deleted("P3", "Other"));
    EXPECT_TRUE(fs::exists(folder.Path() / "P3-Other.mpp"));
    EXPECT_EQ(Rows("MSP_PROJECTS_Lite", 2), 1);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanDataTest, AFailedDeleteLeavesThePlanWholeWithItsFile) {
    orlan::testkit::ForEachFailingStatement(
        ThisComponent().connection,
        [&] {
            for (const char* table : kPlanTables) Execute(std::string("DELETE FROM ") + table + " WHERE PROJ_ID = 2");
            AddPlan(2, "P2", "O'Hara's A/B fit-out");
        },
        [&] { Deleted("P2", "O'Hara's A/B fit-out"); },
        [&](long failing) {
            if (failing == 0) return;
            SCOPED_TRACE(failing);
            for (const char* table : kPlanTables) EXPECT_EQ(Rows(table, 2), 1) << table;
            EXPECT_TRUE(fs::exists(folder.Path() / "P2-O'Hara's A_B fit-out.mpp"));
            ASSERT_FALSE(ErrorPoints().empty());
            EXPECT_EQ(ErrorPoints().back(), "PRJMD007-D01");
        });
}

}  // namespace
}  // namespace ProjectScheduler
