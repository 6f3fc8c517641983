// The grouping walk, the rates it charges and the headers of its groups.
#include <algorithm>
#include <map>
#include <set>

#include "ProFormaFixture.h"
#include "orlan/data/StatementWatcher.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;

class ProFormaWalkTest : public ProFormaTest {
protected:
    // "reference|service project|from..to|lines" of each header.
    std::vector<std::string> Groups() const {
        std::vector<std::string> groups;
        for (const Values& h : Headers()) {
            auto day = [](const Variant& v) { return v.IsNull() ? std::string("Null") : orlan::IsoDate(orlan::CDate(v)); };
            groups.push_back(Shown(h.at("wighReference")) + "|" + Shown(h.at("wighServiceProjectCode")) + "|" +
                             day(h.at("wighServicePeriodDateFrom")) + ".." + day(h.at("wighServicePeriodDateTo")) + "|" +
                             Shown(h.at("wighInvoiceLines")));
        }
        return groups;
    }
};

// A run of many lines: every line becomes an item and counts in its header.
TEST_F(ProFormaWalkTest, EveryLineOfALargeRunBecomesAnItemOfItsInvoice) {
    constexpr int kLines = 600;
    for (int item = 1; item <= kLines; ++item) AddLine(item, 1 + item % 28);
    Generate();
    const auto items = Items();
    EXPECT_EQ(static_cast<int>(items.size()), kLines);
    std::set<std::string> lines;
    for (const Values& item : items) lines.insert(Shown(item.at("wigiCustomerServiceItemNumber")));
    EXPECT_EQ(static_cast<int>(lines.size()), kLines);
    const auto headers = Headers();
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(Shown(headers[0].at("wighInvoiceLines")), std::to_string(kLines));
    EXPECT_DOUBLE_EQ(Num(headers[0].at("wighTotalGrossAmount")), 900.0 * kLines);
}

// Lines are written a batch at a time, a batch by statements of several
// sizes: a run of more lines than a batch leaves every work line charged,
// its items numbered in the walk's order (day, then line) and every item on
// its summary line.
TEST_F(ProFormaWalkTest, EveryLineOfARunOfManyBatchesIsChargedAndFoldedIntoItsSummaryLine) {
    constexpr int kLines = 2300;
    for (int item = 1; item <= kLines; ++item) AddLine(item, 1 + item % 28);
    Generate();
    std::map<std::string, std::string> chargeOfLine;
    for (const Values& line : Work()) {
        EXPECT_EQ(Shown(line.at("Item")), "1");
        chargeOfLine[Shown(line.at("ItemNumber"))] = Shown(line.at("Charge"));
    }
    const auto items = Items();
    ASSERT_EQ(static_cast<int>(items.size()), kLines);
    std::pair<double, long> previous{0, 0};
    for (const Values& item : items) {
        const std::pair<double, long> walked{Num(item.at("wigiItemDate")),
                                             orlan::CLng(item.at("wigiCustomerServiceItemNumber"))};
        EXPECT_LT(previous, walked) << "item " << Shown(item.at("wigiSequenceItemNumber"));
        previous = walked;
    }
    std::map<std::string, int> itemsOfLine;
    for (const Values& item : items) {
        EXPECT_EQ(Shown(item.at("wigiItemGrossAmount")),
                  chargeOfLine[Shown(item.at("wigiCustomerServiceItemNumber"))]);
        ++itemsOfLine[Shown(item.at("wigiSummarySequenceItemNumber"))];
    }
    double summed = 0;
    for (const Values& line : Lines()) {
        EXPECT_DOUBLE_EQ(Num(line.at("wigsItemQuantity")) * 120, Num(line.at("wigsItemGrossAmount")));
        summed += Num(line.at("wigsItemGrossAmount"));
        EXPECT_GT(itemsOfLine[Shown(line.at("wigsSequenceItemNumber"))], 0);
    }
    EXPECT_EQ(itemsOfLine.count("Null"), 0u);
    EXPECT_DOUBLE_EQ(summed, 900.0 * kLines);
}

