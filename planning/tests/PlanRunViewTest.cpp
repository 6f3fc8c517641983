#include <gtest/gtest.h>

#include "CommonKit/clsProgressBar.h"
#include "PlanningFixture.h"
#include "ProjectScheduler/clsPRPPlanRunView.h"
#include "ProjectScheduler/clsPlanRunControls.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using testing::At;
using testing::D;
using testing::Row;

// Five runs: r1 an analysis run, r2 a standard actual-work run that wrote
// E2's line of 3 March, r3 a planning run of a work calendar, r4 of a status
// the installation does not know, r5 without items.
class PlanRunViewTest : public testing::PlanningTest {
protected:
    PlanRunViewTest() {
        controls.pInitializeProjectPlanRunControls(context);
        view.pInitializePlanViewSelected(context);
        for (const auto& [status, open] : {std::pair{"10", true}, {"30", true}, {"99", false}})
            if (orlan::CLng(Scalar(std::string("SELECT COUNT(*) FROM ProjectPlanRunStatus WHERE pprsStatus = '") +
                                   status + "'")) == 0)
                Insert("ProjectPlanRunStatus", {{"pprsStatus", status}, {"pprsIsStageOpen", open}});
            else
                Execute(std::string("UPDATE ProjectPlanRunStatus SET pprsIsStageOpen = ") + (open ? "1" : "0") +
                        " WHERE pprsStatus = '" + status + "'");
        Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P1"}, {"AnalysisCode1", "BIG"}});
        Insert("EMPLOYEE", {{"Employee Number", "E1"}});
        Insert("EMPLOYEE", {{"Employee Number", "E2"}});
        Insert("WorkCalendarNames", {{"wcnmCalendarName", "Office"}, {"wcnmCompanyID", 1}});
        calendar = orlan::CLng(Scalar("SELECT MAX(wcnmCalendarID) FROM WorkCalendarNames"));
        r1 = AddRun(RunType::ProjectAnalysis, At(2021, 3, 1, 10, 0), "10", false);
        r2 = AddRun(RunType::UpdateActualWork, At(2021, 3, 5, 15, 0), "99", true, "planner");
        r3 = AddRun(RunType::ProjectPlanning, At(2021, 3, 10, 9, 0), "30", false);
        r4 = AddRun(RunType::ProjectPlanning, At(2021, 3, 2, 9, 0), "77", false);
        r5 = AddRun(RunType::AddResource, At(2021, 3, 2, 9, 0), "10", false);
        Execute("UPDATE ProjectPlanRunControl SET pprcLastUpdatedBySystemUserID = 'boss' WHERE pprcRunID = " +
                std::to_string(r3));
        AddItem(r1, {{"ppriProjectCode", "P1"}});
        AddItem(r1, {{"ppriEmployeeNumber", "E1"}});
        AddItem(r2, {{"ppriEmployeeNumber", "E2"}, {"ppriTimesheetWeekEndDate", D(2021, 3, 7)}});
        AddItem(r3, {{"ppriCalendarID", calendar}});
        AddItem(r4, {{"ppriProjectCode", "P1"}});
        Insert("DAYSHEETDETAIL", {{"Week End Date", D(2021, 3, 7)}, {"Employee Number", "E2"}, {"Item Number", 1},
                                  {"Todays Date", D(2021, 3, 3)}, {"Hours", 4}, {"LastACTUALWORKProjectPlanRunID", r2}});
    }
    std::int32_t AddRun(RunType type, orlan::Date created, const std::string& status, bool standard,
                        const std::string& user = "tester") {
        orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(created)};
        clsPlanRunControl record;
        record.RunTitle = "Run";
        record.StandardRun = standard;
        EXPECT_TRUE(controls.pAddNew(record, type));
        Execute("UPDATE ProjectPlanRunControl SET pprcStatus = '" + status + "', pprcCreatedBySystemUserID = '" + user +
                "' WHERE pprcRunID = " + std::to_string(record.RunID));
        return record.RunID;
    }
    void AddItem(std::int32_t run, const Row& columns) {
        Row row = {{"ppriRunID", run}, {"ppriType", "Run"}};
        row.insert(row.end(), columns.begin(), columns.end());
        Insert("ProjectPlanRunItems", row);
    }
    void SaveFilter(const Row& changes, std::int32_t number) {
        const Row defaults = {{"ppufCompanyID", 1},
                              {"ppufSystemUserID", context.vstrSystemUserID},
                              {"ppufSystemPID", context.vlngPID},
                              {"ppufObjectID", "PRJFS018"},
                              {"ppufOption", "Whatever"},
                              {"ppufUniqueID", number},
                              {"PlanRunType", std::string(30, '!')},
                              {"PlanRunStatus", "!!"},
                              {"PlanRunCreatedBySystemUserID", std::string(30, '!')},
                              {"FromProjectCode", "!!!!!!!!"},
                              {"FromEmployeeCode", "!!!!!!!!"},
                              {"FromTimesheetEmployeeCode", "!!!!!!!!"},
                              {"StandardORNormalORAllRuns", 3},
                              {"OpenCompletedAll", 3},
                              {"CalendarID", 0}};
        Insert("ProjectPlanUpdateFilter", orlan::testkit::WithChanges(defaults, changes));
    }
    std::string List(std::initializer_list<std::int32_t> runs) const {
        std::string text;
        for (std::int32_t run : runs) text += (text.empty() ? "(" : ",") + std::to_string(run);
        return text.empty() ? text : text + ")";
    }

    clsPlanRunControls controls;
    clsPRPPlanRunView view;
    std::int32_t r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
    std::int32_t calendar = 0;
};

