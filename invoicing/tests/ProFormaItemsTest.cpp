// The item rows of timesheet lines and agreed-charge items, with the charges
// written back onto the generate work table.
#include "ProFormaFixture.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;

// Runs the pro forma generation on a small test database and checks the item rows it saves, along
// with the header totals and work-table charges that must agree with them. A test adds timesheet
// lines, or an agreed-charge run with order items, and adjusts settings with SetRun or plain SQL.
// It then calls Generate and reads the stored rows back through Items, Headers and Work, so all
// setup has to come before Generate.
class ProFormaItemsTest : public ProFormaTest {};

// One pricing case: hours and rate go in, the amounts after them are expected back. The rate
// counts as tax-inclusive when pricesIncludeTax is set.
struct TaxCase {
    const char* name;
    int taxSystem;
    bool wholesale;
    bool pricesIncludeTax;
    double hours, rate;
    double price, priceIncludingTax, gross, tax, nett;
};

// In the second case 135 / 1.125 = 120, so it ends like the first: 7.5 x 120 = 900, tax 112.5,
// nett 1012.5. Under WST the price including tax equals the price, and only the wholesale company
// is charged tax. In the last case 0.25 x 10.5 = 2.625 goes to the even cent, 2.62, while the
// price including tax keeps four decimals.
TEST_F(ProFormaItemsTest, ATimesheetItemIsPricedByTheCompanysTaxSystem) {
    const TaxCase cases[] = {
        {"GST, prices without tax", 2, false, false, 7.5, 120, 120, 135, 900, 112.5, 1012.5},
        {"GST, prices with tax", 2, false, true, 7.5, 135, 120, 135, 900, 112.5, 1012.5},
        {"WST, wholesale company", 1, true, false, 7.5, 120, 120, 120, 900, 112.5, 1012.5},
        {"WST, other company", 1, false, true, 7.5, 120, 120, 120, 900, 0, 900},
        {"half to even", 2, false, false, 0.25, 10.5, 10.5, 11.8125, 2.62, 0.33, 2.95},
    };
    for (const TaxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds item 1 anew, so the line of the case before has to go first, or more than
        // one item could be generated.
        Execute("DELETE FROM DAYSHEETDETAIL");
        Execute("UPDATE Company SET TaxSystem = " + std::to_string(c.taxSystem) + ", WholesaleCompany = " +
                (c.wholesale ? "1" : "0"));
        SetRun({{"inrcPricesIncludeTax", c.pricesIncludeTax}});
        const std::string rateColumn = c.pricesIncludeTax ? "IncludingTax" : "";
        AddLine(1, 2, {{"DefaultBillableHours", c.hours}, {"DefaultBillableRate" + rateColumn, c.rate},
                       {"TXCDefaultBillableRate" + rateColumn, c.rate}});
        Generate();
        const auto items = Items();
        ASSERT_EQ(items.size(), 1u);
        const Values& item = items[0];
        EXPECT_DOUBLE_EQ(Num(item.at("wigiItemPrice")), c.price);
        EXPECT_DOUBLE_EQ(Num(item.at("wigiItemPriceIncludingTax")), c.priceIncludingTax);
        EXPECT_DOUBLE_EQ(Num(item.at("wigiItemGrossAmount")), c.gross);
        EXPECT_DOUBLE_EQ(Num(item.at("wigiItemTaxAmount")), c.tax);
        EXPECT_DOUBLE_EQ(Num(item.at("wigiItemNettAmount")), c.nett);
        EXPECT_DOUBLE_EQ(Num(item.at("wigiItemDiscountedAmount")), c.gross);
        // The rate is a fraction, 0.125 for 12.5 %, and is stored even in the case whose tax
        // amount is 0.
        EXPECT_DOUBLE_EQ(Num(item.at("wigiItemTaxRate")), 0.125);
        EXPECT_EQ(Shown(item.at("wigiItemUnit")), "HOURS");
        EXPECT_EQ(Shown(item.at("wigiEmployeeName")), "Ann Lee");
        EXPECT_EQ(Shown(item.at("wigiServiceDescription")), "Consulting");
        // The charge written back is the item's discounted amount.
        EXPECT_DOUBLE_EQ(Num(Work()[0].at("Charge")), c.gross);
        EXPECT_DOUBLE_EQ(Num(Headers()[0].at("wighTotalNettAmount")), c.nett);
    }
}