// The walk reads its lines a page at a time: an invoice whose lines run on
// past a page's end is still one invoice, and the next begins where its
// lines end, however the run groups them.
TEST_F(ProFormaWalkTest, AnInvoiceWhoseLinesRunOverAPageOfTheWalkStaysOneInvoice) {
    Insert("QuoteHeader", {{"QuoteNumber", "Q3"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CustomerCode", "C1"},
                           {"CurrencyCode", "AUD"}, {"PricesIncludeGST", false}, {"ZeroRatedGSTFree", false}});
    // A page and one line of the first quote, in the walk by quote; the
    // second quote's lines come first in the table, last in that walk.
    constexpr int kLines = 1003;
    for (int item = 1; item <= kLines; ++item)
        AddLine(item, 1 + item % 28, item <= 2 ? Row{{"CustomerQuoteNumber", "Q3"}} : Row{});
    struct Case {
        int mode;
        std::vector<std::string> invoices;  // quote and lines of each header
    };
    const Case cases[] = {{3, {"Q1/1001", "Q3/2"}}, {0, {"Multiple/1003"}}};
    for (const Case& c : cases) {
        SetRun({{"inrcGenerateInvoiceOnNew", c.mode}});
        Generate();
        std::vector<std::string> invoices;
        for (const Values& h : Headers())
            invoices.push_back(Shown(h.at("wighReference")) + "/" + Shown(h.at("wighInvoiceLines")));
        std::sort(invoices.begin(), invoices.end());
        EXPECT_EQ(invoices, c.invoices) << "mode " << c.mode;
        EXPECT_EQ(static_cast<int>(Items().size()), kLines) << "mode " << c.mode;
    }
}

// Fails the statement that writes the walk's item rows together, and the
// second of the rows then tried one by one.
class ItemRowFailures : public orlan::data::StatementWatcher {
public:
    bool Allow(std::string_view sql) override {
        if (!sql.starts_with("INSERT INTO wkInvoiceGenerateItemDetail")) return true;
        if (sql.find("), (") != sql.npos) return ++together_ > 1;
        return ++alone_ != 2;
    }

private:
    int together_ = 0, alone_ = 0;
};

TEST_F(ProFormaWalkTest, AnItemRowThatCannotBeWrittenIsToldAndTheOthersOfItsBatchAreWritten) {
    for (int item = 1; item <= 4; ++item) AddLine(item, item);
    db.Connection()->SetStatementWatcher(std::make_shared<ItemRowFailures>());
    EXPECT_FALSE(Generate());
    db.Connection()->SetStatementWatcher(nullptr);
    std::vector<std::string> days;
    for (const Values& item : Items()) days.push_back(orlan::IsoDate(orlan::CDate(item.at("wigiItemDate"))));
    EXPECT_EQ(days, (std::vector<std::string>{"2024-01-01", "2024-01-03", "2024-01-04"}));
    EXPECT_EQ(GenerationErrors(), std::vector<std::string>{"COMCL013-007"});
}

// Fails the first statement that writes item rows together, and nothing else.
class FirstItemStatementFails : public orlan::data::StatementWatcher {
public:
    bool Allow(std::string_view sql) override {
        if (!sql.starts_with("INSERT INTO wkInvoiceGenerateItemDetail") || sql.find("), (") == sql.npos) return true;
        return ++together_ > 1;
    }

private:
    int together_ = 0;
};

// A batch goes by several statements sent together: when the first fails,
// its rows are written one by one and the statements after it still run.
TEST_F(ProFormaWalkTest, TheStatementsOfABatchAfterOneThatFailedAreStillWritten) {
    constexpr int kLines = 100;
    for (int item = 1; item <= kLines; ++item) AddLine(item, 1 + item % 28);
    db.Connection()->SetStatementWatcher(std::make_shared<FirstItemStatementFails>());
    Generate();
    db.Connection()->SetStatementWatcher(nullptr);
    std::set<std::string> lines;
    for (const Values& item : Items()) lines.insert(Shown(item.at("wigiCustomerServiceItemNumber")));
    EXPECT_EQ(static_cast<int>(lines.size()), kLines);
    const auto errors = GenerationErrors();
    EXPECT_EQ(std::find(errors.begin(), errors.end(), "COMCL013-007"), errors.end());  // no item row lost
}

// Fails the statement that gives many work lines their figures together, and
// the second line's then written alone.
class FigureFailures : public orlan::data::StatementWatcher {
public:
    bool Allow(std::string_view sql) override {
        if (!sql.starts_with("UPDATE wkCustomerServiceReport SET Item")) return true;
        const bool together = sql.find("UNION ALL SELECT") != sql.rfind("UNION ALL SELECT");
        if (together) return ++together_ > 1;
        return ++alone_ != 2;
    }

private:
    int together_ = 0, alone_ = 0;
};

TEST_F(ProFormaWalkTest, AWorkLineWhoseFiguresCannotBeWrittenIsToldAndTheOthersOfItsBatchAreCharged) {
    for (int item = 1; item <= 4; ++item) AddLine(item, item);
    db.Connection()->SetStatementWatcher(std::make_shared<FigureFailures>());
    EXPECT_FALSE(Generate());
    db.Connection()->SetStatementWatcher(nullptr);
    std::multiset<std::string> groupsAndCharges;
    for (const Values& line : Work()) groupsAndCharges.insert(Shown(line.at("Item")) + "|" + Shown(line.at("Charge")));
    EXPECT_EQ(groupsAndCharges, (std::multiset<std::string>{"0|Null", "1|900", "1|900", "1|900"}));
    EXPECT_EQ(GenerationErrors(), std::vector<std::string>{"COMCL013-044"});
}

TEST_F(ProFormaWalkTest, TheGroupingModeDecidesWhereAnInvoiceEnds) {
    Insert("QuoteHeader", {{"QuoteNumber", "Q3"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CustomerCode", "C1"},
                           {"CurrencyCode", "AUD"}, {"PricesIncludeGST", false}, {"ZeroRatedGSTFree", false}});
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P4"}, {"Customer Code", "C1"},
                       {"ServiceDetailCustomerObtainedOptionID", 1}, {"ServiceDetailLevelID", 1},
                       {"ServiceDetailPrintOptionID", 1}, {"RevenueAllocationLevelID", 1}});
    AddLine(1, 2);
    AddLine(2, 4);
    AddLine(3, 3, {{"CustomerQuoteNumber", "Q3"}});
    AddLine(4, 5, {{"Project Code", "P4"}});
    struct Case {
        int mode;
        std::vector<std::string> groups;
    };
    const Case cases[] = {
        {1, {"Multiple||Null..Null|4"}},
        {2, {"Multiple|P1|2024-01-02..2024-01-04|3", "Q1|P4|2024-01-05..2024-01-05|1"}},
        {3, {"Q1||Null..Null|3", "Q3|P1|2024-01-03..2024-01-03|1"}},
        {4, {"Q1|P1|2024-01-02..2024-01-04|2", "Q3|P1|2024-01-03..2024-01-03|1", "Q1|P4|2024-01-05..2024-01-05|1"}},
    };
    for (const Case& c : cases) {
        SetRun({{"inrcGenerateInvoiceOnNew", c.mode}});
        Generate();
        auto groups = Groups();
        std::sort(groups.begin(), groups.end());
        auto expected = c.groups;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(groups, expected) << "mode " << c.mode;
    }
}

