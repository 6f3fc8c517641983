// The plan road as one story on the sample firm: the planner adds a plan run
// for every project, which creates each plan from the installation's
// template and links it to the resource pool; a calendar run puts the work
// calendars into every plan and a resource run the employees; the
// supervisor approves last week's time, which the employees booked to plan
// tasks, and an actual-work run writes it into the plans; an analysis run
// gathers every project into its analysis plan. Every run is chosen through
// the selections and their reviews, checked, and carried out; every plan is
// saved, mirrored by the plan-save add-in, and read back as an outline.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include "CommonKit/CommonKit.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "PlanRoad.h"
#include "PlanningFixture.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ScheduleSync/PlanSaveAddIn.h"
#include "ScheduleSync/ScheduleSync.h"
#include "ScheduleSync/modMSPDataUpdateHandler.h"
#include "orlan/project/Application.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Project.h"
#include "orlan/project/Task.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleTimesheets.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Clock.h"

namespace ProjectScheduler::testing {
namespace {

using orlan::Variant;
namespace project = orlan::project;

constexpr const char* kPool = "Resource Pool.mpp";
constexpr const char* kTemplateTasks[] = {"Initiate", "Design", "Build", "Hand over"};

// One task of a saved plan as the outline shows it.
struct OutlineLine {
    long level = 0;
    std::string name;
    double actualHours = 0;
};

class PlanRoadScenarioTest : public PlanningTest {
protected:
    PlanRoadScenarioTest() : PlanningTest(orlan::testkit::TestDatabase::SqliteStorage::File) {
        ForgetComponentState();
        App().Quit();
        App().SetAddIn(nullptr);
        orlan::sample::SampleFirmSize size;
        size.employees = 4;
        orlan::sample::BuildSampleFirm(*db.Connection(), size);
        // Time stands still but for the waits between runs.
        clock_ = std::make_shared<orlan::ManualClock>(orlan::Now());
        scopedClock_ = std::make_unique<orlan::ScopedClock>(clock_);
        context.vstrSystemUserID = orlan::sample::kSampleApproverUserID;
        context.vstrCallingObjectID = "PRJFM001";
        context.vlngCompanyID = orlan::sample::kSampleCompanyID;
        context.vstrCurrencyCode = orlan::sample::kSampleCurrencyCode;
        registry.SetText(orlan::registry::HKEY_CLASSES_ROOT, "MSProject.Application\\CurVer", "",
                         "MSProject.Application.14");
        Execute("UPDATE ProjectOrlanParameters SET prapMSProjectPlanStorageRootPath = '" + Root() +
                "', prapMSProjectAnalysisProjectPlanTemplate = '" + PathOf("Analysis Template.mpt") + "'");
        // The plan-save macro, as the installation puts it into the planning application.
        OrlanShared::modDataAccessHandler::SaveODBCDataSource(db.ConnectionString());
        App().SetAddIn(ScheduleSync::MakePlanSaveAddIn({context.vstrSystemUserID, context.vlngPID, "dd/mm/yyyy"}));
        planning = std::make_unique<project::ProjectObject>();
        WritePlanningFiles();
        road = std::make_unique<orlan::planroad::PlanRoad>(context);
    }
    ~PlanRoadScenarioTest() override {
        if (HasFailure())
            for (const auto& row : ErrorLog()) std::cerr << row.point << ": " << row.description << "\n";
        planning.reset();
        App().Quit();
        App().SetAddIn(nullptr);
        ForgetComponentState();
    }

    static void ForgetComponentState() {
        for (OrlanShared::Component* component : {&ProjectScheduler::ThisComponent(), &CommonKit::ThisComponent(),
                                                  &ScheduleSync::ThisComponent(), &HoursCapture::ThisComponent()}) {
            component->executor.reset();
            component->connection.reset();
            component->storedConnectionText.clear();
        }
        ScheduleSync::modMSPDataUpdateHandler::State() = {};
    }
    static project::Application& App() { return project::Application::Instance(); }
    std::string Root() const { return folder.Path().string(); }
    std::string PathOf(const std::string& file) const { return (folder.Path() / file).string(); }
    long Count(const std::string& sql) const { return orlan::CLng(Scalar(sql)); }
    std::string Status(std::int32_t run) const {
        return orlan::CStr(Scalar("SELECT pprcStatus FROM ProjectPlanRunControl WHERE pprcRunID = " + std::to_string(run)));
    }

