/*
 * Checks the money figures of a quote: its whole and period amounts, the sums of earlier periods,
 * posted revenue, and what has been invoiced. The helpers insert rows into the tables behind each
 * figure, and the tests call the functions with switches for the kinds of item, tax and project.
 * The amounts are mostly chosen so that each subset of rows has its own sum, which means a wrong
 * total points to the row that was wrongly taken or missed. The invoice tests build on the same
 * fixture with three more tables.
 */
#include <gtest/gtest.h>

#include "OrderFiguresFixture.h"
#include "OrlanShared/modQuoteOrderProcessing.h"

namespace OrlanShared {
namespace {

using namespace modQuoteOrderProcessing;
using orlan::Currency;
using orlan::Variant;
using testing::D;

class OrderAmountsTest : public testing::OrderFiguresTest {
protected:
    // The product amount without tax is half the amount with tax, and the time-and-materials
    // amount without tax is Null, so choosing the wrong tax column changes the result.
    void AddPeriodValues(const std::string& quote, const std::string& project, const std::string& year,
                         const std::string& period, double product, double tm) const {
        Insert("QuoteProjectPeriodValues",
               {{"qppvQuoteNumber", quote}, {"qppvProjectCode", project}, {"qppvFinancialYear", year},
                {"qppvFinancialPeriod", period}, {"qppvProductAmountIncTax", product},
                {"qppvProductAmountExTax", product / 2}, {"qppvTMServiceAmountIncTax", tm},
                {"qppvTMServiceAmountExTax", Variant::Null()}});
    }
    void AddSales(const std::string& quote, const std::string& project, const std::string& type,
                  const std::string& year, const std::string& period, Variant amount) const {
        // The sales are stored under company 2, while the invoice test treats 1 as the caller's
        // company. The revenue figures must therefore count them without regard to company.
        Insert("ProjectPeriodOrderSales", {{"ProjectCode", project}, {"QuoteNumber", quote}, {"ItemType", type},
                                           {"FinancialYear", year}, {"FinancialPeriod", period},
                                           {"AdjustedSalesAmount", amount}, {"CompanyID", 2}});
    }
};

// The whole value and the value of one period, by kind and tax, over every
// project or the rows of no project.
TEST_F(OrderAmountsTest, WholeAndPeriodAmounts) {
    AddQuote("Q1");
    Insert("QuoteProjectCrossReference", {{"qpcrQuoteNumber", "Q1"}, {"qpcrProjectCode", "P1"},
                                          {"qpcrProductAmountIncTax", 110.0}, {"qpcrProductAmountExTax", 100.0},
                                          {"qpcrMiscAmountIncTax", Variant::Null()}, {"qpcrTMServiceAmountExTax", 5.0}});
    Insert("QuoteProjectCrossReference", {{"qpcrQuoteNumber", "Q1"}, {"qpcrProjectCode", "~~~~~~~~"},
                                          {"qpcrProductAmountIncTax", 11.0}, {"qpcrProductAmountExTax", 10.0}});
    // 110 + 11 over both project rows, with tax; the Null miscellaneous amount does not spoil the
    // sum.
    EXPECT_EQ(GetQuoteOrderAmount(component, "Q1", true, false, true, false, false, true, false, ""),
              Currency::FromInteger(121));
    // Without tax and over every kind: 100 + 5 for P1 and 10 for the row without a project.
    // Amounts that were not stored add nothing.
    EXPECT_EQ(GetQuoteOrderAmount(component, "Q1", true, true, true, true, true, false, false, ""),
              Currency::FromInteger(115));
    // With the restriction on, a blank code selects the row stored under tildes, hence 10.
    EXPECT_EQ(GetQuoteOrderAmount(component, "Q1", true, false, false, false, false, false, true, "  "),
              Currency::FromInteger(10));
    // With no kind asked for, the amount is 0 and not the whole value.
    EXPECT_EQ(GetQuoteOrderAmount(component, "Q1", false, false, false, false, false, true, false, ""), Currency());

    AddPeriodValues("Q1", "P1", "2024", "01", 40, 3);
    AddPeriodValues("Q1", "P1", "2024", "02", 50, 4);
    // 40 for products and 3 for time and materials, both with tax; the February row stays out.
    EXPECT_EQ(GetQuoteOrderPeriodAmount(component, "Q1", "2024", "01", true, false, false, false, true, true, false, ""),
              Currency::FromInteger(43));
    // Without tax the product amount is 40 / 2 = 20, and the Null time-and-materials amount adds
    // nothing.
    EXPECT_EQ(GetQuoteOrderPeriodAmount(component, "Q1", "2024", "01", true, false, false, false, true, false, true,
                                        "P1"),
              Currency::FromInteger(20));
    EXPECT_TRUE(ErrorPoints().empty());
}

// The periods before the given one, across the year end, the given period
// itself left out; a stored one-digit period counts as its two-digit form.
TEST_F(OrderAmountsTest, PriorSumsAcrossAYearEnd) {
    AddQuote("Q1");
    // The amounts are powers of two, so every sum can be read back into the rows it came from.
    AddPeriodValues("Q1", "P1", "2023", "11", 1, 0);
    AddPeriodValues("Q1", "P1", "2023", "12", 2, 0);
    AddPeriodValues("Q1", "P1", "2024", "1", 4, 0);
    AddPeriodValues("Q1", "P1", "2024", "02", 8, 0);
    AddPeriodValues("Q1", "~~~~~~~~", "2023", "12", 16, 0);
    // This quote number has no AddQuote call, so its 32 must never appear in a result.
    AddPeriodValues("NOQUOTE", "P1", "2023", "12", 32, 0);
    // The sales mirror the item values at a hundred times the amount, which lets one table of
    // cases serve both functions.
    AddSales("Q1", "P1", "PP", "2023", "11", 100.0);
    AddSales("Q1", "P1", "SE", "2023", "12", 200.0);
    AddSales("Q1", "P1", "PP", "2024", "01", 400.0);
    AddSales("Q1", "P1", "PP", "2024", "02", 800.0);
    AddSales("Q1", "~~~~~~~~", "PP", "2023", "12", 1600.0);
    AddSales("NOQUOTE", "P1", "PP", "2023", "12", 3200.0);
    struct Case {
        const char* year;
        const char* period;
        bool restrict;
        const char* project;
        long items, revenue;
    };
    // Before 2024/01 the sum is 1 + 2 + 16 = 19, and before 2024/02 the January 4 joins it for 23.
    // That 4 is stored under period "1", which as plain text would sort after "02" and be lost.
    // For P1 alone before 2024/03 it is 1 + 2 + 4 + 8 = 15, and a blank code leaves only the 16.
    const Case cases[] = {
        {"2024", "01", false, "", 19, 1900},
        {"2024", "1", false, "", 19, 1900},
        {"2024", "02", false, "", 23, 2300},
        {"2023", "12", false, "", 1, 100},
        {"2024", "03", true, "P1", 15, 1500},
        {"2024", "03", true, " ", 16, 1600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPriorQuoteOrderItemValues(component, "Q1", c.year, c.period, true, false, false, false, false,
                                               true, c.restrict, c.project),
                  Currency::FromInteger(c.items))
            << c.year << c.period << c.project;
        // Both the product and the service flag are set, because the December sale of P1 is of
        // type SE and its 200 would otherwise be missing.
        EXPECT_EQ(GetPriorQuoteOrderRevenueValues(component, "Q1", c.year, c.period, true, false, false, true,
                                                  c.restrict, c.project),
                  Currency::FromInteger(c.revenue))
            << c.year << c.period << c.project;
    }
    // A number QuoteHeader lacks has no prior value, whatever its rows.
    EXPECT_EQ(GetPriorQuoteOrderItemValues(component, "NOQUOTE", "2024", "01", true, true, true, true, true, true,
                                           false, ""),
              Currency());
    // The log has to be empty at this point, so that the entries compared at the end come only
    // from the two bad periods below.
    EXPECT_TRUE(ErrorPoints().empty());

    // A period that is no number is reported and gives 0.
    EXPECT_EQ(GetPriorQuoteOrderItemValues(component, "Q1", "2024", "x1", true, true, true, true, true, true, false,
                                           ""),
              Currency());
    EXPECT_EQ(GetPriorQuoteOrderRevenueValues(component, "Q1", "2024", "P3", true, true, true, true, false, ""),
              Currency());
    // The log follows the order of the calls: 121 for the item values, then 120 for the revenue.
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMMD017-121", "COMMD017-120"}));
}

// Actual revenue is the period's posted sales (any company); the project
// code is compared as given; grouping by kind does not change the total.
TEST_F(OrderAmountsTest, ActualRevenueOfAPeriod) {
    // The amounts double from row to row, so each total belongs to one set of rows. The 1600 of
    // February must not appear in any January total.
    AddSales("Q1", "P1", "PP", "2024", "01", 100.0);
    AddSales("Q1", "P1", "SE", "2024", "01", 200.0);
    AddSales("Q1", "P1", "MI", "2024", "01", Variant::Null());
    AddSales("Q1", "~~~~~~~~", "SW", "2024", "01", 400.0);
    AddSales("Q1", "", "SW", "2024", "01", 800.0);
    AddSales("Q1", "P1", "PP", "2024", "02", 1600.0);
    struct Case {
        const char* name;
        bool pp, sw, mi, se, restrict;
        const char* project;
        long revenue;
    };
    // All kinds over every project give 100 + 200 + 400 + 800 = 1500. For P1 the result is 100 +
    // 200, with its Null sale adding nothing. When that Null sale is the only row selected, the
    // result is 0.
    const Case cases[] = {
        {"all kinds, every project", true, true, true, true, false, "", 1500},
        {"products and services", true, false, false, true, false, "", 300},
        {"software of no project", false, true, false, false, true, "~~~~~~~~", 400},
        {"an empty code is not the no-project code", false, true, false, false, true, "", 800},
        {"one project", true, true, true, true, true, "P1", 300},
        {"a Null sum adds nothing", false, false, true, false, false, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetQuoteOrderActualRevenueByPeriod(component, "Q1", "2024", "01", c.pp, c.sw, c.mi, c.se, c.restrict,
                                                     c.project),
                  Currency::FromInteger(c.revenue))
            << c.name;
    EXPECT_TRUE(ErrorPoints().empty());
}

// Adds invoices, their items and the allocations of service revenue to projects. The three are
// tied together by company and invoice number, since the same number can occur in two companies.
class InvoicedAmountsTest : public OrderAmountsTest {
protected:
    // The reference holds the quote number, and Null stands for an invoice that belongs to no
    // quote.
    void AddInvoice(long company, const std::string& number, Variant reference, orlan::Date date,
                    const std::string& status, const std::string& basis) const {
        Insert("InvoiceHeader", {{"CompanyID", company}, {"InvoiceNumber", number}, {"Reference", reference},
                                 {"InvoiceDate", date}, {"Status", status}, {"ServiceChargeBasis", basis}});
    }
    // An item without a project stores Null here, while an allocation without one stores tildes,
    // so a search for no project has to recognise both forms.
    void AddInvoiceItem(long company, const std::string& number, long item, const std::string& type,
                        Variant project, double amount) const {
        Insert("InvoiceItem", {{"CompanyID", company}, {"InvoiceNumber", number}, {"ItemNumber", item},
                               {"ItemType", type}, {"ProjectCode", project}, {"ItemDiscountedAmount", amount}});
    }
    void AddAllocation(long company, const std::string& number, long item, const std::string& project,
                       double amount) const {
        Insert("InvoiceProjectServiceRevAlloc", {{"CompanyID", company}, {"israInvoiceNumber", number},
                                                 {"israItemNumber", item}, {"israProjectCode", project},
                                                 {"israAmount", amount}});
    }
};

// Which invoices count: status, company, date bounds; products, software
// and miscellaneous only of agreed-charge invoices unless all three are
// asked for; services only from the allocations, by charge basis.
TEST_F(InvoicedAmountsTest, InvoiceStatusCompanyAndKindRules) {
    // The two invoices that count for Q1 lie on the first and last day of January, so both ends of
    // the period must be included. They also differ in status and charge basis.
    AddInvoice(1, "AC30", Variant("Q1"), D(2024, 1, 1), "30", "AC");
    AddInvoice(1, "TM99", Variant("Q1"), D(2024, 1, 31), "99", "TM");
    // These lie inside the period and carry the right quote, so only their status can keep them
    // out.
    for (const char* status : {"10", "15", "90"}) AddInvoice(1, std::string("X") + status, Variant("Q1"), D(2024, 1, 15), status, "AC");
    // It shares its number with the first invoice, so a join on the number alone would bring in
    // the 10000 amounts added below.
    AddInvoice(2, "AC30", Variant("Q1"), D(2024, 1, 15), "30", "AC");  // another company
    // The day after the period ends, to catch an end bound that reaches too far.
    AddInvoice(1, "LATE", Variant("Q1"), D(2024, 2, 1), "30", "AC");
    AddInvoice(1, "NONE", Variant::Null(), D(2024, 1, 15), "30", "AC");
    // Every invoice gets the same amounts: 1 for a product of P1, 10 for software without a
    // project, and allocations of 100 to P1 and 1000 to no project. Each digit of a total then
    // tells how many invoices supplied that row.
    for (const char* invoice : {"AC30", "TM99", "X10", "X15", "X90", "LATE", "NONE"}) {
        AddInvoiceItem(1, invoice, 1, "PP", Variant("P1"), 1);
        AddInvoiceItem(1, invoice, 2, "SW", Variant::Null(), 10);
        AddInvoiceItem(1, invoice, 3, "SE", Variant("P1"), 100000);  // never counted
        AddAllocation(1, invoice, 1, "P1", 100);
        AddAllocation(1, invoice, 2, "~~~~~~~~", 1000);
    }
    AddInvoiceItem(2, "AC30", 1, "PP", Variant("P1"), 10000);
    AddAllocation(2, "AC30", 1, "P1", 10000);
    struct Case {
        const char* name;
        const char* quote;
        bool pp, sw, mi, se, tm, restrict;
        const char* project;
        long amount;
    };
    // Two invoices count, so three item kinds give 2 x 11 = 22, while one or two kinds drop the TM
    // invoice and give 1 or 11. Both services give 2 x 1100 = 2200, and a single basis gives half
    // of that. No project gives 2 x (10 + 1000) = 2020, and P1 gives 2 x (1 + 100) = 202. Tildes
    // as the quote number select the one invoice with a Null reference, 1111.
    const Case cases[] = {
        {"all three item kinds: every basis", "Q1", true, true, true, false, false, false, "", 22},
        {"one kind: agreed-charge invoices only", "Q1", true, false, false, false, false, false, "", 1},
        {"two kinds: agreed-charge invoices only", "Q1", true, true, false, false, false, false, "", 11},
        {"both services: every basis", "Q1", false, false, false, true, true, false, "", 2200},
        {"agreed-charge services", "Q1", false, false, false, true, false, false, "", 1100},
        {"time-and-materials services", "Q1", false, false, false, false, true, false, "", 1100},
        {"no project", "Q1", true, true, true, true, true, true, "", 2020},
        {"no project by its code", "Q1", true, true, true, true, true, true, "~~~~~~~~", 2020},
        {"one project", "Q1", true, true, true, true, true, true, "P1", 202},
        {"invoices of no quote", "~~~~~~~~", true, true, true, true, true, false, "", 1111},
        {"nothing asked", "Q1", false, false, false, false, false, false, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetQuoteOrderActualBillingAmountByPeriod(component, c.quote, "2024", "01", c.pp, c.sw, c.mi, c.se,
                                                           c.tm, c.restrict, c.project),
                  Currency::FromInteger(c.amount))
            << c.name;
    // By week: the first week of January holds only the first invoice.
    EXPECT_EQ(GetQuoteOrderActualBillingAmountByWeekEndDate(component, "Q1", D(2024, 1, 7), true, true, true, true,
                                                            true, false, ""),
              Currency::FromInteger(1111));
    // A month in which nothing was invoiced gives 0 and leaves no entry in the log.
    EXPECT_EQ(GetQuoteOrderActualBillingAmountByPeriod(component, "Q1", "2030", "01", true, true, true, true, true,
                                                       false, ""),
              Currency());
    EXPECT_TRUE(ErrorPoints().empty());
}

}  // namespace
}  // namespace OrlanShared
