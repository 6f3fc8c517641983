#include <gtest/gtest.h>

#include <fstream>

#include "PlanRunUpdateFixture.h"

namespace ProjectScheduler::testing {
namespace {

// How a run sizes its progress bar, and what its completion records.
class PlanRunProgressTest : public PlanRunExecutionTest {
protected:
    void SetUp() override {
        PlanRunExecutionTest::SetUp();
        for (const char* code : {"P1", "P2", "P3", "P4", "P5"}) AddProject(code, "Fit-out");
    }
};

struct Item {
    Variant code;
    bool selected;
    Row more;
};

Row Calendar(int id) { return {{"ppriCalendarID", id}, {"ppriCalendarName", "Roster " + std::to_string(id)}}; }
Row Employee(const char* number) { return {{"ppriEmployeeNumber", number}, {"ppriEmployeeName", "Ann Lee"}}; }
Row Work(const char* employee, bool forWork = true) {
    return {{"ppriEmployeeNumber", employee}, {"ppriTimesheetWeekEndDate", D(2025, 6, 8)},
            {"ppriSelectedFlagForWorkRunType", forWork}};
}

TEST_F(PlanRunProgressTest, EveryRunTypeSizesItsBarFromItsOwnItems) {
    const Variant none = Variant::Null();
    const struct {
        const char* type;
        bool opened;  // through the opening for planning rather than the update
        std::vector<Item> items;
        std::int32_t steps;
        const char* text;
    } cases[] = {
        // Every item, ticked or not: 2n + 1.
        {kAddPlan, false, {{"P1", true, {}}, {"P2", false, {}}}, 5, "Adding Project Plans..."},
        {kDeletePlan, false,
         {{"P1", true, {}}, {"P2", false, {}}, {"P3", false, {}}, {"P4", false, {}}, {"P5", false, {}}}, 11,
         "Deleting Project Plans..."},
        // Ticked calendars (resources) times ticked projects, + 1.
        {kAddCalendar, false,
         {{none, true, Calendar(41)}, {none, true, Calendar(42)}, {none, true, Calendar(43)}, {"P1", true, {}},
          {"P2", true, {}}, {"P3", false, {}}},
         7, "Adding Calendars to Project Plans..."},
        {kAddResource, false,
         {{none, true, Employee("E1")}, {none, true, Employee("E2")}, {none, true, Employee("E3")}, {"P1", true, {}},
          {"P2", true, {}}, {"P3", true, {}}, {"P4", true, {}}},
         13, "Adding Resources to Project Plans..."},
        // Ticked project items that name their calendar (employee), + 1.
        {kChangeCalendar, false,
         {{none, true, Calendar(41)}, {"P1", true, Calendar(41)}, {"P2", true, Calendar(42)}, {"P3", true, {}}}, 3,
         "Changing Calendar Details..."},
        {"Delete Calendar", false,
         {{none, true, Calendar(41)}, {"P1", true, Calendar(41)}, {"P2", true, Calendar(42)}, {"P3", false, Calendar(41)}},
         3, "Deleting Calendars from Project Plans..."},
        {"Change Resource Detail", false,
         {{none, true, Employee("E1")}, {"P1", true, Employee("E1")}, {"P2", true, Employee("E2")}}, 3,
         "Changing Resource Details..."},
        {"Delete Resource", false,
         {{none, true, Employee("E1")}, {"P1", true, Employee("E1")}, {"P2", true, Employee("E2")}, {"P3", true, {}}}, 3,
         "Deleting Resource from Project Plans..."},
        // Ticked projects without an employee.
        {kPlanningRun, true, {{"P1", true, {}}, {"P2", true, {}}, {"P3", false, {}}}, 3,
         "Opening Project Plans for Planning..."},
        {kAnalysisRun, false, {{"P1", true, {}}, {"P2", true, {}}, {"P3", false, {}}}, 7,
         "Updating Project Plans for Analysis..."},
        {kAnalysisRun, true, {{"P1", true, {}}, {"P2", true, {}}}, 2, "Opening Project Plans for Analysis..."},
        // Each project once, among the items chosen for the work run.
        {kActualWork, false, {{"P1", true, Work("E1")}, {"P1", true, Work("E2")}, {"P2", true, Work("E1")},
                              {"P3", true, Work("E1", false)}},
         3, "Updating Actual Work..."},
        {kRemainingWork, false, {{"P1", true, Work("E1")}, {"P2", true, Work("E2")}, {"P3", true, Work("E1", false)}},
         3, "Updating Remaining Work..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.opened ? " opened" : " updated"));
        const auto recorder = FreshRunUpdate();
        const std::int32_t run = AddRun(c.type);
        for (const Item& item : c.items) AddItem(run, c.type, item.code, item.selected, item.more);
        if (c.opened) runUpdate->pOpenProjectPlansForPlanning(run, c.type);
        else runUpdate->pUpdateProjectPlans(run, c.type);
        ASSERT_FALSE(recorder->widths.empty());
        EXPECT_EQ(recorder->widths.front(), c.steps);
        ASSERT_FALSE(recorder->texts.empty());
        EXPECT_EQ(recorder->texts.front(), c.text);
        App().Quit();
    }
}

TEST_F(PlanRunProgressTest, AnAnalysisPlanOpenedWithoutItemsTakesTwoStepsAndNoText) {
    const auto recorder = FreshRunUpdate();
    const std::int32_t run = AddRun(kAnalysisRun);
    runUpdate->pOpenProjectPlansForPlanning(run, kAnalysisRun);
    EXPECT_EQ(recorder->widths, std::vector<std::int32_t>{2});
    EXPECT_TRUE(recorder->texts.empty());
    EXPECT_EQ(recorder->increments, 2);
}

TEST_F(PlanRunProgressTest, CompletionRecordsTheRunsTimesCountsAndDurationByTheClock) {
    for (int n = 1; n <= 3; ++n) {
        const std::string code = "P" + std::to_string(n);
        AddProjectPlan(n, code);
        WritePlanFile(code + "-Fit-out.mpp");
    }
    const struct {
        const char* type;
        bool opened;
        std::vector<std::string> projects;
        const char* status;
        double seconds;  // seven a progress step
    } cases[] = {
        {kPlanningRun, true, {"P1", "P2"}, "10", 21},  // one, and one per plan
        {kDeletePlan, false, {"P3"}, "99", 21},       // three per plan
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const orlan::Date started = At(2025, 6, 15, 9, 30);
        auto clock = std::make_shared<orlan::ManualClock>(started);
        orlan::ScopedClock scoped(clock);
        const auto recorder = FreshRunUpdate();
        recorder->onStep = [&] { clock->Advance(7); };
        const std::int32_t run = AddRun(c.type);
        for (const std::string& code : c.projects) AddItem(run, c.type, code, true);

        EXPECT_TRUE(c.opened ? runUpdate->pOpenProjectPlansForPlanning(run, c.type)
                             : runUpdate->pUpdateProjectPlans(run, c.type));
        const orlan::Date completed(started.Serial() + c.seconds / 86400.0);
        const Values row = RunRow(run);
        EXPECT_EQ(orlan::CStr(row.at("pprcStatus")), c.status);
        EXPECT_EQ(orlan::CDate(row.at("pprcDateTimeStarted")), started);
        EXPECT_EQ(orlan::CDate(row.at("pprcDateTimeCompleted")), completed);
        EXPECT_EQ(orlan::CDate(row.at("pprcLastUpdatedDateTime")), completed);
        EXPECT_DOUBLE_EQ(orlan::CDbl(row.at("pprcUpdateDuration")), c.seconds);
        EXPECT_EQ(orlan::CStr(row.at("pprcLastUpdatedBySystemUserID")), "tester");
        EXPECT_EQ(orlan::CLng(row.at("pprcNoOfProjectRecords")), static_cast<long>(c.projects.size()));
        EXPECT_EQ(orlan::CLng(row.at("pprcPercentComplete")), 100);
        App().Quit();
    }
}

}  // namespace
}  // namespace ProjectScheduler::testing
