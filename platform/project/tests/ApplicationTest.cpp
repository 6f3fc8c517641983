#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProjectTest.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"

namespace orlan::project::testing {
namespace {

using ::testing::ElementsAre;

class ApplicationTest : public ProjectTest {
protected:
    // Saves a new plan with one resource and one task under a file name.
    void SavePlanWith(const std::string& file, const std::string& resource, const std::string& task) {
        App().NewPlan();
        App().SetResourceField("Name", Variant(resource), 1);
        App().SetTaskField("Name", Variant(task), 1);
        App().SavePlanAs(PathOf(file));
    }

    std::vector<std::string> OpenPlanNames() {
        std::vector<std::string> names;
        for (int i = 1; i <= App().OpenPlanCount(); ++i) names.push_back(App().OpenPlanAt(i).Name());
        return names;
    }

    std::vector<std::string> ResourceNames(Plan plan) {
        std::vector<std::string> names;
        for (int i = 1; i <= plan.Resources().Count(); ++i) names.push_back(plan.Resources().Item(i).Name());
        return names;
    }
};

TEST_F(ApplicationTest, ProjectObjectsKeepTheApplicationRunning) {
    EXPECT_TRUE(App().Running());
    EXPECT_TRUE(App().MainWindowExists());
    EXPECT_EQ(App().Version(), "14.0");
    EXPECT_THAT(OpenPlanNames(), ElementsAre("Project1")) << "it starts with a blank plan";
    {
        auto attached = ProjectObject::Running();
        ASSERT_TRUE(attached.has_value());
    }
    EXPECT_TRUE(App().Running()) << "the test's own object still holds it";
    projectObject_.reset();
    EXPECT_FALSE(App().Running()) << "the last object went with no plan open";
    EXPECT_FALSE(ProjectObject::Running().has_value());
    EXPECT_FALSE(App().MainWindowExists());

    projectObject_ = std::make_unique<ProjectObject>();
    App().SetTaskField("Name", Variant("Typed by the user"), 1);
    projectObject_.reset();
    EXPECT_TRUE(App().Running()) << "a plan with changes stays with the user";
    App().Quit();

    App().StartByUser();
    { ProjectObject held; }
    EXPECT_TRUE(App().Running()) << "the user started it";
    EXPECT_RAISES(App().OpenPlan(PathOf("none.mpp")), err::MethodFailed);
    App().Quit();
    EXPECT_RAISES(App().ActivePlan(), err::NotAvailable);
}

TEST_F(ApplicationTest, CloseSavesFirstOnlyWhenThePlanHasChanges) {
    SavePlanWith("P1-A.mpp", "Ann", "Design");
    const auto written = std::filesystem::last_write_time(PathOf("P1-A.mpp"));
    App().ClosePlan(1);
    EXPECT_EQ(std::filesystem::last_write_time(PathOf("P1-A.mpp")), written) << "nothing changed, nothing written";

    App().OpenPlan(PathOf("P1-A.mpp"));
    App().SetTaskField("Name", Variant("Build"), 1);
    App().ClosePlan(0);
    App().OpenPlan(PathOf("P1-A.mpp"));
    EXPECT_EQ(App().ActivePlan().Tasks().Item(1).Name(), "Design") << "closed without saving";
    App().SetTaskField("Name", Variant("Build"), 1);
    App().ClosePlan(1);
    App().OpenPlan("  " + PathOf("P1-A.mpp"));
    EXPECT_EQ(App().ActivePlan().Tasks().Item(1).Name(), "Build");

    App().OpenPlan(PathOf("P1-A.mpp"));
    EXPECT_EQ(App().OpenPlanCount(), 2) << "an open plan is made active, not opened twice";
    App().NewPlan();
    EXPECT_RAISES(App().SavePlan(), err::NotAvailable) << "a new plan has no file yet";
    App().SetTaskField("Name", Variant("x"), 1);
    EXPECT_RAISES(App().ClosePlan(1), err::NotAvailable);
    App().ClosePlan(0);
}

TEST_F(ApplicationTest, ReadOnlyPlansRefuseToBeSavedButNotToBeSavedElsewhere) {
    SavePlanWith("P1-A.mpp", "Ann", "Design");
    App().ClosePlan(0);
    App().OpenPlan(PathOf("P1-A.mpp"), "MSProject.mpp.14", pjDoNotOpenPool, true);
    EXPECT_TRUE(App().ActivePlan().ReadOnly());
    App().SetTaskField("Name", Variant("Build"), 1);
    EXPECT_RAISES(App().SavePlan(), err::NotAvailable);
    App().SavePlanAs(PathOf("P1-B.mpp"));
    EXPECT_FALSE(App().ActivePlan().ReadOnly());
    EXPECT_EQ(App().ActivePlan().Name(), "P1-B.mpp");
    EXPECT_TRUE(std::filesystem::exists(PathOf("P1-A.mpp")));
}

TEST_F(ApplicationTest, SharersTakeThePoolsResourcesAndOpenWithThePool) {
    SavePlanWith("Pool.mpp", "Ann", "Admin");
    SavePlanWith("P1-A.mpp", "Bob", "Design");
    App().SetResourceSharing(true, std::string("Pool"), true);
    EXPECT_THAT(ResourceNames(App().ActivePlan()), ElementsAre("Ann", "Bob")) << "Bob went into the pool first";
    EXPECT_EQ(App().ActivePlan().PoolAttachment(), PathOf("Pool.mpp"));
    App().SavePlan();
    App().OpenPlanAt(2);  // reading the pool does not change which plan is active
    App().OpenPlan(PathOf("Pool.mpp"));
    EXPECT_EQ(App().ActivePlan().PoolAttachment(), PathOf("Pool.mpp")) << "a pool reports its own path";
    EXPECT_TRUE(App().ActivePlan().IsResourcePool());
    App().SavePlan();
    App().CloseAllPlans(0);

    App().OpenPlan(PathOf("P1-A.mpp"), "", pjPoolReadOnly, false);
    EXPECT_THAT(OpenPlanNames(), ElementsAre("Pool.mpp", "P1-A.mpp"));
    EXPECT_TRUE(App().OpenPlanAt(1).ReadOnly()) << "the pool opened read-only";
    App().CloseAllPlans(0);
    App().OpenPlan(PathOf("P1-A.mpp"), "", pjDoNotOpenPool, false);
    EXPECT_THAT(OpenPlanNames(), ElementsAre("P1-A.mpp"));
    EXPECT_THAT(ResourceNames(App().ActivePlan()), ElementsAre("Ann", "Bob")) << "the sharer's copy of the pool";
    App().CloseAllPlans(0);

    // Breaking the link from the pool's side, then from the sharer's.
    App().OpenPlan(PathOf("Pool.mpp"), "", pjPoolReadWrite, false);
    App().BreakSharerLink(5, PathOf("P1-A.mpp"));
    EXPECT_FALSE(App().ActivePlan().IsResourcePool());
    EXPECT_EQ(App().ActivePlan().PoolAttachment(), "");
    EXPECT_RAISES(App().BreakSharerLink(5, PathOf("P1-A.mpp")), err::MethodFailed);
    App().OpenPlan(PathOf("P1-A.mpp"));
    App().SetResourceSharing(false);
    EXPECT_EQ(App().ActivePlan().PoolAttachment(), "");
    EXPECT_RAISES(App().SetResourceSharing(true, std::string("Nowhere")), err::MethodFailed);
}

// A plan file records the paths of the plans it is linked to in XML, which
// keeps no control character: a path holding one is refused, named, rather
// than linked under a path that would come back without it.
TEST_F(ApplicationTest, APlanPathHoldingAControlCharacterIsRefusedWithTheCharacterNamed) {
    App().NewPlan();
    const std::pair<std::string, std::string> cases[] = {{"new\nline.mpp", "a line break (U+000A)"},
                                                         {"tab\tbed.mpp", "a tab (U+0009)"}};
    for (const auto& planCase : cases) {
        // Named, not bound: the checks below take it into lambdas.
        const std::string& name = planCase.first;
        const std::string& character = planCase.second;
        try {
            App().SavePlanAs(PathOf(name));
            ADD_FAILURE() << "saved as " << name;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), err::InvalidArgument);
            EXPECT_NE(e.Description().find(character + ", which a plan file cannot keep"), std::string::npos)
                << e.Description();
        }
        EXPECT_FALSE(std::filesystem::exists(PathOf(name)));
        EXPECT_RAISES(App().OpenPlan(PathOf(name)), err::InvalidArgument);
    }
}

