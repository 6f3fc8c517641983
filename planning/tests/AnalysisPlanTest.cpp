#include <gtest/gtest.h>
#include <filesystem>

#include "AnalysisPlanFixture.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {
namespace {

using testing::AnalysisPlanTest;
using testing::D;
using testing::PlanNumber;
namespace project = orlan::project;

// Two projects: Web with its work (Ann on two days, then Bob) and its actual
// work (Ann), App with the work of an employee the plan has no resource for
// and the unallocated work.
class AnalysisPlanBuildTest : public AnalysisPlanTest {
protected:
    void SetUp() override {
        AnalysisPlanTest::SetUp();
        const char* web = "PRJ00001-Web-Work";
        AddWorkRow("PRJ00001", web, "E1", "Ann Lee", D(2025, 6, 3),
                   {{"wkfuPlanWorkHours", 3}, {"wkfuBaselineWorkHours", 2}, {"wkfuBaselineCost", 20}});
        AddWorkRow("PRJ00001", web, "E1", "Ann Lee", D(2025, 6, 2),
                   {{"wkfuPlanWorkHours", 2}, {"wkfuBaselineWorkHours", 1}, {"wkfuBaselineCost", 10}});
        AddWorkRow("PRJ00001", web, "E2", "Bob Stone", D(2025, 6, 2), {{"wkfuPlanWorkHours", 1}, {"wkfuBaselineWorkHours", 1}});
        AddWorkRow("PRJ00001", "PRJ00001-Web-Actual Work", "E1", "Ann Lee", D(2025, 6, 4), {{"wkfuActualWorkHours", 4}});
        AddWorkRow("PRJ00002", "PRJ00002-App-Work", "E9", "Carl Moe", D(2025, 6, 4),
                   {{"wkfuProjectTitle", "App"}, {"wkfuPlanWorkHours", 2}, {"wkfuBaselineWorkHours", 5}});
        AddWorkRow("PRJ00002", "PRJ00002-App-Work", "~~~~~~~~", "Nobody", D(2025, 6, 5),
                   {{"wkfuProjectTitle", "App"}, {"wkfuPlanWorkHours", 1}, {"wkfuBaselineWorkHours", 1}});
    }
};

TEST_F(AnalysisPlanBuildTest, BuildsTheOutlineOfProjectsAndTheirTasksAndSavesIt) {
    ASSERT_TRUE(Build());
    EXPECT_TRUE(OpenPlanNames().empty());
    const project::Plan plan = OpenSaved();
    EXPECT_EQ(Outline(plan), (std::vector<std::string>{"PRJ00001-Web", "  PRJ00001-Web-Actual Work",
                                                       "  PRJ00001-Web-Work", "PRJ00002-App", "  PRJ00002-App-Work"}));
    const auto task = [&](int id) { return plan.Tasks().Item(id); };
    // Each task's totals went in once, and the project task got its block's.
    EXPECT_DOUBLE_EQ(PlanNumber(task(3).GetField("Baseline Work")), 240);
    EXPECT_DOUBLE_EQ(PlanNumber(task(3).GetField("Baseline Cost")), 30);
    EXPECT_DOUBLE_EQ(PlanNumber(task(1).GetField("Baseline Work")), 240);
    EXPECT_DOUBLE_EQ(PlanNumber(task(5).GetField("Baseline Work")), 60);  // the missing resource's row is skipped
    EXPECT_DOUBLE_EQ(PlanNumber(task(4).GetField("Baseline Work")), 60);
    // Resource totals flushed once at each change of resource or task.
    EXPECT_DOUBLE_EQ(PlanNumber(plan.Resources().Item(1).GetField("Baseline Work")), 180);
    EXPECT_DOUBLE_EQ(PlanNumber(plan.Resources().Item(2).GetField("Baseline Work")), 60);
    EXPECT_DOUBLE_EQ(PlanNumber(plan.Resources().Item(3).GetField("Baseline Work")), 60);
    // Ann's assignment on the work: its baselines, its days and its start.
    project::Assignment ann = task(3).Assignments().Item(1);
    ASSERT_EQ(ann.ResourceName(), "Ann Lee");
    EXPECT_DOUBLE_EQ(PlanNumber(ann.GetField("Baseline Work")), 180);
    const orlan::Variant monday(D(2025, 6, 2)), tuesday(D(2025, 6, 3));
    EXPECT_DOUBLE_EQ(PlanNumber(ann.TimeScaleData(monday, monday, 8, project::pjTimescaleDays).Item(1).Value()), 120);
    EXPECT_DOUBLE_EQ(PlanNumber(ann.TimeScaleData(tuesday, tuesday, 8, project::pjTimescaleDays).Item(1).Value()), 180);
    EXPECT_EQ(task(5).Assignments().Count(), 1);
    EXPECT_EQ(task(5).Assignments().Item(1).ResourceName(), "Unallocated");
    // The project task carries the project's details.
    EXPECT_EQ(orlan::CStr(task(1).GetField(188743997L)), "Acme");
    EXPECT_EQ(AuditComments(), std::vector<std::string>{"E9: Resource not found in MS Project."});
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-F17"});  // the resource look-up's own report
}

TEST_F(AnalysisPlanBuildTest, AFailureInTheWalkClosesThePlanUnsaved) {
    // Rows without their analysis id fail the walk itself.
    orlan::data::Recordset rows;
    rows.Open("SELECT wkfuProjectCode FROM wkProjectPlanAnalysisDetail", db.Connection(), orlan::data::adOpenKeyset);
    EXPECT_FALSE(update->pUPDATE_MPP_ProjectAnalysis_VIA_Workfile(7, "Analysis", rows, kCode, kTitle, "Daily"));
    EXPECT_TRUE(OpenPlanNames().empty());
    EXPECT_EQ(OpenSaved().Tasks().Count(), 0);
    const std::vector<std::string> points = ErrorPoints();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back(), "COMCL039-F01");
}

TEST_F(AnalysisPlanBuildTest, APlanThatDoesNotOpenGetsNoRow) {
    std::filesystem::remove(PathOf(std::string(kCode) + "-" + kTitle + ".mpp"));
    EXPECT_FALSE(Build());
    EXPECT_TRUE(OpenPlanNames().empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-P22"});
}

}  // namespace
}  // namespace ProjectScheduler