TEST_F(ProFormaWalkTest, ByRequestEachRequestStartsAnInvoiceAndOtherWorkHasNoRequest) {
    Insert("RequestMaster", {{"CompanyID", 1}, {"RequestNumber", "R2"}, {"RequestTitle", "Paint"}});
    SetRun({{"inrcGenerateInvoiceOnNew", 5}});
    AddLine(1, 2, {{"Work Type", 3}, {"Work Id", "R1"}});
    AddLine(2, 3, {{"Work Type", 3}, {"Work Id", "R2"}});
    AddLine(3, 4, {{"Work Type", 4}, {"Work Id", "X"}});  // joins the request lines before it
    AddLine(4, 5, {{"Work Type", 1}});                    // sorts first: a group of its own
    Generate();
    std::vector<std::string> requests;
    for (const Values& h : Headers())
        requests.push_back(Shown(h.at("wighRequestNumber")) + "/" + Shown(h.at("wighRequestTitle")) + "/" +
                           Shown(h.at("wighInvoiceLines")));
    EXPECT_EQ(requests, (std::vector<std::string>{"/Null/1", "R1/Fix the pump/1", "R2/Paint/2"}));
}

TEST_F(ProFormaWalkTest, TaxAndGLCodeGroupChangesStartANewInvoice) {
    Insert("QuoteHeader", {{"QuoteNumber", "Q3"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CustomerCode", "C1"},
                           {"CurrencyCode", "AUD"}, {"PricesIncludeGST", false}, {"ZeroRatedGSTFree", true}});
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P4"}, {"Customer Code", "C1"},
                       {"ServiceDetailCustomerObtainedOptionID", 1}, {"ServiceDetailLevelID", 1},
                       {"ServiceDetailPrintOptionID", 1}, {"RevenueAllocationLevelID", 1}, {"GLCodeGroupID", 8}});
    AddLine(1, 2);
    AddLine(2, 5, {{"CustomerQuoteNumber", "Q3"}});  // zero rated
    AddLine(3, 4, {{"Project Code", "P4"}});         // another G/L code group
    Generate();
    EXPECT_EQ(Headers().size(), 2u);
    Execute("UPDATE SalesOrlanParameters SET saapGLCodesMandatoryForInvoicing = 1");
    Generate();
    EXPECT_EQ(Headers().size(), 3u);
}