TEST_F(ApplicationTest, FailedSaveOfASharerLeavesItsPoolAsItWas) {
    SavePlanWith("Pool.mpp", "Ann", "Admin");
    SavePlanWith("P1-A.mpp", "Bob", "Design");
    App().SetResourceSharing(true, std::string("Pool"), true);
    App().SavePlan();
    App().SetResourceField("Name", Variant("Cy"), 3);
    std::filesystem::remove(PathOf("P1-A.mpp"));
    std::filesystem::create_directory(PathOf("P1-A.mpp"));
    EXPECT_RAISES(App().SavePlan(), err::MethodFailed);
    EXPECT_THAT(ResourceNames(App().OpenPlanAt(2)), ElementsAre("Ann", "Bob")) << "Cy did not reach the pool";
    EXPECT_THAT(ResourceNames(App().ActivePlan()), ElementsAre("Ann", "Bob", "Cy"));
    EXPECT_FALSE(App().ActivePlan().Saved());
}

TEST_F(ApplicationTest, ConsolidationOpensThePlansAsOneReadOnlyPlan) {
    SavePlanWith("P1-A.mpp", "Ann", "Design");
    SavePlanWith("P2-B.mpp", "Bob", "Build");
    App().CloseAllPlans(0);
    const std::string list = PathOf("P1-A.mpp") + "(R/O)" + App().ListSeparator() + PathOf("P2-B.mpp") + "(R/O)";
    App().ConsolidatePlans(list);
    Plan plan = App().ActivePlan();
    EXPECT_TRUE(plan.ReadOnly());
    std::vector<std::string> lines;
    for (int i = 1; i <= plan.Tasks().Count(); ++i)
        lines.push_back(plan.Tasks().Item(i).Name() + "@" + std::to_string(plan.Tasks().Item(i).OutlineLevel()));
    EXPECT_THAT(lines, ElementsAre("P1-A@1", "Design@2", "P2-B@1", "Build@2"));
    EXPECT_RAISES(App().SavePlan(), err::NotAvailable);
    EXPECT_RAISES(App().ConsolidatePlans(PathOf("missing.mpp")), err::MethodFailed);
}

