/*
 * Checks the three questions asked before a timesheet line goes into a plan run or has its hours
 * changed: may this line be selected, does its group sum below zero, and does a run already hold
 * it. Each method answers with a bool and fills a message, so the tests start from a stale message
 * to prove that an allowed line clears it. A refusal is an ordinary answer and leaves the error
 * log empty; a line that cannot be judged is refused and logged.
 */
#include <gtest/gtest.h>

#include "PlanRunTimesheetsFixture.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using testing::D;
using testing::kActual;
using testing::kRemaining;

// Ends two of the messages below, the one for a missing task and the one for a summary task.
const std::string kNote =
    "NOTE:- A 'System Administration' function can be used that allows Tasks linked to posted Timesheets to be "
    "changed.";
const std::string kLocked = "This project plan is locked for editing and may not be selected.";

class TimesheetChecksTest : public testing::PlanRunTimesheetsTest {};

// The rules in their order: the first that holds gives its message.
TEST_F(TimesheetChecksTest, ALineIsRefusedByTheFirstRuleThatHoldsWithItsMessage) {
    AddPlan("P1", 70);
    AddPlan("P2", 71);
    // P2 is locked by its read-write count alone, with no holder named.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_WRITE = 1 WHERE PROJ_ID = 71");
    AddPlan("P3", 72);
    // P3 has no count and a holder of three blanks, which must read as nobody holding the plan.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_READ_WRITE = NULL, PROJ_MACHINE_ID = '   ' WHERE PROJ_ID = 72");
    // Fields left out take the defaults of Line, which describe an allowed line. Several rows
    // break two rules at once to fix the order: P9 has neither plan nor task and gets the plan
    // message, and task 12 of the locked P2 gets the summary message and not the lock message.
    const struct {
        const char* name;
        testing::PlanRunTimesheetsTest::Line line;
        std::string message;
    } cases[] = {
        {"no plan, no task", {.project = "P9", .task = Variant::Null()},
         "This project does not have a project plan and may not be selected."},
        {"no task", {.task = Variant::Null()},
         "This timesheet does not have a Project Plan 'Task UID' and may not be selected. \r\n\r\n"
         "Only timesheets with a 'Task UID' may be updated to Project Plans."},
        {"task 0 counts as a task the plan lacks", {.task = 0},
         "This timesheet Project Plan 'Task UID' no longer exists on the Project Plan and may not be selected. "
         "\r\n\r\nOnly timesheets with a 'Task UID' that exists on Project Plans may be updated.\r\n" + kNote},
        {"summary task of a locked plan", {.project = "P2", .task = 12},
         "This timesheet Project Plan Task is a Summary Task and may not be selected. \r\n\r\n"
         "Actual and Remaining Work may not be updated to Summary Tasks.\r\n" + kNote},
        {"plan open for editing", {.project = "P2"}, kLocked},
        {"blank holder and no read-write count", {.project = "P3"}, ""},
        {"allowed", {}, ""},
    };
    for (const auto& c : cases) {
        const std::int32_t line = AddLine(c.line);
        // The run and its type do not enter the answer.
        for (const auto& [run, type] : {std::pair{1, kActual}, {99, "Planning"}}) {
            std::string message = "stale";
            EXPECT_EQ(timesheets.pCanTimesheetBeSelected(run, type, line, message), c.message.empty()) << c.name;
            EXPECT_EQ(message, c.message) << c.name;
        }
    }
    // Now a holder is named while the count is still NULL, so either of the two alone is enough to
    // lock a plan.
    Execute("UPDATE MSP_PROJECTS_Lite SET PROJ_MACHINE_ID = 'WS-9' WHERE PROJ_ID = 72");
    std::string message;
    EXPECT_FALSE(timesheets.pCanTimesheetBeSelected(1, kActual, AddLine({.project = "P3"}), message));
    EXPECT_EQ(message, kLocked);
    // A line number that does not exist is allowed, with an empty message.
    EXPECT_TRUE(timesheets.pCanTimesheetBeSelected(1, kActual, 123456, message));
    EXPECT_EQ(message, "");
    EXPECT_TRUE(ErrorLog().empty());
}

// With NULL in TASK_IS_SUMMARY the rule can be answered neither way. The method then falls to
// refusal and logs the point, and does not let the line through.
TEST_F(TimesheetChecksTest, ALineThatCannotBeCheckedIsRefusedAndTheFailureLogged) {
    AddPlan("P1", 70);
    Execute("UPDATE MSP_TASKS_Lite SET TASK_IS_SUMMARY = NULL");
    std::string message;
    EXPECT_FALSE(timesheets.pCanTimesheetBeSelected(1, kActual, AddLine({}), message));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL036-017"});
}

class NegativeHoursTest : public testing::PlanRunTimesheetsTest {
protected:
    NegativeHoursTest() { run = AddRun(RunType::UpdateActualWork); }
    // Passes on only the employee and day filters and leaves the two between them open. With
    // neither given, the whole run is checked.
    bool Check(std::string& message, std::optional<std::string> employee = std::nullopt,
               std::optional<orlan::Date> day = std::nullopt) {
        return timesheets.pCanNegativeTimesheetsBeSelected(run, kActual, message, employee, std::nullopt, std::nullopt,
                                                           day);
    }
    std::int32_t run = 0;
};

