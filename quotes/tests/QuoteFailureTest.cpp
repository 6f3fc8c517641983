// A quote whose reconciliation fails is rolled back whole: its earlier value
// rows and header totals stand, every report names it, it is counted and
// listed as not reconciled, and the run goes on with the next quote.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ReconcileFixture.h"
#include "SalesDesk/SalesDesk.h"
#include "SalesDesk/messages.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/testkit/StatementFailure.h"

namespace SalesDesk::testing {
namespace {

using orlan::Variant;

constexpr const char* kFailedParagraph =
    "\r\n\r\nThese Quotes/Orders were not reconciled because of an error (see the error log); their values are as "
    "they were:-\r\n\r\n";

class QuoteFailureTest : public ReconcileTest {
protected:
    // Three quotes of two items and a line each.
    QuoteFailureTest() {
        AddMenu();
        for (const char* quote : {"Q1", "Q2", "Q3"}) {
            AddItem(quote, 1, "SE");
            AddItem(quote, 2, "PP", {{"RevenueDateFrom", D(2019, 9, 2)}});
            AddTMItem(quote, 1);
            AddQuote(quote);
        }
    }

    // Every amount grows, so that a quote reconciled again shows it.
    void GrowEveryAmount() const {
        Execute("UPDATE QuoteItemAC SET ItemNettAmount = ItemNettAmount + 11");
        Execute("UPDATE QuoteItemTM SET EstimatedCharge = EstimatedCharge + 1");
    }

    // A quote's value rows and header totals, as comparable lines.
    std::vector<std::string> ValuesOf(const std::string& quote) const {
        std::vector<std::string> lines;
        for (const auto& [table, rows] : AllValueRows(quote)) lines.insert(lines.end(), rows.begin(), rows.end());
        lines.push_back(AsText(RowsOf("SELECT NoOfLineItems, QuoteAmount, TaxAmount, ChargeAmount, "
                                      "ServiceAmountIncTax, ProductAmountIncTax, TMServiceAmountIncTax FROM "
                                      "QuoteHeader WHERE QuoteNumber = '" + quote + "'"))
                            .at(0));
        return lines;
    }

    // After a run in which Q2 failed: Q2 alone kept its values and is listed,
    // Q1 took its new ones, and every report names Q2.
    void ExpectQ2AloneFailed(const std::vector<std::string>& q2Before, const std::vector<std::string>& q1Before,
                             const std::string& label) const {
        EXPECT_EQ(ValuesOf("Q2"), q2Before) << label;
        EXPECT_NE(ValuesOf("Q1"), q1Before) << label;
        EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 2) << label;
        EXPECT_EQ(reconcile.pNumberOfRecordsNotReconciled(), 1) << label;
        const std::string& list = reconcile.pQuotesOrdersNotReconciled();
        const std::string failed = std::string(kFailedParagraph) + "Q2";
        EXPECT_EQ(list.substr(list.size() - std::min(list.size(), failed.size())), failed) << label;
        const auto log = ErrorLog();
        EXPECT_FALSE(log.empty()) << label;
        for (const auto& row : log) EXPECT_NE(row.description.find("Q2"), std::string::npos) << label;
    }
};

TEST_F(QuoteFailureTest, AQuoteThatFailsKeepsItsValuesAndTheRunGoesOn) {
    struct Case {
        const char* name;
        std::string breaking;  // the statement that spoils Q2
        std::string repairing;
        std::vector<std::string> points;
        std::string said;  // in the first report
    };
    const Case cases[] = {
        // The date check breaks down on it: the quote's dates are not known to lie in the calendar.
        {"an item without a billing date",
         "UPDATE QuoteItemAC SET RevenueDateFrom = NULL WHERE QuoteNumber = 'Q2' AND ItemNumber = 2",
         "UPDATE QuoteItemAC SET RevenueDateFrom = '2019-09-02' WHERE QuoteNumber = 'Q2' AND ItemNumber = 2",
         {"COMCL015-002"}, "Invalid use of Null"},
        {"an empty time-and-materials flag", "UPDATE QuoteHeader SET TMServiceBasedOnActual = NULL WHERE QuoteNumber = 'Q2'",
         "UPDATE QuoteHeader SET TMServiceBasedOnActual = 0 WHERE QuoteNumber = 'Q2'", {"COMCL015-003"},
         "Invalid use of Null"},
        {"a currency the currency table lacks", "UPDATE QuoteHeader SET CurrencyCode = 'XXX' WHERE QuoteNumber = 'Q2'",
         "UPDATE QuoteHeader SET CurrencyCode = 'AUD' WHERE QuoteNumber = 'Q2'", {"COMCL015-003"}, "XXX"},
        {"no quote date", "UPDATE QuoteHeader SET QuoteDate = NULL WHERE QuoteNumber = 'Q2'",
         "UPDATE QuoteHeader SET QuoteDate = '2019-07-01' WHERE QuoteNumber = 'Q2'", {"COMCL015-002"},
         "no quote date"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders()) << c.name;
        const std::vector<std::string> before = ValuesOf("Q2");
        const std::vector<std::string> firstBefore = ValuesOf("Q1");
        Execute("DELETE FROM OrlanErrorLog");
        GrowEveryAmount();
        Execute(c.breaking);

        EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders()) << c.name;

        EXPECT_TRUE(ValuesOf("Q2") == before) << c.name;
        EXPECT_FALSE(ValuesOf("Q1") == firstBefore) << c.name;
        // The quote after the failure, made as the one before it, comes out as that one did.
        std::vector<std::string> third = ValuesOf("Q3");
        for (std::string& line : third) line = orlan::Replace(line, "Q3", "Q1");
        EXPECT_TRUE(third == ValuesOf("Q1")) << c.name;
        EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 2) << c.name;
        EXPECT_EQ(reconcile.pNumberOfRecordsNotReconciled(), 1) << c.name;
        const std::string& list = reconcile.pQuotesOrdersNotReconciled();
        const std::string failed = std::string(kFailedParagraph) + "Q2";
        EXPECT_EQ(list.substr(list.size() - std::min(list.size(), failed.size())), failed) << c.name;
        EXPECT_EQ(ErrorPoints(), c.points) << c.name;
        for (const auto& row : ErrorLog())
            EXPECT_NE(row.description.find("Q2"), std::string::npos) << c.name << ": " << row.description;
        EXPECT_NE(ErrorLog().front().description.find(c.said), std::string::npos) << c.name;
        Execute(c.repairing);
    }
}

