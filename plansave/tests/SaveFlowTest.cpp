#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "OrlanShared/modDataAccessHandler.h"
#include "SaveFlowFixture.h"
#include "ScheduleSync/ScheduleSync.h"
#include "ScheduleSync/clsMSProjEvents.h"
#include "orlan/project/Events.h"
#include "ScheduleSync/messages.h"
#include "orlan/project/Errors.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Task.h"
#include "orlan/registry/AppSettings.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/StatementFailure.h"

namespace ScheduleSync::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using orlan::CLng;
using orlan::CStr;
namespace err = orlan::project::err;

constexpr const char* kFixturePlan = "P0001-Fixture.mpp";



TEST_F(SaveFlowTest, APlainSaveIsStagedQueuedAndMirrored) {
    BuildFixturePlan(kFixturePlan);
    EXPECT_EQ(Count("BackgroundTransactionQueue"), 1) << "the first save of the file";
    AdvanceClock(5);
    App().SetTaskField("Name", orlan::Variant("Design it"), 1);
    App().SavePlan();

    const auto header = Rows("SELECT * FROM MSP_PROJECTS_Lite");
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(CLng(header[0].at("PROJ_ID")), 1);
    EXPECT_EQ(CStr(header[0].at("PROJ_NAME")), kFixturePlan);
    EXPECT_EQ(CStr(header[0].at("wkproj_ProjectCode")), "P0001");
    EXPECT_EQ(CStr(header[0].at("wkproj_SystemUserID")), "tester");
    EXPECT_EQ(CLng(header[0].at("PROJ_LOCKED")), 0) << "the update mark is cleared after staging";
    EXPECT_TRUE(header[0].at("PROJ_INFO_STATUS_DATE").IsNull()) << "a status date of NA";

    EXPECT_THAT(Rows("SELECT TASK_NAME FROM MSP_TASKS_Lite ORDER BY TASK_UID").size(), 3u)
        << "the blank line is skipped";
    EXPECT_EQ(CStr(Scalar("SELECT TASK_NAME FROM MSP_TASKS_Lite WHERE TASK_UID = 1")), "Design it");
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "RES_UID = -65535"), 1) << "the unassigned resource, once";
    EXPECT_EQ(Count("MSP_RESOURCES_Lite"), 3) << "Ann, Bob and the unassigned resource; no blank line";

    const auto synthetic = Rows("SELECT * FROM MSP_ASSIGNMENTS_Lite WHERE RES_UID = -65535");
    ASSERT_EQ(synthetic.size(), 1u) << "Review has no assignment";
    const long highestReal = CLng(Scalar("SELECT MAX(ASSN_UID) FROM MSP_ASSIGNMENTS_Lite WHERE RES_UID <> -65535"));
    EXPECT_GT(CLng(synthetic[0].at("ASSN_UID")), highestReal);
    EXPECT_DOUBLE_EQ(orlan::CDbl(synthetic[0].at("ASSN_UNITS")), 1);
    EXPECT_DOUBLE_EQ(orlan::CDbl(Scalar("SELECT ASSN_UNITS FROM MSP_ASSIGNMENTS_Lite a WHERE a.RES_UID = "
                                                      "(SELECT r.RES_UID FROM MSP_RESOURCES_Lite r WHERE RES_NAME = 'Bob')")), 0.5);

    const std::string design = "TD_REF_UID = (SELECT ASSN_UID FROM MSP_ASSIGNMENTS_Lite WHERE TASK_UID = 1)";
    EXPECT_EQ(Count("MSP_TIMEPHASED_DATA_Lite", "TD_FIELD_ID = 1 AND " + design), 3) << "Wednesday's 0 is left out";
    EXPECT_EQ(Count("MSP_TIMEPHASED_DATA_Lite", "TD_FIELD_ID = 4 AND TD_VALUE = 480000 AND " + design), 4);
    EXPECT_EQ(Count("MSP_TIMEPHASED_DATA_Lite", "TD_VALUE <= 0"), 0) << "only values above 0";
    const double taskWork = orlan::CDbl(Scalar("SELECT TASK_WORK FROM MSP_TASKS_Lite WHERE TASK_UID = 1"));
    const double phased = orlan::CDbl(Scalar(
        "SELECT SUM(TD_VALUE) FROM MSP_TIMEPHASED_DATA_Lite t WHERE TD_FIELD_ID = 1 AND TD_REF_UID IN "
        "(SELECT ASSN_UID FROM MSP_ASSIGNMENTS_Lite a WHERE a.TASK_UID = 1)"));
    EXPECT_GT(taskWork, 0);
    EXPECT_DOUBLE_EQ(phased, taskWork) << "the days add up to the task's work, both in thousandths of a minute";

    EXPECT_EQ(Count("BackgroundTransactionQueue", "QueueStatus = 10 AND DocumentNumber = '1'"), 2);
    EXPECT_EQ(Count("wkMSP_TASKS_Lite"), 0) << "the applied save's staging rows are gone";
    EXPECT_EQ(Count("wkMSP_PROJECTS_Lite"), 1) << "but its header stays";
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(SaveFlowTest, EachTableCarriesThePlansValuesInItsUnits) {
    BuildFixturePlan(kFixturePlan);
    const orlan::project::Plan plan = App().ActivePlan();

    const long baseCalendars = plan.BaseCalendars().Count();
    EXPECT_EQ(Count("MSP_CALENDARS_Lite", "RES_UID = -1 AND CAL_IS_BASE_CAL <> 0"), baseCalendars);
    const long standard = CLng(Scalar("SELECT CAL_UID FROM MSP_CALENDARS_Lite WHERE CAL_NAME = 'Standard'"));
    EXPECT_EQ(Count("MSP_CALENDARS_Lite", "CAL_IS_BASE_CAL = 0 AND CAL_NAME IS NULL AND CAL_BASE_UID = " +
                                              std::to_string(standard)),
              2)
        << "one calendar row per resource, on its base calendar";
    EXPECT_EQ(Count("MSP_RESOURCES_Lite r", "r.RES_UID <> -65535 AND r.RES_CAL_UID = (SELECT c.CAL_UID FROM "
                                            "MSP_CALENDARS_Lite c WHERE c.RES_UID = r.RES_UID)"),
              2);
    EXPECT_EQ(Count("MSP_RESOURCES_Lite", "RES_UID = -65535 AND RES_NAME IS NULL AND RES_ID IS NULL"), 1);

    const auto review = Rows("SELECT * FROM MSP_TASKS_Lite WHERE TASK_NAME = 'Review'");
    ASSERT_EQ(review.size(), 1u);
    EXPECT_DOUBLE_EQ(orlan::CDbl(review[0].at("TASK_DUR")), plan.Tasks().Item(4).Duration() * 10);
    EXPECT_EQ(CLng(review[0].at("TASK_ID")), 4);
    EXPECT_TRUE(review[0].at("TASK_ACT_START").IsNull()) << "NA";
    EXPECT_EQ(CLng(review[0].at("TASK_CAL_UID")), -1) << "no calendar of its own";

    EXPECT_DOUBLE_EQ(orlan::CDbl(Scalar("SELECT ASSN_WORK FROM MSP_ASSIGNMENTS_Lite WHERE TASK_UID = 1")), 840000);
    EXPECT_DOUBLE_EQ(orlan::CDbl(Scalar("SELECT TD_VALUE FROM MSP_TIMEPHASED_DATA_Lite WHERE TD_FIELD_ID = 5")),
                     1250)
        << "baseline cost in hundredths";
    EXPECT_EQ(Count("MSP_TIMEPHASED_DATA_Lite", "TD_CATEGORY <> 3"), 0);

    const auto queued = Rows("SELECT * FROM BackgroundTransactionQueue");
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(CStr(queued[0].at("QueueType")), "ProjectPlanning");
    EXPECT_EQ(CStr(queued[0].at("QueueID")), "PRJ");
    EXPECT_EQ(CStr(queued[0].at("SystemUserID")), "tester");
    EXPECT_EQ(CStr(queued[0].at("LogonUserPID")), "4242");
    EXPECT_EQ(CLng(queued[0].at("Priority")), 5);
    EXPECT_EQ(CLng(queued[0].at("DocumentVersion")), 0);
}