TEST_F(ProFormaItemsTest, TransactionCurrencyAmountsTakeThatCurrencysDigits) {
    AddExchangeRate("JPY", "AUD", 0.01);
    // Locked, so the stored company-currency rate stands beside the yen rate.
    AddLine(1, 2, {{"CustomerQuoteCurrencyCode", "JPY"}, {"ChargingCurrencyRateLockedFlag", true},
                   {"TXCDefaultBillableRate", 99.5}, {"DefaultBillableRate", 0.995}});
    Generate();
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(Num(items[0].at("wigiTXCItemGrossAmount")), 746);
    EXPECT_DOUBLE_EQ(Num(items[0].at("wigiItemGrossAmount")), 7.46);
}

TEST_F(ProFormaItemsTest, ARequestLineCarriesItsRequestAndAMissingRequestFailsOnlyItsItem) {
    AddLine(1, 2, {{"Work Type", 3}, {"Work Id", "R1"}});
    // The fixture has request R1 but no R9, so this item fails while the one before it is saved.
    AddLine(2, 3, {{"Work Type", 3}, {"Work Id", "R9"}});
    Generate();
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(Shown(items[0].at("wigiRequestNumber")), "R1");
    EXPECT_EQ(Shown(items[0].at("wigiRequestTitle")), "Fix the pump");
    // The totals and the line count are those of the saved item alone; the failed line is charged nothing.
    const auto header = Headers().at(0);
    EXPECT_EQ(Shown(header.at("wighInvoiceLines")), "1");
    EXPECT_DOUBLE_EQ(Num(header.at("wighTotalGrossAmount")), 900);
    EXPECT_DOUBLE_EQ(Num(Work()[1].at("Charge")), 0);
    EXPECT_EQ(ProjectDates().size(), 1u);
    const auto errors = GenerationErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "COMCL013-007"), errors.end());
}

// The header row stays in the table with a line count of 0, but Generate returns false. Point 082
// has to be logged and 054 must not be.
TEST_F(ProFormaItemsTest, AHeaderWhoseItemsAllFailedIsToldAndNoInvoiceIsMadeFromIt) {
    AddLine(1, 2, {{"Work Type", 3}, {"Work Id", "R9"}});
    EXPECT_FALSE(Generate());
    ASSERT_EQ(Headers().size(), 1u);
    EXPECT_EQ(Shown(Headers()[0].at("wighInvoiceLines")), "0");
    const auto errors = GenerationErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "COMCL013-082"), errors.end());
    EXPECT_EQ(std::find(errors.begin(), errors.end(), "COMCL013-054"), errors.end());
}

// Item 1 is stored at 0.5 while the rate is 0.8, so it is worked out again from its USD price: 10
// x 0.8 = 8, 3 x 8 = 24, less 10 % = 21.6, plus tax 2.7 = 24.3. Item 2 is already at 0.8 and keeps
// its stored 7 and 21, where a new conversion would give 8 and 24.
TEST_F(ProFormaItemsTest, AnOrderItemIsConvertedAgainWhenTheRateAtTheInvoiceDateDiffers) {
    AddRun(2, "Agreed Charge Invoice");
    Execute("UPDATE QuoteHeader SET CurrencyCode = 'USD' WHERE QuoteNumber = 'Q1'");
    AddExchangeRate("USD", "AUD", 0.8);
    AddOrderItem(1, {{"CurrencyCode", "USD"}, {"CurrencyRate", 0.5}});
    AddOrderItem(2, {{"CurrencyCode", "USD"}, {"CurrencyRate", 0.8}, {"ItemPrice", 7.0}, {"ItemGrossAmount", 21.0}});
    Generate(2);
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    const Values& converted = items[0];
    EXPECT_DOUBLE_EQ(Num(converted.at("wigiItemPrice")), 8);
    EXPECT_DOUBLE_EQ(Num(converted.at("wigiItemGrossAmount")), 24);
    EXPECT_DOUBLE_EQ(Num(converted.at("wigiItemDiscAmount")), 2.4);
    EXPECT_DOUBLE_EQ(Num(converted.at("wigiItemTaxAmount")), 2.7);
    EXPECT_DOUBLE_EQ(Num(converted.at("wigiItemNettAmount")), 24.3);
    EXPECT_DOUBLE_EQ(Num(converted.at("wigiTXCItemPrice")), 10);
    EXPECT_DOUBLE_EQ(Num(converted.at("wigiTXCItemGrossAmount")), 30);
    EXPECT_DOUBLE_EQ(Num(converted.at("wigiItemTaxRate")), 0.125);
    EXPECT_EQ(Shown(converted.at("wigiServiceID")), "~~~~~~~~");
    EXPECT_EQ(Shown(converted.at("wigiServiceDescription")), "Null");
    EXPECT_EQ(Shown(converted.at("wigiEmployeeNumber")), "Null");
    // At the stored rate the stored amounts stand, even where they disagree with quantity and price.
    EXPECT_DOUBLE_EQ(Num(items[1].at("wigiItemPrice")), 7);
    EXPECT_DOUBLE_EQ(Num(items[1].at("wigiItemGrossAmount")), 21);
    // An agreed-charge row keeps its tax rate as a percentage.
    const auto work = Work();
    EXPECT_DOUBLE_EQ(Num(work[0].at("TaxRate")), 12.5);
    EXPECT_DOUBLE_EQ(Num(work[0].at("HourlyRate")), 8);
    // The charge is the gross after discount and before tax: 24 - 2.4 = 21.6.
    EXPECT_DOUBLE_EQ(Num(work[0].at("Charge")), 21.6);
}