TEST_F(ApplicationTest, TemplatesMakeNewPlansThatRememberThem) {
    SavePlanWith("Analysis.mpt", "Ann", "Template task");
    App().ActivePlan().SetDocumentProperty("Publisher", "ORLAN");
    App().SavePlan();
    EXPECT_EQ(App().ActivePlan().TemplateName(), "Analysis.mpt") << "a template file is its own template";
    App().ClosePlan(0);
    App().NewPlan(PathOf("Analysis.mpt"));
    Plan plan = App().ActivePlan();
    EXPECT_EQ(plan.Name(), "Project3");
    EXPECT_EQ(plan.TemplateName(), "Analysis.mpt");
    EXPECT_EQ(plan.Tasks().Item(1).Name(), "Template task");
    EXPECT_EQ(plan.DocumentProperty("Publisher").AsString(), "ORLAN");
    EXPECT_RAISES(plan.DocumentProperty("Editor"), err::InvalidArgument);
}

TEST_F(ApplicationTest, ViewsSortsAndTheChoosersAskTheUser) {
    App().NewPlan();
    Plan plan = App().ActivePlan();
    EXPECT_EQ(plan.CurrentView(), "Gantt Chart");
    App().ApplyView("Resource Usage", true);
    EXPECT_EQ(plan.CurrentTable(), "Usage");
    EXPECT_EQ(plan.CurrentFilter(), "All Resources");
    EXPECT_RAISES(App().ApplyView("resource usage"), err::InvalidArgument) << "names compare exactly";
    App().SortPlan("Priority", false);
    EXPECT_RAISES(App().SortPlan("Mood", true), err::InvalidArgument);

    ui_->QueuePick("Tracking Gantt");
    App().ChooseView();
    EXPECT_EQ(plan.CurrentView(), "Tracking Gantt");
    EXPECT_EQ(plan.CurrentTable(), "Tracking");
    EXPECT_EQ(plan.CurrentFilter(), "All Tasks");
    ASSERT_EQ(ui_->Picks().size(), 1u);
    EXPECT_EQ(ui_->Picks()[0].choices[ui_->Picks()[0].current], "Resource Usage") << "the view in force is picked to begin with";

    ui_->QueuePickCancel();
    App().ChooseFilter();
    EXPECT_EQ(plan.CurrentFilter(), "All Tasks") << "a cancelled choice changes nothing";
    ui_->QueuePick("Status");
    App().ChooseGroup();
    EXPECT_EQ(plan.CurrentGroup(), "Status");
    App().ChooseGroup();
    EXPECT_EQ(plan.CurrentGroup(), "Status") << "nobody answering keeps the choice in force";
}