// Whether a read goes on its own or with others (the quote's lock, its other
// reads), its failure is the quote's, told with the statement that failed.
TEST_F(QuoteFailureTest, AFailingReadFailsItsQuoteAloneAndIsToldWithItsStatement) {
    AddVersion("Q2", 1);
    AddVersionItem("Q2", 1, 1, "SE");
    AddVersionTMItem("Q2", 1, 1);
    AddBillingScheduleItem("Q2", 1, "SE");
    AddInvoice("Q2", "I2", "30", D(2019, 7, 31));
    const char* reads[] = {
        "SELECT * FROM QuoteItemAC WHERE QuoteNumber = 'Q2'",
        "SELECT * FROM QuoteItemTM WHERE QuoteNumber = 'Q2'",
        "InvoiceHeader.Reference = 'Q2'",
        "QuoteBillingScheduleAC.QuoteNumber = 'Q2'",
        "QuoteVersionHeader.QuoteNumber = 'Q2'",
        "SELECT * FROM QuoteVersionItemAC WHERE QuoteNumber = 'Q2'",
        "SELECT * FROM QuoteVersionItemTM WHERE QuoteNumber = 'Q2'",
    };
    EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders());
    // Q2's values as they stay after each failure.
    const std::vector<std::string> before = ValuesOf("Q2");
    for (const char* read : reads) {
        const std::vector<std::string> firstBefore = ValuesOf("Q1");
        Execute("DELETE FROM OrlanErrorLog");
        GrowEveryAmount();
        {
            const orlan::testkit::ScopedFailingStatements failing(ThisComponent().connection, read);
            EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders()) << read;
        }
        ExpectQ2AloneFailed(before, firstBefore, read);
        const auto log = ErrorLog();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                [&](const auto& row) { return row.detail.find(read) != std::string::npos; }))
            << read << ": " << (log.empty() ? std::string() : log.front().detail);
    }
}

