/*
 * Checks how lines are marked as selected within a plan run and how unwanted ones leave it. Accept
 * flags are set in a work file built from the run's items, and from there they either update the
 * items' own flags or decide which items go. Other methods skip the work file and act on the items
 * directly, by their flag, by filters or by a key of conditions. In the removal tests the result
 * tells whether anything was removed, so False can mean an empty match as well as a refusal, and
 * the tests look at the rows too.
 */
#include <gtest/gtest.h>

#include "CommonKit/CommonKit.h"
#include "PlanRunTimesheetsFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace ProjectScheduler {
namespace {

using orlan::Variant;
using testing::D;
using testing::kActual;
using testing::kRemaining;

class SelectFlagsTest : public testing::PlanRunTimesheetsTest {
protected:
    // Both projects get a plan up front, so a line fails the selection checks only for what its
    // own test gives it.
    SelectFlagsTest() {
        AddPlan("P1", 70);
        AddPlan("P2", 71);
        run = AddRun(RunType::UpdateActualWork);
    }
    // Changes the work file only. The item keeps its own flag until one of the methods under test
    // carries the change over.
    void SetAccept(std::int32_t line, bool accept) {
        Execute(std::string("UPDATE wkTimesheetApprovalDetail SET wktdAccept = ") + (accept ? "1" : "0") +
                " WHERE wktdTimesheetUniqueID = " + std::to_string(line));
    }
    long WorkRows() const { return orlan::CLng(Scalar("SELECT COUNT(*) FROM wkTimesheetApprovalDetail")); }
    // The type belongs to the lookup because one line can be an item under both actual and
    // remaining work. Exactly one row is expected, so a duplicate also gives false.
    bool Holds(std::int32_t line, const std::string& type = kActual) const {
        return orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems WHERE pprtType = '" + type +
                                  "' AND pprtTimesheetUniqueID = " + std::to_string(line))) == 1;
    }
    std::int32_t run = 0;
};

// Without a work file there is nothing to carry over and the answer is False. Afterwards each item
// starts with the opposite of its work file flag, so a correct result can only have come from the
// work file.
TEST_F(SelectFlagsTest, TheAcceptFlagsOfTheWorkFileReachTheItems) {
    EXPECT_FALSE(timesheets.pUpdatedSelectedTimesheets(run, kActual));
    const std::int32_t accepted = AddLine({});
    const std::int32_t refused = AddLine({.employee = "E2"});
    AddItem(run, kActual, accepted, false);
    AddItem(run, kActual, refused, true);
    ASSERT_TRUE(timesheets.pBuildTimesheetsSelectedWorkfile(run, kActual));
    SetAccept(accepted, true);
    SetAccept(refused, false);
    EXPECT_TRUE(timesheets.pUpdatedSelectedTimesheets(run, kActual));
    EXPECT_TRUE(Selected(run, kActual, accepted));
    EXPECT_FALSE(Selected(run, kActual, refused));
}

// The item flags again contradict the work file: going by the items would drop the wrong line. The
// second call answers False because only the accepted row is left.
TEST_F(SelectFlagsTest, LinesNotAcceptedLeaveTheRunAndTheWorkFileByTheWorkFilesFlags) {
    const std::int32_t kept = AddLine({});
    const std::int32_t dropped = AddLine({.employee = "E2"});
    AddItem(run, kActual, kept, false);
    AddItem(run, kActual, dropped, true);
    ASSERT_TRUE(timesheets.pBuildTimesheetsSelectedWorkfile(run, kActual));
    SetAccept(kept, true);
    SetAccept(dropped, false);
    EXPECT_TRUE(timesheets.pRemoveNonSelectedTimesheets(run, kActual));
    EXPECT_TRUE(Holds(kept));
    EXPECT_FALSE(Holds(dropped));
    EXPECT_EQ(WorkRows(), 1);
    EXPECT_FALSE(timesheets.pRemoveNonSelectedTimesheets(run, kActual));
}

