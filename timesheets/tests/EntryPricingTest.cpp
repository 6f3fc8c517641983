#include <gtest/gtest.h>

#include "EntryFixture.h"
#include "orlan/testkit/ScopedProcedureBody.h"

namespace HoursCapture::testing {
namespace {

using orlan::testkit::ScopedProcedureBody;

constexpr const char* kChargeProcedure = "spORLAN_SRVMD001_GetServiceCharge";

// Day rows priced by the save, of Q1 (AUD) and Q2 (NZD).
class EntryPricingTest : public EntryTest {
protected:
    EntryPricingTest() { AddNzdQuote(); }
    // Saves the week with the grid line's day 1 changed as given; answers day 1's row.
    Values SaveDayOne(const std::string& gridChange = "Date1Hours = 7") {
        EXPECT_TRUE(Load());
        SetGrid(1, gridChange);
        EXPECT_TRUE(Save());
        return DayRow(1, 1);
    }
    // The charge procedure answering a fixed text, counting its calls.
    ScopedProcedureBody ChargeAnswer(std::string answer) {
        return ScopedProcedureBody(kChargeProcedure, [this, answer](orlan::data::ProcedureContext& call) {
            ++chargeCalls;
            call.Argument("@rtnBillableHoursTaxCodeRate") = answer;
        });
    }
    int chargeCalls = 0;
    const orlan::Date now = orlan::Date(Jan(15).Serial() + 0.5);
    orlan::ScopedClock clock{std::make_shared<orlan::ManualClock>(now)};
};

TEST_F(EntryPricingTest, ADraftDayInTheProjectCurrencyIsChargedAtRateOneWithItsStampAndNoLock) {
    AddDay(1, 1, 105,
           {{"ChargingCurrencyRateLockedDateTime", Jan(2)},
            {"ChargingCurrencyRateLockedBySystemUserID", "old"},
            {"CostingCurrencyRateLockedByObjectID", "OLD"}});
    const Values day = SaveDayOne();
    EXPECT_DOUBLE_EQ(CDbl(day.at("ChargingCurrencyRate")), 1);
    EXPECT_EQ(CDate(day.at("ChargingCurrencyEffectiveDate")), orlan::Date());
    EXPECT_EQ(CDate(day.at("ChargingCurrencyAsAtDateTime")), now);
    EXPECT_EQ(CStr(day.at("ChargingCurrencyRateLastUpdatedBySystemUserID")), "tester");
    EXPECT_EQ(CStr(day.at("ChargingCurrencyRateLastUpdatedByObjectID")), "TSTFM001");
    EXPECT_EQ(CStr(day.at("CostingCurrencyRateLastUpdatedByObjectID")), "COMCL005");
    EXPECT_DOUBLE_EQ(CDbl(day.at("CostingCurrencyRate")), 1);  // no purchase order: the project currency
    for (const char* column : {"ChargingCurrencyRateLockedDateTime", "ChargingCurrencyRateLockedBySystemUserID",
                               "CostingCurrencyRateLockedByObjectID"})
        EXPECT_TRUE(day.at(column).IsNull()) << column;
    EXPECT_DOUBLE_EQ(CDbl(day.at("DefaultBillableRate")), 100);
    EXPECT_DOUBLE_EQ(CDbl(day.at("TXCDefaultBillableRate")), 100);
}

// Below 60 the rates are derived again unless locked; from 60 on they and
// the default figures stand as stored, while the override is converted anew.
TEST_F(EntryPricingTest, TheStageDecidesWhatIsPricedAgain) {
    struct Case {
        long stage;
        bool locked;
        double chargingRate;  // after the save
        double defaultRate;   // DefaultBillableRate after the save
        bool lockDetailsKept;
    };
    const Case cases[] = {
        {105, false, 0.9, 90, false},  // draft: derived, the lock's details cleared
        {111, false, 0.9, 90, true},   // user-defined stage: derived, the lock's details kept
        {150, false, 0.9, 90, true},   // awaiting generation is below 60
        {111, true, 1.5, 150, true},   // locked: kept, the default recomputed with it
        {160, false, 1.5, 77, true},   // awaiting review: frozen
        {199, true, 1.5, 77, true},
    };
    Insert("EmployeeCosting", {{"empcEmployeeNumber", "E1"},
                               {"empcEffectiveDate", Jan(1)},
                               {"empcLoadedHourlyCostRate", 55.0},
                               {"empcCurrencyCode", "AUD"}});
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.locked ? " locked" : ""));
        Execute("DELETE FROM DAYSHEETDETAIL");
        AddDay(1, 1, c.stage,
               {{"CustomerQuoteNumber", "Q2"},
                {"CustomerQuoteCurrencyCode", "NZD"},
                {"ChargingCurrencyRate", 1.5},
                {"ChargingCurrencyRateLockedFlag", c.locked},
                {"ChargingCurrencyRateLockedBySystemUserID", "locker"},
                {"DefaultBillableRate", 77.0},
                {"DefaultEmployeeLoadedCostRate", 1.0}});
        const Values day = SaveDayOne("Date1Hours = 7, CustomerQuoteNumber1 = 'Q2', TXCOverrideBillableRate1 = 200");
        EXPECT_DOUBLE_EQ(CDbl(day.at("ChargingCurrencyRate")), c.chargingRate);
        EXPECT_DOUBLE_EQ(CDbl(day.at("DefaultBillableRate")), c.defaultRate);
        EXPECT_EQ(day.at("ChargingCurrencyRateLockedBySystemUserID").IsNull(), !c.lockDetailsKept);
        EXPECT_DOUBLE_EQ(CDbl(day.at("OverrideRate")), 200 * c.chargingRate);
        EXPECT_DOUBLE_EQ(CDbl(day.at("DefaultEmployeeLoadedCostRate")), 55);
    }
}