// A line without a service leaves its item without one; the next line of
// the service before is described by it again.
TEST_F(ProFormaWalkTest, AnItemIsDescribedByItsLinesServiceAfterALineWithoutOne) {
    AddLine(1, 2);
    AddLine(2, 3, {{"ServiceID", ""}});
    AddLine(3, 4);
    Generate();
    std::vector<std::string> services;
    for (const Values& item : Items()) services.push_back(Shown(item.at("wigiServiceDescription")));
    EXPECT_EQ(services, (std::vector<std::string>{"Consulting", "Null", "Consulting"}));
}

TEST_F(ProFormaWalkTest, AnUnlockedForeignLineIsRepricedAtTheRateOfTheInvoiceDate) {
    Insert("CurrencyCodes", {{"cucoCurrencyCode", "NZD"}, {"cucoCurrencyDigitsAfterDecimal", 2}});
    AddExchangeRate("USD", "AUD", 0.6543217);
    AddExchangeRate("NZD", "AUD", 0.5);
    AddLine(1, 2, {{"CustomerQuoteCurrencyCode", "USD"}, {"ChargingCurrencyRate", 0.7}, {"TXCDefaultBillableRate", 100.0}});
    AddLine(2, 3, {{"CustomerQuoteCurrencyCode", "NZD"}, {"ChargingCurrencyRate", 0.7}, {"TXCDefaultBillableRate", 24.25}});
    AddLine(3, 4, {{"CustomerQuoteCurrencyCode", "NZD"}, {"ChargingCurrencyRate", 0.7}, {"TXCDefaultBillableRate", 24.75}});
    // Locked: the stored rates stand, though the work line shows the current rate.
    AddLine(4, 5, {{"CustomerQuoteCurrencyCode", "USD"}, {"ChargingCurrencyRate", 0.7},
                   {"ChargingCurrencyRateLockedFlag", true}, {"DefaultBillableRate", 70.0}});
    AddLine(5, 6);
    // The rate belongs to the pair of currencies, not to the quote's alone.
    AddExchangeRate("USD", "NZD", 2.0);
    AddLine(7, 7, {{"CustomerQuoteCurrencyCode", "USD"}, {"ProjectCurrencyCode", "NZD"}, {"ChargingCurrencyRate", 0.7},
                   {"TXCDefaultBillableRate", 100.0}});
    // No rate at the invoice date: left out and told, never charged at 0.
    AddLine(6, 8, {{"CustomerQuoteCurrencyCode", "JPY"}, {"ChargingCurrencyRate", 0.01}});
    Generate();
    std::map<std::string, std::string> charged;
    for (const Values& row : Work())
        charged[orlan::IsoDate(orlan::CDate(row.at("Date")))] =
            Shown(row.at("HourlyRate")) + "@" + Shown(row.at("ChargingCurrencyRate"));
    EXPECT_EQ(charged, (std::map<std::string, std::string>{{"2024-01-02", "65.43@0.6543217"},
                                                           {"2024-01-03", "12.12@0.5"},
                                                           {"2024-01-04", "12.38@0.5"},
                                                           {"2024-01-05", "70@0.6543217"},
                                                           {"2024-01-06", "120@1"},
                                                           {"2024-01-07", "200@2"},
                                                           {"2024-01-08", "Null@0.01"}}));
    EXPECT_EQ(Items().size(), 6u);
    const auto errors = GenerationErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "COMCL013-085"), errors.end());
}

