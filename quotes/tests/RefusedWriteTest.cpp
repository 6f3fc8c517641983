// A quote whose write the database refuses fails alone: whichever table the
// refusal is at, every other quote of the run ends as a clean run of the same
// firm leaves it. The refused quote is the first of its shape and the quote
// after it another of that shape, so that whatever the failure left behind
// for statements of that shape (on a server, its changes still travelling
// unanswered) would reach that quote.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ReconcileFixture.h"
#include "SalesDesk/ReconcileHost.h"
#include "SalesDesk/ValueTables.h"

namespace SalesDesk::testing {
namespace {

constexpr const char* kQuotes[] = {"Q1", "Q2", "Q3", "Q4"};
constexpr const char* kRefused = "Q2";

// A change the reconciliation makes to a table for a quote, and the column
// that names the quote in its rows.
struct Write {
    std::string change;
    std::string table;
    std::string quoteColumn;
};

// Every table a reconciliation writes for a quote of several kinds of item
// with a version, once each: its billing schedule in the work tables, as the
// load writes it and as the next load clears it; its ten value tables, the
// first of its earlier rows' deletes (they go in a row, before the inserts)
// and each table's insert; its header and its version's.
std::vector<Write> WritesOfAQuote() {
    std::vector<Write> writes = {{"INSERT", "wkQuoteBillingSchedule", "wkqbQuoteNumber"},
                                 {"DELETE", "wkQuoteBillingSchedule", "wkqbQuoteNumber"},
                                 {"DELETE", kValueTables[0].name, kValueTables[0].quoteNumberColumn}};
    for (const ValueTable& table : kValueTables) writes.push_back({"INSERT", table.name, table.quoteNumberColumn});
    writes.push_back({"UPDATE", "QuoteHeader", "QuoteNumber"});
    writes.push_back({"UPDATE", "QuoteVersionHeader", "QuoteNumber"});
    return writes;
}

class RefusedWriteTest : public ReconcileTest {
protected:
    // A quote of one item; two of every kind of item on two projects, a
    // billing schedule, a time-and-materials line and a version; and one of
    // one item again.
    RefusedWriteTest() {
        AddMenu();
        for (const char* quote : kQuotes) {
            AddQuote(quote);
            AddItem(quote, 1, "SE");
        }
        for (const char* quote : {"Q2", "Q3"}) {
            AddItem(quote, 2, "PP", {{"ProjectCode", "P2"}, {"RevenueDateFrom", D(2019, 9, 2)}});
            AddItem(quote, 3, "SW", {{"QuoteOrderDate", D(2019, 8, 20)}});
            AddItem(quote, 4, "MI", {{"ProvisionalAmount", true}});
            AddBillingScheduleItem(quote, 1, "SE", {{"RevenueDateFrom", D(2019, 8, 31)}});
            AddBillingScheduleItem(quote, 2, "PP", {{"ProjectCode", "P2"}});
            AddTMItem(quote, 1);
            AddVersion(quote, 1);
            AddVersionItem(quote, 1, 1, "SE");
            AddVersionTMItem(quote, 1, 1);
        }
    }

    // Every amount of every quote moves by `step`, so that a quote's values
    // show which amounts its last reconciliation saw.
    void MoveEveryAmount(int step) const {
        const std::string by = std::to_string(step);
        for (const char* items : {"QuoteItemAC", "QuoteVersionItemAC", "QuoteBillingScheduleAC"})
            Execute(std::string("UPDATE ") + items + " SET ItemNettAmount = ItemNettAmount + 11 * " + by);
        for (const char* lines : {"QuoteItemTM", "QuoteVersionItemTM"})
            Execute(std::string("UPDATE ") + lines + " SET EstimatedCharge = EstimatedCharge + " + by);
    }

    // The values of every quote but one taken away (its value rows, and the
    // header totals ValuesOf reads), as if never reconciled, so that a quote
    // the next run leaves out shows it.
    void ForgetValuesOfAllBut(const std::string& quote) const {
        for (const ValueTable& table : kValueTables)
            Execute(std::string("DELETE FROM ") + table.name + " WHERE " + table.quoteNumberColumn + " <> '" + quote +
                    "'");
        for (const char* header : {"QuoteHeader", "QuoteVersionHeader"})
            Execute(std::string("UPDATE ") + header +
                    " SET NoOfLineItems = NULL, QuoteAmount = NULL, TaxAmount = NULL, ChargeAmount = NULL, "
                    "ServiceAmountIncTax = NULL, SoftwareAmountIncTax = NULL, TMServiceAmountIncTax = NULL "
                    "WHERE QuoteNumber <> '" + quote + "'");
    }

    std::map<std::string, std::vector<std::string>> EveryQuote() const {
        std::map<std::string, std::vector<std::string>> quotes;
        for (const char* quote : kQuotes) quotes[quote] = ValuesOf(quote);
        return quotes;
    }

    // As a program of its own runs it, on a session of its own: no statement
    // of the run is known to the server before the run sends it.
    bool RunTheMenu() {
        host::ForgetThreadConnections();
        reconcile.pInitializeReconcileQuotesOrders(context);
        return reconcile.pReconcileCustomerQuotesOrders();
    }
};

TEST_F(RefusedWriteTest, ARefusalAtAnyTableFailsItsQuoteAloneAndEveryOtherEndsAsInACleanRun) {
    // The firm as a clean run leaves it; the refused quote's values are then
    // those of other amounts, so that any of its writes that stood would show.
    ASSERT_TRUE(RunTheMenu());
    const auto clean = EveryQuote();
    MoveEveryAmount(1);
    ASSERT_TRUE(RunTheMenu());
    MoveEveryAmount(-1);
    const std::vector<std::string> refusedBefore = ValuesOf(kRefused);
    ASSERT_NE(refusedBefore, clean.at(kRefused));

    for (const Write& write : WritesOfAQuote()) {
        const std::string label = write.change + " " + write.table;
        ForgetValuesOfAllBut(kRefused);
        Execute("DELETE FROM OrlanErrorLog");
        AddTrigger(write.table, write.change, write.quoteColumn, kRefused, Trigger::Refusing);

        EXPECT_FALSE(RunTheMenu()) << label;
        DropTriggers();

        EXPECT_EQ(ListedNotReconciled().failed, std::set<std::string>{kRefused}) << label;
        const auto log = ErrorLog();
        EXPECT_FALSE(log.empty()) << label;
        for (const auto& row : log) EXPECT_NE(row.description.find(kRefused), std::string::npos) << label;
        for (const char* quote : kQuotes)
            EXPECT_EQ(ValuesOf(quote), quote == std::string(kRefused) ? refusedBefore : clean.at(quote))
                << label << ": " << quote;
    }
}

}  // namespace
}  // namespace SalesDesk::testing