TEST_F(EntryPricingTest, WithoutAnExchangeRateTheProjectCurrencyRatesAreZeroAndTheQuotesStay) {
    Execute("DELETE FROM CurrencyExchangeRates");
    AddDay(1, 1, 105, {{"OverrideRate", 5.0}});
    const Values day = SaveDayOne("CustomerQuoteNumber1 = 'Q2', TXCOverrideBillableRate1 = 200");
    EXPECT_EQ(CStr(day.at("CustomerQuoteCurrencyCode")), "NZD");
    EXPECT_DOUBLE_EQ(CDbl(day.at("ChargingCurrencyRate")), 0);
    for (const char* column :
         {"ChargingCurrencyEffectiveDate", "ChargingCurrencyAsAtDateTime",
          "ChargingCurrencyRateLastUpdatedBySystemUserID", "ChargingCurrencyRateLastUpdatedByObjectID"})
        EXPECT_TRUE(day.at(column).IsNull()) << column;
    EXPECT_DOUBLE_EQ(CDbl(day.at("DefaultBillableRate")), 0);
    EXPECT_DOUBLE_EQ(CDbl(day.at("OverrideRate")), 0);
    EXPECT_DOUBLE_EQ(CDbl(day.at("TXCDefaultBillableRate")), 100);
    EXPECT_DOUBLE_EQ(CDbl(day.at("TXCOverrideBillableRate")), 200);
}

TEST_F(EntryPricingTest, ACostedDayOnAnotherCompanysOrderIsCostedInThatCompanysCurrency) {
    Insert("PurchaseOrderHeader", {{"CompanyID", 2}, {"PurchaseOrderNumber", "PO1"}});
    Insert(
        "ServiceCostRates",
        {{"svcoServiceID", "CONSULT"}, {"svcoEffectiveDate", Jan(1)}, {"svcoCurrencyCode", "NZD"}, {"svcoRate", 50.0}});
    AddDay(1, 1);
    const Values day =
        SaveDayOne("Costed1 = 1, SupplierPurchaseOrderNumber1 = 'PO1', ServiceCostBasis1 = 'TM', Date1Hours = 2");
    EXPECT_EQ(CStr(day.at("SupplierPurchaseOrderCurrencyCode")), "NZD");
    EXPECT_DOUBLE_EQ(CDbl(day.at("CostingCurrencyRate")), 0.9);
    EXPECT_DOUBLE_EQ(CDbl(day.at("TXCDefaultCostRate")), 50);
    EXPECT_DOUBLE_EQ(CDbl(day.at("DefaultCostRate")), 45);
    EXPECT_DOUBLE_EQ(CDbl(day.at("DefaultCostHours")), 2);
}

