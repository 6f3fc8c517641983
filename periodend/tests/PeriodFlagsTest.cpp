// The period's adjustments and invoicing flags, and its close.
#include "PeriodEndFixture.h"
#include "orlan/value/Clock.h"

namespace CycleCloser::testing {
namespace {

// Column selects by year and period without the calendar type, so it suits tests where one row
// matches; the test that adds a "THIRTEEN" row reads through its own lambda.
class PeriodFlagsTest : public PeriodEndTest {
protected:
    orlan::Variant Column(const std::string& column, const std::string& period) const {
        return Scalar("SELECT " + column + " FROM FinancialPeriodProcessing WHERE FinancialYear = '2024' AND "
                      "FinancialPeriod = '" + period + "'");
    }
};

TEST_F(PeriodFlagsTest, TheAdjustmentsFlagOpensAndClosesThePeriodsAdjustments) {
    ASSERT_TRUE(periodEnd.pUpdatePeriodAdjustmentsClosedFlag("2024", "02", true));
    EXPECT_TRUE(orlan::CBool(Column("AdjustmentsOpen", "02")));
    // The neighbouring period must stay closed, which shows that the update is limited to the
    // period named.
    EXPECT_FALSE(orlan::CBool(Column("AdjustmentsOpen", "03")));
    ASSERT_TRUE(periodEnd.pUpdatePeriodAdjustmentsClosedFlag("2024", "02", false));
    EXPECT_FALSE(orlan::CBool(Column("AdjustmentsOpen", "02")));
    // A period without a row, or named with a quote, changes nothing and answers True.
    EXPECT_TRUE(periodEnd.pUpdatePeriodAdjustmentsClosedFlag("2031", "01", true));
    // The quote has to reach the database as part of a value; if it were pasted into the
    // statement, the call would fail and leave an entry in the error log checked below.
    EXPECT_TRUE(periodEnd.pUpdatePeriodAdjustmentsClosedFlag("2024", "0'2", true));
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM FinancialPeriodProcessing WHERE AdjustmentsOpen <> 0")), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PeriodFlagsTest, EachInvoicingFlagOpensAndClosesItsOwnSideAlone) {
    // Finishing comes before the second row is added, because FinishPeriod updates every calendar
    // type's row for that period.
    FinishPeriod("2024", "02");
    // The same period of another calendar type is another row.
    AddPeriodRow("2024", "02", {{"CalendarType", "THIRTEEN"}});
    const auto ofType = [&](const char* type, const char* column) {
        return Scalar(std::string("SELECT ") + column + " FROM FinancialPeriodProcessing WHERE CalendarType = '" +
                      type + "' AND FinancialYear = '2024' AND FinancialPeriod = '02'");
    };
    // Reads both sides in one text, debtors first, so each step below shows the flag it changed
    // and the one it had to leave alone.
    const auto flags = [&] {
        return orlan::CStr(ofType("NORMAL", "InvoicingOpen")) + "/" +
               orlan::CStr(ofType("NORMAL", "CreditorInvoicingOpen"));
    };
    const auto other = [&](const char* column) { return orlan::CBool(ofType("THIRTEEN", column)); };
    ASSERT_TRUE(periodEnd.pUpdateDebtorsInvoicingOpenFlag("2024", "02", true));
    EXPECT_EQ(flags(), orlan::CStr(true) + "/" + orlan::CStr(false));
    ASSERT_TRUE(periodEnd.pUpdateCreditorsInvoicingOpenFlag("2024", "02", true));
    // Closing the debtors' side while the creditors' side is open shows independence in the other
    // direction too.
    ASSERT_TRUE(periodEnd.pUpdateDebtorsInvoicingOpenFlag("2024", "02", false));
    EXPECT_EQ(flags(), orlan::CStr(false) + "/" + orlan::CStr(true));
    EXPECT_FALSE(other("InvoicingOpen"));
    EXPECT_FALSE(other("CreditorInvoicingOpen"));
    // The posted stamps stay as the posting left them.
    EXPECT_EQ(orlan::CDate(ofType("NORMAL", "InvoicingPostedDate")), D(2024, 4, 2));
    EXPECT_EQ(orlan::CDate(ofType("NORMAL", "CreditorInvoicingPostedDate")), D(2024, 4, 2));
    // No row: nothing is written and the answer is True.
    EXPECT_TRUE(periodEnd.pUpdateDebtorsInvoicingOpenFlag("2031", "01", true));
    EXPECT_TRUE(periodEnd.pUpdateCreditorsInvoicingOpenFlag("2031", "01", true));
    // Four rows come from the fixture and one from this test; a sixth would mean that a call for
    // the absent period had inserted it.
    EXPECT_EQ(orlan::CLng(Scalar("SELECT COUNT(*) FROM FinancialPeriodProcessing")), 5);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(PeriodFlagsTest, AFlagThatCannotBeWrittenIsReportedAndAnswersFalse) {
    {
        // Each failure gets its own block, since both rename a column of the same table to the
        // same name. The error points below follow the order of the blocks, creditors first.
        MissingColumn failing(*this, "FinancialPeriodProcessing", "CreditorInvoicingOpen");
        EXPECT_FALSE(periodEnd.pUpdateCreditorsInvoicingOpenFlag("2024", "02", true));
    }
    {
        MissingColumn failing(*this, "FinancialPeriodProcessing", "InvoicingOpen");
        EXPECT_FALSE(periodEnd.pUpdateDebtorsInvoicingOpenFlag("2024", "02", true));
    }
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL002-099", "COMCL002-084"}));
}

TEST_F(PeriodFlagsTest, TheCloseStampsThePeriodAndTheNextBecomesCurrent) {
    // Serial dates hold the time as a fraction of a day, so 0.75 is 18:00. The close has to split
    // this into a date without time and a separate time.
    orlan::ScopedClock clock(std::make_shared<orlan::ManualClock>(orlan::Date(D(2024, 3, 5).Serial() + 0.75)));
    // Opened first so that the close has something to shut; the flag is closed already in the
    // fixture's row.
    periodEnd.pUpdatePeriodAdjustmentsClosedFlag("2024", "02", true);
    // A starting value other than 0 shows that the call itself sets the count.
    double projects = 7;
    ASSERT_TRUE(periodEnd.pCloseFinancialPeriod("2024", "02", projects));
    EXPECT_EQ(projects, 0);
    EXPECT_EQ(orlan::CDate(Column("PeriodClosedDate", "02")), D(2024, 3, 5));
    EXPECT_EQ(orlan::CDate(Column("PeriodClosedTime", "02")).TimePart(), orlan::TimeSerial(18, 0, 0));
    EXPECT_EQ(orlan::CStr(Column("PeriodClosedSystemUserID", "02")), context.vstrSystemUserID);
    EXPECT_FALSE(orlan::CBool(Column("AdjustmentsOpen", "02")));
    // The current period is worked out again after the close: 01 and 02 are now closed, which
    // leaves 03 as the first open one.
    ASSERT_TRUE(periodEnd.pSetupCurrentPeriodDetails());
    EXPECT_EQ(periodEnd.pCurrentFinancialPeriod(), "03");
}

// A period already closed answers True and keeps 3 April 2024 from the fixture. A missing row
// answers False, unlike the flag updates, which answer True, and leaves no error entry.
TEST_F(PeriodFlagsTest, AClosedPeriodKeepsItsStampAndAPeriodWithoutARowIsNotClosed) {
    double projects = 7;
    EXPECT_TRUE(periodEnd.pCloseFinancialPeriod("2024", "01", projects));
    EXPECT_EQ(orlan::CDate(Column("PeriodClosedDate", "01")), D(2024, 4, 3));
    projects = 7;
    EXPECT_FALSE(periodEnd.pCloseFinancialPeriod("2031", "01", projects));
    EXPECT_EQ(projects, 0);
    EXPECT_TRUE(ErrorLog().empty());
}

}  // namespace
}  // namespace CycleCloser::testing