TEST_F(ProFormaWalkTest, TheTaxChargedFollowsZeroRatingAndTheCompanysDefaultCode) {
    Insert("QuoteHeader", {{"QuoteNumber", "Q3"}, {"CompanyID", 1}, {"ProjectCode", "P1"}, {"CustomerCode", "C1"},
                           {"CurrencyCode", "AUD"}, {"PricesIncludeGST", false}, {"ZeroRatedGSTFree", true}});
    SetRun({{"inrcPricesIncludeTax", true}});
    AddLine(1, 2);                                                                 // rate including tax
    AddLine(2, 3, {{"CustomerQuoteNumber", "Q3"}});                                // zero rated: without tax
    AddLine(3, 4, {{"DefaultBillableRateTaxCode", Variant::Null()}});               // the default code
    AddLine(4, 5, {{"OverrideRate", 150.0}, {"OverrideRateIncludingTax", 160.0}, {"TXCOverrideBillableRate", 150.0},
                   {"TXCOverrideBillableRateIncludingTax", 160.0}, {"OverrideRateTaxCode", "XX"},
                   {"OverrideRateTaxPercentage", 10.0}});
    // A line without an override rate is charged at its default rate.
    AddLine(5, 6, {{"OverrideRate", Variant::Null()}, {"OverrideRateIncludingTax", Variant::Null()},
                   {"TXCOverrideBillableRate", Variant::Null()}, {"TXCOverrideBillableRateIncludingTax", Variant::Null()},
                   {"OverrideRateTaxPercentage", Variant::Null()}});
    Generate();
    std::map<std::string, std::string> taxes;
    for (const Values& row : Work())
        taxes[orlan::IsoDate(orlan::CDate(row.at("Date")))] = Shown(row.at("HourlyRate")) + " " +
                                                               Shown(row.at("TaxCode")) + " " + Shown(row.at("TaxRate")) +
                                                               " " + Shown(row.at("TaxDescription"));
    EXPECT_EQ(taxes, (std::map<std::string, std::string>{{"2024-01-02", "135 GST 0.125 Goods and services tax"},
                                                         {"2024-01-03", "120 FRE 0 GST free"},
                                                         {"2024-01-04", "135 GST 0.125 Goods and services tax"},
                                                         {"2024-01-05", "160 XX 0.1 ** DELETED **"},
                                                         {"2024-01-06", "135 GST 0.125 Goods and services tax"}}));
}

