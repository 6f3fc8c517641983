/*
 * Checks the forecast figures of modQuoteOrderProcessing: time-and-materials revenue and billing,
 * agreed-charge revenue, and the day share by which a service is spread over periods. Each test
 * writes quotes and their rows through the fixture, calls the functions on the inherited
 * component, and compares exact Currency amounts. It then reads the reported error points, so a
 * zero that came from a failure is told apart from a zero that is the answer. Rows stay in the
 * database for the whole test, so cases keep apart by quote number.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OrderFiguresFixture.h"
#include "OrlanShared/modQuoteOrderProcessing.h"

namespace OrlanShared {
namespace {

using namespace modQuoteOrderProcessing;
using orlan::Currency;
using orlan::Date;
using orlan::Variant;
using testing::D;

// Both insert helpers draw on the one itemNumber counter, so no two rows of a test share an item
// number, even across quotes and tables.
class ForecastFiguresTest : public testing::OrderFiguresTest {
protected:
    // Hours is fixed at 99 and Week End Date at 7 January whatever the day worked. A figure taken
    // from Hours instead of DefaultBillableHours would therefore miss every expected amount by
    // far.
    void AddForecast(const std::string& quote, const std::string& project, Date day, Variant billingDate,
                     double billableHours, double overrideRate, double overrideRateIncTax, double rate,
                     double rateIncTax) {
        Insert("ForecastTimesheetDetail",
               {{"Week End Date", D(2024, 1, 7)}, {"Employee Number", "E1"}, {"Item Number", ++itemNumber},
                {"Todays Date", day}, {"Project Code", project}, {"CustomerQuoteNumber", quote},
                {"BillingDateOverride", billingDate}, {"Hours", 99.0}, {"DefaultBillableHours", billableHours},
                {"OverrideRate", overrideRate}, {"OverrideRateIncludingTax", overrideRateIncTax},
                {"DefaultBillableRate", rate}, {"DefaultBillableRateIncludingTax", rateIncTax}});
    }
    // The nett amount is given with the tax already in it: figures including tax expect nett as it
    // stands, figures excluding tax expect nett less tax. A project left at its default is stored
    // as Null, which the no-project restriction looks for.
    void AddACItem(const std::string& quote, const std::string& type, Variant orderDate, Variant from, Variant to,
                   double nett, double tax, bool provisional = false, Variant project = Variant::Null()) {
        Insert("QuoteItemAC", {{"QuoteNumber", quote}, {"ItemNumber", ++itemNumber}, {"ItemType", type},
                               {"QuoteOrderDate", orderDate}, {"ServiceDateFrom", from}, {"ServiceDateTo", to},
                               {"ItemNettAmount", nett}, {"ItemTaxAmount", tax}, {"ProvisionalAmount", provisional},
                               {"ProjectCode", project}});
    }
    // The year is fixed at 2024, so checks on 2023 periods call the function directly. The project
    // has an effect only when restrict is true.
    Currency ACRevenue(const std::string& quote, const std::string& period, bool tax = true,
                       bool provisional = true, bool restrict = false, const std::string& project = "") {
        return GetQuoteOrderForecastACRevenueByPeriod(component, quote, "2024", period, tax, true, true, true, true,
                                                      restrict, provisional, project);
    }
};

// Type 1 takes the planned time-and-materials amounts, type 2 its forecast
// rows (worked in the period for revenue, to be billed in it for billing),
// any other type nothing.
TEST_F(ForecastFiguresTest, TimeAndMaterialsBranchesByQuoteType) {
    AddQuote("T1", Variant(1), Variant(true));
    // The product amount of 1 must stay out of the result: revenue is expected to be 330, not 331.
    Insert("QuoteProjectPeriodValues", {{"qppvQuoteNumber", "T1"}, {"qppvProjectCode", "P1"},
                                        {"qppvFinancialYear", "2024"}, {"qppvFinancialPeriod", "01"},
                                        {"qppvTMServiceAmountIncTax", 330.0}, {"qppvProductAmountIncTax", 1.0}});
    // Billing reads this table and revenue the one above. The column names are the same, so the
    // differing amounts, 440 and 330, show which table was used.
    Insert("QuoteProjectPeriodBDValues", {{"qppvQuoteNumber", "T1"}, {"qppvProjectCode", "P1"},
                                          {"qppvFinancialYear", "2024"}, {"qppvFinancialPeriod", "01"},
                                          {"qppvTMServiceAmountIncTax", 440.0}});
    AddQuote("T2", Variant(2));
    // Worked on the period's last day, billed in the next: 2 h at the default rate.
    AddForecast("T2", "P1", D(2024, 1, 31), Variant(D(2024, 2, 5)), 2, 0, 70, 50, 55);
    // An override rate wins; with tax its including-tax column, even when 0.
    AddForecast("T2", "P2", D(2024, 1, 10), Variant(D(2024, 1, 12)), 3, 60, 0, 50, 55);
    // No billable hours: nothing. No billing date: revenue only.
    AddForecast("T2", "P1", D(2024, 1, 11), Variant(D(2024, 1, 12)), 0, 60, 66, 50, 55);
    AddForecast("T2", "P1", D(2024, 1, 12), Variant::Null(), 1, 0, 0, 7, 8);
    AddQuote("T3", Variant(3));
    // This row and the one for TN would each give 50 in January if the quote type were ignored;
    // both are expected to give 0.
    AddForecast("T3", "P1", D(2024, 1, 10), Variant(D(2024, 1, 10)), 1, 0, 0, 50, 55);
    AddQuote("TN", Variant::Null());
    AddForecast("TN", "P1", D(2024, 1, 10), Variant(D(2024, 1, 10)), 1, 0, 0, 50, 55);

    struct Case {
        const char* name;
        const char* quote;
        bool tax, restrict;
        const char* project;
        long revenueJan, billingJan, billingFeb;
    };
    // T2 in January excluding tax is 2 × 50 + 3 × 60 + 1 × 7 = 287. Including tax it is 2 × 55 + 3
    // × 0 + 1 × 8 = 118: the first row's including-tax override of 70 is passed over because its
    // OverrideRate is 0, so that column alone decides whether an override applies. P1 alone drops
    // the 180 and leaves 107.
    const Case cases[] = {
        {"type 1 planned amounts", "T1", true, false, "", 330, 440, 0},
        {"type 2 excluding tax", "T2", false, false, "", 100 + 180 + 7, 180, 100},
        {"type 2 including tax", "T2", true, false, "", 110 + 0 + 8, 0, 110},
        {"type 2 one project", "T2", false, true, "P1", 107, 0, 100},
        {"type 2 no-project code compared as given", "T2", false, true, "~~~~~~~~", 0, 0, 0},
        {"type 3", "T3", false, false, "", 0, 0, 0},
        {"no type", "TN", false, false, "", 0, 0, 0},
        {"no quote", "XX", false, false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetQuoteOrderForecastTMRevenueByPeriod(component, c.quote, "2024", "01", c.tax, c.restrict, c.project),
                  Currency::FromInteger(c.revenueJan))
            << c.name;
        EXPECT_EQ(GetQuoteOrderForecastTMBillingByPeriod(component, c.quote, "2024", "01", c.tax, c.restrict, c.project),
                  Currency::FromInteger(c.billingJan))
            << c.name;
        EXPECT_EQ(GetQuoteOrderForecastTMBillingByPeriod(component, c.quote, "2024", "02", c.tax, c.restrict, c.project),
                  Currency::FromInteger(c.billingFeb))
            << c.name;
    }
    // The T2 rows all carry this week end date, but their billing dates are 12 January, 5 February
    // or Null, and nothing is expected for the week.
    EXPECT_EQ(GetQuoteOrderForecastTMBillingByWeekEndDate(component, "T2", D(2024, 1, 7), false, false, ""), Currency());
    EXPECT_EQ(GetQuoteOrderForecastTMRevenueByPeriod(component, "T2", "2030", "01", false, false, ""), Currency());
    EXPECT_TRUE(ErrorPoints().empty());
}

// The share of a service span's days in a period: both ends counted, the
// span covering, ending in, lying in or starting in the period.
TEST_F(ForecastFiguresTest, PeriodPercentage) {
    struct Case {
        const char* name;
        Date from, to;
        double share;
    };
    // The period is February 2023 in every case. The first span has 17 days in January, 28 in
    // February and 14 in March, 59 in all, so the share is 28/59.
    const Date s = D(2023, 2, 1), e = D(2023, 2, 28);
    const Case cases[] = {
        {"January of 15 Jan - 14 Mar", D(2023, 1, 15), D(2023, 3, 14), 28.0 / 59},
        {"one day in the period", D(2023, 2, 10), D(2023, 2, 10), 1},
        {"the period's first day alone", s, s, 1},
        {"covering the period", D(2023, 1, 1), D(2023, 3, 31), 28.0 / 90},
        {"ending in it", D(2023, 1, 30), D(2023, 2, 2), 2.0 / 4},
        {"starting in it", D(2023, 2, 27), D(2023, 3, 2), 2.0 / 4},
        {"wholly before", D(2023, 1, 1), D(2023, 1, 31), 0},
        {"wholly after", D(2023, 3, 1), D(2023, 3, 1), 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetPeriodPercentage(component, s, e, c.from, c.to), c.share) << c.name;
    EXPECT_TRUE(ErrorPoints().empty());
    // A span that ends before it starts has no days: reported, not a number.
    EXPECT_TRUE(std::isnan(GetPeriodPercentage(component, s, e, D(2023, 2, 10), D(2023, 2, 9))));
    // Counting both ends, 10 to 9 February makes 0 days but 10 to 1 February makes -8. A check for
    // zero alone would let this span through and return a number.
    EXPECT_TRUE(std::isnan(GetPeriodPercentage(component, s, e, D(2023, 2, 10), D(2023, 2, 1))));
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMMD017-126", "COMMD017-126"}));
}

// A service of 590.00 over 15 Jan - 14 Feb... spread by days over the
// periods; products by order date; zero and Null service dates; tax,
// provisional items and the no-project restriction.
TEST_F(ForecastFiguresTest, AgreedChargeRevenue) {
    AddQuote("A1");
    // 59 days from 15 Dec 2023 to 11 Feb 2024: 17, 31 and 11 days.
    AddACItem("A1", "SE", Variant(D(2023, 11, 5)), Variant(D(2023, 12, 15)), Variant(D(2024, 2, 11)), 590, 90);
    // The 590 comes to 10 a day over 59 days, so January's 31 days give 310.
    EXPECT_EQ(ACRevenue("A1", "01"), Currency::FromInteger(310));
    EXPECT_EQ(GetQuoteOrderForecastACRevenueByPeriod(component, "A1", "2023", "12", true, true, true, true, true, false,
                                                     true, ""),
              Currency::FromInteger(170));
    EXPECT_EQ(ACRevenue("A1", "02"), Currency::FromInteger(110));
    EXPECT_EQ(ACRevenue("A1", "02", false), Money("93.2203"));  // 500 × 11/59
    // Its order date's period gets nothing from it.
    EXPECT_EQ(GetQuoteOrderForecastACRevenueByPeriod(component, "A1", "2023", "11", true, true, true, true, true, false,
                                                     true, ""),
              Currency());

    struct Case {
        const char* name;
        const char* type;
        Variant orderDate, from, to;
        bool provisional;
        long january;
    };
    // The zero date is a stored value, unlike Null. A service with a Null end falls back to its
    // order date and counts 100, while one with a zero start does not fall back and counts 0.
    const Variant jan10(D(2024, 1, 10)), feb10(D(2024, 2, 10)), zero{Date()};
    const Case cases[] = {
        {"a product by its order date", "PP", jan10, Variant::Null(), Variant::Null(), false, 100},
        {"a product of another period", "SW", feb10, Variant::Null(), Variant::Null(), false, 0},
        {"a product without an order date", "MI", Variant::Null(), Variant::Null(), Variant::Null(), false, 0},
        {"a service without an end date, by its order date", "SE", jan10, jan10, Variant::Null(), false, 100},
        {"a service with a zero start date", "SE", jan10, zero, Variant(D(2024, 1, 20)), false, 0},
        {"a one-day service", "SE", feb10, Variant(D(2024, 1, 31)), Variant(D(2024, 1, 31)), false, 100},
        {"a service ending before the period", "SE", jan10, Variant(D(2023, 12, 1)), Variant(D(2023, 12, 2)), false, 0},
        {"a provisional product", "PP", jan10, Variant::Null(), Variant::Null(), true, 100},
    };
    for (const Case& c : cases) {
        // The name is built before AddACItem raises the counter, so each case gets a quote of its
        // own and sees no other case's item.
        const std::string quote = std::string("C") + std::to_string(itemNumber);
        AddQuote(quote);
        AddACItem(quote, c.type, c.orderDate, c.from, c.to, 100, 10, c.provisional);
        EXPECT_EQ(ACRevenue(quote, "01"), Currency::FromInteger(c.january)) << c.name;
        // The same item must disappear once provisional amounts are not asked for, which shows
        // that the flag, not the date, decides.
        if (c.provisional) {
            EXPECT_EQ(ACRevenue(quote, "01", true, false), Currency()) << c.name;
        }
    }
    EXPECT_TRUE(ErrorPoints().empty());
}

// A service whose span has no days is reported and left out; the quote's
// other items still count. A Null amount counts as 0.
TEST_F(ForecastFiguresTest, AgreedChargeSpanWithoutDaysIsLeftOut) {
    AddQuote("A2");
    // The span ends the day before it starts, so it has 0 days. Its order date lies in January,
    // yet the 500 must not be counted by that date instead.
    AddACItem("A2", "SE", Variant(D(2024, 1, 5)), Variant(D(2024, 1, 10)), Variant(D(2024, 1, 9)), 500, 0);
    AddACItem("A2", "PP", Variant(D(2024, 1, 5)), Variant::Null(), Variant::Null(), 40, 4, false, Variant("P1"));
    AddACItem("A2", "PP", Variant(D(2024, 1, 6)), Variant::Null(), Variant::Null(), 7, 0);
    // The helper takes the tax as a plain double and cannot store Null, so it is set afterwards;
    // the nett amount of 7 picks out this one item.
    Execute("UPDATE QuoteItemAC SET ItemTaxAmount = NULL WHERE QuoteNumber = 'A2' AND ItemNettAmount = 7");
    // This is 40 - 4 for the first product and 7 - 0 for the second, whose Null tax must not make
    // the sum Null.
    EXPECT_EQ(ACRevenue("A2", "01", false), Currency::FromInteger(43));
    // The points are read before the calls below, which go over the same quote again and could add
    // reports of their own.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMMD017-126"}));
    // Here the code of tildes selects items whose project is Null, whereas the time-and-materials
    // functions compare it as given. The service has no project either, but still adds nothing.
    EXPECT_EQ(ACRevenue("A2", "01", true, true, true, "~~~~~~~~"), Currency::FromInteger(7));
    EXPECT_EQ(ACRevenue("A2", "01", true, true, true, "P1"), Currency::FromInteger(40));
}

}  // namespace
}  // namespace OrlanShared