TEST_F(SelectFlagsTest, AWorkFileRowStaysWhileItsItemCouldNotBeRemoved) {
    const std::int32_t line = AddLine({});
    AddItem(run, kActual, line);
    ASSERT_TRUE(timesheets.pBuildTimesheetsSelectedWorkfile(run, kActual));
    // Items are deleted through the statement executor, on a connection of its own.
    ASSERT_TRUE(timesheets.pClearWorkfiles());
    // Built again after the clearing, so the work file has a row for the line when the removal is
    // made to fail.
    ASSERT_TRUE(timesheets.pBuildTimesheetsSelectedWorkfile(run, kActual));
    orlan::testkit::ScopedStatementFailure failure(CommonKit::ThisComponent().connection, 1);
    timesheets.pRemoveNonSelectedTimesheets(run, kActual);
    EXPECT_TRUE(failure.Failed());
    EXPECT_TRUE(Holds(line));
    // The work file row must outlast a failed delete, or the line would still be in the run with
    // nothing left to show it there.
    EXPECT_EQ(WorkRows(), 1);
    EXPECT_FALSE(ErrorLog().empty());
}

// P3 matches no item, so the first call answers False. E2 with its week then takes e2 alone, and
// the call without filters takes e1 but leaves the selected item and e1's item under the other
// type.
TEST_F(SelectFlagsTest, ItemsNotSelectedLeaveTheRunNarrowedByEmployeeWeekAndProject) {
    const std::int32_t selected = AddLine({});
    const std::int32_t e1 = AddLine({});
    const std::int32_t e2 = AddLine({.employee = "E2", .project = "P2"});
    AddItem(run, kActual, selected, true);
    AddItem(run, kActual, e1);
    AddItem(run, kActual, e2);
    AddItem(run, kRemaining, e1);
    EXPECT_FALSE(timesheets.pRemoveNonSelectedTimesheets_ByProjectPlanTimesheetItems(run, kActual, std::nullopt,
                                                                                     std::nullopt, std::string("P3")));
    EXPECT_TRUE(timesheets.pRemoveNonSelectedTimesheets_ByProjectPlanTimesheetItems(run, kActual, std::string("E2"),
                                                                                    D(2021, 3, 7)));
    EXPECT_FALSE(Holds(e2));
    EXPECT_TRUE(Holds(e1));
    EXPECT_TRUE(timesheets.pRemoveNonSelectedTimesheets_ByProjectPlanTimesheetItems(run, kActual));
    EXPECT_FALSE(Holds(e1));
    EXPECT_TRUE(Holds(selected));
    EXPECT_TRUE(Holds(e1, kRemaining));
}

