// The database failing a run: a lost connection or a full database ends the
// run there, as a failure that the answer, the count and the list say; the
// quote in hand is left as it was and the quotes after it are not visited.
#include <gtest/gtest.h>

#include <functional>

#include "ReconcileFixture.h"
#include "SalesDesk/SalesDesk.h"

namespace SalesDesk::testing {
namespace {

using orlan::Variant;
using orlan::data::SqlDialect;

constexpr const char* kRunStopped =
    "The database failed and the run stopped there: the Quotes/Orders after those counted were not reconciled.";

// Strikes once the run has reconciled its first quote.
class FaultAfterFirstQuote : public CommonKit::clsProgressBarEvents {
public:
    explicit FaultAfterFirstQuote(std::function<void()> fault) : fault_(std::move(fault)) {}
    void SetProgressBarWidth(std::int32_t&) override {}
    // The bar counts 1 at the start of the run and 1 more for each quote reconciled.
    void UpdateProgressBar(std::int32_t& lngCount) override {
        if (lngCount == 2) fault_();
    }
    void DisplayProgressKeyField(std::string&, std::string&) override {}

private:
    std::function<void()> fault_;
};

class DatabaseFaultTest : public ReconcileTest {
protected:
    // Three quotes; the second one's rows fill far more than a page of the database.
    DatabaseFaultTest() {
        AddMenu();
        for (const char* quote : {"Q1", "Q2", "Q3"}) {
            AddQuote(quote);
            AddItem(quote, 1, "SE");
        }
        for (int item = 2; item <= 300; ++item)
            AddItem("Q2", item, "SE", {{"ProjectCode", "P" + std::to_string(item)}});
    }
    ~DatabaseFaultTest() override {
        if (db.Dialect() == SqlDialect::PostgreSql)
            Execute("DROP FUNCTION IF EXISTS orlan_test_disk_full() CASCADE");
        else
            Execute("PRAGMA max_page_count = 1073741823");
    }

    bool RunWith(std::function<void()> fault) {
        auto bar = std::make_shared<CommonKit::clsProgressBar>();
        bar->SetEvents(std::make_shared<FaultAfterFirstQuote>(std::move(fault)));
        reconcile.pSetProgressBar(bar);
        return reconcile.pReconcileCustomerQuotesOrders();
    }

    void LoseTheConnection() {
        if (db.Dialect() != SqlDialect::PostgreSql) {
            ThisComponent().connection->Close();
            return;
        }
        orlan::data::Recordset session;
        session.Open("SELECT pg_backend_pid()", ThisComponent().connection);
        const Variant pid = session.Fields(0L).Value();
        session.Close();
        // Another session ends it, as a server going down would, and waits
        // until it has ended: the run's next statement must find it gone.
        db.Connection()->Execute("SELECT pg_terminate_backend(?, 10000)", {pid});
    }

    void ExpectTheRunEndedAtTheSecondQuote() {
        EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 1);
        EXPECT_EQ(reconcile.pNumberOfRecordsNotReconciled(), 1);
        const std::string& list = reconcile.pQuotesOrdersNotReconciled();
        const std::string stopped = kRunStopped;
        EXPECT_EQ(list.substr(list.size() - std::min(list.size(), stopped.size())), stopped);
        EXPECT_EQ(Reconciled(), std::set<std::string>{"Q1"});
        EXPECT_EQ(Count("QuoteProjectCrossReference", "qpcrQuoteNumber <> 'Q1'"), 0);
        // Said, with the quote, where it can be: the database may not take the log's rows.
        ASSERT_FALSE(host.Events().Entries().empty());
        EXPECT_NE(host.Events().Entries().front().text.find("Quote/Order: Q2"), std::string::npos);
    }

    void FillTheDatabase() {
        if (db.Dialect() != SqlDialect::PostgreSql) {
            // Not one page more: the second quote's rows do not fit.
            Execute("PRAGMA max_page_count = " + orlan::CStr(Scalar("PRAGMA page_count")));
            return;
        }
        Execute("CREATE FUNCTION orlan_test_disk_full() RETURNS trigger AS $$ BEGIN "
                "RAISE EXCEPTION 'could not extend file: No space left on device' USING ERRCODE = 'disk_full'; "
                "END $$ LANGUAGE plpgsql");
        Execute("CREATE TRIGGER orlan_test_disk_full BEFORE INSERT ON QuoteProjectCrossReference "
                "FOR EACH ROW EXECUTE FUNCTION orlan_test_disk_full()");
    }
};

TEST_F(DatabaseFaultTest, ALostConnectionEndsTheRunAsAFailure) {
    EXPECT_FALSE(RunWith([this] { LoseTheConnection(); }));
    ExpectTheRunEndedAtTheSecondQuote();
}

TEST_F(DatabaseFaultTest, AFullDatabaseEndsTheRunAsAFailure) {
    EXPECT_FALSE(RunWith([this] { FillTheDatabase(); }));
    ExpectTheRunEndedAtTheSecondQuote();
}

}  // namespace
}  // namespace SalesDesk::testing
