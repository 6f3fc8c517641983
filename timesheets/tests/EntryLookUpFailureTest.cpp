#include <gtest/gtest.h>

#include "EntryFixture.h"

namespace HoursCapture::testing {
namespace {

// A week whose three days need every look-up a save makes.
class EntryLookUpFailureTest : public EntryTest {
protected:
    EntryLookUpFailureTest() { AddWhatEveryLookUpOfASaveReads(); }

    void EnterWeek() {
        EXPECT_FALSE(Load());
        AddGridLine(1, {{1, 8}, {2, 8}, {3, 8}});
        SetGrid(1, kDaysNeedingEveryLookUp);
    }

    void FailWith(const LookUpCase& c, const std::function<bool()>& operation, const std::string& step) {
        ExpectFailsOnTheLookUp(c, [this] { entry.pInitializeTimesheetEntry(context); }, operation, step);
    }
};

// Each look-up a saved day needs fails in turn: the save answers False and
// writes no day, where going on would have billed day 1 on its own date,
// charged day 2 at a rate of 0 or costed day 3 in AUD. (The rate procedures'
// failures fail the save already, their answer being no number.)
TEST_F(EntryLookUpFailureTest, ALookUpTheSaveNeedsThatFailsFailsTheSaveAndWritesNoDay) {
    std::vector<LookUpCase> cases = kSaveLookUps;
    // The first is the save's own; the cost procedure asks again.
    cases.push_back({"FROM CurrencyExchangeRates", "COMMD005-SP03", 1});
    EnterWeek();
    for (const LookUpCase& c : cases) {
        SCOPED_TRACE(c.fragment);
        FailWith(c, [this] { return Save(); }, "COMCL005S01");
        EXPECT_EQ(DayRowCount(), 0);
        EXPECT_EQ(Count("DAYSHEETHEADER"), 0);
    }
    ASSERT_TRUE(Save());
    EXPECT_EQ(CDate(DayRow(1, 1).at("BillingDateDefault")), Jan(31));
    EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 2).at("ChargingCurrencyRate")), 0.9);
    EXPECT_EQ(CStr(DayRow(1, 3).at("SupplierPurchaseOrderCurrencyCode")), "NZD");
    EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 3).at("DefaultCostRate")), 45);
}

// The same for the submission, which prices the draft days again.
TEST_F(EntryLookUpFailureTest, ALookUpTheSubmissionNeedsThatFailsLeavesEveryDayDraft) {
    const LookUpCase cases[] = {
        {"FROM Company INNER JOIN CurrencyCodes", "COMMD027-COY1"},
        {"FROM CurrencyCodes WHERE", "COMMD027-CUR01"},
        {"FROM CurrencyExchangeRates", "COMMD005-SP03", 1},
    };
    EnterWeek();
    ASSERT_TRUE(Save());
    const std::string drafts = "\"Week End Date\" = '2024-01-14' AND TimeApprovalChargeStageID = 105";
    for (const LookUpCase& c : cases) {
        SCOPED_TRACE(c.fragment);
        FailWith(c, [this] { return Post(); }, "COMCL005P01");
        EXPECT_EQ(Count("DAYSHEETDETAIL", drafts), 3);
        EXPECT_EQ(CDate(Scalar("SELECT DatePosted FROM DAYSHEETHEADER")), orlan::Date());
    }
    ASSERT_TRUE(Post());
    EXPECT_EQ(Count("DAYSHEETDETAIL", drafts), 0);
    EXPECT_DOUBLE_EQ(CDbl(DayRow(1, 2).at("ChargingCurrencyRate")), 0.9);
}

}  // namespace
}  // namespace HoursCapture::testing
