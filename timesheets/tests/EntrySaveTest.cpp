/*
 * Saves an employee's week and compares the stored day rows, the header, the error log and the
 * held-back days with what the save must leave. AddDay puts stored rows in place, Load copies the
 * week into the work table wkTimesheetEntry, SetGrid and AddGridLine edit that copy, and Save
 * writes it back. Load comes before the edits, because the week as loaded is also what a save
 * checks the stored rows against. A refused or failed save must leave Snapshot unchanged, whereas
 * a save that holds back protected days still answers true and writes the rest.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "EntryFixture.h"
#include "HoursCapture/HoursCapture.h"
#include "OrlanShared/TimesheetLineLocks.h"
#include "orlan/testkit/StatementFailure.h"

namespace HoursCapture::testing {
namespace {

class EntrySaveTest : public EntryTest {
protected:
    // Every stored value of the employee's day rows and headers, as text.
    std::string Snapshot() const {
        // The ORDER BY clauses make two snapshots comparable as plain text: without them the same
        // rows could come back in another order and look like a change. All weeks of E1 are
        // included, so a write to the wrong week shows too. The work table is left out, since a
        // failed save is judged by the stored rows alone.
        return TextOf(
                   RowsOf("SELECT * FROM DAYSHEETHEADER WHERE \"Employee Number\" = 'E1' ORDER BY \"Week End Date\"")) +
               TextOf(RowsOf("SELECT * FROM DAYSHEETDETAIL WHERE \"Employee Number\" = 'E1' ORDER BY "
                             "\"Week End Date\", \"Item Number\", \"Todays Date\""));
    }
};

TEST_F(EntrySaveTest, ANewWeekIsSavedAsItsHeaderAndAPricedDayRowForEachDayWithHours) {
    // Load answers false when the week has no stored rows. That is the normal start of a new week
    // and no failure, as the empty error log below confirms.
    EXPECT_FALSE(Load());
    AddGridLine(1, {{1, 8}, {3, 4}});
    AddGridLine(2, {{2, -1.5}}, {{"ServiceID", Variant::Null()}, {"CustomerQuoteNumber2", ""}, {"Notes2", ""}});
    ASSERT_TRUE(Save({"Empty"}, "a good week"));
    EXPECT_TRUE(ErrorLog().empty());

    const Values header = RowsOf("SELECT * FROM DAYSHEETHEADER").at(0);
    EXPECT_EQ(CStr(header.at("WeeklyNotes")), "a good week");
    // A default Date means not posted; saving leaves it so, and submitting the week is what stamps
    // it.
    EXPECT_EQ(CDate(header.at("DatePosted")), orlan::Date());
    EXPECT_EQ(CStr(header.at("LastUpdatedBySystemUserID")), "tester");
    EXPECT_EQ(DayRowCount(), 3);

    const Values monday = DayRow(1, 1);
    EXPECT_DOUBLE_EQ(CDbl(monday.at("Hours")), 8);
    EXPECT_EQ(CStr(monday.at("Project Code")), "P1");
    EXPECT_EQ(CStr(monday.at("ServiceID")), "CONSULT");
    EXPECT_TRUE(CBool(monday.at("Billable")));
    EXPECT_EQ(CLng(monday.at("BillableInteger")), 1);
    EXPECT_EQ(CLng(monday.at("TimeApprovalChargeStageID")), 105);
    EXPECT_EQ(CStr(monday.at("ProjectCurrencyCode")), "AUD");
    EXPECT_EQ(CStr(monday.at("CustomerQuoteCurrencyCode")), "AUD");
    EXPECT_DOUBLE_EQ(CDbl(monday.at("ChargingCurrencyRate")), 1);
    EXPECT_DOUBLE_EQ(CDbl(monday.at("DefaultBillableHours")), 8);
    EXPECT_DOUBLE_EQ(CDbl(monday.at("DefaultBillableRate")), 100);
    // The rate of 100 with 10 of tax under the code GST.
    EXPECT_DOUBLE_EQ(CDbl(monday.at("DefaultBillableRateIncludingTax")), 110);
    EXPECT_EQ(CStr(monday.at("DefaultBillableRateTaxCode")), "GST");
    // No quote terms are set up in this test, so the billing date is the day worked itself.
    // ABillingDateSetByHandSurvivesAndTheDefaultIsWorkedOutAgain has the case with terms.
    EXPECT_EQ(CDate(monday.at("BillingDateDefault")), Jan(8));
    EXPECT_EQ(CDate(monday.at("BillingDateOverride")), Jan(8));
    EXPECT_FALSE(CBool(monday.at("CostingCurrencyRateLockedFlag")));
    EXPECT_TRUE(monday.at("InvoiceRunID").IsNull());
    EXPECT_TRUE(monday.at("InvoiceNumber").IsNull());
    EXPECT_DOUBLE_EQ(CDbl(monday.at("InvoiceItemAmount")), 0);
    EXPECT_TRUE(monday.at("PreviousTimeApprovalChargeStageID").IsNull());
    EXPECT_TRUE(monday.at("HoursRemaining").IsNull());

    const Values tuesday = DayRow(2, 2);  // negative hours are hours
    EXPECT_DOUBLE_EQ(CDbl(tuesday.at("Hours")), -1.5);
    // The three missing values are stored in three ways: a Null service becomes eight tildes, an
    // empty quote number becomes Null, and empty notes stay an empty text.
    EXPECT_EQ(CStr(tuesday.at("ServiceID")), "~~~~~~~~");
    EXPECT_TRUE(tuesday.at("CustomerQuoteNumber").IsNull());
    EXPECT_EQ(CStr(tuesday.at("Notes")), "");
    EXPECT_DOUBLE_EQ(CDbl(tuesday.at("DefaultBillableRate")), 0);  // no quote: no charge look-up
}

TEST_F(EntrySaveTest, AChangedWeekRewritesItsDaysInPlaceAddsNewOnesAndDeletesThoseWithoutHours) {
    // The stored day is already at stage 111, while the grid below is set to say 105. This is how
    // the test tells which of the two the save goes by.
    AddDay(1, 1, 111, {{"PreviousTimeApprovalChargeStageID", 105}});
    AddDay(1, 2);
    AddDay(1, 3);
    ASSERT_TRUE(Load());
    SetGrid(1,
            "Date1Hours = 6, Date2Hours = 0, Date3Hours = NULL, Date4Hours = 2, \"Project Code\" = 'P2', "
            "TAPChargeStageID1 = 105, Notes1 = 'changed', HoursRemaining1 = 2.5, "
            "TAPChargeProcessID4 = 1, TAPChargeStageID4 = 105");  // the grid starts a new day at the first stage
    ASSERT_TRUE(Save());
    // Three stored days, less day 2 with zero hours and day 3 with Null hours, plus the new day 4,
    // make two.
    EXPECT_EQ(DayRowCount(), 2);
    const Values monday = DayRow(1, 1);
    EXPECT_DOUBLE_EQ(CDbl(monday.at("Hours")), 6);
    EXPECT_EQ(CStr(monday.at("Project Code")), "P2");
    EXPECT_EQ(CStr(monday.at("Notes")), "changed");
    EXPECT_DOUBLE_EQ(CDbl(monday.at("HoursRemaining")), 2.5);
    EXPECT_EQ(CLng(monday.at("TimeApprovalChargeStageID")), 111);  // the stored stage stays
    EXPECT_EQ(CLng(monday.at("PreviousTimeApprovalChargeStageID")), 105);
    EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 4).at("Hours")), 2);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EntrySaveTest, ARowInvoicedInARunPostedOrAccruedIsNeverChangedOrDeletedAndIsReported) {
    // Each case sets a single mark, so each one must protect a row by itself. Different marks can
    // share a reason: a run number and the selection flag both report an invoice run.
    const std::tuple<const char*, Row, const char*> cases[] = {
        {"in a run", {{"InvoiceRunID", 3}}, "it is in an invoice run"},
        {"selected", {{"SelectedForInvoiceGeneration", true}}, "it is in an invoice run"},
        {"invoiced", {{"InvoiceNumber", "INV1"}}, "it is invoiced"},
        {"posted", {{"HoursPostedToSales", true}}, "it is posted to sales"},
        {"accrued", {{"DebtorAccrualReference", "ACC"}}, "it is accrued"},
        {"cost accrued", {{"CreditorAccrualReference", "CAC"}}, "it is accrued"},
    };
    for (const auto& [name, marks, reason] : cases) {
        SCOPED_TRACE(name);
        // Clears the rows of the case before, which would otherwise share their line and day
        // numbers with the new ones.
        Execute("DELETE FROM DAYSHEETDETAIL");
        AddDay(1, 1, 150, marks);  // changed in the grid
        AddDay(1, 2, 150, marks);  // emptied in the grid
        AddDay(1, 3, 150, marks);  // as loaded
        AddDay(2, 1);              // an ordinary line of the week
        ASSERT_TRUE(Load());
        const std::string before = Snapshot();
        SetGrid(1, "Date1Hours = 7, Date2Hours = 0");
        SetGrid(2, "Date1Hours = 5");
        ASSERT_TRUE(Save());
        EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 1).at("Hours")), 8);
        EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 2).at("Hours")), 8);
        EXPECT_DOUBLE_EQ(CDbl(DayRow(2, 1).at("Hours")), 5);  // the rest of the week is saved
        // Day 3 carries the same mark but is not reported, because the grid asks for no change to
        // it. The list covers the latest save alone: with six cases in the loop it still holds two
        // entries.
        EXPECT_EQ(entry.pHeldBackDays(),
                  (std::vector<std::string>{
                      "Employee E1, week ending 2024-01-14, line 1, 2024-01-08: " + std::string(reason),
                      "Employee E1, week ending 2024-01-14, line 1, 2024-01-09: " + std::string(reason)}));
        EXPECT_NE(before, Snapshot());
    }
    // Holding a day back is no error; it is told through pHeldBackDays and leaves the log empty.
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(EntrySaveTest, DeletedLinesAreRemovedOnlyForTheWeekBeingSavedAndNeverWhenProtected) {
    AddDay(1, 1);
    AddDay(2, 1);
    AddDay(3, 1);
    AddDay(3, 2, 150, {{"InvoiceNumber", "INV1"}});
    AddDay(2, 1, 105, {}, kLastWeek);
    ASSERT_TRUE(Load());
    Execute("DELETE FROM wkTimesheetEntry WHERE \"Item Number\" IN (2, 3)");
    ASSERT_TRUE(
        Save({"2024-01-14|E1|2", "2024-01-07|E1|2", "2024-01-14|E2|3", "2024-01-14|E1|3", "Empty", "2024-01-14|E1|1"}));
    EXPECT_EQ(Count("DAYSHEETDETAIL", "\"Week End Date\" = '2024-01-14' AND \"Item Number\" = 2"), 0);
    EXPECT_EQ(Count("DAYSHEETDETAIL", "\"Week End Date\" = '2024-01-07'"), 1);  // another week's line stays
    EXPECT_EQ(Count("DAYSHEETDETAIL", "\"Week End Date\" = '2024-01-14' AND \"Item Number\" = 3"), 1);
    EXPECT_EQ(Count("DAYSHEETDETAIL", "\"Week End Date\" = '2024-01-14' AND \"Item Number\" = 1"), 1);
    EXPECT_EQ(entry.pHeldBackDays(),
              std::vector<std::string>{"Employee E1, week ending 2024-01-14, line 3, 2024-01-09: it is invoiced"});

    // A list that is not allocated, or an entry that does not read, fails the save.
    ASSERT_TRUE(Load());
    const std::string before = Snapshot();
    // A week with no deleted line is saved with "Empty" in the list. A list without any entry is
    // refused, not read as nothing to delete.
    EXPECT_FALSE(Save({}));
    EXPECT_FALSE(Save({"not a date|E1|1"}));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL005S06", "COMCL005S06"}));
}

TEST_F(EntrySaveTest, ABillingDateSetByHandSurvivesAndTheDefaultIsWorkedOutAgain) {
    AddQuoteTerms();
    // Day 1 has an override of its own, 31 January, while day 2 is added without one. After the
    // save day 1 keeps its date and day 2 follows the new default.
    AddDay(1, 1, 105, {{"BillingDateOverride", Jan(31)}});
    AddDay(1, 2);
    ASSERT_TRUE(Load());
    AddGridLine(2, {{3, 1}}, {{"ServiceChargeBasis3", "AC"}});
    ASSERT_TRUE(Save());
    const orlan::Date cycleEnd = orlan::DateSerial(2024, 2, 1);
    EXPECT_EQ(CDate(DayRow(1, 1).at("BillingDateDefault")), cycleEnd);
    EXPECT_EQ(CDate(DayRow(1, 1).at("BillingDateOverride")), Jan(31));  // set by hand
    EXPECT_EQ(CDate(DayRow(1, 2).at("BillingDateDefault")), cycleEnd);
    EXPECT_EQ(CDate(DayRow(1, 2).at("BillingDateOverride")), cycleEnd);
    EXPECT_EQ(CDate(DayRow(2, 3).at("BillingDateOverride")), Jan(10));  // agreed charge: the day itself
}

TEST_F(EntrySaveTest, AWeekChangedSinceItWasLoadedIsRefusedWholeNamingTheEmployeeAndWeek) {
    AddDay(1, 1);
    ASSERT_TRUE(Load());
    SetGrid(1, "Date1Hours = 3");
    // An approver moves the day meanwhile.
    db.OpenConnection()->Execute("UPDATE DAYSHEETDETAIL SET TimeApprovalChargeStageID = 111");
    const std::string before = Snapshot();
    EXPECT_FALSE(Save());
    EXPECT_EQ(Snapshot(), before);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].point, "COMCL005S01");
    EXPECT_NE(ErrorLog()[0].description.find("employee E1 for the week ending 2024-01-14"), std::string::npos);

    // Reloaded, the change goes through; saving again needs no reload.
    ASSERT_TRUE(Load());
    SetGrid(1, "Date1Hours = 3");
    EXPECT_TRUE(Save());
    // The first save changed the stored rows itself. The second one passes only if a save also
    // renews the state it compares with; otherwise its own write would count as someone else's
    // change.
    SetGrid(1, "Date1Hours = 4");
    EXPECT_TRUE(Save());
    EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 1).at("Hours")), 4);
    EXPECT_EQ(CLng(DayRow(1, 1).at("TimeApprovalChargeStageID")), 111);

    // A week this logon never loaded is refused too.
    EXPECT_FALSE(Save({"Empty"}, "", kLastWeek));
}

TEST_F(EntrySaveTest, AnyChangeToAnyColumnOrRowOfTheWeekSinceItWasLoadedRefusesTheSave) {
    AddDay(1, 1, 105, {{"Notes", "onsite"}});
    AddDay(1, 3);
    // The changes are as small as they can be, such as 8 hours becoming 8.0000001, so a comparison
    // that rounds or ignores case would miss them. They build on each other, as the rows are not
    // reset between rounds; the deletion has to stay last because the entries before it update
    // that row.
    const std::pair<const char*, const char*> changes[] = {
        {"a text in its case alone", "UPDATE DAYSHEETDETAIL SET Notes = 'Onsite' WHERE \"Todays Date\" = '2024-01-08'"},
        {"a number in its last place", "UPDATE DAYSHEETDETAIL SET Hours = 8.0000001 WHERE \"Todays Date\" = '2024-01-10'"},
        {"a Null given a value", "UPDATE DAYSHEETDETAIL SET ProjectPhaseCode = 'X' WHERE \"Todays Date\" = '2024-01-10'"},
        {"a day that is not the grid's", "UPDATE DAYSHEETDETAIL SET \"Item Number\" = 2 WHERE \"Todays Date\" = '2024-01-10'"},
        {"a day gone", "DELETE FROM DAYSHEETDETAIL WHERE \"Todays Date\" = '2024-01-10'"},
    };
    for (const auto& [change, sql] : changes) {
        ASSERT_TRUE(Load()) << change;
        SetGrid(1, "Date1Hours = 3");
        // The log keeps the refusals of earlier rounds, so the check is for exactly one more
        // entry.
        const std::size_t reported = ErrorLog().size();
        db.OpenConnection()->Execute(sql);
        EXPECT_FALSE(Save()) << change;
        ASSERT_EQ(ErrorLog().size(), reported + 1) << change;
        EXPECT_NE(ErrorLog().back().description.find("changed by someone else"), std::string::npos) << change;
    }
    // Loaded as it stands, the week saves.
    ASSERT_TRUE(Load());
    SetGrid(1, "Date1Hours = 3");
    EXPECT_TRUE(Save());
}

TEST_F(EntrySaveTest, AnotherWritersLockOfTheWeeksLinesIsNoChange) {
    AddDay(1, 1);
    AddDay(1, 3);
    ASSERT_TRUE(Load());
    SetGrid(1, "Date1Hours = 3");
    // An approval or a run's fill takes the lines in key order and writes none of them.
    const auto other = db.OpenConnection();
    other->BeginTrans();
    OrlanShared::LockTimesheetLines(*other, "\"Employee Number\" = ?", {std::string("E1")});
    other->CommitTrans();
    EXPECT_TRUE(Save());
    EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 1).at("Hours")), 3);
}

TEST_F(EntrySaveTest, OfTwoLogonsSavingTheSameWeekTheSecondIsRefusedAndLosesNoEdit) {
    AddDay(1, 1);
    ASSERT_TRUE(Load());
    // The latches fix the order: otherLoaded holds back the first save until both logons have
    // loaded the same state, and firstSaved holds back the second save until the first is done.
    // Without them the second logon might load the week already saved, and its save would rightly
    // pass.
    std::latch otherLoaded(1), firstSaved(1);
    // Starts as true so that the check for false proves the thread's save gave its answer. It is
    // read after join, when the thread can no longer write it.
    bool otherSaved = true;
    // The other logon works on a thread, and so with a component, of its own.
    std::thread other([&] {
        OrlanShared::CallerContext itsContext = orlan::testkit::TestCallerContext(db);
        itsContext.vstrSystemUserID = "other";
        clsTimesheetEntry itsGrid;
        itsGrid.pInitializeTimesheetEntry(itsContext);
        itsGrid.pBuildTimesheetEntryWorkfile("E1", kWeek, DaysOf(kWeek), false);
        otherLoaded.count_down();
        firstSaved.wait();
        // Both logons keep their grids in the same work table, told apart by wkieSystemUserID.
        // Without that condition the edit would change the first logon's lines as well.
        ThisComponent().connection->Execute(
            "UPDATE wkTimesheetEntry SET Date1Hours = 2 WHERE wkieSystemUserID = 'other'");
        std::vector<orlan::Date> days = DaysOf(kWeek);
        std::vector<std::string> deleted = {"Empty"};
        otherSaved = itsGrid.pSaveTimesheetEntryWorkfile("E1", kWeek, days, "", deleted);
    });
    otherLoaded.wait();
    Execute("UPDATE wkTimesheetEntry SET Date1Hours = 5 WHERE wkieSystemUserID = 'tester'");
    EXPECT_TRUE(Save());
    firstSaved.count_down();
    other.join();
    EXPECT_FALSE(otherSaved);
    // The first logon's 5 hours stand; the 2 of the second never reach the stored row.
    EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 1).at("Hours")), 5);
    ASSERT_EQ(ErrorLog().size(), 1u);
    EXPECT_EQ(ErrorLog()[0].userId, "other");
}

TEST_F(EntrySaveTest, AWeekWithoutItsSevenDaysIsRefusedBeforeAnythingIsWritten) {
    ASSERT_FALSE(Load());
    AddGridLine(1, {{1, 8}});
    // Friday is taken out of the calendar after the load, which leaves the week six days. The save
    // has to look at the calendar itself and cannot rely on what the load found.
    Execute("DELETE FROM WEEKENDDAYS WHERE Days = '2024-01-12'");
    EXPECT_FALSE(Save());
    EXPECT_EQ(Count("DAYSHEETHEADER"), 0);
    EXPECT_EQ(DayRowCount(), 0);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL005S01"});
}

TEST_F(EntrySaveTest, TheHeaderGoesWithTheWeeksLastLineAndStaysWithLinesWithoutHours) {
    AddDay(1, 1);
    ASSERT_TRUE(Load());
    // The day row goes because it has no hours, but the line is still in the grid, and that keeps
    // the header and its notes.
    SetGrid(1, "Date1Hours = 0");
    ASSERT_TRUE(Save({"Empty"}, "nothing yet"));
    EXPECT_EQ(DayRowCount(), 0);
    EXPECT_EQ(CStr(Scalar("SELECT WeeklyNotes FROM DAYSHEETHEADER")), "nothing yet");

    // With no line left in the grid, the next save removes the header too.
    entry.pClearTimsheetEntryWorkfile();
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count("DAYSHEETHEADER"), 0);
}

TEST_F(EntrySaveTest, AHeaderThatCannotGoAfterTheCommitIsLoggedAndTheCommittedSaveAnswersTrue) {
    AddDay(1, 1);
    ASSERT_TRUE(Load());
    entry.pClearTimsheetEntryWorkfile();
    {
        // Makes only the header's deletion fail, and only within this block, so the checks after
        // it run undisturbed. That deletion comes after the commit and can no longer undo the
        // days, which is why the save still answers true.
        orlan::testkit::ScopedFailingStatements failing(db.Connection(), "DELETE FROM DAYSHEETHEADER");
        EXPECT_TRUE(Save({"2024-01-14|E1|1", "Empty"}));
    }
    EXPECT_EQ(DayRowCount(), 0) << "the week is committed";
    EXPECT_EQ(Count("DAYSHEETHEADER"), 1);
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL005-010"});
}

TEST_F(EntrySaveTest, ADayThatCannotBePricedFailsTheSaveWhichLeavesTheWeekAsItWas) {
    AddDay(1, 1);
    ASSERT_TRUE(Load());
    const std::string before = Snapshot();
    SetGrid(1, "Date1Hours = 3");
    AddGridLine(2, {{2, 1}}, {{"TAPChargeStageID2", 999}});  // no such stage: never taken for draft
    EXPECT_FALSE(Save());
    EXPECT_EQ(Snapshot(), before);
    // Now the stage exists but the process is 0, which cannot be priced either and is reported at
    // the same point.
    SetGrid(2, "TAPChargeStageID2 = 105, TAPChargeProcessID2 = 0");
    EXPECT_FALSE(Save());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL005S04", "COMCL005S04"}));
    EXPECT_NE(ErrorLog()[0].description.find("Stage 999"), std::string::npos);
}

TEST_F(EntrySaveTest, AFailureAtAnyStatementLeavesTheWeekAsItWasAndIsReported) {
    bool saved = false;
    std::string before;
    std::string after;
    long failedSaves = 0;
    long headerFailures = 0;
    // Repeats the three steps below, set-up, save and check, with a different statement failing
    // each time. The round with k = 0 has no failure: it must succeed, and it gives the state
    // after a good save.
    const long statements = orlan::testkit::ForEachFailingStatement(
        db.Connection(),
        [&] {
            // Every round has to start from the same rows. The error log is emptied as well, or an
            // entry from an earlier round would satisfy the check that this failure was reported.
            for (const char* table : {"DAYSHEETDETAIL", "DAYSHEETHEADER", "wkTimesheetEntry", "OrlanErrorLog"})
                Execute(std::string("DELETE FROM ") + table);
            Insert("DAYSHEETHEADER", {{"Employee Number", "E1"}, {"Week End Date", kWeek}, {"WeeklyNotes", "old"}});
            AddDay(1, 1);
            AddDay(1, 2);
            AddDay(2, 3);
            ASSERT_TRUE(Load());
            SetGrid(1,
                    "Date1Hours = 3, Date2Hours = 0, Date5Hours = 4, TAPChargeProcessID5 = 1, TAPChargeStageID5 = 105");
            before = Snapshot();
        },
        [&] {
            saved = Save({"2024-01-14|E1|2", "Empty"}, "new");
        },
        [&](long k) {
            if (k == 0) {
                ASSERT_TRUE(saved);
                after = Snapshot();
                return;
            }
            SCOPED_TRACE("failing statement " + std::to_string(k));
            EXPECT_FALSE(ErrorLog().empty());  // reported either way
            // Only the header's clean-up after the commit leaves the week saved: a look-up that
            // reports its own failure fails the save as well.
            if (saved) {
                EXPECT_EQ(ErrorPoints().back(), "COMCL005-010");
                ++headerFailures;
                return;
            }
            ++failedSaves;
            EXPECT_EQ(Snapshot(), before);
        });
    EXPECT_GT(statements, 20);
    // Each failing statement must end in one of the two counted outcomes. A round that was not
    // counted would make the sum fall short.
    EXPECT_EQ(failedSaves + headerFailures, statements);
    // If a good save changed nothing, finding the week unchanged after a failure would prove
    // nothing.
    EXPECT_NE(before, after);
}

}  // namespace
}  // namespace HoursCapture::testing