// Hours are summed by employee, project, task and date. E1 has 2.5 - 2.5 = 0, which is allowed,
// and E2 has -5 + 2.5 = -2.5, which is refused.
TEST_F(NegativeHoursTest, AGroupSummingBelowZeroIsRefusedAndOneOfZeroIsAllowed) {
    std::string message = "stale";
    EXPECT_TRUE(Check(message));  // a run without items
    EXPECT_EQ(message, "");
    AddItem(run, kActual, AddLine({.day = D(2021, 3, 3), .hours = 2.5, .remaining = 10}));
    AddItem(run, kActual, AddLine({.day = D(2021, 3, 3), .hours = -2.5}));
    AddItem(run, kActual, AddLine({.employee = "E2", .day = D(2021, 3, 4), .hours = -5, .remaining = 10}));
    AddItem(run, kActual, AddLine({.employee = "E2", .day = D(2021, 3, 4), .hours = 2.5}));
    EXPECT_TRUE(Check(message, std::string("E1"), D(2021, 3, 3)));
    EXPECT_FALSE(Check(message, std::string("E2"), D(2021, 3, 4)));
    EXPECT_EQ(message,
              "The sum of timesheets for this Employee/Project/Task/Date is negative and may not be selected. "
              "\r\n\r\nNegative Hours may only be selected where the above sum is greather than or equal to zero.");
    // Without filters every group of the run counts, not only the first.
    EXPECT_FALSE(Check(message));
    // The lines of another run do not count.
    const std::int32_t other = AddRun(RunType::UpdateActualWork);
    // Same employee and day as E1's group: counted in, it would turn that group's 0 into -9 and
    // the next check would refuse.
    AddItem(other, kActual, AddLine({.day = D(2021, 3, 3), .hours = -9}));
    EXPECT_TRUE(Check(message, std::string("E1"), D(2021, 3, 3)));
}

class HoursChangeTest : public testing::PlanRunTimesheetsTest {};

// Statuses 10 and 20 block the change as assigned, 99 blocks it as uploaded, and 30 and 90 leave
// the hours free.
TEST_F(HoursChangeTest, TheAnswerFollowsTheStatusOfTheActualWorkRunHoldingTheLine) {
    const struct {
        const char* status;
        bool allowed;
        const char* message;
    } cases[] = {{"10", false, "Timesheet already assigned to 'Update Actual Work' Project Plan Run# "},
                 {"20", false, "Timesheet already assigned to 'Update Actual Work' Project Plan Run# "},
                 {"99", false,
                  "Timesheet already uploaded to Microsoft Project Plans on 'Update Actual Work' Project Plan Run# "},
                 {"30", true, ""},
                 {"90", true, ""}};
    for (const auto& c : cases) {
        // Items go at the start of each round, so only the run with the status under test holds a
        // line.
        Execute("DELETE FROM ProjectPlanRunTimesheetItems");
        const std::int32_t line = AddLine({});
        const std::int32_t run = AddRun(RunType::UpdateActualWork);
        SetRunStatus(run, c.status);
        AddItem(run, kActual, line);
        // Every round adds one more line for the same employee and week, so the item number
        // differs each time and is read back for the call.
        const auto key = FirstRow("SELECT \"Item Number\" FROM DAYSHEETDETAIL WHERE TimesheetUniqueID = " +
                                  std::to_string(line));
        std::string message = "stale";
        EXPECT_EQ(timesheets.pCanACTUALTimesheetHoursBeChanged(D(2021, 3, 7), "E1",
                                                               static_cast<std::int16_t>(orlan::CLng(key.at("Item Number"))),
                                                               D(2021, 3, 3), message),
                  c.allowed)
            << c.status;
        EXPECT_EQ(message, c.allowed ? "" : c.message + std::to_string(run) + ".") << c.status;
    }
}

// The line is first held by a remaining work run, which does not count. Then a completed run and a
// newer active one both hold it, and the message must name the active run although the completed
// one was added first.
TEST_F(HoursChangeTest, OnlyActualWorkRunsHoldALineAndAnActiveRunDecidesFirst) {
    const std::int32_t line = AddLine({});
    const std::int32_t remaining = AddRun(RunType::UpdateRemainingWork);
    AddItem(remaining, kRemaining, line);
    std::string message;
    EXPECT_TRUE(timesheets.pCanACTUALTimesheetHoursBeChanged(D(2021, 3, 7), "E1", 1, D(2021, 3, 3), message));
    const std::int32_t completed = AddRun(RunType::UpdateActualWork);
    SetRunStatus(completed, "99");
    AddItem(completed, kActual, line);
    const std::int32_t created = AddRun(RunType::UpdateActualWork);
    AddItem(created, kActual, line);
    EXPECT_FALSE(timesheets.pCanACTUALTimesheetHoursBeChanged(D(2021, 3, 7), "E1", 1, D(2021, 3, 3), message));
    EXPECT_EQ(message, "Timesheet already assigned to 'Update Actual Work' Project Plan Run# " +
                           std::to_string(created) + ".");
}

}  // namespace
}  // namespace ProjectScheduler
