/*
 * Submits saved weeks through Post and writes remaining work through pSaveTimesheetRemainingWork,
 * then checks the stage, the locked rates, the header's stamp and the held-back days. Submitting
 * works on the stored day rows, so a week must be saved and loaded first; hours that are only in
 * the grid do not move. A day that cannot move is held back while the others go on, but a failure
 * in the middle of the work undoes all of it. The clock is fixed for the whole test, so that
 * stamped times can be compared exactly.
 */
#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "orlan/testkit/ScopedProcedureBody.h"
#include "orlan/testkit/StatementFailure.h"

namespace HoursCapture::testing {
namespace {

class EntrySubmitTest : public EntryTest {
protected:
    // A saved week of E1: line 1 on P1 and line 2 on P2, Monday and Tuesday each.
    void SaveTwoLines() {
        // The helper needs a week with nothing stored, for which Load answers false. It leaves
        // four draft days at stage 105.
        ASSERT_FALSE(Load());
        AddGridLine(1, {{1, 8}, {2, 7}});
        AddGridLine(2, {{1, 1}, {2, 2}}, {{"Project Code", "P2"}});
        ASSERT_TRUE(Save());
    }
    long Stage(int item, int day) const { return CLng(DayRow(item, day).at("TimeApprovalChargeStageID")); }
    Values Line(int item) const {
        for (const Values& row : WorkRows())
            if (CLng(row.at("Item Number")) == item) return row;
        return {};
    }
    // A quarter of a day after midnight, so 15 January at 06:00. It is declared before clock
    // because members are initialised in the order of their declaration and clock is built from
    // it.
    const orlan::Date now = orlan::Date(Jan(15).Serial() + 0.25);
    orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(now)};
};

TEST_F(EntrySubmitTest, DraftDaysWithHoursMoveToTheNextStageWithTheirCostingRateLocked) {
    SaveTwoLines();
    ASSERT_TRUE(Post());
    for (int item : {1, 2})
        for (int day : {1, 2}) {
            SCOPED_TRACE(std::to_string(item) + "/" + std::to_string(day));
            const Values row = DayRow(item, day);
            EXPECT_EQ(CLng(row.at("TimeApprovalChargeStageID")), 111);
            EXPECT_TRUE(CBool(row.at("CostingCurrencyRateLockedFlag")));
            EXPECT_EQ(CDate(row.at("CostingCurrencyRateLockedDateTime")), now);
            EXPECT_EQ(CStr(row.at("CostingCurrencyRateLockedByObjectID")), "TSTFM001");
            // Submitting locks the costing rate only; the charging rate stays open.
            EXPECT_FALSE(CBool(row.at("ChargingCurrencyRateLockedFlag")));
        }
    const Values line = Line(1);
    EXPECT_EQ(CLng(line.at("TAPChargeStageID1")), 111);
    EXPECT_FALSE(CBool(line.at("TAPChargeStageIsDraft2")));
    EXPECT_EQ(CStr(line.at("TAPStageApproverName2")), "Sam Super");
    EXPECT_TRUE(CBool(line.at("TAPChargeStageIsDraft3")));  // no hours: not submitted
    EXPECT_EQ(CDate(Scalar("SELECT DatePosted FROM DAYSHEETHEADER")), now);
    EXPECT_TRUE(entry.pHeldBackDays().empty());
    EXPECT_TRUE(ErrorLog().empty());

    // A second call finds no draft day: nothing moves, nothing is stamped.
    Execute("UPDATE DAYSHEETHEADER SET DatePosted = '2024-01-01'");
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Post());
    EXPECT_EQ(Stage(1, 1), 111);
    EXPECT_EQ(CDate(Scalar("SELECT DatePosted FROM DAYSHEETHEADER")), Jan(1));
}