TEST_F(ApplicationTest, OptionsSummaryAndFieldTitlesStayOnThePlan) {
    App().NewPlan();
    App().SetPlanOption(650, 0, Variant("MSProject.mpp.14"));
    CalendarOptionsArgs calendar;
    calendar.position1 = 1;
    calendar.defaultStartTime = "08:00 AM";
    calendar.defaultEndTime = "05:00 PM";
    calendar.hoursPerDay = 8;
    calendar.hoursPerWeek = 40;
    calendar.startWeekOn = 2;
    calendar.daysPerMonth = 20;
    App().SetCalendarOptions(calendar);
    App().SetCustomFieldTitle(205521091, "Active Employee");
    App().SetSummaryInfo({.name = std::string("Project2"), .title = std::string("Web Site")});
    Plan plan = App().ActivePlan();
    EXPECT_EQ(plan.OptionValue(650, 0).AsString(), "MSProject.mpp.14");
    EXPECT_EQ(plan.OptionValue(649, 1).AsLong(), 1);
    EXPECT_EQ(plan.CustomFieldTitle(205521091), "Active Employee");
    EXPECT_EQ(plan.Title(), "Web Site");
    App().SetResourceField("Name", Variant("Ann"), 1);
    plan.Resources().Item(1).SetField("Active Employee", Variant(true));
    EXPECT_TRUE(plan.Resources().Item(1).GetField(205521091L).AsBoolean()) << "a custom field set by its title";

    EXPECT_RAISES(App().SetSummaryInfo({.name = std::string("Project9")}), err::MethodFailed);
    SummaryInfoArgs badCalendar;
    badCalendar.title = "Changed";
    badCalendar.calendar = "Site Roster";
    EXPECT_RAISES(App().SetSummaryInfo(badCalendar), err::MethodFailed);
    EXPECT_EQ(plan.Title(), "Web Site") << "a refused summary changes nothing";
}

TEST_F(ApplicationTest, CallsFromTwoThreadsTakeTurns) {
    App().NewPlan();
    const auto add = [&](int first) {
        for (int id = first; id < first + 400; ++id) {
            App().SetTaskField("Name", Variant("Task " + std::to_string(id)), id);
            App().ActivePlan().Tasks().Item(id).SetField("Priority", Variant(id % 1000));
        }
    };
    std::thread one(add, 1);
    std::thread two(add, 401);
    one.join();
    two.join();
    const TaskList tasks = App().ActivePlan().Tasks();
    ASSERT_EQ(tasks.Count(), 800);
    for (int id = 1; id <= 800; ++id) {
        ASSERT_FALSE(tasks.Item(id).IsNothing()) << id;
        EXPECT_EQ(tasks.Item(id).Name(), "Task " + std::to_string(id));
        EXPECT_EQ(tasks.Item(id).Priority(), id % 1000);
    }
}

}  // namespace
}  // namespace orlan::project::testing
