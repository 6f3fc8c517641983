// The pro forma grouping rule: where one invoice ends and the next begins,
// and the order that brings the lines of each invoice together.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "clsGenerateProFormas/InvoiceGrouping.h"
#include "orlan/value/Date.h"

namespace BillingEngine::testing {
namespace {

using orlan::Variant;
using proforma::GroupingRule;
using proforma::InvoiceGrouping;

// A work line's columns, by name.
using Line = std::map<std::string, Variant>;
using Changes = std::vector<std::pair<const char*, Variant>>;

Line FirstLine() {
    return {{"CustomerCode", "C1"},
            {"IsCustomerObtainedFromOrderCustomer", false},
            {"CustomerQuoteCurrencyCode", "AUD"},
            {"GLCodeGroupID", 1},
            {"ProjectCode", "P1"},
            {"CustomerQuoteNumber", "Q1"},
            {"QuoteItemACItemNumber", 1},
            {"QuoteBillingScheduleACItemNumber", 1},
            {"Work Type", 3},
            {"Work Id", "R1"},
            {"Date", orlan::DateSerial(2024, 1, 2)},
            {"ZeroRatedGSTFree", false},
            {"SalesTaxExempt", false},
            {"SalesTaxNumber", "T1"},
            {"SettlementCode", "30"},
            {"CustomerPONumber", "PO1"},
            {"ItemNumber", 1}};
}

Line Changed(Line line, const Changes& changes) {
    for (const auto& [column, value] : changes) line[column] = value;
    return line;
}

proforma::GroupingKey KeyOf(const GroupingRule& rule, const Line& line) {
    return proforma::LineGroupingKey(rule, [&line](const char* column) -> const Variant& { return line.at(column); });
}

proforma::GroupingKey GroupOf(const GroupingRule& rule, const Line& first) {
    return proforma::GroupStartedBy(proforma::StartingGroupingKey(rule), KeyOf(rule, first));
}

TEST(InvoiceGroupingTest, ALineStartsANewInvoiceWhereAColumnOfTheGroupingRuleDiffersFromItsGroups) {
    constexpr auto kCustomer = InvoiceGrouping::ByCustomer;
    constexpr auto kProject = InvoiceGrouping::ByCustomerAndProject;
    constexpr auto kQuote = InvoiceGrouping::ByCustomerAndQuote;
    constexpr auto kQuoteAndProject = InvoiceGrouping::ByCustomerQuoteAndProject;
    constexpr auto kRequest = InvoiceGrouping::ByCustomerAndRequest;
    constexpr auto kUnordered = InvoiceGrouping::Unordered;
    struct Case {
        GroupingRule rule;
        Changes second;  // the second line: the first with these columns changed
        bool newInvoice;
    };
    const Case cases[] = {
        // The grouping's own columns.
        {{kCustomer}, {{"CustomerCode", "C2"}}, true},
        {{kCustomer}, {{"CustomerCode", "c1"}}, true},  // texts compare exactly, letter case included
        {{kCustomer}, {{"CustomerCode", Variant::Null()}}, false},  // a Null never differs
        {{kCustomer}, {{"ProjectCode", "P2"}, {"CustomerQuoteNumber", "Q2"}, {"Work Id", "R2"}}, false},
        {{kProject}, {{"ProjectCode", "P2"}}, true},
        {{kProject}, {{"CustomerQuoteNumber", "Q2"}}, false},
        {{kQuote}, {{"CustomerQuoteNumber", "Q2"}}, true},
        {{kQuote}, {{"ProjectCode", "P2"}, {"QuoteItemACItemNumber", 2}}, false},
        {{kQuoteAndProject}, {{"ProjectCode", "P2"}}, true},
        {{kQuoteAndProject}, {{"CustomerQuoteNumber", "Q2"}}, true},
        {{kQuoteAndProject}, {{"CustomerCode", "C2"}}, true},
        {{kRequest}, {{"Work Id", "R2"}}, true},
        {{kRequest}, {{"CustomerCode", "C2"}}, true},
        {{kRequest}, {{"Work Type", 4}, {"Work Id", "X"}}, false},  // not a request line: its id is no request
        {{kRequest}, {{"ProjectCode", "P2"}, {"CustomerQuoteNumber", "Q2"}}, false},
        {{kUnordered}, {{"CustomerCode", "C2"}, {"ProjectCode", "P2"}}, false},
        // The terms every invoice keeps to one value, whatever the grouping.
        {{kUnordered}, {{"CustomerQuoteCurrencyCode", "USD"}}, true},
        {{kCustomer}, {{"CustomerQuoteCurrencyCode", "USD"}}, true},
        {{kQuote}, {{"IsCustomerObtainedFromOrderCustomer", true}}, true},
        {{kCustomer, false}, {{"SalesTaxExempt", true}}, true},
        {{kCustomer, false}, {{"SalesTaxNumber", "T2"}}, true},
        {{kCustomer, false}, {{"ZeroRatedGSTFree", true}}, false},
        {{kCustomer, true}, {{"ZeroRatedGSTFree", true}}, true},
        {{kCustomer, true}, {{"SalesTaxExempt", true}, {"SalesTaxNumber", "T2"}}, false},
        {{kCustomer, false, true}, {{"GLCodeGroupID", 2}}, true},
        {{kCustomer, false, false}, {{"GLCodeGroupID", 2}}, false},
        // Columns that only order the lines.
        {{kQuote},
         {{"Date", orlan::DateSerial(2024, 1, 3)}, {"SettlementCode", "7"}, {"CustomerPONumber", "PO2"},
          {"QuoteBillingScheduleACItemNumber", 2}, {"ItemNumber", 2}},
         false},
    };
    for (const Case& c : cases) {
        const Line second = Changed(FirstLine(), c.second);
        std::string changed;
        for (const auto& change : c.second) changed += std::string(change.first) + " ";
        EXPECT_EQ(proforma::StartsNewInvoice(GroupOf(c.rule, FirstLine()), KeyOf(c.rule, second)), c.newInvoice)
            << "grouping " << static_cast<int>(c.rule.grouping) << (c.rule.gstTaxSystem ? " GST" : "")
            << (c.rule.glCodesMandatory ? " G/L" : "") << ", changed: " << changed;
    }
}

// A group takes its key from its first line; what that line lacks it keeps
// from the group before, so a request carries over a group of other work.
TEST(InvoiceGroupingTest, AGroupKeepsFromTheGroupBeforeTheValuesItsFirstLineLacks) {
    const GroupingRule rule{InvoiceGrouping::ByCustomerAndRequest};
    const auto requestGroup = GroupOf(rule, FirstLine());
    const Line otherWork = Changed(FirstLine(), {{"CustomerCode", "C2"}, {"Work Type", 1}, {"Work Id", "X"}});
    const auto otherWorkGroup = proforma::GroupStartedBy(requestGroup, KeyOf(rule, otherWork));
    EXPECT_FALSE(proforma::StartsNewInvoice(otherWorkGroup, KeyOf(rule, Changed(FirstLine(), {{"CustomerCode", "C2"}}))));
    EXPECT_TRUE(proforma::StartsNewInvoice(
        otherWorkGroup, KeyOf(rule, Changed(FirstLine(), {{"CustomerCode", "C2"}, {"Work Id", "R2"}}))));

    // A value that cannot be read starts an invoice, is told, and leaves the group's as it was.
    const Line unreadable = Changed(FirstLine(), {{"IsCustomerObtainedFromOrderCustomer", "perhaps"}});
    const auto unreadableKey = KeyOf(rule, unreadable);
    EXPECT_TRUE(proforma::StartsNewInvoice(requestGroup, unreadableKey));
    EXPECT_EQ(unreadableKey.Unreadable().rfind("IsCustomerObtainedFromOrderCustomer: ", 0), 0u);
    EXPECT_FALSE(proforma::GroupStartedBy(requestGroup, unreadableKey).Flag("IsCustomerObtainedFromOrderCustomer"));
    EXPECT_TRUE(proforma::GroupStartedBy(requestGroup, KeyOf(rule, Changed(FirstLine(), {{"IsCustomerObtainedFromOrderCustomer", true}})))
                    .Flag("IsCustomerObtainedFromOrderCustomer"));
}

// The walk compares a line only with the group before it: every column that
// parts invoices is sorted by before the day, but the tax terms, which part
// a day's run of lines by design.
TEST(InvoiceGroupingTest, TheWalkOrderSortsByEveryColumnThatPartsInvoicesBeforeTheDayButTheTaxTerms) {
    const std::vector<std::string> taxTerms = {"ZeroRatedGSTFree", "SalesTaxExempt", "SalesTaxNumber"};
    for (int setting = 1; setting <= 5; ++setting) {
        for (const bool gst : {false, true}) {
            const GroupingRule rule{proforma::InvoiceGroupingOf(setting), gst, true};
            const auto columns = proforma::GroupingColumns(rule);
            std::string orderBy;
            for (const auto& key : proforma::GroupingSortKeys(rule, orlan::data::SqlDialect::Sqlite))
                orderBy += key.expression + ", ";
            bool afterDay = false;
            std::size_t at = 0;
            for (const auto& column : columns) {
                const std::string name = column.name;
                if (name == "Date") afterDay = true;
                if (afterDay && column.partsInvoices) {
                    EXPECT_NE(std::find(taxTerms.begin(), taxTerms.end(), name), taxTerms.end())
                        << name << " in grouping " << setting;
                }
                const std::size_t found = orderBy.find(name, at);
                EXPECT_NE(found, std::string::npos) << name << " in grouping " << setting;
                at = found;
            }
        }
    }
    for (const int other : {0, 6, -1})
        EXPECT_TRUE(
            proforma::GroupingSortKeys({proforma::InvoiceGroupingOf(other)}, orlan::data::SqlDialect::Sqlite).empty());
}

}  // namespace
}  // namespace BillingEngine::testing
