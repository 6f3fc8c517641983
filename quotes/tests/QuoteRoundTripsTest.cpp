// On the server a quote's reconciliation waits for the database a handful of
// times, whatever its shape: the dates it checks come with its versions, the
// reads its transaction knows beforehand with the quote's lock, and its
// commit with its writes.
#include <gtest/gtest.h>

#include <functional>

#include "ReconcileFixture.h"
#include "SalesDesk/SalesDesk.h"
#include "orlan/data/StatementCounts.h"

namespace SalesDesk::testing {
namespace {

using orlan::data::BackendKind;
using orlan::data::ProcessStatementCounts;

class QuoteRoundTripsTest : public ReconcileTest {
protected:
    QuoteRoundTripsTest() { AddMenu(); }

    // The round trips of a run of every quote: the run's own, and each quote's.
    std::uint64_t RunRoundTrips() {
        const orlan::data::StatementCounts before = ProcessStatementCounts();
        EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders());
        return (ProcessStatementCounts() - before).roundTrips;
    }
};

TEST_F(QuoteRoundTripsTest, AQuoteWaitsForTheServerAFewTimesWhateverItsShape) {
    if (ThisComponent().connection->Kind() != BackendKind::PostgreSql)
        GTEST_SKIP() << "only a server takes statements together";
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::uint64_t most;
    };
    const Case cases[] = {
        {"agreed charges, a billing schedule and time-and-materials lines",
         [this](const std::string& quote) {
             AddQuote(quote);
             AddItem(quote, 1, "SE");
             AddItem(quote, 2, "PP");
             AddBillingScheduleItem(quote, 1, "SE");
             AddTMItem(quote, 1);
         },
         4},
        {"agreed charges alone, on no time-and-materials basis", [this](const std::string& quote) {
             AddQuote(quote, {{"TMServiceBasedOnLineItems", false}});
             AddItem(quote, 1, "MI");
         },
         3},
        {"time and invoices on the actual basis",
         [this](const std::string& quote) {
             AddQuote(quote, {{"TMServiceBasedOnLineItems", false}, {"TMServiceBasedOnActual", true}});
             // Each quote's lines of its own in the employee's weeks.
             const int line = 2 * (quote[0] - 'A');
             AddTimesheet(quote, line + 1, D(2019, 7, 2), 8, D(2019, 7, 31));
             AddTimesheet(quote, line + 2, D(2019, 8, 6), 2.5, D(2019, 8, 31));
             AddInvoice(quote, "I" + quote, "30", D(2019, 7, 31));
         },
         5},
        {"two versions", [this](const std::string& quote) {
             AddQuote(quote);
             AddItem(quote, 1, "SE");
             for (int version = 1; version <= 2; ++version) {
                 AddVersion(quote, version);
                 AddVersionItem(quote, version, 1, "SE");
                 AddVersionTMItem(quote, version, 1);
             }
         },
         6},
    };
    for (const Case& c : cases) {
        for (const char* table : {"QuoteHeader", "QuoteItemAC", "QuoteItemTM", "QuoteBillingScheduleAC",
                                  "QuoteVersionHeader", "QuoteVersionItemAC", "QuoteVersionItemTM", "DAYSHEETDETAIL",
                                  "InvoiceHeader", "InvoiceItem"})
            Execute(std::string("DELETE FROM ") + table);
        c.make("A");
        // The first run also learns the tables it writes.
        RunRoundTrips();
        const std::uint64_t one = RunRoundTrips();
        // The quotes after the first ask nothing the run has not kept already.
        c.make("B");
        c.make("C");
        const std::uint64_t three = RunRoundTrips();
        ASSERT_GT(three, one) << c.name;
        EXPECT_LE((three - one) / 2.0, c.most) << c.name << ": " << (three - one) / 2.0 << " round trips a quote";
        EXPECT_EQ(Reconciled(), (std::set<std::string>{"A", "B", "C"})) << c.name;
    }
}

}  // namespace
}  // namespace SalesDesk::testing