// The server refuses one of the quote's writes, which may travel unanswered
// with the commit: nothing of the quote is committed, and it is told.
TEST_F(QuoteFailureTest, AWriteTheServerRefusesFailsItsQuoteWithNothingCommitted) {
    if (db.Dialect() != orlan::data::SqlDialect::PostgreSql) GTEST_SKIP() << "a server's trigger refuses the write";
    struct Case {
        const char* table;
        const char* quoteColumn;
        const char* change;
    };
    const Case cases[] = {{"QuoteHeader", "QuoteNumber", "UPDATE"},
                          {"QuoteProjectWeekValues", "qpwvQuoteNumber", "INSERT"}};
    EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders());
    const std::vector<std::string> before = ValuesOf("Q2");
    for (const Case& c : cases) {
        const std::string condition = std::string("NEW.") + c.quoteColumn + " = 'Q2'";
        Execute("CREATE FUNCTION orlan_test_refuse() RETURNS trigger AS $$ BEGIN IF " + condition +
                " THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        Execute(std::string("CREATE TRIGGER orlan_test_refuse BEFORE ") + c.change + " ON " + c.table +
                " FOR EACH ROW EXECUTE FUNCTION orlan_test_refuse()");
        const std::vector<std::string> firstBefore = ValuesOf("Q1");
        Execute("DELETE FROM OrlanErrorLog");
        GrowEveryAmount();
        EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders()) << c.table;
        Execute("DROP FUNCTION orlan_test_refuse() CASCADE");
        ExpectQ2AloneFailed(before, firstBefore, c.table);
        const auto log = ErrorLog();
        ASSERT_FALSE(log.empty()) << c.table;
        EXPECT_NE(log.front().description.find("refused"), std::string::npos) << c.table;
    }
}

// A write the database refuses only when a later call reads its answer (on
// the server, changes travel on without waiting) is told under the step that
// sent it, with the statement refused.
TEST_F(QuoteFailureTest, ARefusedWriteIsToldUnderTheStepThatSentItWithTheStatementRefused) {
    struct Case {
        const char* table;
        const char* change;
        const char* quoteColumn;
        const char* point;
        const char* statement;  // the detail begins with it
    };
    const Case cases[] = {
        {"QuoteProjectWeekValues", "INSERT", "qpwvQuoteNumber", "COMCL015-022", "INSERT INTO QuoteProjectWeekValues"},
        {"wkQuoteBillingSchedule", "DELETE", "wkqbQuoteNumber", "COMCL015-040", "DELETE FROM wkQuoteBillingSchedule"},
    };
    EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders());
    const std::vector<std::string> before = ValuesOf("Q2");
    for (const Case& c : cases) {
        AddTrigger(c.table, c.change, c.quoteColumn, "Q2", Trigger::Refusing);
        const std::vector<std::string> firstBefore = ValuesOf("Q1");
        Execute("DELETE FROM OrlanErrorLog");
        GrowEveryAmount();
        EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders()) << c.table;
        DropTriggers();
        ExpectQ2AloneFailed(before, firstBefore, c.table);
        const auto log = ErrorLog();
        ASSERT_FALSE(log.empty()) << c.table;
        EXPECT_EQ(log.front().point, c.point) << c.table;
        EXPECT_EQ(log.front().detail.rfind(c.statement, 0), 0u) << c.table << ": " << log.front().detail;
    }
}

// A header write that changes no row, the database keeping it from the row
// (a trigger that skips it, a rule that does nothing instead), fails the
// quote as a header that is gone does: its totals were not written.
TEST_F(QuoteFailureTest, AHeaderWriteThatChangesNoRowFailsItsQuote) {
    AddVersion("Q2", 1);
    AddVersionItem("Q2", 1, 1, "SE");
    const bool server = db.Dialect() == orlan::data::SqlDialect::PostgreSql;
    struct Case {
        const char* name;
        std::function<void()> keepFromTheRow;
    };
    const Case cases[] = {
        {"a trigger skipping the quote's header",
         [this] { AddTrigger("QuoteHeader", "UPDATE", "QuoteNumber", "Q2", Trigger::Skipping); }},
        {"a trigger skipping its version's header",
         [this] { AddTrigger("QuoteVersionHeader", "UPDATE", "QuoteNumber", "Q2", Trigger::Skipping); }},
        {"a rule doing nothing in its place",
         [this] {
             Execute("CREATE RULE orlan_test_rule AS ON UPDATE TO QuoteHeader WHERE OLD.QuoteNumber = 'Q2' "
                     "DO INSTEAD NOTHING");
             drops.push_back("DROP RULE orlan_test_rule ON QuoteHeader");
         }},
    };
    EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders());
    const std::vector<std::string> before = ValuesOf("Q2");
    for (const Case& c : cases) {
        if (!server && std::string(c.name).find("rule") != std::string::npos) continue;
        c.keepFromTheRow();
        const std::vector<std::string> firstBefore = ValuesOf("Q1");
        Execute("DELETE FROM OrlanErrorLog");
        GrowEveryAmount();
        EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders()) << c.name;
        DropTriggers();
        ExpectQ2AloneFailed(before, firstBefore, c.name);
        EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL015-021"}) << c.name;
        EXPECT_EQ(Count("QuoteVersionHeader", "QuoteNumber = 'Q2' AND NoOfLineItems IS NOT NULL"), 1) << c.name;
    }
}

