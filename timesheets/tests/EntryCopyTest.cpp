/*
 * Exercises copying one week's actual or forecast days into the entry workfile of another week.
 * The tests follow the order of a copy: first the checks that allow or refuse it, then the append
 * that numbers and resets the new lines, and finally the billing date of a day. Source days are
 * written straight to the detail tables for the earlier week, and results are read back through
 * the workfile rows and the error log of the shared fixture.
 */
#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "orlan/testkit/StatementFailure.h"

namespace HoursCapture::testing {
namespace {

class EntryCopyTest : public EntryTest {
protected:
    // Folds the answer and the message into one string to compare. "allowed (untouched)" shows
    // that a permitted copy leaves the caller's message alone, and a refusal that gave no reason
    // would show up as a bare "untouched".
    std::string CheckActual() {
        std::string message = "untouched";
        const bool allowed = entry.pCheckCanCopyFROMActual("E1", kWeek, kLastWeek, message);
        return allowed ? "allowed (" + message + ")" : message;
    }
    // Project, service, hours and charge basis all differ from the fixture's stored actual day
    // (P2, DESIGN, 3 and AC against P1, CONSULT, 8 and TM), so a line built from the wrong table
    // is noticed.
    void AddForecastDay(int item, int day, const Row& changes = {}) const {
        Insert("ForecastTimesheetDetail",
               {{"Week End Date", kLastWeek},
                {"Employee Number", "E1"},
                {"Item Number", item},
                {"Todays Date", DayOf(kLastWeek, day)},
                {"Project Code", "P2"},
                {"ProjectCompanyID", 1},
                {"EmployeeCompanyID", 1},
                {"ServiceID", "DESIGN"},
                {"Hours", 3.0},
                {"Billable", true},
                {"CustomerQuoteNumber", "Q1"},
                {"ServiceChargeBasis", "AC"}},
               changes);
    }
};

// The first failing row decides; within a row the company comes before the project.
TEST_F(EntryCopyTest, TheChecksRefuseOnTheFirstClosedCompanyOrProjectWithoutActualTime) {
    // An empty setUp keeps the seeded rows as they are; several statements are parted by "; ".
    struct Case {
        const char* name;
        std::string setUp;
        std::string expected;
    };
    // Null is read in opposite ways: a company week whose open flag is Null counts as open, while
    // a project whose actual time flag is Null counts as disallowed. A missing company week row
    // counts as closed.
    const Case cases[] = {
        {"all open", "", "allowed (untouched)"},
        {"company week without a row", "DELETE FROM WeekEndCompanyControl WHERE CompanyID = 2",
         "Project Company Closed"},
        {"company week open Null", "UPDATE WeekEndCompanyControl SET TimesheetOpen = NULL", "allowed (untouched)"},
        {"company week closed", "UPDATE WeekEndCompanyControl SET TimesheetOpen = 0 WHERE CompanyID = 1",
         "Project Company Closed"},
        {"project without actual time", "UPDATE PROJECT SET ActualTimeEntryAllowed = 0 WHERE \"Project Code\" = 'P3'",
         "Actual Time Entry Disallowed for Project"},
        {"project actual time Null", "UPDATE PROJECT SET ActualTimeEntryAllowed = NULL WHERE \"Project Code\" = 'P1'",
         "Actual Time Entry Disallowed for Project"},
        {"both on one row",
         "UPDATE PROJECT SET ActualTimeEntryAllowed = 0; UPDATE WeekEndCompanyControl SET "
         "TimesheetOpen = 0 WHERE CompanyID = 2",
         "Project Company Closed"},
    };
    // Item 1 is on P3 of company 2 and item 2 on P1 of company 1, so a case can fail on either
    // row. Closing company 1, for example, lets item 1 pass and stops at item 2.
    AddDay(1, 1, 105, {{"Project Code", "P3"}, {"ProjectCompanyID", 2}}, kLastWeek);
    AddDay(2, 1, 105, {}, kLastWeek);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in a transaction that is rolled back, otherwise the row deleted for one
        // case would close company 2 for those after it. EXPECT rather than ASSERT keeps the
        // rollback reachable when a case fails.
        db.Connection()->BeginTrans();
        if (!c.setUp.empty())
            for (const std::string& statement : orlan::Split(c.setUp, "; ")) Execute(statement);
        EXPECT_EQ(CheckActual(), c.expected);
        db.Connection()->RollbackTrans();
    }
    // A refusal is an ordinary answer, not an error, so nothing may be logged.
    EXPECT_TRUE(ErrorLog().empty());
}

// Forbidding actual time on P2 refuses the forecast check, whose row uses P2, yet the actual check
// still allows the copy because the week holds no actual days.
TEST_F(EntryCopyTest, AnEmptySourceWeekMayBeCopiedAndTheForecastCheckReadsForecastRows) {
    EXPECT_EQ(CheckActual(), "allowed (untouched)");
    AddForecastDay(1, 1);
    Execute("UPDATE PROJECT SET ActualTimeEntryAllowed = 0 WHERE \"Project Code\" = 'P2'");
    std::string message;
    EXPECT_FALSE(entry.pCheckCanCopyFROMForecast("E1", kWeek, kLastWeek, message));
    EXPECT_EQ(message, "Actual Time Entry Disallowed for Project");
    EXPECT_EQ(CheckActual(), "allowed (untouched)");
}

// Failing the first statement stops the reading of the source rows and gives the general message.
// Failing the second hits a look-up made for a row, which refuses as if the company were closed.
// In both cases the answer is no and the error log tells the cause.
TEST_F(EntryCopyTest, ACheckThatCannotBeMadeRefusesWithItsReport) {
    AddDay(1, 1, 105, {}, kLastWeek);
    std::string message;
    {
        orlan::testkit::ScopedStatementFailure failure(db.Connection(), 1);
        EXPECT_FALSE(entry.pCheckCanCopyFROMActual("E1", kWeek, kLastWeek, message));
    }
    EXPECT_EQ(message, "The copy could not be checked");
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL005-C01"});
    {
        // A look-up that fails refuses with its own reason.
        orlan::testkit::ScopedStatementFailure failure(db.Connection(), 2);
        EXPECT_FALSE(entry.pCheckCanCopyFROMActual("E1", kWeek, kLastWeek, message));
    }
    EXPECT_EQ(message, "Project Company Closed");
    EXPECT_EQ(ErrorPoints().back(), "COMCL005-CC03");
}

// The grid already holds items 1 to 3, so source items 5 and 8 become 4 and 5: their order is
// kept, their numbers and the gap between them are not.
TEST_F(EntryCopyTest, CopiedLinesAreNumberedAfterTheTargetWeeksHighestAsNewDraftLines) {
    for (int item : {1, 2, 3}) AddGridLine(item, {{1, 1}});
    // Stage 111 and the rates, invoice and remaining hours are set so that their absence from the
    // copied line means something.
    AddDay(5, 3, 111,
           {{"Notes", "workshop"},
            {"TimeFrom", orlan::TimeSerial(9, 0, 0)},
            {"TimeTo", orlan::TimeSerial(17, 0, 0)},
            {"OverrideRate", 90.0},
            {"TXCOverrideBillableRate", 90.0},
            {"DefaultBillableRate", 100.0},
            {"InvoiceRunID", 4},
            {"InvoiceNumber", "INV9"},
            {"HoursRemaining", 3.0}},
           kLastWeek);
    AddDay(8, 1, 150, {{"Project Code", "P2"}, {"Hours", 2.0}}, kLastWeek);
    ASSERT_TRUE(entry.pAppendToTimesheetEntryWorkfile("E1", kWeek, kLastWeek, "Actual"));
    EXPECT_EQ(entry.pHighestWorkfileItemNumber(), 5);
    const std::vector<Values> rows = WorkRows();
    // Must stop the test here if it fails, as rows 3 and 4 are indexed below.
    ASSERT_EQ(rows.size(), 5u);
    const Values& wednesday = rows[3];
    EXPECT_EQ(orlan::CLng(wednesday.at("Item Number")), 4);
    EXPECT_EQ(orlan::CDate(wednesday.at("Week End Date")), kWeek);
    EXPECT_DOUBLE_EQ(orlan::CDbl(wednesday.at("Date3Hours")), 8);  // Wednesday on Wednesday
    EXPECT_DOUBLE_EQ(orlan::CDbl(wednesday.at("Date1Hours")), 0);
    EXPECT_EQ(orlan::CStr(wednesday.at("Notes3")), "workshop");
    EXPECT_EQ(orlan::CDate(wednesday.at("TimeTo3")), orlan::TimeSerial(17, 0, 0));
    EXPECT_EQ(orlan::CLng(wednesday.at("TAPChargeStageID3")), 105);  // restarted at the first stage
    EXPECT_TRUE(orlan::CBool(wednesday.at("IsRecordCopied")));
    EXPECT_TRUE(orlan::CBool(wednesday.at("wkieIsRecordNew")));
    // The flags are checked on all seven days, including the six without hours.
    for (int d = 1; d <= 7; ++d) {
        const std::string n = std::to_string(d);
        EXPECT_TRUE(orlan::CBool(wednesday.at("TAPChargeStageIsDraft" + n)));
        EXPECT_FALSE(orlan::CBool(wednesday.at("TAPChargeStageIsSystem" + n)));
        EXPECT_TRUE(wednesday.at("TAPStageApproverName" + n).IsNull());
    }
    // None of the source day's rates, invoice, accrual or remaining work.
    EXPECT_DOUBLE_EQ(orlan::CDbl(wednesday.at("OverrideRate3")), 0);
    EXPECT_DOUBLE_EQ(orlan::CDbl(wednesday.at("TXCOverrideBillableRate3")), 0);
    EXPECT_TRUE(wednesday.at("DefaultBillableRate3").IsNull());
    EXPECT_TRUE(wednesday.at("InvoiceRunDetails3").IsNull());
    EXPECT_TRUE(wednesday.at("InvoiceDetails3").IsNull());
    EXPECT_TRUE(wednesday.at("HoursRemaining3").IsNull());
    EXPECT_FALSE(orlan::CBool(wednesday.at("HoursPostedToSales3")));

    const Values& second = rows[4];
    EXPECT_EQ(orlan::CLng(second.at("Item Number")), 5);
    EXPECT_EQ(orlan::CStr(second.at("Project Code")), "P2");
    EXPECT_EQ(orlan::CStr(second.at("ProjectTitle")), "Project Two");
    EXPECT_DOUBLE_EQ(orlan::CDbl(second.at("TotalHours")), 2);
    EXPECT_TRUE(ErrorLog().empty());
}

// Two forecast days of one item become a single line, with 3 hours in day 2 and 5 in day 4.
TEST_F(EntryCopyTest, AForecastWeekCopiesWithItsProjectsProcessAndTheEmployeesCompanyThatWeek) {
    // The forecast rows say company 1, so a 2 in the copied line can only come from the week's
    // control row.
    Execute("UPDATE WeekEndTimeControl SET wetcCompanyID = 2 WHERE wetcWeekEndDate = '2024-01-14'");
    AddForecastDay(1, 2, {{"Notes", "plan"}});
    AddForecastDay(1, 4, {{"Hours", 5.0}});
    ASSERT_TRUE(entry.pAppendToTimesheetEntryWorkfile("E1", kWeek, kLastWeek, "Forecast"));
    const std::vector<Values> rows = WorkRows();
    ASSERT_EQ(rows.size(), 1u);
    const Values& line = rows[0];
    EXPECT_EQ(orlan::CLng(line.at("Item Number")), 1);
    EXPECT_EQ(orlan::CLng(line.at("EmployeeCompanyID")), 2);
    EXPECT_EQ(orlan::CStr(line.at("ServiceDescription")), "Design");
    EXPECT_DOUBLE_EQ(orlan::CDbl(line.at("Date2Hours")), 3);
    EXPECT_DOUBLE_EQ(orlan::CDbl(line.at("Date4Hours")), 5);
    EXPECT_EQ(orlan::CStr(line.at("ServiceChargeBasis4")), "AC");
    EXPECT_EQ(orlan::CLng(line.at("TAPChargeProcessID2")), 1);
    EXPECT_EQ(orlan::CLng(line.at("TAPChargeStageID2")), 105);
    EXPECT_EQ(orlan::CLng(line.at("TAPChargeStageID3")), 0);  // no forecast that day
}

// The second refusal uses a week that does have a day, so it is the lower-case kind that is turned
// down: the match is case-sensitive.
TEST_F(EntryCopyTest, NothingIsAppendedFromAnEmptyWeekOrAnUnknownKind) {
    AddGridLine(2, {{1, 1}});
    AddDay(1, 1, 105, {}, kLastWeek);
    EXPECT_FALSE(entry.pAppendToTimesheetEntryWorkfile("E1", kWeek, Jan(21), "Actual"));
    EXPECT_EQ(entry.pHighestWorkfileItemNumber(), 2);
    EXPECT_FALSE(entry.pAppendToTimesheetEntryWorkfile("E1", kWeek, kLastWeek, "actual"));
    EXPECT_EQ(WorkRows().size(), 1u);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EntryCopyTest, AWeekCopiedOntoItselfAppendsASecondCopyOfEachLine) {
    AddDay(1, 1);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(entry.pAppendToTimesheetEntryWorkfile("E1", kWeek, kWeek, "Actual"));
    const std::vector<Values> rows = WorkRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(orlan::CLng(rows[1].at("Item Number")), 2);
    EXPECT_DOUBLE_EQ(orlan::CDbl(rows[1].at("Date1Hours")), 8);
}

// False here means that no quote terms decided the date, not that the call failed: the date is
// still set. With monthly terms starting 1 January, 10 January is billed on 1 February.
TEST_F(EntryCopyTest, TheBillingDateOfADayWithoutAQuoteIsTheDayItself) {
    orlan::Date billing;
    EXPECT_FALSE(entry.pDetermineTimesheetBillingDate("", Jan(10), billing));
    EXPECT_EQ(billing, Jan(10));
    AddQuoteTerms();
    EXPECT_TRUE(entry.pDetermineTimesheetBillingDate("Q1", Jan(10), billing));
    EXPECT_EQ(billing, orlan::DateSerial(2024, 2, 1));
}

}  // namespace
}  // namespace HoursCapture::testing
