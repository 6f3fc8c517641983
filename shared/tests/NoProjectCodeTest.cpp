/*
 * Runs eight order figures for one quote, each restricted first to a blank project code and then
 * to "~~~~~~~~", to pin which stored rows each of them takes as having no project. The tables are
 * filled with a different amount for each project code, so the figure that comes back identifies
 * the row that was read. The functions take different argument lists, so each is wrapped in a
 * lambda that needs only the project code, and one loop checks them all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "OrderFiguresFixture.h"
#include "OrlanShared/modQuoteOrderProcessing.h"

namespace OrlanShared {
namespace {

using namespace modQuoteOrderProcessing;
using orlan::Currency;
using orlan::Variant;
using testing::D;

// Each function restricted to "~~~~~~~~" and to a blank project code: the
// rows of no project (items with a Null project) for most; the posted
// revenue of a period, the forecast time and the forecast agreed-charge
// items compare the code as it is given.
class NoProjectCodeTest : public testing::OrderFiguresTest {};

TEST_F(NoProjectCodeTest, EachFunctionAgainstABlankCode) {
    AddQuote("Q1", Variant(2), Variant(true));
    for (const char* project : {"~~~~~~~~", "", "P1"}) {
        // The amounts are 1 for tildes, 10 for blank and 100 for P1, so a sum names its rows: 11
        // would mean that tildes and blank were both counted.
        const double amount = std::string(project) == "~~~~~~~~" ? 1 : std::string(project).empty() ? 10 : 100;
        Insert("QuoteProjectPeriodBDValues", {{"qppvQuoteNumber", "Q1"}, {"qppvProjectCode", project},
                                              {"qppvFinancialYear", "2024"}, {"qppvFinancialPeriod", "01"},
                                              {"qppvProductAmountIncTax", amount}});
        Insert("QuoteProjectCrossReference", {{"qpcrQuoteNumber", "Q1"}, {"qpcrProjectCode", project},
                                              {"qpcrProductAmountIncTax", amount}});
        // Stored in December 2023, this row serves two figures: the period amount asks for that
        // period, and the prior amount asks for what came before January 2024.
        Insert("QuoteProjectPeriodValues", {{"qppvQuoteNumber", "Q1"}, {"qppvProjectCode", project},
                                            {"qppvFinancialYear", "2023"}, {"qppvFinancialPeriod", "12"},
                                            {"qppvProductAmountIncTax", amount}, {"qppvTMServiceAmountIncTax", amount}});
        Insert("ProjectPeriodOrderSales", {{"ProjectCode", project}, {"QuoteNumber", "Q1"}, {"ItemType", "PP"},
                                           {"FinancialYear", "2023"}, {"FinancialPeriod", "12"},
                                           {"AdjustedSalesAmount", amount}});
        // With one billable hour, the forecast revenue equals the rate, and so the same 1, 10 or
        // 100.
        Insert("ForecastTimesheetDetail",
               {{"Week End Date", D(2023, 12, 3)}, {"Employee Number", "E1"}, {"Item Number", ++itemNumber},
                {"Todays Date", D(2023, 12, 1)}, {"Project Code", project}, {"CustomerQuoteNumber", "Q1"},
                {"DefaultBillableHours", 1.0}, {"DefaultBillableRate", amount}});
    }
    // Agreed-charge items mark the lack of a project with Null instead of tildes, and none is
    // stored with an empty code.
    for (const Variant& project : {Variant::Null(), Variant("P1")}) {
        const double amount = project.IsNull() ? 1 : 100;
        Insert("QuoteItemAC", {{"QuoteNumber", "Q1"}, {"ItemNumber", ++itemNumber}, {"ItemType", "PP"},
                               {"RevenueDateFrom", D(2024, 1, 5)}, {"QuoteOrderDate", D(2024, 1, 5)},
                               {"QuoteItemStageSequence", project.IsNull() ? 99 : 5}, {"ProjectCode", project},
                               {"ItemNettAmount", amount}});
    }
    struct Case {
        const char* function;
        std::function<Currency(const std::string&)> figure;
        // The results expected for a blank code and for tildes, in that order.
        long blank, tildes;
    };
    const Case cases[] = {
        {"billing values", [&](const std::string& p) {
             std::string status;
             const Currency value = GetQuoteOrderBillingValuesByPeriod(component, "Q1", "2024", "01", true, false,
                                                                       false, false, false, true, status, true, true, p);
             // The status has to come back as "F". Any other status turns the figure into -1,
             // which no case expects, so a wrong status fails the amount check.
             return status == "F" ? value : Currency::FromInteger(-1);
         }, 1, 1},
        {"whole amount", [&](const std::string& p) {
             return GetQuoteOrderAmount(component, "Q1", true, false, false, false, false, true, true, p);
         }, 1, 1},
        {"period amount", [&](const std::string& p) {
             return GetQuoteOrderPeriodAmount(component, "Q1", "2023", "12", true, false, false, false, false, true,
                                              true, p);
         }, 1, 1},
        {"prior amount", [&](const std::string& p) {
             return GetPriorQuoteOrderItemValues(component, "Q1", "2024", "01", true, false, false, false, false, true,
                                                 true, p);
         }, 1, 1},
        {"actual revenue", [&](const std::string& p) {
             // Posted revenue compares the code literally, so a blank code finds the row stored
             // with an empty code and gives 10.
             return GetQuoteOrderActualRevenueByPeriod(component, "Q1", "2023", "12", true, true, true, true, true, p);
         }, 10, 1},
        {"prior revenue", [&](const std::string& p) {
             // Prior revenue covers the same December sales, but here a blank code means no
             // project and gives 1.
             return GetPriorQuoteOrderRevenueValues(component, "Q1", "2024", "01", true, true, true, true, true, p);
         }, 1, 1},
        {"forecast time", [&](const std::string& p) {
             // The forecast time also compares literally: a blank code gives 1 hour at rate 10.
             return GetQuoteOrderForecastTMRevenueByPeriod(component, "Q1", "2023", "12", false, true, p);
         }, 10, 1},
        {"forecast agreed charges", [&](const std::string& p) {
             // A blank code matches no item and gives 0, while tildes find the item whose project
             // is Null.
             return GetQuoteOrderForecastACRevenueByPeriod(component, "Q1", "2024", "01", true, true, true, true, true,
                                                           true, true, p);
         }, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.figure(""), Currency::FromInteger(c.blank)) << c.function << " with a blank code";
        EXPECT_EQ(c.figure("~~~~~~~~"), Currency::FromInteger(c.tildes)) << c.function << " with ~~~~~~~~";
    }
    EXPECT_TRUE(ErrorPoints().empty());
}

}  // namespace
}  // namespace OrlanShared