// The key names employee E2, project P1 and 4 hours. Only e2 meets all three: e1 differs in the
// employee, e2Other in project and hours. Column names may carry the table, and "and" may be in
// small letters.
TEST_F(SelectFlagsTest, LinesMeetingTheKeyLeaveTheRunAndAnEmptyKeyTakesThemAll) {
    const std::int32_t e1 = AddLine({.hours = 4});
    const std::int32_t e2 = AddLine({.employee = "E2", .hours = 4});
    const std::int32_t e2Other = AddLine({.employee = "E2", .project = "P2", .hours = 5});
    for (std::int32_t line : {e1, e2, e2Other}) AddItem(run, kActual, line);
    EXPECT_TRUE(timesheets.pRemoveTimesheetRecordFromProjectPlanRun(
        run, kActual, "DAYSHEETDETAIL.\"Employee Number\" = 'E2' AND \"Project Code\" = 'P1' and Hours = 4"));
    EXPECT_FALSE(Holds(e2));
    EXPECT_TRUE(Holds(e1));
    EXPECT_TRUE(Holds(e2Other));
    // Bracketed names are accepted too, as the empty error log at the end shows. The answer is
    // False only because e2 is already gone and e2Other has 5 hours.
    EXPECT_FALSE(timesheets.pRemoveTimesheetRecordFromProjectPlanRun(run, kActual, "[Employee Number] = 'E2' AND Hours = 4"));
    EXPECT_TRUE(timesheets.pRemoveTimesheetRecordFromProjectPlanRun(run, kActual, "  "));
    // A key of blanks counts as no condition, so e1 and e2Other, the two lines still left, both
    // go.
    EXPECT_EQ(ItemCount(run, kActual), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(SelectFlagsTest, AKeyThatIsNotPlainConditionsIsRefusedAndRemovesNothing) {
    const std::int32_t line = AddLine({});
    AddItem(run, kActual, line);
    // The accepted form is a column, an equals sign and a value, joined by AND. Each key departs
    // from it in a different way, such as a number where the column belongs, an OR, another
    // comparison, an open quote or a dangling AND.
    const char* keys[] = {"1 = 1",
                          "Hours = 4 OR 1 = 1",
                          "\"Employee Number\" = 'E1' OR 'a' = 'a'",
                          "Hours = 4; DELETE FROM PROJECT",
                          "Hours = 4 --",
                          "Hours > 0",
                          "\"Employee Number\" = 'E1",
                          "\"Employee\"\"Number\" = 'E1'",
                          "Hours = (SELECT 4)",
                          "Hours = 4 AND",
                          "Hours = 4 ANDHours = 4"};
    for (const char* key : keys) {
        EXPECT_FALSE(timesheets.pRemoveTimesheetRecordFromProjectPlanRun(run, kActual, key)) << key;
        EXPECT_TRUE(Holds(line)) << key;
    }
    const auto points = ErrorPoints();
    // One entry for each key shows that every one was refused as malformed and did not merely
    // match no line.
    EXPECT_EQ(points.size(), std::size(keys));
    EXPECT_EQ(points.front(), "COMCL036-014");
    // The four projects are still there, so the DELETE inside one of the keys was not carried out.
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM PROJECT")), 4);
    // A quote inside a value is part of the value.
    EXPECT_FALSE(timesheets.pRemoveTimesheetRecordFromProjectPlanRun(run, kActual, "\"Employee Number\" = 'E1'' OR ''1'' = ''1'"));
    EXPECT_TRUE(Holds(line));
}

// Of five items three are selected. The line with -1 hour passes because its group has -1 + 2 = 1,
// and the covering line passes with it. The two lines without a task are refused, and the negative
// one among them counts once although it fails both checks.
TEST_F(SelectFlagsTest, SelectingRefusesWhatTheChecksRefuseAndCountsEachItemOnce) {
    const std::int32_t good = AddLine({});
    const std::int32_t noTask = AddLine({.task = Variant::Null()});
    // Negative and without a plan task: refused by both checks, counted once.
    const std::int32_t negative = AddLine({.employee = "E2", .hours = -3, .task = Variant::Null()});
    const std::int32_t negativeCovered = AddLine({.project = "P2", .hours = -1});
    const std::int32_t covering = AddLine({.project = "P2", .hours = 2});
    for (std::int32_t line : {good, noTask, negative, negativeCovered, covering}) AddItem(run, kActual, line);
    bool notAll = false;
    double selected = -1;
    double refused = -1;
    EXPECT_TRUE(timesheets.pSELECTTimesheets_ByProjectPlanTimesheetItems(run, kActual, true, notAll, selected, refused));
    EXPECT_TRUE(notAll);
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(refused, 2);
    EXPECT_TRUE(Selected(run, kActual, good));
    EXPECT_TRUE(Selected(run, kActual, negativeCovered));
    EXPECT_FALSE(Selected(run, kActual, noTask));
    EXPECT_FALSE(Selected(run, kActual, negative));

    // Deselecting asks no check.
    EXPECT_TRUE(timesheets.pSELECTTimesheets_ByProjectPlanTimesheetItems(run, kActual, false, notAll, selected, refused));
    EXPECT_FALSE(notAll);
    // The count is of items set by the call and not of items now selected, so deselecting all five
    // gives 5.
    EXPECT_EQ(selected, 5);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM ProjectPlanRunTimesheetItems WHERE pprtSelectedFlag <> 0")), 0);

    // Narrowed to nothing: False, and the outputs start again.
    EXPECT_FALSE(timesheets.pSELECTTimesheets_ByProjectPlanTimesheetItems(run, kActual, true, notAll, selected, refused,
                                                                          std::string("E9")));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(refused, 0);
}

// A lone line of -3 hours would be refused in an actual work run, where its group is below zero.
// Here it is selected, and notAll, which starts as true, must come back false.
TEST_F(SelectFlagsTest, ARemainingWorkRunPutsNoNegativeLineToTheGroupCheck) {
    const std::int32_t remainingRun = AddRun(RunType::UpdateRemainingWork);
    const std::int32_t line = AddLine({.hours = -3});
    AddItem(remainingRun, kRemaining, line);
    bool notAll = true;
    double selected = 0;
    double refused = 0;
    EXPECT_TRUE(timesheets.pSELECTTimesheets_ByProjectPlanTimesheetItems(remainingRun, kRemaining, true, notAll,
                                                                         selected, refused, std::string("E1"),
                                                                         D(2021, 3, 7), std::string("P1")));
    EXPECT_FALSE(notAll);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(Selected(remainingRun, kRemaining, line));
}

}  // namespace
}  // namespace ProjectScheduler
