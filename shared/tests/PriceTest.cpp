#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modPrice.h"

namespace OrlanShared {
namespace {

using namespace modPrice;
using testing::D;

struct ChargeRateCase {
    bool includeTax;
    double overrideRate, overrideIncludingTax;
    double expectedRate;
    const char* expectedCode;
    double expectedPercentage;
};

TEST(SelectChargeRates, TheOverrideSetWhenItsRateWithoutTaxIsNotZero) {
    const ChargeRateCase cases[] = {
        {true, 120, 132, 132, "OVR", 10},
        {false, 120, 132, 120, "OVR", 10},
        {true, 0, 132, 165, "DEF", 12.5},  // only the rate without tax is tested
        {false, 0, 132, 150, "DEF", 12.5},
        {false, -5, 0, -5, "OVR", 10},
    };
    for (const auto& c : cases) {
        double hours = -1, rate = -1, percentage = -1;
        std::string code = "old";
        SelectChargeRates(c.includeTax, 9.5, c.overrideRate, c.overrideIncludingTax, "OVR", 10, 7.5, 150, 165, "DEF",
                          12.5, hours, rate, code, percentage);
        EXPECT_EQ(hours, 7.5) << "always the default billable hours";
        EXPECT_EQ(rate, c.expectedRate) << c.includeTax << " " << c.overrideRate;
        EXPECT_EQ(code, c.expectedCode) << c.includeTax << " " << c.overrideRate;
        EXPECT_EQ(percentage, c.expectedPercentage) << c.includeTax << " " << c.overrideRate;
    }
}

TEST(SelectCostRates, AlwaysTheDefaultCostSetWhateverTheRowsHours) {
    for (const bool includeTax : {true, false}) {
        for (const double rowHours : {0.0, 9.5}) {
            double hours = -1, rate = -1, percentage = -1;
            std::string code = "old";
            SelectCostRates(includeTax, rowHours, 7.5, 80, 88, "GST", 10, hours, rate, code, percentage);
            EXPECT_EQ(hours, 7.5);
            EXPECT_EQ(rate, includeTax ? 88 : 80);
            EXPECT_EQ(code, "GST");
            EXPECT_EQ(percentage, 10);
        }
    }
}

// Daily AUD to NZD rates on 1, 10 and 20 July 2019, a monthly one on 1 July,
// and an AUD to USD rate stored on the zero date.
class CurrencyRateTest : public testing::FinanceTest {
protected:
    CurrencyRateTest() {
        AddRate("AUD", "NZD", "Daily", D(2019, 7, 1), 1.05);
        AddRate("AUD", "NZD", "Daily", D(2019, 7, 10), 1.07);
        AddRate("AUD", "NZD", "Daily", D(2019, 7, 20), 1.10);
        AddRate("AUD", "NZD", "Monthly", D(2019, 7, 1), 1.00);
        AddRate("AUD", "USD", "Daily", orlan::Date(), 0.65);
    }
    void AddRate(const char* base, const char* foreign, const char* type, orlan::Date effective, double rate) {
        Insert("CurrencyExchangeRates", {{"cuexBaseCurrencyCode", base},
                                         {"cuexForeignCurrencyCode", foreign},
                                         {"cuexCurrencyType", type},
                                         {"cuexEffectiveDate", effective},
                                         {"cuexExchangeRate", rate}});
    }
};

struct ClosestCase {
    orlan::Date date;
    double rate;
    orlan::Date effective;
};

TEST_F(CurrencyRateTest, TheDailyRateClosestToTheDate) {
    const ClosestCase cases[] = {
        {D(2019, 7, 1), 1.05, D(2019, 7, 1)},
        {D(2019, 7, 5), 1.05, D(2019, 7, 1)},
        {orlan::Date(D(2019, 7, 5).Serial() + 0.9), 1.05, D(2019, 7, 1)},  // the time plays no part
        {D(2019, 7, 6), 1.07, D(2019, 7, 10)},
        {D(2019, 7, 15), 1.07, D(2019, 7, 10)},  // a tie goes to the earlier rate
        {D(2019, 6, 1), 1.05, D(2019, 7, 1)},
        {D(2019, 12, 31), 1.10, D(2019, 7, 20)},
    };
    for (const auto& c : cases) {
        double rate = -1;
        orlan::Date effective;
        EXPECT_TRUE(GetCurrencyRate(component, "AUD", "NZD", c.date, rate, effective)) << orlan::IsoDate(c.date);
        EXPECT_DOUBLE_EQ(rate, c.rate) << orlan::IsoDate(c.date);
        EXPECT_EQ(effective, c.effective) << orlan::IsoDate(c.date);
    }
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(CurrencyRateTest, OneCurrencyIsRateOneWithNoProcedureCall) {
    testing::EmptyDatabaseComponent empty(db);
    double rate = -1;
    orlan::Date effective = D(2000, 1, 1);
    EXPECT_TRUE(GetCurrencyRate(empty.component, "AUD", "AUD", D(2019, 7, 1), rate, effective));
    EXPECT_EQ(rate, 1);
    EXPECT_TRUE(effective.IsZero());
    EXPECT_TRUE(empty.ErrorLog().empty());
}

TEST_F(CurrencyRateTest, NoRateIsReportedAndAnsweredWithRateZero) {
    struct Case {
        const char* base;
        const char* foreign;
    } const cases[] = {
        {"NZD", "AUD"},  // no rate of the pair that way round
        {"AUD", "aud"},  // codes are compared exactly, so the procedure is asked
        {"AUD", "USD"},  // a rate whose effective date is the zero date
    };
    for (const auto& c : cases) {
        double rate = -1;
        orlan::Date effective = D(2000, 1, 1);
        EXPECT_FALSE(GetCurrencyRate(component, c.base, c.foreign, D(2019, 7, 1), rate, effective)) << c.foreign;
        EXPECT_EQ(rate, 0) << c.foreign;
        EXPECT_TRUE(effective.IsZero()) << c.foreign;
    }
    // A Null effective date cannot be read as a date: the procedure call's failure, twice.
    ASSERT_EQ(ErrorPoints(), (std::vector<std::string>{"COMMD005-SP03", "COMMD005-SP03"}));
    EXPECT_EQ(ErrorLog()[0].description.rfind(
                  "COMMD005-SP03:- Error Executing 'pspORLAN_SYSMD069_GetCurrencyExchangeRate' Stored Procedure.\r\n",
                  0),
              0u);
}

struct OptionCase {
    const char* type;
    const char* option;
    orlan::Date date;
    bool found;
    double rate;
};

TEST_F(CurrencyRateTest, TheProcedureChoosesByTypeAndOption) {
    const OptionCase cases[] = {
        {"Daily", "Exact", D(2019, 7, 10), true, 1.07},
        {"Daily", "Exact", D(2019, 7, 11), false, 0},
        {"Daily", "OnOrBefore", D(2019, 7, 19), true, 1.07},
        {"Daily", "OnOrBefore", D(2019, 6, 30), false, 0},
        {"Monthly", "Closest", D(2019, 7, 25), true, 1.00},
        {"Weekly", "Closest", D(2019, 7, 25), false, 0},
        {"Daily", "Furthest", D(2019, 7, 25), false, 0},
    };
    for (const auto& c : cases) {
        double rate = -1;
        orlan::Date effective;
        EXPECT_EQ(GetCurrencyExchangeRateViaSP(component, "AUD", "NZD", c.date, c.type, c.option, rate, effective),
                  c.found)
            << c.type << " " << c.option << " " << orlan::IsoDate(c.date);
        if (c.found) {
            EXPECT_DOUBLE_EQ(rate, c.rate) << c.type << " " << c.option;
        }
    }
}

}  // namespace
}  // namespace OrlanShared
