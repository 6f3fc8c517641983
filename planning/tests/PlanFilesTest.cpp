#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PlanUpdateFixture.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/project/Plan.h"

namespace ProjectScheduler {
namespace {

namespace fs = std::filesystem;
using testing::PlanUpdateTest;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

const std::vector<std::string> kNewPlanOptions = {"642 1=False", "642 4=False", "642 12=False", "642 15=False",
                                                  "646 17=False", "646 18=True", "644 6=7",     "644 7=5",
                                                  "644 10=0"};

class PlanFilesTest : public PlanUpdateTest {
protected:
    // A template whose "Publisher" holds the text given.
    std::string WriteTemplate(const std::string& file, const std::string& publisher) {
        orlan::project::ProjectObject holder;
        App().NewPlan();
        App().ActivePlan().SetDocumentProperty("Publisher", publisher);
        App().SetTaskField("Name", orlan::Variant("From the template"), 1);
        App().SavePlanAs(PathOf(file));
        App().ClosePlan(0);
        return PathOf(file);
    }
    orlan::project::Plan OpenSaved(const std::string& file) {
        holder_.emplace();
        App().OpenPlan(PathOf(file));
        return App().ActivePlan();
    }
    bool Create(const std::string& code, const std::string& title, bool share, std::int16_t calendarID,
                const std::string& calendar, const orlan::Variant& templateFile = orlan::Variant::Missing(),
                bool fields = false) {
        const orlan::Date day = orlan::DateSerial(2025, 7, 1);
        return update->pCREATE_MPP_ORLAN_Project_Plan(code, title, "T", "S", "A", "C", "M", "K", "X", day, day, 1, day,
                                                      calendarID, calendar, day, 500, share, "Pool", false, fields,
                                                      fields, true, templateFile);
    }
    std::optional<orlan::project::ProjectObject> holder_;
};

TEST_F(PlanFilesTest, ABarePlanIsCreatedSavedAndClosedWithOrWithoutATemplate) {
    Initialise("14");
    const std::string templatePath = WriteTemplate("Standard.mpt", "ORLAN");
    App().ClearCallLog();
    EXPECT_TRUE(update->pCREATE_A_NEW_MPP_ORLAN_Project("P1", "Web"));
    EXPECT_EQ(CallsOf("NewPlan"), std::vector<std::string>{""});
    EXPECT_EQ(OptionCalls(), (std::vector<std::string>{kNewPlanOptions.begin(), kNewPlanOptions.end()}) = [&] {
        auto expected = kNewPlanOptions;
        expected.push_back("650 0=\"MSProject.mpp.14\"");
        expected.push_back("650 4=True");
        return expected;
    }());
    EXPECT_EQ(CallsOf("SetCalendarOptions"), std::vector<std::string>{"7=2"});
    EXPECT_EQ(CallsOf("SavePlanAs"),
              std::vector<std::string>{"0=\"" + plan::PlanFilePath(Root(), "P1", "Web") + "\", 9=\"MSProject.mpp.14\""});
    EXPECT_TRUE(OpenPlanNames().empty());
    EXPECT_TRUE(fs::exists(PathOf("P1-Web.mpp")));

    App().ClearCallLog();
    EXPECT_TRUE(update->pCREATE_A_NEW_MPP_ORLAN_Project("P2", "Shop", orlan::Variant(PathOf("Missing.mpt"))));
    EXPECT_EQ(CallsOf("NewPlan"), std::vector<std::string>{""});
    App().ClearCallLog();
    EXPECT_TRUE(update->pCREATE_A_NEW_MPP_ORLAN_Project("P3", "Shop", orlan::Variant(templatePath)));
    EXPECT_EQ(CallsOf("NewPlan"), std::vector<std::string>{"1=\"" + templatePath + "\""});
    EXPECT_EQ(OpenSaved("P3-Shop.mpp").Tasks().Item(1).Name(), "From the template");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanFilesTest, TheAnalysisPlanOptionIsSetOnlyOnVersion14) {
    struct Case {
        const char* version;
        const char* title;
        bool optionCall;
    };
    for (const Case& c : {Case{"14", "Analysis Project for Run 7", true}, Case{"12", "Analysis Project for Run 7", false},
                          Case{"14", "analysis project for run 7", false}}) {
        Initialise(c.version);
        App().ClearCallLog();
        EXPECT_TRUE(update->pCREATE_A_NEW_MPP_ORLAN_Project("A1", c.title));
        const auto options = OptionCalls();
        EXPECT_EQ(std::count(options.begin(), options.end(), "606 0=\"False\""), c.optionCall ? 1 : 0)
            << c.version << " " << c.title;
        Execute("DELETE FROM ProjectOrlanParameters");
    }
}

TEST_F(PlanFilesTest, APlanOfItsOwnGetsItsBaseCalendarAndSummaryAndTheDescriptiveTextsGoNowhere) {
    Initialise("14");
    const auto at = [](int hour) { return orlan::Variant(orlan::JoinDate({1899, 12, 30, hour, 0, 0})); };
    Insert("WorkCalendarNames", {{"wcnmCalendarName", "Site Roster"}, {"wcnmWorkingDayMon", true},
                                 {"wcnmDefaultStartTime1", at(7)}, {"wcnmDefaultEndTime1", at(15)},
                                 {"wcnmDefaultStartTime2", at(0)}, {"wcnmDefaultEndTime2", at(0)},
                                 {"wcnmDefaultStartTime3", at(0)}, {"wcnmDefaultEndTime3", at(0)}});
    App().ClearCallLog();
    EXPECT_TRUE(Create("P1", "Web", false, 1, "Site Roster", orlan::Variant::Missing(), true));
    EXPECT_EQ(CallsOf("CreateBaseCalendar"), std::vector<std::string>{"\"Site Roster\""});
    EXPECT_EQ(CallsOf("SetSharing").size(), 0u);
    EXPECT_EQ(CallsOf("SetResourceSharing"), std::vector<std::string>{"0=False, 2=False"});
    const auto summary = CallsOf("SetSummaryInfo");
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_NE(summary[0].find("0=\"P1-Web\""), std::string::npos);
    EXPECT_NE(summary[0].find("12=\"Site Roster\""), std::string::npos);
    EXPECT_EQ(summary[0].find("\"T\""), std::string::npos);
    EXPECT_EQ(summary[1], "1=\"Web\"");
    EXPECT_EQ(CallsOf("SetCustomFieldTitle").size(), 16u + 18u);
    const orlan::project::Plan created = OpenSaved("P1-Web.mpp");
    EXPECT_EQ(created.Title(), "Web");
    EXPECT_TRUE(created.BaseCalendars().Item("Site Roster").WeekDay(2).Working());
    EXPECT_FALSE(created.BaseCalendars().Item("Site Roster").WeekDay(3).Working());
    EXPECT_EQ(created.CustomFieldTitle(205521123), "Employ. Basis");
    EXPECT_EQ(created.OptionValue(914, 1).AsString(), "Standard");
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanFilesTest, ASharingPlanIsReopenedWithItsPoolAndGetsNoBaseCalendar) {
    Initialise("14");
    WritePlanFile("Pool.mpp");
    App().ClearCallLog();
    EXPECT_TRUE(Create("P1", "Web", true, 3, "Standard"));
    EXPECT_TRUE(CallsOf("CreateBaseCalendar").empty());
    EXPECT_EQ(CallsOf("SetResourceSharing"), std::vector<std::string>{"0=True, 1=\"Pool\", 2=False"});
    const auto opens = CallsOf("OpenPlan");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0], "0=\"" + Root() + "\\Pool.mpp\", 9=\"MSProject.mpp.14\", 11=2, 1=True");
    EXPECT_EQ(opens[1], "0=\"" + plan::PlanFilePath(Root(), "P1", "Web") + "\", 9=\"MSProject.mpp.14\", 11=1");
    EXPECT_EQ(OpenSaved("P1-Web.mpp").PoolAttachment().empty(), false);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanFilesTest, SaveAsWritesTheNewFileAndKeepsTheOld) {
    Initialise("14");
    WritePlanFile("P0001-Old.mpp");
    EXPECT_TRUE(update->pSAVE_AS_NEW_MPP_Project("P0001", "Old", "New"));
    EXPECT_TRUE(fs::exists(PathOf("P0001-Old.mpp")));
    EXPECT_TRUE(fs::exists(PathOf("P0001-New.mpp")));
    EXPECT_TRUE(OpenPlanNames().empty());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanFilesTest, DeletingTakesThePlansRowsAndFileWithoutTheApplication) {
    Initialise("14");
    WritePlanFile("P1-Web.mpp");
    AddPlanRow(5, "P1-Web.mpp", "P1");
    App().ClearCallLog();
    EXPECT_TRUE(update->pDELETE_MPP_ProjectPlan("P1", "Web"));
    EXPECT_FALSE(fs::exists(PathOf("P1-Web.mpp")));
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM MSP_PROJECTS_Lite")), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(update->pDELETE_MPP_ProjectPlan("P1", "Web"));
}