TEST_F(SaveFlowTest, ARepeatedSaveWithinThreeSecondsStagesNothing) {
    BuildFixturePlan(kFixturePlan);
    AdvanceClock(5);
    App().SavePlan();
    ASSERT_EQ(Count("BackgroundTransactionQueue"), 2);

    AdvanceClock(2);
    App().SetTaskField("Name", orlan::Variant("Again"), 1);
    App().SavePlan();
    EXPECT_EQ(Count("BackgroundTransactionQueue"), 2);

    AdvanceClock(1);
    App().SetTaskField("Name", orlan::Variant("Later"), 1);
    App().SavePlan();
    EXPECT_EQ(Count("BackgroundTransactionQueue"), 3) << "three seconds on, the save counts again";
    EXPECT_EQ(CStr(Scalar("SELECT TASK_NAME FROM MSP_TASKS_Lite WHERE TASK_UID = 1")), "Later");
}

TEST_F(SaveFlowTest, AStampInTheFutureDoesNotHoldASaveBack) {
    BuildFixturePlan(kFixturePlan);
    AdvanceClock(5);
    App().SavePlan();
    Execute("UPDATE wkMSP_PROJECTS_Lite SET wkproj_LastUpdatedDateTime = '2026-03-02 10:00:00'");
    AdvanceClock(1);
    App().SetTaskField("Name", orlan::Variant("Again"), 1);
    App().SavePlan();
    EXPECT_EQ(Count("BackgroundTransactionQueue"), 3);
}