TEST_F(QuoteFailureTest, AQuoteThatFailsHalfWayThroughItsVersionsKeepsItsOwnValuesToo) {
    AddVersion("Q2", 1);
    AddVersionItem("Q2", 1, 1, "SE");
    AddVersion("Q2", 2, {{"TMServiceBasedOnEstimate", Variant::Null()}});
    const std::vector<std::string> before = ValuesOf("Q2");
    EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders(Variant("Q2")));
    EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL015-004"});
    EXPECT_EQ(ValuesOf("Q2"), before);
    EXPECT_EQ(Count("QuoteVersionHeader", "NoOfLineItems IS NOT NULL"), 0);
}

// Takes a quote's header away once the run is at the quote: through another
// connection, as another user would, before the quote is taken; or on the
// reconciling connection itself, inside the quote's transaction, just before
// its totals are written.
class HeaderGone : public orlan::data::StatementWatcher {
public:
    HeaderGone(std::string quote, orlan::data::ConnectionPtr otherUser)
        : quote_(std::move(quote)), otherUser_(std::move(otherUser)) {}
    bool Allow(std::string_view sql) override {
        const OrlanShared::Component& component = ThisComponent();
        if (gone || component.reportSubject != messages::kQuoteSubject + quote_) return true;
        const std::string_view when = otherUser_ ? "BEGIN TRANSACTION" : "UPDATE QuoteHeader SET";
        if (sql.rfind(when, 0) != 0) return true;
        gone = true;
        (otherUser_ ? otherUser_ : component.connection)
            ->Execute("DELETE FROM QuoteHeader WHERE QuoteNumber = '" + quote_ + "'");
        return true;
    }
    bool gone = false;

private:
    std::string quote_;
    orlan::data::ConnectionPtr otherUser_;
};

TEST_F(QuoteFailureTest, AQuoteWhoseHeaderIsGoneWhenItsTotalsAreWrittenFailsAndIsRolledBack) {
    EXPECT_TRUE(reconcile.pReconcileCustomerQuotesOrders());
    const std::map<std::string, std::vector<std::string>> before = AllValueRows("Q2");
    for (const bool byAnotherUser : {true, false}) {
        // On the server the quote's lock holds its header from the quote's
        // taking to its commit, so that only the quote's own transaction could
        // take it away, which nothing of a reconciliation does: its totals go
        // with the commit, unanswered.
        if (!byAnotherUser && ThisComponent().connection->Kind() == orlan::data::BackendKind::PostgreSql) continue;
        Execute("DELETE FROM OrlanErrorLog");
        GrowEveryAmount();
        auto watcher = std::make_shared<HeaderGone>("Q2", byAnotherUser ? db.Connection() : nullptr);
        ThisComponent().connection->SetStatementWatcher(watcher);
        EXPECT_FALSE(reconcile.pReconcileCustomerQuotesOrders()) << byAnotherUser;
        ThisComponent().connection->SetStatementWatcher(nullptr);
        ASSERT_TRUE(watcher->gone) << byAnotherUser;
        EXPECT_EQ(ErrorPoints(), std::vector<std::string>{"COMCL015-021"}) << byAnotherUser;
        EXPECT_EQ(reconcile.pNumberOfRecordsReconciled(), 2) << byAnotherUser;
        EXPECT_EQ(reconcile.pNumberOfRecordsNotReconciled(), 1) << byAnotherUser;
        // The quote's new values went with its transaction, and so did the
        // header's removal when the transaction made it.
        EXPECT_EQ(AllValueRows("Q2"), before) << byAnotherUser;
        EXPECT_EQ(Count("QuoteHeader", "QuoteNumber = 'Q2'"), byAnotherUser ? 0 : 1) << byAnotherUser;
        if (byAnotherUser) AddQuote("Q2");
    }
}

}  // namespace
}  // namespace SalesDesk::testing