TEST_F(PlanFilesTest, ATemplateIsMadeForTheSystemOnlyWhenItsPublisherIsExactlyOrlan) {
    Initialise("14");
    WritePlanFile("Other.mpp");
    orlan::project::ProjectObject holder;
    App().OpenPlan(PathOf("Other.mpp"));
    struct Case {
        const char* publisher;
        bool madeForSystem;
    };
    for (const Case& c : {Case{"ORLAN", true}, Case{"Orlan", false}, Case{"ORLAN ", false}, Case{"", false}}) {
        const std::string file = WriteTemplate(std::string("T") + std::to_string(c.madeForSystem) + c.publisher + ".mpt", c.publisher);
        EXPECT_EQ(update->pIS_MPT_Template_Project_for_ORLAN(file, true), c.madeForSystem) << c.publisher;
        // The template is closed; the plan that was open stays.
        EXPECT_EQ(OpenPlanNames(), std::vector<std::string>{"Other.mpp"}) << c.publisher;
    }
    EXPECT_FALSE(update->pIS_MPT_Template_Project_for_ORLAN(PathOf("Missing.mpt"), true));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-P23"});
    EXPECT_EQ(OpenPlanNames(), std::vector<std::string>{"Other.mpp"});
}

TEST_F(PlanFilesTest, TheProjectSelectionTakesATemplateOnlyWhenThePlanUpdaterSaysItIsTheSystems) {
    Initialise("14");
    const std::string made = WriteTemplate("Made.mpt", "ORLAN");
    const std::string other = WriteTemplate("Other.mpt", "orlan");
    clsPRPProjects uninitialised;
    EXPECT_FALSE(uninitialised.pCheckForValid_Project_Template(made));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL034-050"});
    clsPRPProjects projects;
    projects.pInitializeProjectsSelected(context);
    EXPECT_TRUE(projects.pCheckForValid_Project_Template(made));
    EXPECT_FALSE(projects.pCheckForValid_Project_Template(other));
    EXPECT_EQ(ErrorPoints().size(), 1u);
}