    // The installation's project template (tasks 1 to 4), analysis template and empty resource pool.
    void WritePlanningFiles() {
        App().NewPlan();
        App().ActivePlan().SetDocumentProperty("Publisher", "ORLAN");
        for (std::size_t i = 0; i < std::size(kTemplateTasks); ++i)
            App().SetTaskField("Name", Variant(kTemplateTasks[i]), static_cast<long>(i + 1));
        App().SavePlanAs(PathOf("Project Template.mpt"));
        App().ClosePlan(0);
        App().NewPlan();
        App().ActivePlan().SetDocumentProperty("Publisher", "ORLAN");
        App().SavePlanAs(PathOf("Analysis Template.mpt"));
        App().ClosePlan(0);
        App().NewPlan();
        App().SavePlanAs(PathOf(kPool));
        App().ClosePlan(0);
    }

    // What the approver does on the review screen: every row accepted.
    void TickAccept(const OrlanShared::CallerContext& approver) {
        Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = 1 WHERE wktdSystemUserID = '" +
                approver.vstrSystemUserID + "' AND wktdSystemPID = " + std::to_string(approver.vlngPID));
    }
    // The run checked and carried out; a refusal's message is the failure.
    void CarryOut(orlan::planroad::RoadRun& run) {
        ASSERT_TRUE(run.selected) << run.type;
        road->CarryOut(run);
        ASSERT_TRUE(run.ready) << run.type << " refused: "
                               << (host.Ui().Messages().empty() ? "" : host.Ui().Messages().back().text);
        ASSERT_TRUE(run.carriedOut) << run.type;
    }

    // The saved plan's tasks, opened read-only and closed unchanged.
    std::vector<OutlineLine> Outline(const std::string& planName) {
        std::vector<OutlineLine> lines;
        const project::ProjectObject holder;
        App().OpenPlan(PathOf(planName + ".mpp"), "", project::pjDoNotOpenPool, true);
        const project::TaskList tasks = App().ActivePlan().Tasks();
        for (int i = 1; i <= tasks.Count(); ++i) {
            const project::Task task = tasks.Item(i);
            if (task.IsNothing()) continue;
            lines.push_back({task.OutlineLevel(), task.Name(), task.ActualWork() / 60});
        }
        App().ClosePlan(0);
        return lines;
    }

    struct Project {
        std::string code;
        std::string title;
        std::string Plan() const { return code + "-" + title; }
    };
    std::vector<Project> Projects() const {
        std::vector<Project> projects;
        for (const auto& row : orlan::testkit::ReadRows(
                 db.Connection(), "SELECT \"Project Code\", \"Project Title\" FROM PROJECT ORDER BY \"Project Code\""))
            projects.push_back({orlan::CStr(row.at("Project Code")), orlan::CStr(row.at("Project Title"))});
        return projects;
    }

