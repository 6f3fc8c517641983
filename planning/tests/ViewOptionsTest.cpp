/*
 * Checks how the plan update object gathers view, group and filter names from a saved plan into
 * semicolon-ended lists, and how it hands back what a user picks in that plan or in the global
 * template. Picks and answers are queued on a scripted user interface before the call that
 * consumes them. Each test also checks that no plan is left open afterwards.
 */
#include <gtest/gtest.h>

#include "PlanUpdateFixture.h"
#include "orlan/project/Plan.h"
#include "orlan/ui/ScriptedUserInterface.h"

namespace ProjectScheduler {
namespace {

class ViewOptionsTest : public testing::PlanUpdateTest {
protected:
    ViewOptionsTest() {
        Initialise("14");
        WritePlanFile("P1-Web.mpp");
        AddPlanRow(1, "P1-Web.mpp", "P1");
        // The set-up's own calls are dropped from the log, so CallsOf below sees only what the
        // test itself causes.
        App().ClearCallLog();
    }
    std::shared_ptr<orlan::ui::ScriptedUserInterface> ui_ = std::make_shared<orlan::ui::ScriptedUserInterface>();
    // Built from ui_, so it has to stay declared after it: members are initialised in order of
    // declaration.
    orlan::ui::ScopedUserInterface installedUi_{ui_};
};

TEST_F(ViewOptionsTest, ThePlansNamesAreAddedToTheListsAndAWholeNameListedAlreadyIsLeftOut) {
    std::string views = "X;Task Usage Extra;", groups, filters;
    ASSERT_TRUE(update->pBUILD_OpenOptionsFrom_MPP_ProjectPlan("P1", "Web", views, groups, filters));
    // With position 0, rfind can match only at the start, so the caller's list must be kept as it
    // was, with new names behind it.
    EXPECT_EQ(views.rfind("X;Task Usage Extra;", 0), 0u);
    // "Task Usage" stands inside "Task Usage Extra" but is a name of its own.
    EXPECT_NE(views.find(";Task Usage;"), std::string::npos);
    EXPECT_NE(views.find("Gantt Chart;"), std::string::npos);
    EXPECT_NE(filters.find("All Tasks;"), std::string::npos);
    EXPECT_FALSE(groups.empty());
    // The text is four characters long, so finding it at size minus 4 means the logged call ends
    // with it.
    EXPECT_EQ(CallsOf("OpenPlan").front().find("11=4"), CallsOf("OpenPlan").front().size() - 4);
    EXPECT_EQ(CallsOf("ApplyView"), std::vector<std::string>{"0=\"Task Usage\", 1=True"});
    // A second plan with the same names adds nothing.
    const std::string before = views + "|" + groups + "|" + filters;
    ASSERT_TRUE(update->pBUILD_OpenOptionsFrom_MPP_ProjectPlan("P1", "Web", views, groups, filters));
    EXPECT_EQ(views + "|" + groups + "|" + filters, before);
    EXPECT_TRUE(CallsOf("SavePlan").empty());
    EXPECT_TRUE(OpenPlanNames().empty());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(ViewOptionsTest, APickInThePlanHandsBackWhatIsThenInForce) {
    ui_->QueuePick("Resource Sheet");
    std::string view, table, group, filter;
    ASSERT_TRUE(update->pSELECT_OpenOptionsFrom_MPP_ProjectPlan("P1", "Web", view, table, group, filter));
    EXPECT_EQ(view, "Resource Sheet");
    EXPECT_EQ(filter, "All Resources");
    EXPECT_FALSE(table.empty());
    EXPECT_TRUE(OpenPlanNames().empty());
}

TEST_F(ViewOptionsTest, APickFromTheGlobalTemplate) {
    // The view goes in holding another name, which shows that the pick overwrites it.
    std::string view = "Tracking Gantt", table, group, filter;
    ui_->QueuePick("Gantt Chart");
    ASSERT_TRUE(update->pSELECT_ViewOption_From_GLOBAL_MPT(view, table, group, filter));
    EXPECT_EQ(view, "Gantt Chart");
    EXPECT_FALSE(table.empty());

    // Keeping the view the blank plan opened with asks; No gives nothing.
    view.clear();
    ui_->QueuePick("Gantt Chart");
    ui_->QueueAnswer(orlan::ui::vbNo);
    ASSERT_TRUE(update->pSELECT_ViewOption_From_GLOBAL_MPT(view, table, group, filter));
    EXPECT_EQ(view + table + group + filter, "");
    ui_->QueuePick("Gantt Chart");
    ui_->QueueAnswer(orlan::ui::vbYes);
    ASSERT_TRUE(update->pSELECT_ViewOption_From_GLOBAL_MPT(view, table, group, filter));
    EXPECT_EQ(view, "Gantt Chart");

    ui_->QueuePick("Critical");
    ASSERT_TRUE(update->pSELECT_FilterByOption_From_GLOBAL_MPT(filter));
    EXPECT_EQ(filter, "Critical");
    EXPECT_TRUE(OpenPlanNames().empty());
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace ProjectScheduler
