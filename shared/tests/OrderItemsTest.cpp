/*
 * Tests the order item checks that read invoice history, and the rule that moves an item from one
 * system-controlled stage to the next. The fixture stores invoice types and headers; each test
 * adds the history rows that link an item to those invoices and then asks the functions about it.
 * The stage test works from a table of cases and adds no rows. The last test runs the history
 * checks on an empty database to see what they answer and log.
 */
#include <gtest/gtest.h>

#include "FinanceTest.h"
#include "OrlanShared/modQuoteOrderProcessing.h"

namespace OrlanShared {
namespace {

using namespace modQuoteOrderProcessing;
using orlan::Variant;

// Invoices 00000001 and 00000003 are debits, 00000002 a credit, and
// 00000004 is of a type whose debit flag is empty.
class OrderItemsTest : public testing::FinanceTest {
protected:
    OrderItemsTest() {
        Insert("InvoiceTypes", {{"InvoiceType", "INV"}, {"DebitFlag", true}});
        Insert("InvoiceTypes", {{"InvoiceType", "CRN"}, {"DebitFlag", false}});
        Insert("InvoiceTypes", {{"InvoiceType", "ODD"}, {"DebitFlag", Variant::Null()}});
        // Only the first element spells out std::pair; the braced ones after it take their type
        // from that.
        for (const auto& [number, type] : {std::pair{"00000001", "INV"}, {"00000002", "CRN"}, {"00000003", "INV"},
                                           {"00000004", "ODD"}})
            Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", number}, {"InvoiceType", type}});
    }
    void AddHistory(const char* quote, const char* lineType, long item, const char* invoice) {
        Insert("QuoteItemInvoiceHistory", {{"qiihQuoteNumber", quote},
                                           {"qiihQuoteLineItemType", lineType},
                                           {"qiihItemNumber", static_cast<std::int32_t>(item)},
                                           {"qiihInvoiceNumber", invoice}});
    }
};

TEST_F(OrderItemsTest, HistoryAndInvoiceReferencesPerItemAndLineType) {
    // The apostrophe must be matched as part of the quote number and not end an SQL string.
    AddHistory("Q'1", "AC", 1, "00000001");
    EXPECT_TRUE(OrderItemHasInvoiceHistory(component, "Q'1", 1, "AC"));
    EXPECT_FALSE(OrderItemHasInvoiceHistory(component, "Q'1", 1, "BS"));  // the same number as a schedule item
    EXPECT_FALSE(OrderItemHasInvoiceHistory(component, "Q'1", 2, "AC"));
    // "Q" is only the start of the stored number, so the match has to be on the whole number.
    EXPECT_FALSE(OrderItemHasInvoiceHistory(component, "Q", 1, "AC"));
    EXPECT_TRUE(OrderItemReferencesInvoice(component, "Q'1", 1, "AC", "00000001"));
    EXPECT_FALSE(OrderItemReferencesInvoice(component, "Q'1", 1, "AC", "00000002"));
    EXPECT_TRUE(ErrorLog().empty());
}

// The invoices are the numbers written to one item's history; the name labels a failed case.
struct CreditCase {
    const char* name;
    std::vector<const char*> invoices;
    bool canBeCredited;
};

// Debits are compared with credits by count, not by amount: two debits and one credit leave 2
// against 1, so a credit is possible. A history row whose invoice has no header counts on neither
// side, which leaves 0 against 0 and answers false.
TEST_F(OrderItemsTest, AnItemCanBeCreditedWhileItsDebitsAndCreditsDifferInNumber) {
    const CreditCase cases[] = {
        {"no history", {}, false},
        {"invoiced once", {"00000001"}, true},
        {"invoiced and credited", {"00000001", "00000002"}, false},
        {"invoiced twice, credited once", {"00000001", "00000002", "00000003"}, true},
        {"its only invoice deleted", {"00000099"}, false},
        {"an empty debit flag counts as a credit", {"00000001", "00000004"}, false},
    };
    long item = 0;
    for (const auto& c : cases) {
        // History rows stay in the table between cases, so each case takes a new item number to
        // keep its counts apart.
        ++item;
        for (const char* invoice : c.invoices) AddHistory("Q1", "BS", item, invoice);
        EXPECT_EQ(OrderItemCanBeCredited(component, "Q1", item, "BS"), c.canBeCredited) << c.name;
    }
}

struct StageCase {
    const char* runType;
    long current;
    long runId;
    Variant invoice;
    long expected;
};

TEST_F(OrderItemsTest, TheNextSystemControlledStage) {
    const char* invoice = "Agreed Charge Invoice";
    const char* credit = "Agreed Charge Credit";
    const char* noInvoice = "Agreed Charge No Invoice";
    const Variant none = Variant::Null();
    // An invoice run goes 5, 55, 60 and reaches 99 once there is an invoice number; a blank number
    // counts as none. A credit run starts from 5 or 99 and ends back at 5. A run without invoice
    // goes from 55 straight to 99, but only with a run id other than 0. Run types match by exact
    // case, and an unlisted type or stage leaves the item where it is.
    const StageCase cases[] = {
        {invoice, 5, 7, none, 55},      {invoice, 55, 7, none, 60},      {invoice, 60, 7, "00000001", 99},
        {invoice, 60, 7, none, 60},     {invoice, 60, 7, " ", 60},       {invoice, 99, 7, "00000001", 99},
        {credit, 5, 7, none, 55},       {credit, 99, 7, none, 55},       {credit, 55, 7, none, 60},
        {credit, 60, 7, "00000002", 5}, {credit, 60, 7, none, 60},       {noInvoice, 5, 0, none, 55},
        {noInvoice, 55, 7, none, 99},   {noInvoice, 55, 0, none, 55},    {noInvoice, 60, 7, none, 60},
        {"agreed charge invoice", 5, 7, none, 5},                        {"TM Service Invoice", 55, 7, none, 55},
        {invoice, 11, 7, none, 11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetNextSystemControlledOrderItemStage(component, c.current, c.runId, c.runType, c.invoice),
                  c.expected)
            << c.runType << " from " << c.current;
}

TEST_F(OrderItemsTest, FailuresAnswerFalse) {
    testing::EmptyDatabaseComponent empty(db);
    EXPECT_FALSE(OrderItemHasInvoiceHistory(empty.component, "Q1", 1, "AC"));
    EXPECT_FALSE(OrderItemReferencesInvoice(empty.component, "Q1", 1, "AC", "00000001"));
    // The credit check logs no point of its own here; the one row it causes comes from the history
    // check it calls.
    EXPECT_FALSE(OrderItemCanBeCredited(empty.component, "Q1", 1, "AC"));
    std::vector<std::string> points;
    for (const auto& row : empty.ErrorLog()) points.push_back(row.point);
    // The history check inside the credit check reports its own failure.
    EXPECT_EQ(points, (std::vector<std::string>{"COMMD017-003", "COMMD017-001", "COMMD017-003"}));
}

}  // namespace
}  // namespace OrlanShared