TEST_F(SaveFlowTest, SaveAsOfTheOpenedPlanWarnsAndStagesNothing) {
    BuildFixturePlan(kFixturePlan);
    const long queued = Count("BackgroundTransactionQueue");
    clsMSProjEvents handler;
    handler.pInitializeMSProjectEvents(App().ActivePlan(), "tester", 4242, "SQL Server", "dd/mm/yyyy", "MSProject",
                                       false, "", "");
    AdvanceClock(5);
    bool saveAsUi = true;
    orlan::project::EventInfo info;
    handler.pMSProjectApp_ProjectBeforeSave2(App().ActivePlan(), saveAsUi, info);
    EXPECT_THAT(Shown(), ElementsAre(messages::kSaveAsWarning));
    EXPECT_FALSE(info.Cancel);

    clsMSProjEvents other;
    other.pInitializeMSProjectEvents(App().ActivePlan(), "tester", 4242, "SQL Server", "dd/mm/yyyy", "MSProject",
                                     false, "", "");
    App().SetTaskField("Name", orlan::Variant("Renamed"), 1);
    App().SavePlanAs(PathOf("P0002-Other.mpp"));
    AdvanceClock(5);
    other.pMSProjectApp_ProjectBeforeSave2(App().ActivePlan(), saveAsUi, info);
    EXPECT_EQ(Shown().size(), 1u) << "a Save As under another name than the opened one is let through silently";
    EXPECT_EQ(Count("BackgroundTransactionQueue"), queued + 1) << "only the stand-in's own save was queued";
}

