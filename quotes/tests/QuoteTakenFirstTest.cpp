// The run takes a quote before it reads anything it decides on: the quote's
// settings, its versions, its items' dates and their check. What the user
// who held the quote committed before the run took it is what the run
// reconciles with, as a run made afterwards would.
#include <gtest/gtest.h>

#include <ostream>

#include "ReconcileFixture.h"
#include "SalesDesk/SalesDesk.h"
#include "SalesDesk/messages.h"
#include "orlan/data/StatementWatcher.h"

namespace SalesDesk::testing {
namespace {

using orlan::data::SqlDialect;

// What another user changes in Q1 while the run is at it.
struct Change {
    const char* name;
    std::vector<std::string> statements;
    bool offTheCalendar = false;  // the run then sets Q1 aside
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

const Change kChanges[] = {
    {"PricesNowIncludeTaxAtADefaultRateOfZero",
     {"UPDATE QuoteHeader SET PricesIncludeGST = 1, DefaultTaxRate = 0 WHERE QuoteNumber = 'Q1'"}},
    {"TimeAndMaterialsNowOnTheEstimate",
     {"UPDATE QuoteHeader SET TMServiceBasedOnEstimate = 1, TMServiceBasedOnLineItems = 0, "
      "EstimatedChargeAmount = 800, EstimatedChargeHours = 8 WHERE QuoteNumber = 'Q1'"}},
    {"AVersionAdded",
     {"UPDATE QuoteVersionHeader SET QuoteNumber = 'Q1' WHERE QuoteNumber = 'QV'",
      "UPDATE QuoteVersionItemAC SET QuoteNumber = 'Q1' WHERE QuoteNumber = 'QV'"}},
    {"AnItemsBillingDateMovedOffTheCalendar",
     {"UPDATE QuoteItemAC SET RevenueDateFrom = '2019-12-02' WHERE QuoteNumber = 'Q1' AND ItemNumber = 2"},
     true},
};

// Makes the change through another connection as the run begins the
// transaction of the quote, before it takes it.
class ChangedAsTheQuoteIsTaken : public orlan::data::StatementWatcher {
public:
    ChangedAsTheQuoteIsTaken(const Change& change, orlan::data::ConnectionPtr otherUser)
        : change_(change), otherUser_(std::move(otherUser)) {}
    bool Allow(std::string_view sql) override {
        if (made || ThisComponent().reportSubject != std::string(messages::kQuoteSubject) + "Q1" ||
            sql != "BEGIN TRANSACTION")
            return true;
        made = true;
        for (const std::string& statement : change_.statements) otherUser_->Execute(statement);
        return true;
    }
    bool made = false;

private:
    const Change& change_;
    orlan::data::ConnectionPtr otherUser_;
};

class QuoteTakenFirstTest : public ReconcileTest, public ::testing::WithParamInterface<Change> {
protected:
    // Q1 of agreed charges, a billing schedule and a line whose rate with tax
    // is not the rate and its tax, so that prices with and without tax
    // differ; Q2 beside it; and a version kept aside under a quote the run
    // does not select.
    QuoteTakenFirstTest() {
        AddMenu();
        for (const char* quote : {"Q1", "Q2"}) {
            AddQuote(quote);
            AddItem(quote, 1, "SE");
            AddItem(quote, 2, "PP", {{"RevenueDateFrom", D(2019, 9, 2)}});
            AddBillingScheduleItem(quote, 1, "SE");
            AddTMItem(quote, 1, {{"RateIncludingTax", 121.0}, {"TXCRateIncludingTax", 121.0}});
        }
        AddVersion("QV", 9);
        AddVersionItem("QV", 9, 1, "SW");
    }

    // Forgets what the last run wrote, so that a rerun shows what it writes.
    void ForgetTheValues() const {
        for (const ValueTable& table : kValueTables) Execute(std::string("DELETE FROM ") + table.name);
        for (const char* header : {"QuoteHeader", "QuoteVersionHeader"})
            Execute(std::string("UPDATE ") + header + " SET NoOfLineItems = NULL, QuoteAmount = NULL, TaxAmount = "
                                                      "NULL, ChargeAmount = NULL, TMServiceAmountIncTax = NULL");
    }

    // After a run during which the change was committed: it answered as a
    // run made afterwards does, and left Q1 as that run leaves it (untouched
    // when the change takes Q1 off the calendar).
    void ExpectTheRunTookTheChange(const Change& change, bool answer) {
        EXPECT_TRUE(answer);
        EXPECT_EQ(ErrorPoints(), std::vector<std::string>{});
        const std::vector<std::string> leftByTheRun = ValuesOf("Q1");
        const std::set<std::string> none, q1{"Q1"}, q2{"Q2"}, both{"Q1", "Q2"};
        EXPECT_EQ(ListedNotReconciled().setAside, change.offTheCalendar ? q1 : none);
        EXPECT_EQ(Reconciled(), change.offTheCalendar ? q2 : both);
        ForgetTheValues();
        EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders());
        EXPECT_EQ(leftByTheRun, ValuesOf("Q1"));
    }
};

TEST_P(QuoteTakenFirstTest, AChangeCommittedBeforeTheRunTakesTheQuoteIsWhatItReconcilesWith) {
    const Change& change = GetParam();
    auto watcher = std::make_shared<ChangedAsTheQuoteIsTaken>(change, db.Connection());
    ThisComponent().connection->SetStatementWatcher(watcher);
    const bool answer = reconcile.pReconcileCustomerQuotesOrders();
    ThisComponent().connection->SetStatementWatcher(nullptr);
    ASSERT_TRUE(watcher->made);
    ExpectTheRunTookTheChange(change, answer);
}

// On the server: the user holds Q1 (its header row locked) until the run
// waits for it, then commits the change.
TEST_P(QuoteTakenFirstTest, AChangeCommittedWhileTheRunWaitsForTheQuoteIsWhatItReconcilesWith) {
    if (db.Dialect() != SqlDialect::PostgreSql) GTEST_SKIP() << "a server's row locks";
    const Change& change = GetParam();
    std::vector<std::string> statements = {"SELECT QuoteNumber FROM QuoteHeader WHERE QuoteNumber = 'Q1' FOR UPDATE"};
    statements.insert(statements.end(), change.statements.begin(), change.statements.end());
    AnotherSession user(db.ConnectionString(), statements, ServerProcessOf(ThisComponent().connection),
                        AnotherSession::Then::Commit);
    ASSERT_EQ(user.Holding(), "");
    const bool answer = reconcile.pReconcileCustomerQuotesOrders();
    ASSERT_EQ(user.Ended(), "");
    ExpectTheRunTookTheChange(change, answer);
}

INSTANTIATE_TEST_SUITE_P(Changes, QuoteTakenFirstTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace SalesDesk::testing
