/*
 * Drives one plan-update object against a project application that logs its calls, and judges each
 * operation by that log, the error points written, the plans left open and what reaches the files.
 * The usual order is to initialise with a version, put plan files and database rows in place,
 * clear the call log, then run the operation. The plan opened by one call is what the closing call
 * later saves and closes, so several tests check that this link is right after success, after
 * failure and with unrelated plans open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlanUpdateFixture.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/project/Plan.h"
#include "orlan/testkit/XmlDocuments.h"

namespace ProjectScheduler {
namespace {

using testing::PlanUpdateTest;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

// Returning a signed number lets the result be compared with plain integer literals without a
// signed/unsigned mismatch.
long Count(const std::vector<std::string>& calls) { return static_cast<long>(calls.size()); }

TEST_F(PlanUpdateTest, WithoutARunningApplicationANewOneIsStartedAndTheVersionDecidesTheAutomationSetting) {
    // The version string decides the outcome: with "14" the plain open sets the automation option
    // to 1, with "15" in the next test the same open leaves it alone.
    Initialise("14");
    EXPECT_FALSE(update->pIS_MSProject_Already_Running());
    EXPECT_TRUE(CallsOf("SendMainWindowMessage").empty());
    WritePlanFile("P1-Web.mpp");
    // Cleared after the setup so that the one-element list below counts the calls of the open and
    // nothing earlier.
    App().ClearCallLog();
    EXPECT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", "Web", false, false));
    EXPECT_EQ(CallsOf("SetAutomationOption"), std::vector<std::string>{"1"});
    EXPECT_TRUE(update->pClose_MPP_for_Orlan_Project());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanUpdateTest, OnAVersionOtherThan12Or14OnlyThePoolObjectSetsTheAutomationOption) {
    Initialise("15");
    WritePlanFile("P1-Web.mpp");
    WritePlanFile("Pool.mpp");
    App().ClearCallLog();
    EXPECT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", "Web", false, false));
    EXPECT_TRUE(CallsOf("SetAutomationOption").empty());
    // The log is not cleared between the two opens, so the single "1" found afterwards must come
    // from the pool open; had the first open set it too, the list would hold two entries.
    EXPECT_TRUE(update->pOpenPool_MPP_ORLAN_Project("Pool", true, true));
    EXPECT_EQ(CallsOf("SetAutomationOption"), std::vector<std::string>{"1"});
}

TEST_F(PlanUpdateTest, ARunningApplicationsMainWindowIsSentItsMessageBeforeTheAttach) {
    Initialise("14");
    App().StartByUser();
    WritePlanFile("P1-Web.mpp");
    App().ClearCallLog();
    EXPECT_TRUE(update->pIS_MSProject_Already_Running());
    // The running check is cleared from the log as well, so the front entry is the first call of
    // the open itself.
    App().ClearCallLog();
    ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P1", "Web", true, false));
    const auto calls = Calls();
    // Asserted, not just expected, because front() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "SendMainWindowMessage(0x412, 0, 0)");
}

TEST_F(PlanUpdateTest, SixRejectionsInOneStepGiveFiveRepeatsAndALoggedFailure) {
    Initialise("14");
    WritePlanFile("P1-Web.mpp");
    App().ClearCallLog();
    // Attempts 1 to 5 are rejected and each is followed by a PressEnter and a repeat. The sixth
    // rejection finds the five repeats used up, so it is logged and the operation answers false.
    App().RejectCalls("SetCustomFieldTitle", 6);
    EXPECT_FALSE(update->pUPDATE_MPP_CustomResourceFields("P1", "Web"));
    EXPECT_EQ(Count(CallsOf("PressEnter")), 5);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-P11"});
    // The count is back at 0 after the failure, so the next operation starts with its full five
    // repeats.
    EXPECT_EQ(update->RetryCount(), 0);
    // The plan is still saved and closed, with no field titled.
    EXPECT_EQ(Count(CallsOf("SavePlan")), 1);
    EXPECT_EQ(OpenPlanNames(), std::vector<std::string>{});
}

TEST_F(PlanUpdateTest, RepeatsAreCountedAcrossTheStepsOfOneOperation) {
    Initialise("14");
    WritePlanFile("P1-Web.mpp");
    App().ClearCallLog();
    App().RejectCalls("SetFileDisplay", 3);
    // Three rejections per step would pass if the steps had separate budgets, since each allows
    // five repeats. The operation fails because the second step starts with three repeats already
    // spent.
    App().RejectCalls("OpenPlan", 3);
    EXPECT_FALSE(update->pOpen_MPP_ORLAN_Project("P1", "Web", false, false));
    // Three repeats of the display switch, then two of the open: the third rejection of the open is logged.
    EXPECT_EQ(Count(CallsOf("PressEnter")), 5);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-P22"});
    EXPECT_EQ(update->RetryCount(), 0);
    EXPECT_EQ(OpenPlanNames(), std::vector<std::string>{});
}

TEST_F(PlanUpdateTest, APlanIsOpenedWithThePoolOptionItsPoolStateAsks) {
    Initialise("14");
    AddPlanRow(1, "P1-Web.mpp", "P1");
    // P2 is the one row flagged by the last argument, and the one plan expected to open with
    // option 2. P3 and P4 name it as their pool, P3 with the "<>\" prefix and P4 by its bare file
    // name.
    AddPlanRow(2, "P2-Pool.mpp", "P2", orlan::Variant::Null(), true);
    AddPlanRow(3, "P3-Shop.mpp", "P3", orlan::Variant("<>\\P2-Pool.mpp"));
    AddPlanRow(4, "P4-Odd.mpp", "P4", orlan::Variant("P2-Pool.mpp"));
    for (const char* file : {"P1-Web.mpp", "P2-Pool.mpp", "P3-Shop.mpp", "P4-Odd.mpp"}) WritePlanFile(file);
    struct Case {
        const char* code;
        const char* title;
        bool readOnly;
        bool withPool;
        long poolOption;
    };
    // The pool option follows from three facts. Without withPool it is 4, even for the sharer P3;
    // with withPool it is still 4 for P1, which names no pool. The pool P2 gives 2 for writing and
    // 1 read-only, and a sharer gives 1 either way.
    for (const Case& c : {Case{"P1", "Web", false, false, 4}, Case{"P3", "Shop", false, false, 4},
                          Case{"P1", "Web", false, true, 4}, Case{"P2", "Pool", false, true, 2},
                          Case{"P2", "Pool", true, true, 1}, Case{"P3", "Shop", false, true, 1},
                          Case{"P3", "Shop", true, true, 1}, Case{"P4", "Odd", false, true, 1}}) {
        App().ClearCallLog();
        EXPECT_TRUE(update->pOpen_MPP_ORLAN_Project(c.code, c.title, c.readOnly, c.withPool)) << c.code;
        const auto opens = CallsOf("OpenPlan");
        ASSERT_FALSE(opens.empty()) << c.code;
        // The log shows arguments as position=value, and position 1 comes last and appears just
        // for a read-only open. P2 opened read-only with its pool therefore ends in "11=1,
        // 1=True".
        const std::string expected = "0=\"" + plan::PlanFilePath(Root(), c.code, std::string(c.title)) +
                                     "\", 9=\"MSProject.mpp.14\", 11=" + std::to_string(c.poolOption) +
                                     (c.readOnly ? ", 1=True" : "");
        EXPECT_EQ(opens.front(), expected) << c.code;
        // The cases open the same plans more than once, so each must start with none left open.
        App().CloseAllPlans(0);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanUpdateTest, OpeningAPoolSharerStampsThePoolProjectsCrossReference) {
    Initialise("14");
    AddPlanRow(2, "P2-Pool.mpp", "P2", orlan::Variant::Null(), true);
    AddPlanRow(3, "P3-Shop.mpp", "P3", orlan::Variant("<>\\P2-Pool.mpp"));
    WritePlanFile("P2-Pool.mpp");
    WritePlanFile("P3-Shop.mpp");
    // Queries the database anew at each call and gives, in this order, whether P2's updated,
    // synchronised and opened times are set. The rows start without them.
    const auto stamps = [&] {
        return std::vector<bool>{
            !Scalar("SELECT LastUpdatedDateTime FROM ProjectMSPPlanCrossReference WHERE ProjectCode = 'P2'").IsNull(),
            !Scalar("SELECT LastSynchronisedDateTime FROM ProjectMSPPlanCrossReference WHERE ProjectCode = 'P2'").IsNull(),
            !Scalar("SELECT LastOpenedDateTime FROM ProjectMSPPlanCrossReference WHERE ProjectCode = 'P2'").IsNull()};
    };
    // The stamps land on the pool's row although P3 is the plan being opened. Read-only sets just
    // the opened time; the writable open further down adds the updated time. The synchronised time
    // stays Null throughout.
    EXPECT_TRUE(update->pOpen_MPP_ORLAN_Project("P3", "Shop", true, true));
    EXPECT_EQ(stamps(), (std::vector<bool>{false, false, true}));
    App().CloseAllPlans(0);
    EXPECT_TRUE(update->pOpen_MPP_ORLAN_Project("P3", "Shop", false, true));
    EXPECT_EQ(stamps(), (std::vector<bool>{true, false, true}));

    // The pool as the save handler records it, a path, names the pool plan too; a bare name does not.
    Execute("UPDATE ProjectMSPPlanCrossReference SET LastUpdatedDateTime = NULL, LastOpenedDateTime = NULL");
    // P4 has to be opened before P5: its open must leave the stamps just cleared as Null, and P5's
    // open then sets them.
    AddPlanRow(4, "P4-Odd.mpp", "P4", orlan::Variant("P2-Pool.mpp"));
    AddPlanRow(5, "P5-Path.mpp", "P5", orlan::Variant(Root() + "/P2-Pool.mpp"));
    WritePlanFile("P4-Odd.mpp");
    WritePlanFile("P5-Path.mpp");
    EXPECT_TRUE(update->pOpen_MPP_ORLAN_Project("P4", "Odd", false, true));
    EXPECT_EQ(stamps(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(update->pOpen_MPP_ORLAN_Project("P5", "Path", false, true));
    EXPECT_EQ(stamps(), (std::vector<bool>{true, false, true}));
}

// A sharer opened with its pool leaves the pool open read-only when it
// closes. A later open of the pool for writing, with or without its pool
// option, reads the pool from its file again: a change made to the
// read-only copy could never be saved.
TEST_F(PlanUpdateTest, APoolLeftOpenReadOnlyByItsSharerIsOpenedForWritingAndItsChangesSaved) {
    Initialise("14");
    AddPlanRow(2, "P2-Pool.mpp", "P2", orlan::Variant::Null(), true);
    AddPlanRow(3, "P3-Shop.mpp", "P3", orlan::Variant("<>\\P2-Pool.mpp"));
    WritePlanFile("P2-Pool.mpp");
    WritePlanFile("P3-Shop.mpp");
    {
        // The inner scope ends the holder's lifetime before the operations under test begin.
        orlan::project::ProjectObject holder;
        App().OpenPlan(PathOf("P2-Pool.mpp"));
        // The sharer is opened second so that it is the active plan when the sharing call links it
        // to the pool.
        App().OpenPlan(PathOf("P3-Shop.mpp"));
        App().SetResourceSharing(true, "P2-Pool.mpp");
        App().CloseAllPlans(1);
    }
    // The rounds write different resource names, so the second cannot pass on text the first one
    // left in the file.
    for (const auto& [withPoolOption, resource] : {std::pair{true, "Ann Lee"}, std::pair{false, "Bo Ray"}}) {
        ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P3", "Shop", false, true));
        ASSERT_TRUE(update->pClose_MPP_for_Orlan_Project());
        ASSERT_EQ(OpenPlanNames(), std::vector<std::string>{"P2-Pool.mpp"}) << "the sharer's pool stays open";
        // Plans are numbered from 1, so with one plan open the count is also the index of the
        // pool.
        ASSERT_TRUE(App().OpenPlanAt(App().OpenPlanCount()).ReadOnly());

        ASSERT_TRUE(update->pOpen_MPP_ORLAN_Project("P2", "Pool", false, withPoolOption)) << resource;
        EXPECT_FALSE(App().ActivePlan().ReadOnly()) << resource;
        App().SetResourceField("Name", orlan::Variant(resource), 1);
        EXPECT_TRUE(update->pClose_MPP_for_Orlan_Project()) << resource;
        // Reading the file after the close shows the change was stored, not merely held by the
        // open plan.
        EXPECT_NE(orlan::testkit::FileText(PathOf("P2-Pool.mpp")).find(std::string("<Name>") + resource + "</Name>"),
                  std::string::npos)
            << resource;
        EXPECT_EQ(OpenPlanNames(), std::vector<std::string>{}) << resource;
    }
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
}

TEST_F(PlanUpdateTest, APoolNameIsMadeAPathUnderThePlanRoot) {
    Initialise("14");
    for (const char* file : {"Pool.mpp", "Pool.MPP.mpp"}) WritePlanFile(file);
    struct Case {
        std::string name;
        std::string path;
    };
    // "Pool" gains the root and the extension, and a full path ending in ".mpp" is kept. The
    // extension is compared by exact case, so "Pool.MPP" becomes "Pool.MPP.mpp", which is why a
    // file of that name is written above.
    for (const Case& c : {Case{"Pool", Root() + "\\Pool.mpp"}, Case{Root() + "\\Pool.mpp", Root() + "\\Pool.mpp"},
                          Case{Root() + "\\Pool.MPP", Root() + "\\Pool.MPP.mpp"}}) {
        App().ClearCallLog();
        EXPECT_TRUE(update->pOpenPool_MPP_ORLAN_Project(c.name, false, false)) << c.name;
        EXPECT_EQ(CallsOf("OpenPlan"), std::vector<std::string>{"0=\"" + c.path + "\", 9=\"MSProject.mpp.14\", 11=2"});
        App().CloseAllPlans(0);
    }
}

TEST_F(PlanUpdateTest, ClosingWithoutAnOpenedPlanIsLoggedAndClosesNoOtherPlan) {
    Initialise("14");
    WritePlanFile("Other.mpp");
    orlan::project::ProjectObject holder;
    // This plan is open and active but was not opened through the update object, so the close must
    // not fall back on it.
    App().OpenPlan(PathOf("Other.mpp"));
    App().ClearCallLog();
    EXPECT_FALSE(update->pClose_MPP_for_Orlan_Project());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL039-P35"});
    EXPECT_EQ(OpenPlanNames(), std::vector<std::string>{"Other.mpp"});
    EXPECT_TRUE(CallsOf("SavePlan").empty());
}

TEST_F(PlanUpdateTest, AFailedOpenTouchesNoOtherPlanThatIsActive) {
    Initialise("14");
    WritePlanFile("Other.mpp");
    orlan::project::ProjectObject holder;
    App().OpenPlan(PathOf("Other.mpp"));
    App().ClearCallLog();
    // No plan file for P9: every operation that opens it answers False and leaves "Other" alone.
    EXPECT_FALSE(update->pUPDATE_MPP_ProjectTitle("P9", "Missing", "Missing"));
    EXPECT_FALSE(update->pLINK_MPP_To_ResourcePool("P9", "Missing", "Pool"));
    EXPECT_FALSE(update->pDELINK_MPP_From_ResourcePool("P9", "Missing"));
    EXPECT_FALSE(update->pUPDATE_MPP_CustomTaskFields("P9", "Missing"));
    EXPECT_FALSE(update->pSAVE_AS_NEW_MPP_Project("P9", "Missing", "New"));
    EXPECT_FALSE(update->pOpenAndShow_MPP_ORLAN_Project("P9", "Missing", false, false, orlan::Variant("Gantt Chart")));
    EXPECT_FALSE(update->pOpen_MPP_ORLAN_Project("P9", "Missing", false, false));
    EXPECT_FALSE(update->pUPDATE_MPP_WorkingCalendar("P9", "Missing", 1, "Roster"));
    // Coming after all the failed opens, this close also shows that none of them left a plan
    // recorded as opened.
    EXPECT_FALSE(update->pClose_MPP_for_Orlan_Project());
    // The log was cleared after "Other" was opened, so an entry for one of these calls could come
    // just from the operations above.
    for (const char* changing : {"SavePlan", "SavePlanAs", "ClosePlan", "SetSummaryInfo", "SetResourceSharing",
                                 "SetCustomFieldTitle", "ApplyView", "CreateBaseCalendar"})
        EXPECT_TRUE(CallsOf(changing).empty()) << changing;
    EXPECT_EQ(OpenPlanNames(), std::vector<std::string>{"Other.mpp"});
    EXPECT_EQ(App().ActivePlan().Name(), "Other.mpp");
}

}  // namespace
}  // namespace ProjectScheduler