TEST_F(EntrySubmitTest, ADayThatCannotMoveStaysDraftAndUnlockedAndIsReportedWhileTheOthersMove) {
    Insert("QuoteHeader", {{"QuoteNumber", "Q2"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CurrencyCode", "NZD"}});
    ASSERT_FALSE(Load());
    AddGridLine(1, {{1, 8}});
    AddGridLine(2, {{1, 1}}, {{"Project Code", "P2"}});
    AddGridLine(3, {{3, 2}}, {{"CustomerQuoteNumber3", "Q2"}});  // no NZD rate
    ASSERT_TRUE(Save());
    // P2's process has no stage after draft.
    Execute("DELETE FROM ProjectTimesheetAppProStages WHERE ptasProjectCode = 'P2' AND ptasProcessStageID > 105");
    ASSERT_TRUE(Post());
    EXPECT_EQ(Stage(1, 1), 111);
    for (const auto& [item, day] : {std::pair{2, 1}, {3, 3}}) {
        SCOPED_TRACE(item);
        const Values row = DayRow(item, day);
        EXPECT_EQ(CLng(row.at("TimeApprovalChargeStageID")), 105);
        EXPECT_FALSE(CBool(row.at("CostingCurrencyRateLockedFlag")));
        EXPECT_TRUE(CBool(Line(item).at("TAPChargeStageIsDraft" + std::to_string(day))));
    }
    // A rate of 0 marks that none was found; such a day must not move on.
    EXPECT_DOUBLE_EQ(CDbl(DayRow(3, 3).at("ChargingCurrencyRate")), 0);
    EXPECT_EQ(entry.pHeldBackDays(),
              (std::vector<std::string>{
                  "Employee E1, week ending 2024-01-14, line 2, 2024-01-08: its project's charge process has no stage "
                  "after its own",
                  "Employee E1, week ending 2024-01-14, line 3, 2024-01-10: no exchange rate was found for its "
                  "charging or costing currency"}));
    EXPECT_EQ(CDate(Scalar("SELECT DatePosted FROM DAYSHEETHEADER")), now);
}

TEST_F(EntrySubmitTest, TheHeaderIsStampedOnlyWhenADayMoved) {
    // Already past draft, so there is nothing to submit on this line.
    AddDay(1, 1, 111);
    Insert("DAYSHEETHEADER", {{"Employee Number", "E1"},
                              {"Week End Date", kWeek},
                              {"DatePosted", orlan::Date()},
                              {"LastUpdatedDateTime", Jan(2)}});
    ASSERT_TRUE(Load());
    AddGridLine(2, {{2, 3}});  // hours in the grid, never saved
    ASSERT_TRUE(Post());
    EXPECT_EQ(CDate(Scalar("SELECT DatePosted FROM DAYSHEETHEADER")), orlan::Date());
    EXPECT_EQ(CDate(Scalar("SELECT LastUpdatedDateTime FROM DAYSHEETHEADER")), Jan(2));
    EXPECT_EQ(Stage(1, 1), 111);
    // Neither day counts as held back: one was submitted before, and the other has no stored row
    // that could move.
    EXPECT_TRUE(entry.pHeldBackDays().empty());
}

TEST_F(EntrySubmitTest, AFailureWhilePricingTheThirdDayUndoesTheFirstTwo) {
    SaveTwoLines();
    int calls = 0;
    // Stands in for the charge procedure from here on. SaveTwoLines has already done its pricing,
    // so the count covers Post alone: two days are priced, and the third call raises.
    const orlan::testkit::ScopedProcedureBody charge(
        "spORLAN_SRVMD001_GetServiceCharge", [&](orlan::data::ProcedureContext& call) {
            if (++calls == 3) orlan::Raise(orlan::err::InvalidProcedureCall, "no charge today");
            call.Argument("@rtnBillableHoursTaxCodeRate") = "8|100|GST|10|100|0||";
        });
    // The grid's rows show the stage too, so they must be put back along with the stored days.
    const std::string rowsBefore = TextOf(WorkRows());
    EXPECT_FALSE(Post());
    for (int item : {1, 2})
        for (int day : {1, 2}) EXPECT_EQ(Stage(item, day), 105);
    EXPECT_EQ(TextOf(WorkRows()), rowsBefore);
    EXPECT_EQ(CDate(Scalar("SELECT DatePosted FROM DAYSHEETHEADER")), orlan::Date());
    EXPECT_EQ(ErrorPoints().back(), "COMCL005P03");
}

// ---- Remaining work

TEST_F(EntrySubmitTest, RemainingWorkIsWrittenIntoTheExistingDayRowsOnly) {
    AddDay(1, 1, 105, {{"HoursRemaining", 9.0}});
    AddDay(1, 2, 150, {{"InvoiceNumber", "INV1"}});
    AddDay(2, 1);
    ASSERT_TRUE(Load());
    // Day 3 has no stored row, so its 7 is written nowhere. The changed Date1Hours shows that this
    // save ignores hours.
    SetGrid(1, "HoursRemaining1 = NULL, HoursRemaining2 = 4, HoursRemaining3 = 7, Date1Hours = 1");
    // Zero is a value of its own, no work left, and must not end up as Null.
    SetGrid(2, "HoursRemaining1 = 0");
    std::vector<orlan::Date> days = DaysOf(kWeek);
    ASSERT_TRUE(entry.pSaveTimesheetRemainingWork("E1", kWeek, days));
    EXPECT_TRUE(DayRow(1, 1).at("HoursRemaining").IsNull());
    EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 1).at("Hours")), 8);           // nothing else is written
    EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 2).at("HoursRemaining")), 4);  // an invoiced day too
    EXPECT_TRUE(DayRow(1, 3).empty());
    EXPECT_DOUBLE_EQ(CDbl(DayRow(2, 1).at("HoursRemaining")), 0);
    EXPECT_TRUE(ErrorLog().empty());

    // An empty grid leaves nothing to write, and that counts as success.
    entry.pClearTimsheetEntryWorkfile();
    EXPECT_TRUE(entry.pSaveTimesheetRemainingWork("E1", kWeek, days));
}

TEST_F(EntrySubmitTest, AFailedRemainingWorkSaveWritesNothing) {
    long failed = 0;
    bool saved = false;
    orlan::testkit::ForEachFailingStatement(
        db.Connection(),
        [&] {
            Execute("DELETE FROM DAYSHEETDETAIL");
            for (int item : {1, 2, 3}) AddDay(item, 1);
            ASSERT_TRUE(Load());
            // All three lines get the same value, so counting the rows with 6 gives 3 for a full
            // save and 0 for one undone. Any number between them would be a half-written week.
            Execute("UPDATE wkTimesheetEntry SET HoursRemaining1 = 6");
        },
        [&] {
            std::vector<orlan::Date> days = DaysOf(kWeek);
            saved = entry.pSaveTimesheetRemainingWork("E1", kWeek, days);
        },
        [&](long k) {
            const long written = Count("DAYSHEETDETAIL", "HoursRemaining = 6");
            // A round may answer true, as the one without a failure does, but then all three rows
            // must have been written.
            if (saved) {
                EXPECT_EQ(written, 3) << k;
                return;
            }
            ++failed;
            EXPECT_EQ(written, 0) << k;
        });
    // Makes sure that the check for nothing written was really reached, and more than a few times.
    EXPECT_GT(failed, 10);
}

}  // namespace
}  // namespace HoursCapture::testing
