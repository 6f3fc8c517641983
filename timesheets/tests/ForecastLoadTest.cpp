/*
 * Tests how a forecast week gets into the grid, either loaded from its stored days or copied from
 * another week, and the checks that decide whether a copy is allowed. A load folds the day rows of
 * one item into one line with seven day slots and replaces the logon's forecast rows. A copy
 * leaves the lines already there and numbers its own after the highest of them. The checks go
 * through the source week's rows and give the reason of the first one refused. What goes wrong is
 * read from the logged error points as well as from the answers.
 */
#include <gtest/gtest.h>

#include <set>

#include "ForecastFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace HoursCapture::testing {
namespace {

using ForecastLoadTest = ForecastTest;

TEST_F(ForecastLoadTest, DayRowsOfItemsThreeThreeFiveAndNineGiveThreeLinesWithTheirDaysAndTheHighestItem) {
    Insert("SCO", {{"CompanyID", 1}, {"SCO Id", 12}, {"Short Description of Change", "New gate"}});
    Insert("RequestMaster", {{"CompanyID", 1}, {"RequestNumber", "R'1"}, {"RequestTitle", "Fix the lift"}});
    // The stored ServiceID of eight tildes stands for no service, and the load turns it into null.
    // Work type 1 takes its title from the SCO row with the same id, here 12.
    AddForecastDay(3, 1, {{"ServiceID", "~~~~~~~~"}, {"Work Type", "1"}, {"Work Id", "12"}, {"Hours", 6.0}});
    AddForecastDay(3, 2,
                   {{"ServiceID", "~~~~~~~~"},
                    {"Work Type", "1"},
                    {"Work Id", "12"},
                    {"TXCOverrideBillableRate", 120.0},
                    {"Notes", "on site"}});
    // Work type 3 takes its title from RequestMaster. The apostrophe in R'1 makes sure that a
    // quote in the key does not break the look-up.
    AddForecastDay(5, 3, {{"ServiceID", Variant::Null()}, {"Work Type", "3"}, {"Work Id", "R'1"}});
    AddForecastDay(9, 7, {{"Project Code", "P2"}});

    EXPECT_TRUE(LoadForecast());
    EXPECT_EQ(forecast.pHighestWorkfileItemNumber(), 9);
    const std::vector<Values> rows = ForecastRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(CLng(rows[0].at("Item Number")), 3);
    EXPECT_EQ(CLng(rows[1].at("Item Number")), 5);
    EXPECT_EQ(CLng(rows[2].at("Item Number")), 9);

    const Values& three = rows[0];
    EXPECT_TRUE(three.at("ServiceID").IsNull());
    EXPECT_EQ(CStr(three.at("WorkIdTitle")), "New gate");
    EXPECT_EQ(CStr(three.at("WorkTypeDescription")), "Change");
    // Day 1 was stored with 6 hours and day 2 with the fixture's usual 8, so the total is 14. Day
    // 3 has no stored row and reads as 0, not null.
    EXPECT_EQ(CDbl(three.at("Date1Hours")), 6.0);
    EXPECT_EQ(CDbl(three.at("Date2Hours")), 8.0);
    EXPECT_EQ(CDbl(three.at("Date3Hours")), 0.0);
    EXPECT_EQ(CDbl(three.at("TotalHours")), 14.0);
    // Notes and rates belong to a day, not to the line: what was stored on day 2 comes back in the
    // columns ending in 2.
    EXPECT_EQ(CStr(three.at("Notes2")), "on site");
    EXPECT_EQ(CDbl(three.at("TXCOverrideBillableRate2")), 120.0);
    EXPECT_EQ(CStr(three.at("TimeEntryIncrement")), "0.25");
    EXPECT_EQ(CStr(three.at("ProjectTitle")), "Project One");
    EXPECT_EQ(CStr(three.at("CustomerName")), "Cleo Corp");
    // Every day carries the project's charge process and first stage, as a draft of no approver.
    for (int d = 1; d <= 7; ++d) {
        // Only days 1 and 2 have stored rows, so only they show process 1 and stage 105. Days 3 to
        // 7 hold 0 in both, while the draft flag is true on all seven.
        const std::string n = std::to_string(d);
        EXPECT_EQ(CLng(three.at("TAPChargeProcessID" + n)), d <= 2 ? 1 : 0);
        EXPECT_EQ(CLng(three.at("TAPChargeStageID" + n)), d <= 2 ? 105 : 0);
        EXPECT_TRUE(CBool(three.at("TAPChargeStageIsDraft" + n)));
        EXPECT_FALSE(CBool(three.at("TAPChargeStageIsSystem" + n)));
        EXPECT_TRUE(three.at("TAPStageApproverName" + n).IsNull());
    }
    EXPECT_FALSE(CBool(three.at("IsRecordCopied")));
    EXPECT_FALSE(CBool(three.at("wkieIsRecordNew")));

    EXPECT_TRUE(rows[1].at("ServiceID").IsNull());
    EXPECT_EQ(CStr(rows[1].at("WorkIdTitle")), "Fix the lift");
    EXPECT_EQ(CStr(rows[2].at("ServiceID")), "CONSULT");
    EXPECT_EQ(CStr(rows[2].at("TimeEntryIncrement")), "0.5");
    EXPECT_EQ(CDbl(rows[2].at("Date7Hours")), 8.0);
    EXPECT_TRUE(ErrorPoints().empty());
}

TEST_F(ForecastLoadTest, AWeekWithoutDayRowsClearsTheLogonsForecastRowsAndAnswersFalse) {
    AddForecastLine(4, {{1, 8.0}});
    EXPECT_FALSE(LoadForecast());
    EXPECT_TRUE(ForecastRows().empty());
    EXPECT_EQ(forecast.pHighestWorkfileItemNumber(), 0);
}

TEST_F(ForecastLoadTest, DatesThatAreNotTheCalendarsWeekAreRefused) {
    // The week has a stored day, so the refusal below can only come from the dates and not from an
    // empty week.
    AddForecastDay(1, 1);
    std::vector<orlan::Date> shifted = DaysOf(kWeek);
    for (orlan::Date& day : shifted) day = orlan::Date(day.Serial() + 1);
    EXPECT_FALSE(forecast.pBuildForecastEntryWorkfile("E1", kWeek, shifted, false));
    EXPECT_TRUE(ForecastRows().empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL026-B01"});
}

TEST_F(ForecastLoadTest, AWorkTitleThatCannotBeReadIsReportedAndTheLineStillLoads) {
    // Work type 1 needs an id that matches the SCO table's, and ABC cannot be read as one. The
    // title is then left empty and the error logged once, but the line is kept.
    AddForecastDay(1, 1, {{"Work Type", "1"}, {"Work Id", "ABC"}});
    EXPECT_TRUE(LoadForecast());
    ASSERT_EQ(ForecastRows().size(), 1u);
    EXPECT_EQ(CStr(ForecastRows()[0].at("WorkIdTitle")), "");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL026-167"});
}

TEST_F(ForecastLoadTest, ClearingTakesOnlyTheLogonsForecastRows) {
    AddForecastLine(1, {{1, 8.0}});
    AddGridLine(1, {{1, 8.0}});  // the logon's timesheet row
    // Another process's forecast row. ForecastRows filters on the logon, so this row and the
    // timesheet row have to be counted directly in the table.
    AddForecastLine(2, {{1, 8.0}}, {{"wkieSystemPID", 99}});
    forecast.pClearForecastEntryWorkfile();
    EXPECT_TRUE(ForecastRows().empty());
    EXPECT_EQ(Count("wkTimesheetEntry", "wkieTimeOrForecastID = 1"), 1);
    EXPECT_EQ(Count("wkTimesheetEntry", "wkieSystemPID = 99"), 1);
}

// Copying: actual week 7 January into the forecast of week 14 January,
// whose grid already holds lines 1, 2 and 7.
class ForecastCopyTest : public ForecastTest {
protected:
    ForecastCopyTest() {
        // The gap between 2 and 7 matters: copies must be numbered from the highest item, 7, and
        // not from the count of lines or the first free number.
        for (int item : {1, 2, 7}) AddForecastLine(item, {{1, 1.0}});
        // The two override rates are there to be dropped, as a copy must not bring the source's
        // rates along.
        AddDay(4, 1, 111, {{"OverrideRate", 55.0}, {"TXCOverrideBillableRate", 55.0}}, kLastWeek);
        AddDay(4, 2, 111, {}, kLastWeek);
        AddDay(6, 5, 199, {{"Project Code", "P2"}, {"Hours", 3.5}}, kLastWeek);
        // Only the target week moves the employee to company 2, so a copy that read the company
        // from the source week would show up.
        Execute("UPDATE WeekEndTimeControl SET wetcCompanyID = 2 WHERE wetcWeekEndDate = '2024-01-14'");
    }
    std::vector<Values> Copied() const {
        std::vector<Values> rows;
        for (const Values& row : ForecastRows())
            if (CBool(row.at("IsRecordCopied"))) rows.push_back(row);
        return rows;
    }
};

TEST_F(ForecastCopyTest, AnActualWeekBecomesLinesNumberedAfterTheTargetsHighestWithoutRates) {
    EXPECT_TRUE(forecast.pAppendToForecastEntryWorkfile("E1", kWeek, kLastWeek, "Actual"));
    EXPECT_EQ(forecast.pHighestWorkfileItemNumber(), 9);
    const std::vector<Values> copied = Copied();
    ASSERT_EQ(copied.size(), 2u);
    const Values& first = copied[0];
    // Source items 4 and 6 become 8 and 9, since the target's highest is 7. With the three lines
    // already there the grid ends with 5 rows.
    EXPECT_EQ(CLng(first.at("Item Number")), 8);
    EXPECT_TRUE(CBool(first.at("wkieIsRecordNew")));
    EXPECT_EQ(CDbl(first.at("Date1Hours")), 8.0);
    EXPECT_EQ(CDbl(first.at("Date2Hours")), 8.0);
    EXPECT_EQ(CDbl(first.at("TotalHours")), 16.0);
    // The rates stay at the table's defaults whatever the source had.
    EXPECT_EQ(CDbl(first.at("TXCOverrideBillableRate1")), 0.0);
    EXPECT_EQ(CDbl(first.at("OverrideRate1")), 0.0);
    EXPECT_TRUE(first.at("DefaultBillableRate1").IsNull());
    // The employee's company of the target week, and the project's first stage.
    EXPECT_EQ(CLng(first.at("EmployeeCompanyID")), 2);
    EXPECT_EQ(CLng(first.at("TAPChargeStageID1")), 105);
    EXPECT_EQ(CLng(copied[1].at("Item Number")), 9);
    EXPECT_EQ(CDbl(copied[1].at("Date5Hours")), 3.5);
    EXPECT_EQ(CStr(copied[1].at("Project Code")), "P2");
    EXPECT_EQ(ForecastRows().size(), 5u);
}

TEST_F(ForecastCopyTest, AForecastWeekCopiesTheSameWayAndOtherSourceKindsAppendNothing) {
    AddForecastDay(3, 6, {{"Hours", 2.0}}, kLastWeek);
    // The source kind is matched with its case, so "actual" in lower case appends nothing although
    // the week has actual days. The next call names a valid kind, but its week has no forecast
    // days.
    EXPECT_FALSE(forecast.pAppendToForecastEntryWorkfile("E1", kWeek, kLastWeek, "actual"));
    EXPECT_FALSE(forecast.pAppendToForecastEntryWorkfile("E1", kWeek, Jan(21), "Forecast"));
    EXPECT_TRUE(Copied().empty());

    EXPECT_TRUE(forecast.pAppendToForecastEntryWorkfile("E1", kWeek, kLastWeek, "Forecast"));
    ASSERT_EQ(Copied().size(), 1u);
    // The number is still 8 after the two calls that appended nothing, so they used up no item
    // numbers. The actual items 4 and 6 of the same week stay out of a forecast copy.
    EXPECT_EQ(CLng(Copied()[0].at("Item Number")), 8);
    EXPECT_EQ(CDbl(Copied()[0].at("Date6Hours")), 2.0);
    EXPECT_EQ(CLng(Copied()[0].at("TAPChargeProcessID6")), 1);
    EXPECT_TRUE(ErrorPoints().empty());
}

// A copy that fails at any statement leaves only whole lines behind, each
// under a number of its own; a failed line's row is never left pending to
// be written with the next.
TEST_F(ForecastCopyTest, AFailureAtAnyStatementLeavesOnlyWholeLines) {
    auto setUp = [&] { Execute("DELETE FROM wkTimesheetEntry WHERE \"Item Number\" > 7"); };
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(), setUp, [&] { forecast.pAppendToForecastEntryWorkfile("E1", kWeek, kLastWeek, "Actual"); },
        [&](long k) {
            const std::vector<Values> copied = Copied();
            // A k of 0 is the run in which no statement fails, and only there must both lines
            // arrive.
            if (k == 0) {
                ASSERT_EQ(copied.size(), 2u);
            }
            std::set<long> items;
            for (const Values& row : copied) {
                // The insert answers false for a number already seen, which catches two lines
                // sharing an item. A total equal to the sum of the seven days, and a project that
                // is not null, show that a line was written whole.
                EXPECT_TRUE(items.insert(CLng(row.at("Item Number"))).second) << "failing statement " << k;
                double days = 0;
                for (int d = 1; d <= 7; ++d) days += CDbl(row.at("Date" + std::to_string(d) + "Hours"));
                EXPECT_EQ(CDbl(row.at("TotalHours")), days) << "failing statement " << k;
                EXPECT_FALSE(row.at("Project Code").IsNull()) << "failing statement " << k;
            }
        });
    // Guards against the test passing because hardly any statement was made to fail.
    EXPECT_GT(statements, 3);
}

// Rows of the source week in item and day order, and the reason the check gives.
struct CheckCase {
    const char* name;
    std::vector<Row> rows;  // DAYSHEETDETAIL changes, one row per entry: item, day, then changes
    bool fromActual;
    std::string reason;  // "" for allowed
};

class ForecastCheckTest : public ForecastTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ForecastCheckTest, GivesTheReasonOfTheFirstRefusedRow) {
    const CheckCase& c = GetParam();
    Execute("UPDATE WeekEndCompanyControl SET ForecastOpen = 0 WHERE CompanyID = 2");
    // Null rather than 0, to show that a project whose setting was never filled in counts as not
    // allowed.
    Execute("UPDATE PROJECT SET ForecastResourceUsageAllowed = NULL WHERE \"Project Code\" = 'P2'");
    int item = 0;
    // Each entry becomes day 1 of the next item, from 1 up, so the order of the list is the order
    // in which the check meets the rows.
    for (const Row& changes : c.rows) {
        ++item;
        if (c.fromActual)
            AddDay(item, 1, 105, changes, kLastWeek);
        else
            AddForecastDay(item, 1, changes, kLastWeek);
    }
    // A check that allows the copy must leave the caller's message alone, which an empty starting
    // text could not show.
    std::string message = "untouched";
    const bool allowed = c.fromActual ? forecast.pCheckCanCopyFROMActual("E1", kWeek, kLastWeek, message)
                                      : forecast.pCheckCanCopyFROMForecast("E1", kWeek, kLastWeek, message);
    EXPECT_EQ(allowed, c.reason.empty());
    EXPECT_EQ(message, c.reason.empty() ? "untouched" : c.reason);
    EXPECT_TRUE(ErrorPoints().empty());
}