TEST_F(SaveFlowTest, AnalysisAndConsolidatedPlansStageTheirHeaderOnly) {
    for (const std::string name : {"A0000012-Analysis Project for Run 12.mpp", "Consolidated Project-3.mpp"}) {
        BuildFixturePlan(name);
        AdvanceClock(5);
        App().SavePlan();
        App().ClosePlan(0);
    }
    EXPECT_EQ(Count("MSP_PROJECTS_Lite"), 2);
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "IsAnalysisProject <> 0"), 1);
    EXPECT_EQ(Count("MSP_PROJECTS_Lite", "IsConsolidatedProject <> 0"), 1);
    EXPECT_EQ(Count("MSP_TASKS_Lite") + Count("MSP_ASSIGNMENTS_Lite") + Count("MSP_TIMEPHASED_DATA_Lite"), 0);
    EXPECT_EQ(Count("BackgroundTransactionQueue", "QueueStatus = 10"), 4);
}

TEST_F(SaveFlowTest, APlanMirroredUnderProjIdZeroIsMarkedButNotQueued) {
    Insert("MSP_PROJECTS_Lite", {{"PROJ_ID", 0}, {"PROJ_NAME", kFixturePlan}});
    BuildFixturePlan(kFixturePlan);
    App().ClosePlan(0);
    App().OpenPlan(PathOf(kFixturePlan));
    AdvanceClock(5);
    App().SavePlan();
    EXPECT_EQ(Count("BackgroundTransactionQueue"), 0);
    EXPECT_EQ(CLng(Scalar("SELECT PROJ_LOCKED FROM MSP_PROJECTS_Lite")), 1) << "the mark stays until release";
    App().ClosePlan(0);
    EXPECT_EQ(CLng(Scalar("SELECT PROJ_LOCKED FROM MSP_PROJECTS_Lite")), 0);
}

TEST_F(SaveFlowTest, NewPlansNeverShareAProjId) {
    BuildFixturePlan("P0001-One.mpp");
    BuildFixturePlan("P0002-Two.mpp");
    AdvanceClock(5);
    App().SavePlan();  // Two, while One is not mirrored yet
    App().ClosePlan(0);
    App().SavePlan();  // One
    EXPECT_EQ(Count("MSP_PROJECTS_Lite"), 2);
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(DISTINCT PROJ_ID) FROM MSP_PROJECTS_Lite")), 2);
}

TEST_F(SaveFlowTest, ASaveStagedOnlyInPartIsLoggedNotAppliedAndTheFileStillSaved) {
    BuildFixturePlan(kFixturePlan);
    AdvanceClock(5);
    App().SavePlan();
    AdvanceClock(5);
    App().SetTaskField("Name", orlan::Variant("Half"), 1);
    {
        // The ninth statement of the save is a staging insert of its details.
        orlan::testkit::ScopedStatementFailure failure(ThisComponent().connection, 9);
        App().SavePlan();
        ASSERT_TRUE(failure.Failed());
    }
    EXPECT_TRUE(App().ActivePlan().Saved()) << "the plan's file is written";
    EXPECT_EQ(CStr(Scalar("SELECT TASK_NAME FROM MSP_TASKS_Lite WHERE TASK_UID = 1")), "Design");
    EXPECT_EQ(Count("BackgroundTransactionQueue", "QueueStatus = 90"), 1);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_THAT(ErrorLog()[0].point, HasSubstr("COMMD024-"));
}