// The item comes to 3 x 10 = 30, less 3 = 27, plus tax 3.375 = 30.375, rounded to 30.38. Quantity,
// gross, discount and nett change sign, while the price and the discount rate stay positive. The
// work row keeps 3 hours and a charge of 27 without the sign.
TEST_F(ProFormaItemsTest, ACreditRunNegatesQuantityAndAmountsButNotPricesNorTheHandOverValues) {
    AddRun(2, "Agreed Charge Credit");
    AddOrderItem(1, {{"ItemType", "SE"}, {"ServiceID", "CONSULT"}});
    Generate(2);
    const auto items = Items();
    ASSERT_EQ(items.size(), 1u);
    const Values& item = items[0];
    EXPECT_DOUBLE_EQ(Num(item.at("wigiItemQuantity")), -3);
    EXPECT_DOUBLE_EQ(Num(item.at("wigiItemGrossAmount")), -30);
    EXPECT_DOUBLE_EQ(Num(item.at("wigiItemNettAmount")), -30.38);
    EXPECT_DOUBLE_EQ(Num(item.at("wigiTXCItemDiscAmount")), -3);
    EXPECT_DOUBLE_EQ(Num(item.at("wigiItemPrice")), 10);
    EXPECT_DOUBLE_EQ(Num(item.at("wigiItemDiscRate")), 10);
    // A service item carries the filler as its employee number, where an order item without a
    // service leaves it Null.
    EXPECT_EQ(Shown(item.at("wigiEmployeeNumber")), "~~~~~~~~");
    const auto header = Headers().at(0);
    EXPECT_DOUBLE_EQ(Num(header.at("wighTotalNettAmount")), -30.38);
    EXPECT_EQ(Shown(header.at("wighInvoiceType")), "CRN");
    const auto work = Work();
    EXPECT_DOUBLE_EQ(Num(work[0].at("HoursBilled")), 3);
    EXPECT_DOUBLE_EQ(Num(work[0].at("Charge")), 27);
    EXPECT_DOUBLE_EQ(Num(work[0].at("TXCCharge")), 27);
}

// The same line is generated before and after the sales parameter is switched on. The code row for
// P1 and its group 7 exists from the start, yet the first pass leaves the income code Null.
TEST_F(ProFormaItemsTest, GLCodesAreTakenOnlyWhenMandatory) {
    Insert("ProjectGeneralLedgerControlCodes", {{"CompanyID", 1}, {"pglcProjectCode", "P1"}, {"pglcCodeGroupID", 7},
                                                {"pglcTransactionType", "Debtor Invoices"}, {"pglcItemType", "Service"},
                                                {"pglcGLIncomeExpenseCode", "4000"}, {"pglcGLDiscountCode", "4100"}});
    AddLine(1, 2);
    Generate();
    EXPECT_EQ(Shown(Items()[0].at("wigiIncomeGeneralLedgerCode")), "Null");
    Execute("UPDATE SalesOrlanParameters SET saapGLCodesMandatoryForInvoicing = 1");
    Generate();
    const auto item = Items().at(0);
    EXPECT_EQ(Shown(item.at("wigiIncomeGeneralLedgerCode")), "4000");
    EXPECT_EQ(Shown(item.at("wigiDiscountGeneralLedgerCode")), "4100");
    EXPECT_EQ(Shown(item.at("wigiTaxCollectedGeneralLedgerCode")), "");
}

}  // namespace
}  // namespace BillingEngine::testing
