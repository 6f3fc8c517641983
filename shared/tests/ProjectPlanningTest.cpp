#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modProjectResourcePlanning.h"

namespace OrlanShared {
namespace {

using modProjectResourcePlanning::GetMSPTaskName;

// Project P1 is plan 7 and P2 plan 8; both plans have a task 3.
class ProjectPlanningTest : public testing::FinanceTest {
protected:
    ProjectPlanningTest() {
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", "P1"}, {"MSP_PROJ_ID", 7}});
        Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", "P'2"}, {"MSP_PROJ_ID", 8}});
        Insert("MSP_TASKS_Lite", {{"PROJ_ID", 7}, {"TASK_UID", 3}, {"TASK_NAME", "Design"}});
        Insert("MSP_TASKS_Lite", {{"PROJ_ID", 7}, {"TASK_UID", 4}, {"TASK_NAME", orlan::Variant::Null()}});
        Insert("MSP_TASKS_Lite", {{"PROJ_ID", 8}, {"TASK_UID", 3}, {"TASK_NAME", "Build"}});
    }
};

TEST_F(ProjectPlanningTest, ATaskNameComesFromTheProjectsOwnPlan) {
    EXPECT_EQ(GetMSPTaskName(component, "P1", 3), "Design");
    EXPECT_EQ(GetMSPTaskName(component, "P'2", 3), "Build");
    EXPECT_EQ(GetMSPTaskName(component, "P1", 4), "");   // a task without a name
    EXPECT_EQ(GetMSPTaskName(component, "P1", 9), "");   // no such task
    EXPECT_EQ(GetMSPTaskName(component, "P3", 3), "");   // a project without a plan
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ProjectPlanningTest, AFailureGivesNoName) {
    testing::EmptyDatabaseComponent empty(db);
    EXPECT_EQ(GetMSPTaskName(empty.component, "P1", 3), "");
    ASSERT_EQ(empty.ErrorLog().size(), 1u);
    EXPECT_EQ(empty.ErrorLog()[0].point, "PRJMD007-T01");
    EXPECT_EQ(empty.ErrorLog()[0].description.rfind("PRJMD007-T01:- Error Getting MSP Task Name.\r\n", 0), 0u);
    EXPECT_NE(empty.ErrorLog()[0].detail.find("'P1'"), std::string::npos);
}

}  // namespace
}  // namespace OrlanShared