// The fixture plan stages two resources, three tasks with a blank line and
// a summary, two assignments and the synthetic row of its task without one.
TEST_F(SaveFlowTest, EachStagingStepReportsUnderItsOwnErrorPoint) {
    struct Case {
        const char* statement;
        long occurrence;  // 0: every one
        std::vector<std::string> points;
    };
    const Case cases[] = {
        {"INSERT INTO wkMSP_CALENDARS_Lite", 0, {"COMMD024-008"}},
        {"INSERT INTO wkMSP_RESOURCES_Lite", 1, {"COMMD024-013"}},
        {"INSERT INTO wkMSP_RESOURCES_Lite", 3, {"COMMD024-R14"}},
        // The tasks go by one statement; the task without assignment's row goes
        // on its own, during the walk; the assignments go by one statement after it.
        {"INSERT INTO wkMSP_TASKS_Lite", 1, {"COMMD024-016"}},
        {"INSERT INTO wkMSP_ASSIGNMENTS_Lite", 1, {"COMMD024-A19"}},
        {"INSERT INTO wkMSP_ASSIGNMENTS_Lite", 2, {"COMMD024-019"}},
    };
    BuildFixturePlan(kFixturePlan);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.statement) + " " + std::to_string(c.occurrence));
        Execute("DELETE FROM OrlanErrorLog");
        AdvanceClock(5);
        App().SetTaskField("Name", orlan::Variant("Half"), 1);
        {
            orlan::testkit::ScopedFailingStatements failing(ThisComponent().connection, c.statement, c.occurrence);
            App().SavePlan();
            ASSERT_GT(failing.Failed(), 0);
        }
        const std::vector<std::string> points = ErrorPoints();
        EXPECT_EQ(points, c.points);
    }
}

TEST_F(SaveFlowTest, AFailureAtAnyStatementOfASaveIsLoggedAndLeavesTheMirrorWholeAndNoTransactionOpen) {
    BuildFixturePlan(kFixturePlan);
    const long tasks = Count("MSP_TASKS_Lite"), phased = Count("MSP_TIMEPHASED_DATA_Lite");
    const auto before = [&] {
        // The mirror holds the whole earlier copy; the save under test renames a task.
        AdvanceClock(5);
        App().SetTaskField("Name", orlan::Variant("Design"), 1);
        App().SavePlan();
        Execute("DELETE FROM OrlanErrorLog");
        AdvanceClock(5);
        App().SetTaskField("Name", orlan::Variant("Half"), 1);
    };
    const long statements = orlan::testkit::ForEachFailingStatement(
        ThisComponent().connection, before, [&] { App().SavePlan(); },
        [&](long k) {
            SCOPED_TRACE("failing statement " + std::to_string(k));
            EXPECT_EQ(ThisComponent().connection->TransactionLevel(), 0);
            EXPECT_EQ(Count("MSP_TASKS_Lite"), tasks);
            EXPECT_EQ(Count("MSP_TIMEPHASED_DATA_Lite"), phased);
            const std::string name = CStr(Scalar("SELECT TASK_NAME FROM MSP_TASKS_Lite WHERE TASK_UID = 1"));
            if (k == 0) {
                EXPECT_EQ(name, "Half");
                EXPECT_TRUE(ErrorLog().empty());
            } else {
                EXPECT_THAT(name, ::testing::AnyOf("Design", "Half"));
                EXPECT_FALSE(ErrorLog().empty()) << "the failure is reported";
            }
        });
    EXPECT_GT(statements, 10);
}

TEST_F(SaveFlowTest, WithoutTheSettingOpeningWarnsAndSavingIsStopped) {
    BuildFixturePlan(kFixturePlan);
    App().ClosePlan(0);
    OrlanShared::modDataAccessHandler::ClearODBCDataSource();
    ThisComponent().connection.reset();

    const long staged = Count("wkMSP_PROJECTS_Lite");
    App().OpenPlan(PathOf(kFixturePlan));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_THAT(Shown()[0], HasSubstr(messages::kNoDatabaseWarning));
    EXPECT_THAT(Shown()[0], HasSubstr("Project Name: 'P0001-Fixture.mpp'"));

    EXPECT_RAISES(App().SavePlan(), err::MethodFailed);
    EXPECT_EQ(Shown().back(), messages::kNoDatabaseStop);
    EXPECT_EQ(Count("wkMSP_PROJECTS_Lite"), staged);
}

