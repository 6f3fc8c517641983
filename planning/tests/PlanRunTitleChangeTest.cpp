#include <gtest/gtest.h>

#include <filesystem>

#include "OrlanShared/modProjectResourcePlanning.h"
#include "PlanRunUpdateFixture.h"
#include "orlan/testkit/XmlDocuments.h"

namespace ProjectScheduler::testing {
namespace {

namespace plan = OrlanShared::modProjectResourcePlanning;

// S1 "Fit-out" shares the pool plan Pool-Fit-out, and stands on a run of
// each status.
class PlanRunTitleChangeTest : public PlanRunExecutionTest {
protected:
    void SetUp() override {
        PlanRunExecutionTest::SetUp();
        for (const char* code : {"Pool", "S1"}) {
            AddProject(code, "Fit-out");
            WritePlanFile(std::string(code) + "-Fit-out.mpp");
        }
        AddProjectPlan(1, "Pool", 0, 0, Variant::Null(), true);
        AddProjectPlan(2, "S1", 0, 0, "Pool-Fit-out.mpp");
        ASSERT_TRUE(update->pOpenPool_MPP_ORLAN_Project("Pool-Fit-out.mpp", false, false));
        ASSERT_TRUE(update->pLINK_MPP_To_ResourcePool("S1", "Fit-out", "Pool-Fit-out.mpp"));
        App().CloseAllPlans(1);
        App().Quit();
        for (const char* status : {"10", "20", "90", "99"}) AddItem(AddRun(kPlanningRun, status), kPlanningRun, "S1", true);
        App().ClearCallLog();
    }
    // The files the planning application opened, in order.
    std::vector<std::string> FilesOpened() const {
        std::vector<std::string> files;
        for (const std::string& call : CallsOf("OpenPlan")) {
            const std::string path = call.substr(3, call.find('"', 3) - 3);
            files.push_back(path.substr(path.find_last_of("/\\") + 1));
        }
        return files;
    }
    std::string TitleOnRunOfStatus(const std::string& status) {
        return orlan::CStr(Scalar("SELECT ppriProjectTitle FROM ProjectPlanRunItems INNER JOIN ProjectPlanRunControl "
                                  "ON ppriRunID = pprcRunID WHERE pprcStatus = '" + status + "'"));
    }
};

TEST_F(PlanRunTitleChangeTest, APooledPlanLeavesItsPoolUnderTheOldNameAndRejoinsUnderTheNew) {
    EXPECT_TRUE(runUpdate->pUpdateProject_To_MSP_PROJECT_ProjectTitle("S1", "Fit-out", "Refit"));

    ASSERT_EQ(Shown(), std::vector<std::string>{"Microsoft Project Resource Pool Update Required."});
    EXPECT_EQ(host.Ui().Messages()[0].style, orlan::ui::vbOKOnly + orlan::ui::vbExclamation);
    // Delinked in its own plan and broken off in the pool under the old name; linked under the new one.
    // The pool that the delink opened read-only alongside the plan is still open when the break opens
    // the pool for writing: that copy is closed and the pool read again from its file, which still
    // names the plan among its sharers.
    EXPECT_EQ(FilesOpened(), (std::vector<std::string>{"S1-Fit-out.mpp", "Pool-Fit-out.mpp", "Pool-Fit-out.mpp",
                                                       "Pool-Fit-out.mpp", "S1-Refit.mpp"}));
    EXPECT_EQ(CallsOf("SetResourceSharing"),
              (std::vector<std::string>{"0=False", "0=True, 1=\"Pool-Fit-out.mpp\""}));
    const std::vector<std::string> breaks = CallsOf("BreakSharerLink");
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].rfind("0=5, 1=\"" + plan::PlanFilePath(Root(), "S1", "Fit-out") + "\"", 0), 0u);
    EXPECT_EQ(orlan::testkit::FileText(PathOf("Pool-Fit-out.mpp")).find("S1-Fit-out.mpp"), std::string::npos)
        << "the pool no longer names the plan under its old name";
    EXPECT_TRUE(std::filesystem::exists(PathOf("S1-Refit.mpp")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("S1-Fit-out.mpp")));
    EXPECT_EQ(orlan::CStr(Scalar("SELECT PROJ_NAME FROM MSP_PROJECTS_Lite WHERE PROJ_ID = 2")), "S1-Refit.mpp");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite WHERE PROJ_MACHINE_ID IS NOT NULL"), 0);
    // Runs below status "90" take the new title.
    for (const auto& [status, title] : {std::pair{"10", "Refit"}, {"20", "Refit"}, {"90", "Fit-out"}, {"99", "Fit-out"}})
        EXPECT_EQ(TitleOnRunOfStatus(status), title) << status;
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace ProjectScheduler::testing