const Row kP3 = {{"Project Code", "P3"}, {"ProjectCompanyID", 2}};
const Row kP2 = {{"Project Code", "P2"}};
const Row kNegative = {{"Hours", -0.5}};

// Within one row negative hours are reported before a closed company, as NegativeBeforeClosed
// shows with a row that has both. Between rows the earlier one wins, so ClosedCompanyFirst never
// gets to its negative row. A forecast source has no check on negative hours: in
// ForecastNeverNegative the row of -0.5 passes and the P2 row after it is the one refused.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ForecastCheckTest,
    ::testing::Values(
        CheckCase{"NoRows", {}, true, ""}, CheckCase{"OpenAndAllowed", {{}, {}}, true, ""},
        CheckCase{"NegativeBeforeClosed",
                  {{}, {{"Hours", -0.5}, {"Project Code", "P3"}, {"ProjectCompanyID", 2}}},
                  true,
                  "Negative Hours"},
        CheckCase{"ClosedCompanyFirst", {kP3, kNegative}, true, "Project Company Closed"},
        CheckCase{"DisallowedProjectFirst", {kP2, kP3}, true, "Forecast Resource Usage Entry Disallowed for Project"},
        CheckCase{
            "ForecastNeverNegative", {kNegative, kP2}, false, "Forecast Resource Usage Entry Disallowed for Project"},
        CheckCase{"ForecastClosed", {{}, kP3}, false, "Project Company Closed"}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST_F(ForecastTest, ACompanyWithoutAWeekRowIsClosedAndACheckThatFailsLetsNoCopyThrough) {
    Execute("DELETE FROM WeekEndCompanyControl WHERE CompanyID = 1 AND WeekEndDate = '2024-01-14'");
    AddDay(1, 1, 105, {}, kLastWeek);
    std::string message;
    EXPECT_FALSE(forecast.pCheckCanCopyFROMActual("E1", kWeek, kLastWeek, message));
    EXPECT_EQ(message, "Project Company Closed");

    // Null hours make the check itself fail. The target moves to 21 January because the week of
    // the 14th is still closed, and item 1 would be refused before item 2 was read. The single
    // logged point also shows that the plain refusal above logged nothing.
    AddDay(2, 1, 105, {{"Hours", Variant::Null()}}, kLastWeek);
    message.clear();
    EXPECT_FALSE(forecast.pCheckCanCopyFROMActual("E1", Jan(21), kLastWeek, message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL026-C01"});
}

}  // namespace
}  // namespace HoursCapture::testing