TEST_F(SaveFlowTest, TemplatesAreLeftAloneWithOrWithoutDatabase) {
    App().NewPlan();
    App().SavePlanAs(PathOf("Weekly.mpt"));
    App().ClosePlan(0);
    App().OpenPlan(PathOf("Weekly.mpt"));
    AdvanceClock(5);
    App().SavePlan();
    EXPECT_EQ(Count("wkMSP_PROJECTS_Lite"), 0);
    App().ClosePlan(0);

    OrlanShared::modDataAccessHandler::ClearODBCDataSource();
    ThisComponent().connection.reset();
    App().OpenPlan(PathOf("Weekly.mpt"));
    App().SavePlan();
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace ScheduleSync::testing

namespace ScheduleSync::testing {
namespace {

TEST_F(SaveFlowTest, AHandedInConnectionIsTakenOnlyWhenTheSettingNamesADatabase) {
    BuildFixturePlan(kFixturePlan);
    OrlanShared::modDataAccessHandler::ClearODBCDataSource();
    ThisComponent().connection.reset();
    {
        clsMSProjEvents handler;
        handler.pInitializeMSProjectEvents(App().ActivePlan(), "tester", 4242, "SQL Server", "dd/mm/yyyy",
                                           "MSProject", false, "", "", db.Connection());
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_THAT(Shown()[0], HasSubstr(messages::kNoDatabaseWarning));
        EXPECT_TRUE(handler.PlanKeyName().empty());
        EXPECT_EQ(ThisComponent().connection, nullptr);
    }

    OrlanShared::modDataAccessHandler::SaveODBCDataSource(db.ConnectionString());
    {
        clsMSProjEvents handler;
        handler.pInitializeMSProjectEvents(App().ActivePlan(), "tester", 4242, "SQL Server", "dd/mm/yyyy",
                                           "MSProject", false, "", "", db.Connection());
        EXPECT_EQ(handler.PlanKeyName(), kFixturePlan);
        EXPECT_EQ(ThisComponent().connection, db.Connection());
        EXPECT_EQ(CLng(Scalar("SELECT PROJ_READ_ONLY + 0 FROM MSP_PROJECTS_Lite")), 1) << "marked open";
    }
    EXPECT_EQ(CLng(Scalar("SELECT PROJ_READ_ONLY + 0 FROM MSP_PROJECTS_Lite")), 0) << "released";
    EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
}  // namespace ScheduleSync::testing

namespace ScheduleSync::testing {
namespace {

std::string DataSourceSetting() {
    using namespace OrlanShared::modDataAccessHandler;
    return orlan::registry::GetSetting(kSettingsApplication, kPlanInterfaceSection, kDataSourceSetting);
}

// The name the connection came from goes back into an empty setting at
// opening, and into the setting after every staged save.
TEST_F(SaveFlowTest, TheDataSourceNameIsWrittenBackAtOpeningAndAfterASave) {
    BuildFixturePlan(kFixturePlan);
    App().ClosePlan(0);
    OrlanShared::modDataAccessHandler::ClearODBCDataSource();
    // As a connection opened from the data source OrlanServer leaves it.
    ThisComponent().connection = db.Connection();
    ThisComponent().dataSourceName = "OrlanServer";
    ThisComponent().openedFromText = "OrlanServer";

    App().OpenPlan(PathOf(kFixturePlan));
    EXPECT_TRUE(Shown().empty()) << "no warning: the setting was filled before it was read";
    EXPECT_EQ(DataSourceSetting(), "OrlanServer");

    OrlanShared::modDataAccessHandler::SaveODBCDataSource("Elsewhere");
    AdvanceClock(5);
    App().SavePlan();
    EXPECT_EQ(DataSourceSetting(), "OrlanServer");

    ThisComponent().dataSourceName.clear();
    OrlanShared::modDataAccessHandler::SaveODBCDataSource("Elsewhere");
    AdvanceClock(5);
    App().SavePlan();
    EXPECT_EQ(DataSourceSetting(), "Elsewhere") << "a connection opened from no name leaves the setting";
}

}  // namespace
}  // namespace ScheduleSync::testing
