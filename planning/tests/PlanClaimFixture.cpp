#include "PlanClaimFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "CommonKit/CommonKit.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "ScheduleSync/ScheduleSync.h"
#include "ScheduleSync/modMSPDataUpdateHandler.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Project.h"
#include "orlan/project/Task.h"
#include "orlan/testkit/TestRows.h"

namespace ProjectScheduler::testing {

namespace {

// Component state lives as long as the thread: the next initialise takes the database it is handed.
void ForgetComponentState() {
    for (OrlanShared::Component* component :
         {&ProjectScheduler::ThisComponent(), &CommonKit::ThisComponent(), &ScheduleSync::ThisComponent()}) {
        component->executor.reset();
        component->connection.reset();
        component->storedConnectionText.clear();
    }
    ScheduleSync::modMSPDataUpdateHandler::State() = {};
}

constexpr const char* kTemplateTasks[] = {"Initiate", "Build"};
constexpr long kFirstLogonPID = 5000;

}  // namespace

void PlanClaimTest::PointProjectAtPlan(const std::string& code, const std::string& name) const {
    db.Connection()->Execute("DELETE FROM ProjectMSPPlanCrossReference WHERE ProjectCode = ?", {Variant(code)});
    db.Connection()->Execute(
        "INSERT INTO ProjectMSPPlanCrossReference (ProjectCode, MSP_PROJ_ID) SELECT ?, PROJ_ID "
        "FROM MSP_PROJECTS_Lite WHERE PROJ_NAME = ?",
        {Variant(code), Variant(name)});
}

PlanClaimTest::PlanClaimTest() : PlanningTest(orlan::testkit::TestDatabase::SqliteStorage::File) {
    ForgetComponentState();
    App().Quit();
    App().SetAddIn(nullptr);
    clock_ = std::make_shared<orlan::ManualClock>(orlan::JoinDate({2025, 6, 15, 9, 30, 0}));
    scopedClock_ = std::make_unique<orlan::ScopedClock>(clock_);
    registry.SetText(orlan::registry::HKEY_CLASSES_ROOT, "MSProject.Application\\CurVer", "", "MSProject.Application.14");
    Insert("ProjectOrlanParameters", {{"prapUniqueID", 1},
                                      {"prapMSProjectPlanStorageRootPath", Root()},
                                      {"prapMSProjectAnalysisProjectPlanTemplate", PathOf("Analysis.mpt")},
                                      {"prapMaximumProjectsAllowedOpen", 5},
                                      {"prapMaximumProjectsAllowedConsolidation", 3},
                                      {"prapDisallowDirectEditOfResourcePlans", false}});
    {
        orlan::project::ProjectObject holder;
        App().NewPlan();
        for (std::size_t i = 0; i < std::size(kTemplateTasks); ++i)
            App().SetTaskField("Name", Variant(kTemplateTasks[i]), static_cast<long>(i + 1));
        App().SavePlanAs(PathOf("Template.mpt"));
        App().ClosePlan(0);
        App().NewPlan();
        App().SavePlanAs(PathOf("Analysis.mpt"));
        App().ClosePlan(0);
    }
    App().Quit();
    // The plan-save macro, as the installation puts it into the planning application.
    OrlanShared::modDataAccessHandler::SaveODBCDataSource(db.ConnectionString());
    App().SetAddIn(ScheduleSync::MakePlanSaveAddIn({context.vstrSystemUserID, context.vlngPID, "dd/mm/yyyy"}));
}

PlanClaimTest::~PlanClaimTest() {
    if (::testing::Test::HasFailure())
        for (const auto& row : ErrorLog()) std::cerr << row.userId << " " << row.point << ": " << row.description << "\n";
    App().Quit();
    App().SetAddIn(nullptr);
    ForgetComponentState();
}

std::string PlanClaimTest::Status(std::int32_t run) const {
    return orlan::CStr(Scalar("SELECT pprcStatus FROM ProjectPlanRunControl WHERE pprcRunID = " + std::to_string(run)));
}

void PlanClaimTest::AddProject(const std::string& code, const std::string& title) const {
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", code}, {"Project Title", title}});
}

std::int32_t PlanClaimTest::AddRun(const std::string& type) const {
    Insert("ProjectPlanRunControl", {{"pprcType", type}, {"pprcStatus", "10"}});
    return orlan::CLng(Scalar("SELECT MAX(pprcRunID) FROM ProjectPlanRunControl"));
}

void PlanClaimTest::AddItem(std::int32_t run, const std::string& type, const Variant& code, const Row& more) const {
    std::string title;
    if (!code.IsNull())
        title = orlan::CStr(Scalar("SELECT \"Project Title\" FROM PROJECT WHERE \"Project Code\" = '" +
                                   orlan::CStr(code) + "'"));
    Row row = {{"ppriRunID", run}, {"ppriType", type}, {"ppriProjectCode", code},
               {"ppriProjectTitle", code.IsNull() ? Variant::Null() : Variant(title)}, {"ppriSelectedFlag", true}};
    row.insert(row.end(), more.begin(), more.end());
    Insert("ProjectPlanRunItems", row);
}

void PlanClaimTest::AddPlanItem(std::int32_t run, const std::string& code, const Row& more) const {
    Row row = {{"ppriPlanScheduleFrom", 1},
               {"ppriPlanStartDate", D(2025, 7, 1)},
               {"ppriPlanFinishDate", D(2025, 9, 30)},
               {"ppriPlanCurrentDate", D(2025, 6, 15)},
               {"ppriPlanStatusDate", D(2025, 6, 15)},
               {"ppriPlanCalendarID", 0},
               {"ppriPlanCalendarName", "Standard"},
               {"ppriPlanShareResources", false},
               {"ppriPlanResourcePoolName", ""},
               {"ppriPlanResourcePoolTakesPrecedence", false},
               {"ppriPlanPriority", 500},
               {"ppriPlanProjectTemplateFilename", PathOf("Template.mpt")},
               {"ppriPlanIsToBeResourcePool", false}};
    // A value given again replaces the usual one.
    for (const auto& [column, value] : more)
        for (auto& [usual, usualValue] : row)
            if (usual == column) usualValue = value;
    AddItem(run, kAddPlanRun, code, row);
}

void PlanClaimTest::WritePlan(const std::string& code, const std::string& title) const {
    const std::string name = code + "-" + title + ".mpp";
    {
        orlan::project::ProjectObject holder;
        App().NewPlan();
        App().SetTaskField("Name", Variant("Build"), 1);
        App().SavePlanAs(PathOf(name));
        App().ClosePlan(0);
    }
    App().Quit();
    PointProjectAtPlan(code, name);
}

long PlanClaimTest::WriteWorkPlan(const std::string& code) const {
    const std::string name = code + "-Fit-out.mpp";
    long uid = 0;
    {
        orlan::project::ProjectObject holder;
        App().NewPlan();
        App().SetTaskField("Name", Variant("Build"), 1);
        App().SetResourceField("Name", Variant("Ann Lee"), 1);
        App().ActivePlan().Tasks().Item(1).Assignments().Add(1, 1.0);
        uid = App().ActivePlan().Tasks().Item(1).UniqueID();
        App().SavePlanAs(PathOf(name));
        App().ClosePlan(0);
    }
    App().Quit();
    PointProjectAtPlan(code, name);
    return uid;
}

void PlanClaimTest::AddWorkItem(std::int32_t run, const std::string& code, long task) const {
    AddItem(run, kActualWorkRun, code,
            {{"ppriEmployeeNumber", "E1"}, {"ppriTimesheetWeekEndDate", D(2025, 6, 8)},
             {"ppriSelectedFlagForWorkRunType", true}});
    Insert("DAYSHEETDETAIL", {{"Week End Date", D(2025, 6, 8)}, {"Employee Number", "E1"},
                              {"Item Number", Count("SELECT COUNT(*) FROM DAYSHEETDETAIL") + 1},
                              {"Todays Date", D(2025, 6, 3)}, {"Project Code", code}, {"Hours", 6.0},
                              {"MSP_TASK_UID", task}});
    Insert("ProjectPlanRunTimesheetItems",
           {{"pprtRunID", run}, {"pprtType", kActualWorkRun}, {"pprtProjectCode", code}, {"pprtEmployeeNumber", "E1"},
            {"pprtWeekEndDate", D(2025, 6, 8)}, {"pprtSelectedFlag", true},
            {"pprtTimesheetUniqueID", Count("SELECT MAX(TimesheetUniqueID) FROM DAYSHEETDETAIL")}});
}

void PlanClaimTest::PlannerAddsTask(const std::string& planFile, const std::string& task) const {
    // Saves closer together than three seconds count as one for the mirror.
    clock_->Advance(5);
    {
        orlan::project::ProjectObject holder;
        App().OpenPlan(PathOf(planFile), "", orlan::project::pjDoNotOpenPool, false);
        const long line = App().ActivePlan().Tasks().Count() + 1;
        App().SetTaskField("Name", Variant(task), line);
        App().SavePlan();
        App().ClosePlan(0);
    }
    App().Quit();
}

std::vector<std::string> PlanClaimTest::FileTasks(const std::string& planFile) const {
    std::vector<std::string> names;
    {
        orlan::project::ProjectObject holder;
        App().OpenPlan(PathOf(planFile), "", orlan::project::pjDoNotOpenPool, true);
        const orlan::project::TaskList tasks = App().ActivePlan().Tasks();
        for (int i = 1; i <= tasks.Count(); ++i)
            if (!tasks.Item(i).IsNothing()) names.push_back(tasks.Item(i).Name());
        App().ClosePlan(0);
    }
    App().Quit();
    return names;
}

long PlanClaimTest::MirroredTasks(const std::string& task) const {
    return orlan::CLng(orlan::testkit::ReadScalar(db.Connection(), "SELECT COUNT(*) FROM MSP_TASKS_Lite WHERE TASK_NAME = '" +
                                                                       task + "'"));
}

OrlanShared::CallerContext PlanClaimTest::LogonContext(int index) const {
    OrlanShared::CallerContext own = context;
    own.vadoDBConnection.reset();
    own.vstrSystemUserID = LogonName(index);
    own.vlngPID = kFirstLogonPID + index;
    return own;
}

int PlanClaimTest::AsLogon(int index, const std::function<bool(clsPRPUpdate&)>& attempt) {
    int outcome = kFailed;
    std::thread([&] {
        const OrlanShared::CallerContext own = LogonContext(index);
        const std::size_t shownBefore = host.Ui().Messages().size();
        bool done = false;
        {
            clsPRPUpdate update;
            update.pInitializeUpdateProjects(own);
            done = attempt(update);
        }
        ForgetComponentState();
        if (done) {
            outcome = kDone;
            return;
        }
        const auto shown = host.Ui().Messages();
        if (shown.size() > shownBefore &&
            shown.back().text.rfind("Project Plan run status does not allow update.", 0) == 0) {
            outcome = kFoundDone;
            return;
        }
        const orlan::data::ConnectionPtr connection = db.OpenConnection();
        for (const auto& row : orlan::testkit::ReadErrorLog(connection))
            if (row.userId == own.vstrSystemUserID && row.number == OrlanShared::kErrClaimedByAnotherLogon)
                outcome = kRefused;
    }).join();
    return outcome;
}

std::vector<orlan::testkit::ErrorLogRow> PlanClaimTest::ErrorsOf(const std::string& user) const {
    std::vector<orlan::testkit::ErrorLogRow> rows;
    for (const auto& row : ErrorLog())
        if (row.userId == user) rows.push_back(row);
    return rows;
}

void PlanClaimTest::ExpectLosersToldWhy(const std::vector<int>& outcomes) const {
    std::vector<int> winners;
    for (std::size_t logon = 0; logon < outcomes.size(); ++logon)
        if (outcomes[logon] == kDone) winners.push_back(static_cast<int>(logon));
    ASSERT_EQ(winners.size(), 1u) << "exactly one logon carries the run out";
    for (std::size_t logon = 0; logon < outcomes.size(); ++logon) {
        const std::string user = LogonName(static_cast<int>(logon));
        const auto rows = ErrorsOf(user);
        if (outcomes[logon] == kDone) {
            EXPECT_TRUE(rows.empty()) << user;
        } else if (outcomes[logon] == kRefused) {
            ASSERT_EQ(rows.size(), 1u) << user;
            EXPECT_NE(rows[0].description.find("is in use by " + LogonName(winners[0]) + " on "), std::string::npos)
                << rows[0].description;
        } else {
            EXPECT_EQ(outcomes[logon], kFoundDone) << user;
            EXPECT_TRUE(rows.empty()) << user;
        }
    }
}

bool PlanClaimTest::WaitFor(const orlan::data::ConnectionPtr& connection, const std::string& countSql) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (orlan::CLng(orlan::testkit::ReadScalar(connection, countSql)) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace ProjectScheduler::testing
