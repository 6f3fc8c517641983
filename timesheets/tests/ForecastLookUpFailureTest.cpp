// The forecast entry's save needs its look-ups as the timesheet entry's
// does: one that fails (the company's details at the initialise, or one of
// the save's own) fails the save, which writes no day.
#include <gtest/gtest.h>

#include "ForecastFixture.h"

namespace HoursCapture::testing {
namespace {

// A forecast week whose three days need every look-up a save makes.
class ForecastLookUpFailureTest : public ForecastTest {
protected:
    ForecastLookUpFailureTest() {
        AddWhatEveryLookUpOfASaveReads();
        AddForecastLine(1, {{1, 8}, {2, 8}, {3, 8}});
        SetForecastLine(1, kDaysNeedingEveryLookUp);
    }
};

// Each look-up fails in turn: the save answers False and writes no day,
// where going on would have billed day 1 on its own date, charged day 2 at a
// rate of 0 or costed day 3 in AUD.
TEST_F(ForecastLookUpFailureTest, ALookUpTheSaveNeedsThatFailsFailsTheSaveAndWritesNoDay) {
    // (The exchange rate's failure fails the save already, its answer being no rate.)
    for (const LookUpCase& c : kSaveLookUps) {
        SCOPED_TRACE(c.fragment);
        ExpectFailsOnTheLookUp(
            c, [this] { forecast.pInitializeForecastEntry(context); }, [this] { return SaveForecast(); }, "COMCL026S01");
        EXPECT_EQ(ForecastDayCount(), 0);
        EXPECT_EQ(Count("ForecastTimesheetHeader"), 0);
    }
    ASSERT_TRUE(SaveForecast());
    EXPECT_EQ(CDate(ForecastDayRow(1, 1).at("BillingDateDefault")), Jan(31));
    EXPECT_DOUBLE_EQ(CDbl(ForecastDayRow(1, 2).at("ChargingCurrencyRate")), 0.9);
    EXPECT_EQ(CStr(ForecastDayRow(1, 3).at("SupplierPurchaseOrderCurrencyCode")), "NZD");
}

}  // namespace
}  // namespace HoursCapture::testing