TEST_F(ProFormaWalkTest, AHeaderTakesItsCustomersAddressTermsCarrierAndTheQuotesTexts) {
    Insert("InvoiceTemplates", {{"CompanyID", 1}, {"idefInvoiceTemplateID", 3}, {"idefTemplateDescription", "Monthly"},
                                {"idefNotes", "Template notes"}, {"idefInstructions", "Pay promptly"},
                                {"idefInvoiceType", Variant::Null()}});
    SetRun({{"inrcInvoiceTemplateID", 3}});
    Execute("UPDATE Company SET DefaultInvoiceType = NULL");
    AddLine(1, 2);
    Generate();
    Values header = Headers().at(0);
    EXPECT_EQ(Shown(header.at("wighCustomerStreet")), "PO Box 1");
    EXPECT_EQ(Shown(header.at("wighDeliverStreet")), "Dock 4");
    EXPECT_EQ(Shown(header.at("wighCarrierName")), "Road freight");
    EXPECT_EQ(orlan::IsoDate(orlan::CDate(header.at("wighSettlementDate"))), "2024-03-01");
    EXPECT_EQ(Shown(header.at("wighInstructions")), "Pay promptly");
    EXPECT_EQ(Shown(header.at("wighInvoiceDescription")), "Quote one");
    EXPECT_EQ(Shown(header.at("wighNotes")), "Quote notes");
    EXPECT_EQ(Shown(header.at("wighInvoiceType")), "INV");  // the first debit type, as none was given
    EXPECT_EQ(Shown(header.at("wighGLNarrative")), "");
    EXPECT_EQ(Shown(header.at("wighGLCodeGroupID")), "Null");
    // A time-and-materials group whose customer comes from its project keeps the customer's address.
    EXPECT_EQ(Shown(header.at("wighCustomerPONumber")), "Null");

    Execute("UPDATE SalesOrlanParameters SET saapInvoiceDefaultAddress = 1, saapGLCodesMandatoryForInvoicing = 1");
    Execute("UPDATE InvoiceTemplates SET idefInvoiceType = 'TPL'");
    Insert("GeneralLedgerCodeGroups", {{"CompanyID", 1}, {"glcgCodeGroupID", 7}, {"glcgCodeGroup", "Services"}});
    Insert("CustomerGeneralLedgerControlCodes", {{"CompanyID", 1}, {"cglcCustomerCode", "C1"},
                                                 {"cglcTransactionType", "Debtor Invoices"}, {"cglcCodeGroupID", 7},
                                                 {"cglcGLDebtorCode", "1200"}});
    Generate();
    header = Headers().at(0);
    EXPECT_EQ(Shown(header.at("wighCustomerStreet")), "1 Main St");
    EXPECT_EQ(Shown(header.at("wighInvoiceType")), "TPL");
    EXPECT_EQ(Shown(header.at("wighGLCodeGroupID")), "7");
    EXPECT_EQ(Shown(header.at("wighGLCodeGroupDescription")), "Services");
    EXPECT_EQ(Shown(header.at("wighGLDebtorCode")), "1200");
}

TEST_F(ProFormaWalkTest, AnInvoiceWhoseNettTotalIsNegativeBecomesACreditNote) {
    AddLine(1, 2, {{"DefaultBillableHours", -1.0}, {"DefaultBillableRate", 0.01}, {"TXCDefaultBillableRate", 0.01},
                   {"DefaultBillableRateTaxCode", "FRE"}, {"DefaultBillableRateTaxPercentage", 0.0}});
    Generate();
    const Values header = Headers().at(0);
    EXPECT_DOUBLE_EQ(Num(header.at("wighTotalNettAmount")), -0.01);
    EXPECT_EQ(Shown(header.at("wighInvoiceType")), "CRN");
}

TEST_F(ProFormaWalkTest, AGroupWithoutItsCustomerIsToldAndTheOtherGroupsAreMade) {
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", "P9"}, {"Customer Code", "C9"},
                       {"ServiceDetailCustomerObtainedOptionID", 1}, {"ServiceDetailLevelID", 1},
                       {"ServiceDetailPrintOptionID", 1}, {"RevenueAllocationLevelID", 1}});
    AddLine(1, 2, {{"Project Code", "P9"}});
    AddLine(2, 3);
    Generate();
    const auto headers = Headers();
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(Shown(headers[0].at("wighCustomerCode")), "C1");
    const auto errors = GenerationErrors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "COMCL013-005"), errors.end());
    // No invoice is made from a pass that left a group out.
    EXPECT_EQ(std::find(errors.begin(), errors.end(), "COMCL013-054"), errors.end());
}

}  // namespace
}  // namespace BillingEngine::testing