TEST_F(PlanFilesTest, LinkingDelinkingAndBreakingTheLinkFromThePool) {
    Initialise("14");
    WritePlanFile("Pool.mpp");
    WritePlanFile("P1-Web Site.mpp");
    App().ClearCallLog();
    // The pool is open, as the title-change road opens it before linking.
    ASSERT_TRUE(update->pOpenPool_MPP_ORLAN_Project("Pool", false, false));
    EXPECT_TRUE(update->pLINK_MPP_To_ResourcePool("P1", "Web Site", "Pool.mpp"));
    EXPECT_EQ(CallsOf("SetResourceSharing"), std::vector<std::string>{"0=True, 1=\"Pool.mpp\""});
    EXPECT_EQ(CallsOf("SavePlan").size(), 1u);
    App().ClearCallLog();
    EXPECT_TRUE(update->pBREAKLINK_ResourcePool_from_MPP("P1", "Web Site", "Pool"));
    EXPECT_EQ(CallsOf("OpenPlan").front(), "0=\"" + Root() + "\\Pool.mpp\", 9=\"MSProject.mpp.14\", 11=2");
    EXPECT_EQ(CallsOf("BreakSharerLink"), std::vector<std::string>{"0=5, 1=\"" + plan::PlanFilePath(Root(), "P1", "Web Site") + "\""});
    App().ClearCallLog();
    EXPECT_TRUE(update->pDELINK_MPP_From_ResourcePool("P1", "Web Site"));
    EXPECT_EQ(CallsOf("SetResourceSharing"), std::vector<std::string>{"0=False"});
    EXPECT_EQ(CallsOf("SavePlan").size(), 1u);
    const auto open = OpenPlanNames();
    EXPECT_EQ(std::count(open.begin(), open.end(), "P1-Web Site.mpp"), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanFilesTest, SummaryInformationAndCalendarOptionsReachThePlan) {
    Initialise("14");
    WritePlanFile("P1-Web.mpp");
    App().ClearCallLog();
    const orlan::Date start = orlan::DateSerial(2025, 7, 1), finish = orlan::DateSerial(2025, 9, 30);
    EXPECT_TRUE(update->pUPDATE_MPP_ProjectSummaryInfo("P1", "Web", "Title", "Subject", "Author", "Co", "Mgr", "Key",
                                                        "Notes", start, finish, 1, start, 0, "Standard", start, 700));
    const auto summary = CallsOf("SetSummaryInfo");
    ASSERT_EQ(summary.size(), 1u);
    for (const char* text : {"Title", "Subject", "Author", "Notes"}) EXPECT_EQ(summary[0].find(text), std::string::npos);
    EXPECT_TRUE(CallsOf("CreateBaseCalendar").empty());
    EXPECT_TRUE(update->pUPDATE_MPP_ProjectOptions_Calendar("P1", "Web"));
    EXPECT_EQ(CallsOf("SetCalendarOptions"),
              std::vector<std::string>{"1=1, 2=\"08:00 AM\", 3=\"05:00 PM\", 4=8, 5=40, 7=2, 9=20"});
    EXPECT_TRUE(update->pUPDATE_MPP_ProjectTitle("P1", "Web", "New Title"));
    const orlan::project::Plan saved = OpenSaved("P1-Web.mpp");
    EXPECT_EQ(saved.Title(), "Web");
    EXPECT_EQ(saved.Priority(), 700);
    EXPECT_EQ(saved.MinutesPerDay(), 480);
    EXPECT_EQ(saved.MinutesPerWeek(), 2400);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanFilesTest, AFailingFifthFieldTitleLeavesTheRestUntitledAndThePlanSaved) {
    Initialise("14");
    WritePlanFile("P1-Web.mpp");
    App().RejectCalls("SetCustomFieldTitle", 6, 4);
    EXPECT_FALSE(update->pUPDATE_MPP_CustomResourceFields("P1", "Web"));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-P11"});
    const orlan::project::Plan saved = OpenSaved("P1-Web.mpp");
    EXPECT_EQ(saved.CustomFieldTitle(205521122), "Supervisor");
    EXPECT_EQ(saved.CustomFieldTitle(205521123), "");
    EXPECT_EQ(saved.CustomFieldTitle(205521138), "");
}

TEST_F(PlanFilesTest, ShowingAppliesAViewThePlanHasAndTheSortButNoFilterOrGroup) {
    Initialise("14");
    WritePlanFile("P1-Web.mpp");
    struct Case {
        const char* view;
        const char* sort;
        std::vector<std::string> views;
        std::vector<std::string> sorts;
    };
    for (const Case& c : {Case{"Resource Usage", "By Priority", {"0=\"Resource Usage\""}, {"0=\"Priority\", 1=False, 6=False"}},
                          Case{"resource usage", "by id", {}, {}},
                          Case{"No Such View", "By Start Date", {}, {"0=\"Start\", 1=True, 6=False"}}}) {
        App().ClearCallLog();
        EXPECT_TRUE(update->pOpenAndShow_MPP_ORLAN_Project("P1", "Web", true, false, orlan::Variant(c.view),
                                                           orlan::Variant("Critical"), orlan::Variant(c.sort),
                                                           orlan::Variant("Status")))
            << c.view;
        EXPECT_EQ(CallsOf("ApplyView"), c.views) << c.view;
        EXPECT_EQ(CallsOf("SortPlan"), c.sorts) << c.view;
        EXPECT_TRUE(App().PlanDisplay());
        App().CloseAllPlans(0);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanFilesTest, AConsolidatedPlanListsTheProjectsThatHavePlans) {
    Initialise("14");
    WriteTemplate("Analysis.mpt", "ORLAN");
    AddProject("P1", "Web");
    AddProject("P2", "Shop");
    AddProject("P3", "Move");
    AddPlanRow(1, "P1-Web.mpp", "P1");
    AddPlanRow(3, "P3-Move.mpp", "P3");
    WritePlanFile("P1-Web.mpp");
    WritePlanFile("P3-Move.mpp");
    const std::string sharedPlan = "Consolidated Project-" + context.vstrSystemUserID + "-" + std::to_string(context.vlngPID) + ".mpp";
    AddPlanRow(9, sharedPlan);
    const std::string separator = App().ListSeparator();
    for (bool readOnly : {false, true}) {
        App().ClearCallLog();
        EXPECT_TRUE(update->pOPENConsolidated_MPP_ORLAN_Project({"P1", "P2", "P4", "P3"}, readOnly));
        const std::string mark = readOnly ? "(R/O)" : "";
        EXPECT_EQ(CallsOf("ConsolidatePlans"),
                  std::vector<std::string>{"0=\"" + plan::PlanFilePath(Root(), "P1", "Web") + mark + separator +
                                           plan::PlanFilePath(Root(), "P3", "Move") + mark +
                                           "\", 1=False, 2=True, 4=False, 5=1"});
        App().CloseAllPlans(0);
    }
    EXPECT_TRUE(fs::exists(PathOf(sharedPlan)));
    EXPECT_TRUE(ErrorLog().empty());
    App().ClearCallLog();
    EXPECT_FALSE(update->pOPENConsolidated_MPP_ORLAN_Project({"P2"}, false));
    EXPECT_TRUE(CallsOf("ConsolidatePlans").empty());
    EXPECT_TRUE(CallsOf("SortPlan").empty());
}

}  // namespace
}  // namespace ProjectScheduler
