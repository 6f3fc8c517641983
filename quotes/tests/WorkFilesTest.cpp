// The logon's item work tables: which price, discount and rate columns an
// item brings by the company's tax system, what is copied as it stands, the
// gross totals, and what a builder does with an item it cannot take.
#include <gtest/gtest.h>

#include "ReconcileFixture.h"

namespace SalesDesk::testing {
namespace {

using orlan::Variant;

class WorkFilesTest : public ReconcileTest {
protected:
    // A quote without items of its own and version 1, whose items the test adds.
    WorkFilesTest() {
        AddQuote("Q1");
        AddVersion("Q1", 1);
    }
    // Reconciles the quote as the caller that loaded its work tables: they
    // are left holding the version's rows.
    void LoadVersion() { Reconcile("Q1", true); }
    Values VersionHeader(int version = 1) const {
        return RowsOf("SELECT * FROM QuoteVersionHeader WHERE QuoteNumber = 'Q1' AND VersionNumber = " +
                      std::to_string(version))
            .at(0);
    }
    void SetTaxSystem(const Variant& system) {
        Execute("UPDATE Company SET TaxSystem = " + (system.IsNull() ? std::string("NULL") : orlan::CStr(system)));
        reconcile.pInitializeReconcileQuotesOrders(context);
    }
};

TEST_F(WorkFilesTest, TheTaxSystemAndThePricesFlagChooseThePriceDiscountAndRateColumns) {
    AddVersionItem("Q1", 1, 1, "PP",
                   {{"ItemPrice", 100.0}, {"ItemPriceIncludingTax", 110.0}, {"ItemDiscAmount", 10.0},
                    {"ItemDiscAmountIncludingTax", 11.0}, {"TXCItemPrice", 200.0}, {"TXCItemPriceIncludingTax", 220.0},
                    {"TXCItemDiscAmount", 20.0}, {"TXCItemDiscAmountIncludingTax", 22.0}});
    AddVersionTMItem("Q1", 1, 1, {{"Rate", 100.0}, {"RateIncludingTax", 110.0}, {"TXCRate", 200.0},
                                  {"TXCRateIncludingTax", 220.0}});
    struct Case {
        const char* name;
        Variant taxSystem;
        bool pricesIncludeTax;
        Variant price, discount, txcPrice, txcDiscount, rate, txcRate;
    };
    const Variant none = Variant::Null();
    const Case cases[] = {
        {"wholesale tax", 1, true, 100.0, 10.0, 200.0, 20.0, 100.0, 200.0},
        {"goods and services tax, prices without it", 2, false, 100.0, 10.0, 200.0, 20.0, 100.0, 200.0},
        {"goods and services tax, prices with it", 2, true, 110.0, 11.0, 220.0, 22.0, 110.0, 220.0},
        {"any other tax system", 3, false, none, none, none, none, none, none},
    };
    for (const Case& c : cases) {
        SetTaxSystem(c.taxSystem);
        Execute(std::string("UPDATE QuoteVersionHeader SET PricesIncludeGST = ") + (c.pricesIncludeTax ? "1" : "0"));
        LoadVersion();
        const Values product = RowsOf("SELECT * FROM wkQuoteItemProducts").at(0);
        const Values line = RowsOf("SELECT * FROM wkQuoteItemTM").at(0);
        for (const auto& [column, expected] : std::vector<std::pair<std::string, Variant>>{
                 {"ProductPrice", c.price}, {"ProductDiscAmount", c.discount}, {"TXCProductPrice", c.txcPrice},
                 {"TXCProductDiscAmount", c.txcDiscount}})
            EXPECT_TRUE(expected.IsNull() ? product.at(column).IsNull() : product.at(column) == expected)
                << c.name << ": " << column;
        EXPECT_TRUE(c.rate.IsNull() ? line.at("Rate").IsNull() : line.at("Rate") == c.rate) << c.name;
        EXPECT_TRUE(c.txcRate.IsNull() ? line.at("TXCRate").IsNull() : line.at("TXCRate") == c.txcRate) << c.name;
        // Whatever the row took: the amount is the rate with tax, the discount total the discount without.
        EXPECT_DOUBLE_EQ(orlan::CDbl(line.at("Amount")), 110) << c.name;
        EXPECT_DOUBLE_EQ(orlan::CDbl(VersionHeader().at("DiscountAmount")), 10) << c.name;
        EXPECT_DOUBLE_EQ(orlan::CDbl(VersionHeader().at("TXCDiscountAmount")), 20) << c.name;
    }
    // Under another tax system the line has no rate to charge.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL015-019"});
}

TEST_F(WorkFilesTest, ItemColumnsAreCopiedAsTheyStand) {
    AddVersionItem("Q1", 1, 1, "SE", {{"ServiceID", "~~~~~~~~"}, {"ServiceDateFrom", D(2019, 7, 8)}});
    AddVersionItem("Q1", 1, 2, "SE", {{"ServiceID", "S1"}, {"Narrative", "Two days on site"}});
    AddVersionItem("Q1", 1, 3, "PP", {{"PurchaseProductCode", "PUR1"}, {"ProductCode", "IGNORED"}});
    AddVersionItem("Q1", 1, 4, "SW", {{"ProductCode", "SOFT1"}, {"SerialNumber", "SN-1"}});
    AddVersionItem("Q1", 1, 5, "MI", {{"ItemTax%", 12.5}, {"CurrencyRate", 1.5}});
    AddVersionTMItem("Q1", 1, 1, {{"ServiceID", "~~~~~~~~"}, {"Tax%", 10.0}, {"EmployeeNumber", "E1"}});
    LoadVersion();
    const std::vector<Values> services = RowsOf("SELECT * FROM wkQuoteItemServices ORDER BY ItemNumber");
    ASSERT_EQ(services.size(), 2u);
    EXPECT_TRUE(services[0].at("ServiceID").IsNull());
    EXPECT_EQ(orlan::CDate(services[0].at("ServiceServiceDateFrom")), D(2019, 7, 8));
    EXPECT_EQ(orlan::CStr(services[1].at("ServiceID")), "S1");
    EXPECT_EQ(orlan::CStr(services[1].at("ServiceNarrative")), "Two days on site");
    EXPECT_EQ(orlan::CStr(services[1].at("QuoteNumber")), "Q1");
    EXPECT_TRUE(services[1].at("ServiceInvoiceRunID").IsNull());
    const Values product = RowsOf("SELECT * FROM wkQuoteItemProducts").at(0);
    EXPECT_EQ(orlan::CStr(product.at("ProductCode")), "PUR1");
    EXPECT_DOUBLE_EQ(orlan::CDbl(product.at("ProductAmount")), 110);
    EXPECT_EQ(orlan::CDate(product.at("ProductSaleDate")), D(2019, 8, 15));
    const Values software = RowsOf("SELECT * FROM wkQuoteItemSoftware").at(0);
    EXPECT_EQ(orlan::CStr(software.at("SoftwareProduct")), "SOFT1");
    EXPECT_EQ(orlan::CStr(software.at("SoftwareSerialNumber")), "SN-1");
    const Values misc = RowsOf("SELECT * FROM wkQuoteItemMisc").at(0);
    EXPECT_DOUBLE_EQ(orlan::CDbl(misc.at("MiscTaxPercent")), 12.5);
    EXPECT_DOUBLE_EQ(orlan::CDbl(misc.at("CurrencyRate")), 1.5);
    // The line keeps the code for none.
    const Values line = RowsOf("SELECT * FROM wkQuoteItemTM").at(0);
    EXPECT_EQ(orlan::CStr(line.at("ServiceID")), "~~~~~~~~");
    EXPECT_DOUBLE_EQ(orlan::CDbl(line.at("TaxPercent")), 10);
    EXPECT_EQ(orlan::CStr(line.at("Description")), "Consulting");
    EXPECT_EQ(orlan::CStr(line.at("EmployeeNumber")), "E1");
}

TEST_F(WorkFilesTest, TheLinesGrossIsTheRateTimesTheGreaterQuantityRoundedPerLine) {
    struct Case {
        const char* name;
        Variant estimated, minimum, rate;
        double gross;
    };
    const Case cases[] = {
        {"the minimum is greater", 10.0, 15.0, 100.0, 1500},
        {"no estimate", Variant::Null(), 4.0, 80.0, 320},
        {"half to even", 0.5, Variant::Null(), 0.25, 0.12},
        {"no rate", 10.0, 0.0, Variant::Null(), 0},
    };
    int version = 1;
    for (const Case& c : cases) {
        if (version > 1) AddVersion("Q1", version);
        AddVersionTMItem("Q1", version, 1,
                         {{"EstimatedCharge", c.estimated}, {"DefaultMinimumCharge", c.minimum}, {"Rate", c.rate},
                          {"TXCRate", c.rate}});
        ++version;
    }
    // In yen the quote's own currency has no decimals.
    AddVersion("Q1", version, {{"CurrencyCode", "JPY"}});
    AddVersionTMItem("Q1", version, 1, {{"EstimatedCharge", 1.5}, {"TXCRate", 33.3}});
    LoadVersion();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        EXPECT_DOUBLE_EQ(orlan::CDbl(VersionHeader(i + 1).at("QuoteAmount")), cases[i].gross) << cases[i].name;
    EXPECT_DOUBLE_EQ(orlan::CDbl(VersionHeader(version).at("QuoteAmount")), 150);
    EXPECT_DOUBLE_EQ(orlan::CDbl(VersionHeader(version).at("TXCQuoteAmount")), 50);
    // The line without a rate cannot be charged in the header's item charges.
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL015-019"});
}

TEST_F(WorkFilesTest, ABuilderStopsAtAnItemItCannotTakeAndTheOthersGoOn) {
    SetTaxSystem(1);
    AddVersionItem("Q1", 1, 1, "PP");
    // Written, then its totals fail.
    AddVersionItem("Q1", 1, 2, "PP", {{"ItemGrossAmount", Variant::Null()}});
    AddVersionItem("Q1", 1, 3, "PP");
    // Software reads every price as a number first, even one the tax system does not use.
    AddVersionItem("Q1", 1, 4, "SW", {{"ItemPriceIncludingTax", Variant::Null()}});
    AddVersionItem("Q1", 1, 5, "MI");
    AddVersionTMItem("Q1", 1, 1, {{"TXCRate", Variant::Null()}});
    LoadVersion();
    EXPECT_EQ(ErrorPoints(), (std::vector<std::string>{"COMCL015-006", "COMCL015-008", "COMCL015-010",
                                                        "COMCL015-019"}));
    EXPECT_EQ(ErrorLog().front().description.substr(0, 55), "COMCL015-006:- Error building Purchase product items.\r\n");
    EXPECT_EQ(Count("wkQuoteItemProducts"), 2);
    EXPECT_EQ(Count("wkQuoteItemSoftware"), 0);
    EXPECT_EQ(Count("wkQuoteItemMisc"), 1);
    EXPECT_EQ(Count("wkQuoteItemTM"), 1);
    // The products' gross holds the first item's; the version's header is still written.
    const Values header = VersionHeader();
    EXPECT_DOUBLE_EQ(orlan::CDbl(header.at("QuoteAmount")), 200);
    EXPECT_DOUBLE_EQ(orlan::CDbl(header.at("NoOfLineItems")), 3);
}

TEST_F(WorkFilesTest, AQuoteWithoutASaleDateStopsLoadingAndItsLoadIsUndone) {
    AddQuote("Q2", {{"SaleDate", Variant::Null()}});
    AddItem("Q2", 1, "PP");
    AddItem("Q2", 2, "SW");
    AddTMItem("Q2", 1);
    Reconcile("Q2");
    ASSERT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL015-005"});
    EXPECT_EQ(ErrorLog().front().description.substr(0, 42), "COMCL015-005:- Error loading workfilesQ2\r\n");
    // The lines loaded before the failure went with the quote's transaction.
    EXPECT_EQ(Count("wkQuoteItemProducts") + Count("wkQuoteItemTM") + Count("wkQuoteItemSoftware") +
                  Count("wkQuoteGSTTotals"),
              0);
    EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 0);
    EXPECT_TRUE(QuoteHeaderRow("Q2").at("NoOfLineItems").IsNull());
}

}  // namespace
}  // namespace SalesDesk::testing