    orlan::testkit::TemporaryFolder folder{"plan-road"};
    std::unique_ptr<project::ProjectObject> planning;
    std::unique_ptr<orlan::planroad::PlanRoad> road;
    std::shared_ptr<orlan::ManualClock> clock_;
    std::unique_ptr<orlan::ScopedClock> scopedClock_;
};

TEST_F(PlanRoadScenarioTest, TheSampleFirmsPlansAreCreatedFilledWithLastWeeksApprovedTimeAndAnalysed) {
    const std::vector<Project> projects = Projects();
    ASSERT_FALSE(projects.empty());
    const orlan::Date today(std::floor(orlan::Now().Serial()));

    // 1. A plan for every project, from the template, sharing the resource pool.
    ProjectPlanValues values;
    values.scheduleFrom = 1;
    values.startDate = values.finishDate = values.currentDate = values.statusDate = today;
    values.calendarName = "Standard";
    values.shareResources = true;
    values.resourcePoolName = kPool;
    values.resourcePoolTakesPrecedence = true;
    values.priority = 500;
    values.templateFilename = PathOf("Project Template.mpt");
    std::vector<std::string> codes;
    for (const Project& p : projects) codes.push_back(p.code);
    orlan::planroad::RoadRun plans = road->SelectAddPlans(codes, values);
    ASSERT_NO_FATAL_FAILURE(CarryOut(plans));
    EXPECT_EQ(Status(plans.run), "99");
    for (const Project& p : projects) {
        EXPECT_TRUE(std::filesystem::exists(PathOf(p.Plan() + ".mpp"))) << p.code;
        EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_PROJECTS_Lite INNER JOIN ProjectMSPPlanCrossReference "
                        "ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_PROJECTS_Lite.PROJ_ID "
                        "WHERE ProjectMSPPlanCrossReference.ProjectCode = '" + p.code +
                        "' AND MSP_PROJECTS_Lite.PROJ_POOL_ATTACHED_TO IS NOT NULL"),
                  1)
            << p.code << ": mirrored, paired and sharing the pool";
        EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_TASKS_Lite INNER JOIN ProjectMSPPlanCrossReference "
                        "ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_TASKS_Lite.PROJ_ID "
                        "WHERE ProjectMSPPlanCrossReference.ProjectCode = '" + p.code + "' AND TASK_UID BETWEEN 1 AND 4"),
                  4)
            << p.code << ": the template's tasks mirrored";
    }

    // 2. Every work calendar of the company into every plan.
    orlan::planroad::RoadRun calendars = road->SelectAddCalendars();
    ASSERT_NO_FATAL_FAILURE(CarryOut(calendars));
    EXPECT_EQ(Status(calendars.run), "99");
    const long calendarCount = Count("SELECT COUNT(*) FROM ProjectPlanRunItems WHERE ppriRunID = " +
                                     std::to_string(calendars.run) + " AND ppriProjectCode IS NULL");
    ASSERT_GT(calendarCount, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_CALENDARS_Lite INNER JOIN WorkCalendarNames "
                    "ON WorkCalendarNames.wcnmCalendarName = MSP_CALENDARS_Lite.CAL_NAME "
                    "INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = "
                    "MSP_CALENDARS_Lite.PROJ_ID WHERE WorkCalendarNames.wcnmCalendarID IN (SELECT ppriCalendarID FROM "
                    "ProjectPlanRunItems WHERE ppriRunID = " + std::to_string(calendars.run) + ")"),
              calendarCount * static_cast<long>(projects.size()))
        << "every selected calendar mirrored in every plan";

    // 3. Every employee a resource of the plans.
    orlan::planroad::RoadRun resources = road->SelectAddResources();
    ASSERT_NO_FATAL_FAILURE(CarryOut(resources));
    EXPECT_EQ(Status(resources.run), "99");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MSP_RESOURCES_Lite INNER JOIN ProjectMSPPlanCrossReference "
                    "ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_RESOURCES_Lite.PROJ_ID INNER JOIN vwORLANEMPLOYEE "
                    "ON vwORLANEMPLOYEE.\"Employee Name\" = MSP_RESOURCES_Lite.RES_NAME"),
              Count("SELECT COUNT(*) FROM EMPLOYEE") * static_cast<long>(projects.size()))
        << "every employee a mirrored resource of every plan";

    // 4. Last week's time, approved by the supervisor, written into the plans as actual work.
    const orlan::Date lastWeek = orlan::planroad::LastWeekEnd();
    {
        OrlanShared::CallerContext approver = context;
        approver.vstrCallingObjectID = "TIMFM020";
        HoursCapture::clsTimesheetApproval approval;
        approval.pInitializeTimesheetApproval(approver);
        std::vector<std::string> selected, rejected;
        ASSERT_TRUE(approval.pBuildTimesheetApprovalWorkfile(orlan::sample::kSampleApprovalFilterID, selected, rejected));
        TickAccept(approver);
        approval.pSetupAcceptRejectFlags();
        approval.pAcceptRejectTimesheets();
        approval.pClearTimsheetApprovalWorkfile();
    }
    double taken = 0, refused = 0;
    orlan::planroad::RoadRun work =
        road->SelectActualWork(orlan::Date(lastWeek.Serial() - 6), lastWeek, taken, refused);
    // The line booked to a task the plan does not have cannot go in: it left the run.
    EXPECT_GT(refused, 0);
    ASSERT_GT(taken, 0);
    const std::int32_t workRun = work.run;
    const double hoursTaken = orlan::CDbl(Scalar(
        "SELECT SUM(DAYSHEETDETAIL.Hours) FROM DAYSHEETDETAIL INNER JOIN ProjectPlanRunTimesheetItems "
        "ON ProjectPlanRunTimesheetItems.pprtTimesheetUniqueID = DAYSHEETDETAIL.TimesheetUniqueID "
        "WHERE ProjectPlanRunTimesheetItems.pprtRunID = " + std::to_string(workRun)));
    ASSERT_NO_FATAL_FAILURE(CarryOut(work));
    EXPECT_EQ(Status(workRun), "99");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE LastACTUALWORKProjectPlanRunID = " +
                    std::to_string(workRun)),
              static_cast<long>(taken))
        << "every line taken stamped with the run";
    EXPECT_EQ(Count("SELECT pprcNoOfTimesheetRecords FROM ProjectPlanRunControl WHERE pprcRunID = " +
                    std::to_string(workRun)),
              Count("SELECT COUNT(*) FROM (SELECT DISTINCT pprtEmployeeNumber, \"Todays Date\", pprtProjectCode, "
                    "MSP_TASK_UID FROM ProjectPlanRunTimesheetItems INNER JOIN DAYSHEETDETAIL ON pprtTimesheetUniqueID "
                    "= TimesheetUniqueID WHERE pprtRunID = " + std::to_string(workRun) + ") days"));

    // Each plan, saved and read back: the template's tasks, with last week's hours as actual work.
    double savedHours = 0;
    for (const Project& p : projects) {
        const std::vector<OutlineLine> outline = Outline(p.Plan());
        ASSERT_GE(outline.size(), std::size(kTemplateTasks)) << p.code;
        for (std::size_t i = 0; i < std::size(kTemplateTasks); ++i) EXPECT_EQ(outline[i].name, kTemplateTasks[i]);
        EXPECT_EQ(outline[0].actualHours, 0) << p.code << ": nobody booked to Initiate";
        for (const OutlineLine& line : outline) savedHours += line.actualHours;
    }
    EXPECT_NEAR(savedHours, hoursTaken, 1e-6);
    EXPECT_NEAR(orlan::CDbl(Scalar("SELECT SUM(ASSN_ACT_WORK) FROM MSP_ASSIGNMENTS_Lite WHERE RES_UID > 0")) / 60000,
                hoursTaken, 1e-6)
        << "the mirrored assignments carry the actual work";

    // 5. An analysis of every project into the run's analysis plan.
    orlan::planroad::RoadRun analysisRun =
        road->SelectAnalysis({orlan::DateSerial(2020, 1, 1), orlan::DateSerial(2030, 12, 31), "Weekly"});
    ASSERT_NO_FATAL_FAILURE(CarryOut(analysisRun));
    EXPECT_EQ(Status(analysisRun.run), "10") << "an analysis run can be run again";
    const std::vector<OutlineLine> analysis = Outline(road->AnalysisPlanName());
    bool everyProject = true;
    for (const Project& p : projects) {
        bool found = false;
        for (const OutlineLine& line : analysis) found = found || line.name.find(p.code) != std::string::npos;
        everyProject = everyProject && found;
    }
    EXPECT_TRUE(everyProject) << "every project has its tasks in the analysis plan";
    EXPECT_TRUE(ErrorPoints().empty());
}

}  // namespace
}  // namespace ProjectScheduler::testing