TEST_F(PlanRunViewTest, TheFilterFormAndOptionAreFixed) {
    EXPECT_EQ(view.pProjectPlanUpdateRunFilterObjectID(), "PRJFS018");
    EXPECT_EQ(view.pProjectPlanUpdateRunFilterOptionID(), "Select");
}

TEST_F(PlanRunViewTest, EachCriterionChoosesItsRunsAndPlaceholdersChooseAll) {
    const std::string all = List({r1, r2, r3, r5});
    const struct {
        const char* name;
        Row filter;
        std::string runs;
    } cases[] = {
        {"nothing restricts", {}, all},
        {"run type", {{"PlanRunType", "Analysis"}}, List({r1})},
        {"standard runs", {{"StandardORNormalORAllRuns", 1}}, List({r2})},
        {"normal runs", {{"StandardORNormalORAllRuns", 2}}, List({r1, r3, r5})},
        {"status", {{"PlanRunStatus", "99"}}, List({r2})},
        {"open stages", {{"OpenCompletedAll", 1}}, List({r1, r3, r5})},
        {"completed stages", {{"OpenCompletedAll", 2}}, List({r2})},
        {"creator", {{"PlanRunCreatedBySystemUserID", "planner"}}, List({r2})},
        {"last processor", {{"PlanRunProcessedBySystemUserID", "boss"}}, List({r3})},
        {"started, the whole To day", {{"FromPlanRunDateStarted", D(2021, 3, 1)}, {"ToPlanRunDateStarted", D(2021, 3, 5)}},
         List({r1, r2, r5})},
        {"started from 1900 is no range", {{"FromPlanRunDateStarted", D(1900, 1, 1)}, {"ToPlanRunDateStarted", D(2021, 3, 1)}},
         all},
        {"project", {{"FromProjectCode", "P1"}}, List({r1})},
        {"project analysis", {{"ProjectAnalysis", true}, {"ProjectAnalysis1", "BIG"}}, List({r1})},
        {"project analysis without codes", {{"ProjectAnalysis", true}, {"FromProjectCode", "P9"}}, all},
        {"employee", {{"FromEmployeeCode", "E2"}}, List({r2})},
        {"work calendar", {{"CalendarID", calendar}}, List({r3})},
        {"timesheet days", {{"FromTimesheetDate", D(2021, 3, 3)}, {"ToTimesheetDate", D(2021, 3, 3)}}, List({r2})},
        {"timesheet employee", {{"FromTimesheetEmployeeCode", "E2"}, {"FromEmployeeCode", Variant::Null()}}, List({r2})},
        {"no run qualifies", {{"PlanRunType", "Delete Resource"}}, ""},
    };
    std::int32_t number = 0;
    for (const auto& c : cases) {
        SaveFilter(c.filter, ++number);
        std::string runs = "stale";
        EXPECT_TRUE(view.pBuildPlanRunsSelectedForView(number, runs)) << c.name;
        EXPECT_EQ(runs, c.runs) << c.name;
    }
    EXPECT_TRUE(host.Messages().empty());
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PlanRunViewTest, AFilterThatIsNotSavedIsReportedAndChoosesNothing) {
    SaveFilter({{"ppufSystemPID", 1}}, 1);  // another logon's
    std::string runs = "stale";
    EXPECT_FALSE(view.pBuildPlanRunsSelectedForView(1, runs));
    EXPECT_EQ(runs, "");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL038-002"});
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages().front().text, "No Project Plan Runs found for this filter selection");
    EXPECT_EQ(host.Messages().front().title, "Orlan");
}

TEST_F(PlanRunViewTest, AUserIdWithAQuoteFindsItsFilter) {
    context.vstrSystemUserID = "o'brien";
    view.pInitializePlanViewSelected(context);
    SaveFilter({{"PlanRunType", "Planning"}}, 4);
    std::string runs;
    EXPECT_TRUE(view.pBuildPlanRunsSelectedForView(4, runs));
    EXPECT_EQ(runs, List({r3}));
}

}  // namespace
}  // namespace ProjectScheduler