TEST_F(EntryPricingTest, RatesRoundHalfToEvenToTheQuoteDigitsAndAfterConversionToTheProjectDigits) {
    Execute("UPDATE CurrencyExchangeRates SET cuexExchangeRate = 1.5");
    Insert("QuoteHeader", {{"QuoteNumber", "Q3"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CurrencyCode", "JPY"}});
    Insert("CurrencyExchangeRates", {{"cuexBaseCurrencyCode", "JPY"},
                                     {"cuexForeignCurrencyCode", "AUD"},
                                     {"cuexCurrencyType", "Daily"},
                                     {"cuexEffectiveDate", Jan(1)},
                                     {"cuexExchangeRate", 1.0}});
    const std::tuple<const char*, const char*, double, double> cases[] = {
        {"Q2", "7.5|0|GST|10|100.125|0||", 100.12, 150.18},
        {"Q2", "7.5|0|GST|10|100.375|0||", 100.38, 150.57},
        {"Q3", "7.5|0|GST|0|1234.5|0||", 1234, 1234},
        {"Q3", "7.5|0|GST|0|1235.5|0||", 1236, 1236},
    };
    for (const auto& [quote, answer, transactionRate, projectRate] : cases) {
        SCOPED_TRACE(answer);
        Execute("DELETE FROM DAYSHEETDETAIL");
        AddDay(1, 1);
        const ScopedProcedureBody charge = ChargeAnswer(answer);
        const Values day = SaveDayOne("Date1Hours = 7, CustomerQuoteNumber1 = '" + std::string(quote) + "'");
        EXPECT_DOUBLE_EQ(CDbl(day.at("TXCDefaultBillableRate")), transactionRate);
        EXPECT_DOUBLE_EQ(CDbl(day.at("DefaultBillableRate")), projectRate);
        EXPECT_DOUBLE_EQ(CDbl(day.at("DefaultBillableHours")), 7.5);
        EXPECT_DOUBLE_EQ(CDbl(day.at("Hours")), 7);
    }
}

TEST_F(EntryPricingTest, ADayNotChargedOnATimeOrAgreedBasisIsNotLookedUp) {
    const ScopedProcedureBody charge = ChargeAnswer("8|100|GST|10|100|0||");
    for (const char* change :
         {"Billable1 = 0", "ServiceChargeBasis1 = 'tm'", "ServiceChargeBasis1 = ''", "CustomerQuoteNumber1 = ''"}) {
        SCOPED_TRACE(change);
        Execute("DELETE FROM DAYSHEETDETAIL");
        AddDay(1, 1, 105, {{"DefaultBillableRate", 100.0}, {"DefaultBillableRateTaxCode", "GST"}});
        const Values day = SaveDayOne(std::string("Date1Hours = 7, ") + change);
        EXPECT_DOUBLE_EQ(CDbl(day.at("DefaultBillableRate")), 0);
        EXPECT_DOUBLE_EQ(CDbl(day.at("TXCDefaultBillableRateIncludingTax")), 0);
        EXPECT_TRUE(day.at("DefaultBillableRateTaxCode").IsNull());
    }
    EXPECT_EQ(chargeCalls, 0);
}

TEST_F(EntryPricingTest, TheOverrideIsConvertedWithTheChargingRateAndAnEmptyTaxCodeIsStoredAsNull) {
    AddDay(1, 1, 111,
           {{"CustomerQuoteNumber", "Q2"},
            {"ChargingCurrencyRate", 0.5},
            {"ChargingCurrencyRateLockedFlag", true},
            {"OverrideRateTaxCode", "GST"}});
    const Values day = SaveDayOne(
        "CustomerQuoteNumber1 = 'Q2', TXCOverrideBillableRate1 = 200, TXCOverrideBillableRateIncludingTax1 = 220.01, "
        "OverrideRateTaxCode1 = ''");
    EXPECT_DOUBLE_EQ(CDbl(day.at("OverrideRate")), 100);
    EXPECT_DOUBLE_EQ(CDbl(day.at("OverrideRateIncludingTax")), 110);  // 110.005 to even
    EXPECT_TRUE(day.at("OverrideRateTaxCode").IsNull());
}

TEST_F(EntryPricingTest, ACurrencyWithoutDetailsRoundsToTwoDigits) {
    Insert("QuoteHeader", {{"QuoteNumber", "Q4"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CurrencyCode", "XYZ"}});
    Insert("CurrencyExchangeRates", {{"cuexBaseCurrencyCode", "XYZ"},
                                     {"cuexForeignCurrencyCode", "AUD"},
                                     {"cuexCurrencyType", "Daily"},
                                     {"cuexEffectiveDate", Jan(1)},
                                     {"cuexExchangeRate", 1.0}});
    AddDay(1, 1);
    const ScopedProcedureBody charge = ChargeAnswer("7|0|GST|0|10.005|0||");
    const Values day = SaveDayOne("Date1Hours = 7, CustomerQuoteNumber1 = 'Q4'");
    EXPECT_DOUBLE_EQ(CDbl(day.at("TXCDefaultBillableRate")), 10);
}

}  // namespace
}  // namespace HoursCapture::testing
