#include <gtest/gtest.h>

#include <vector>

#include "OrderFiguresFixture.h"
#include "OrlanShared/modQuoteOrderProcessing.h"

namespace OrlanShared {
namespace {

using namespace modQuoteOrderProcessing;
using orlan::Currency;
using orlan::Variant;
using testing::D;

class BillingValuesTest : public testing::OrderFiguresTest {
protected:
    // One value row by period (and by week) of the quote and project in the table.
    void AddValues(const std::string& table, const std::string& quote, const std::string& project,
                   const testing::Row& amounts, bool byWeek = false) {
        const std::string p = byWeek ? "qpwv" : "qppv";
        testing::Row row = {{p + "QuoteNumber", quote}, {p + "ProjectCode", project}};
        if (byWeek)
            row.push_back({"qpwvWeekEndDate", D(2024, 1, 7)});
        else {
            row.push_back({"qppvFinancialYear", "2024"});
            row.push_back({"qppvFinancialPeriod", "01"});
        }
        for (const auto& [column, value] : amounts) row.push_back({p + column, value});
        Insert(table, row);
    }
    Currency ByPeriod(const std::string& quote, std::vector<bool> k, bool tax, std::string& status,
                      bool restrict = false, bool provisional = true, const std::string& project = "") {
        const Currency value = GetQuoteOrderBillingValuesByPeriod(component, quote, "2024", "01", k[0], k[1], k[2],
                                                                  k[3], k[4], tax, status, restrict, provisional,
                                                                  project);
        // Leaving the status out never changes the value.
        EXPECT_EQ(GetQuoteOrderBillingValuesWithoutStatusByPeriod(component, quote, "2024", "01", k[0], k[1], k[2],
                                                                  k[3], k[4], tax, restrict, provisional, project),
                  value)
            << quote;
        return value;
    }
};

// The quote's terms choose the billing-date tables and items, or else the
// billing schedule's; no terms, no figures.
TEST_F(BillingValuesTest, TheBillingTermsChooseTheTables) {
    struct Case {
        const char* quote;
        Variant useBillingDates;
        Currency value;
        const char* status;
    };
    const Case cases[] = {
        {"BD", Variant(true), Currency::FromInteger(100), "F"},
        {"BS", Variant(false), Currency::FromInteger(7), "N"},
        {"BN", Variant::Null(), Currency::FromInteger(7), "N"},
        {"NT", Variant::Missing(), Currency(), ""},
    };
    for (const Case& c : cases) {
        AddQuote(c.quote, Variant(2), c.useBillingDates);
        AddValues("QuoteProjectPeriodBDValues", c.quote, "P1", {{"ProductAmountIncTax", 100.0}});
        AddValues("QuoteProjectPeriodBillingScheduleBDValues", c.quote, "P1", {{"ProductAmountIncTax", 7.0}});
        AddItem("QuoteItemAC", c.quote, "PP", D(2024, 1, 10), Variant(99));
        AddItem("QuoteBillingScheduleAC", c.quote, "PP", D(2024, 1, 10), Variant(5));
        std::string status = "x";
        EXPECT_EQ(ByPeriod(c.quote, {true, false, false, false, false}, true, status), c.value) << c.quote;
        EXPECT_EQ(status, c.status) << c.quote;
    }
    EXPECT_TRUE(ErrorPoints().empty());
}

// Each kind is read including or excluding tax, less its provisional share
// when provisional amounts are left out; Nulls count as 0; every project
// counts without the restriction.
TEST_F(BillingValuesTest, KindsTaxAndProvisionalShares) {
    AddQuote("Q1", Variant(2), Variant(true));
    AddValues("QuoteProjectPeriodBDValues", "Q1", "P1",
              {{"ProductAmountIncTax", 100.0}, {"ProductAmountExTax", 90.0},
               {"ProductAmountProvOnlyIncTax", 10.0}, {"ProductAmountProvOnlyExTax", 9.0},
               {"SoftwareAmountIncTax", 200.0}, {"SoftwareAmountExTax", 180.0},
               {"MiscAmountIncTax", 400.0}, {"MiscAmountExTax", Variant::Null()},
               {"ServiceAmountIncTax", 800.0}, {"ServiceAmountExTax", 720.0},
               {"ServiceAmountProvOnlyIncTax", 80.0}, {"ServiceAmountProvOnlyExTax", 72.0},
               {"TMServiceAmountIncTax", 1600.0}, {"TMServiceAmountExTax", 1440.0}});
    AddValues("QuoteProjectPeriodBDValues", "Q1", "~~~~~~~~", {{"ProductAmountIncTax", 1.5}, {"ProductAmountExTax", 1.25}});
    struct Case {
        const char* name;
        std::vector<bool> kinds;
        bool tax, provisional;
        Currency value;
    };
    const Case cases[] = {
        {"products including tax", {true, false, false, false, false}, true, true, Money("101.5")},
        {"products excluding tax and provisional", {true, false, false, false, false}, false, false, Money("82.25")},
        {"a Null amount adds nothing", {false, false, true, false, false}, false, true, Currency()},
        {"services excluding provisional", {false, false, false, true, false}, true, false, Currency::FromInteger(720)},
        {"everything", {true, true, true, true, true}, true, true, Money("3101.5")},
        {"time and materials alone", {false, false, false, false, true}, false, false, Currency::FromInteger(1440)},
        {"nothing", {false, false, false, false, false}, true, true, Currency()},
    };
    for (const Case& c : cases) {
        std::string status = "x";
        EXPECT_EQ(ByPeriod("Q1", c.kinds, c.tax, status, false, c.provisional), c.value) << c.name;
        // No agreed-charge item falls in the period; without a kind there is no status at all.
        EXPECT_EQ(status, "") << c.name;
    }
    EXPECT_TRUE(ErrorPoints().empty());
}

// "N" none billed, "P" some, "F" all (stage 99), "V" for "N" while
// provisional amounts of the chosen kinds fall in the period; the range's
// first and last day count, the days outside do not.
TEST_F(BillingValuesTest, StatusLetters) {
    struct Case {
        const char* quote;
        std::vector<Variant> stages;
        double provisional1, provisional2;
        const char* status;
    };
    const Case cases[] = {
        {"F3", {Variant(99), Variant(99), Variant(99)}, 0, 0, "F"},
        {"P3", {Variant(99), Variant(99), Variant(60)}, 5, 0, "P"},
        {"N2", {Variant(55), Variant(60)}, 0, 0, "N"},
        {"NN", {Variant::Null()}, 0, 0, "N"},
        {"V1", {Variant(60)}, 5, 0, "V"},
        {"N0", {Variant(60)}, 5, -5, "N"},
        {"E0", {}, 5, 0, ""},
    };
    for (const Case& c : cases) {
        AddQuote(c.quote, Variant(2), Variant(true));
        AddValues("QuoteProjectPeriodBDValues", c.quote, "P1", {{"ProductAmountProvOnlyIncTax", c.provisional1}});
        AddValues("QuoteProjectPeriodBDValues", c.quote, "P2", {{"ProductAmountProvOnlyIncTax", c.provisional2}});
        bool first = true;
        for (const Variant& stage : c.stages) {
            AddItem("QuoteItemAC", c.quote, "PP", first ? D(2024, 1, 1) : D(2024, 1, 31), stage);
            first = false;
        }
        // Outside the period, or of another kind: never counted.
        AddItem("QuoteItemAC", c.quote, "PP", D(2023, 12, 31), Variant(5));
        AddItem("QuoteItemAC", c.quote, "PP", D(2024, 2, 1), Variant(5));
        AddItem("QuoteItemAC", c.quote, "SW", D(2024, 1, 15), Variant(5));
        std::string status;
        ByPeriod(c.quote, {true, false, false, false, false}, true, status, false, false);
        EXPECT_EQ(status, c.status) << c.quote;
        EXPECT_EQ(GetQuoteOrderBillingStatusByPeriod(component, c.quote, "2024", "01", true, false, false, false,
                                                     false, ""),
                  std::string(c.status) == "V" ? "N" : c.status)
            << c.quote;
    }
    // A period the calendar lacks leaves the range at the zero date.
    EXPECT_EQ(GetQuoteOrderBillingStatusByPeriod(component, "F3", "2030", "01", true, true, true, true, false, ""), "");
}

// By week: the row of the week end date, whatever its time of day, and the
// items whose revenue date falls in the week's days.
TEST_F(BillingValuesTest, ByWeekEndDate) {
    AddQuote("W1", Variant(2), Variant(true));
    AddValues("QuoteProjectWeekBDValues", "W1", "P1",
              {{"ServiceAmountIncTax", 70.0}, {"ServiceAmountProvOnlyIncTax", 20.0}}, true);
    AddItem("QuoteItemAC", "W1", "SE", D(2024, 1, 7), Variant(99));
    AddItem("QuoteItemAC", "W1", "SE", D(2024, 1, 8), Variant(5));
    std::string status;
    const orlan::Date evening(D(2024, 1, 7).Serial() + 0.75);
    EXPECT_EQ(GetQuoteOrderBillingValuesByWeekEndDate(component, "W1", evening, false, false, false, true, false,
                                                      true, status, false, false, ""),
              Currency::FromInteger(50));
    EXPECT_EQ(status, "F");
    EXPECT_EQ(GetQuoteOrderBillingValuesWithoutStatusByWeekEndDate(component, "W1", evening, false, false, false, true,
                                                                   false, true, false, false, ""),
              Currency::FromInteger(50));
    EXPECT_EQ(GetQuoteOrderBillingStatusByWeekEndDate(component, "W1", D(2024, 1, 14), false, false, false, true,
                                                      false, ""),
              "");
}

}  // namespace
}  // namespace OrlanShared
