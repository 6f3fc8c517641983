#pragma once

#include <future>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CommonKit/clsProgressBar.h"
#include "SalesDesk/ValueTables.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "orlan/testkit/ComponentTest.h"
#include "orlan/value/Value.h"

namespace SalesDesk::testing {

using Row = std::vector<std::pair<std::string, orlan::Variant>>;

// The row with more columns after its own.
inline Row With(Row row, const Row& more) {
    row.insert(row.end(), more.begin(), more.end());
    return row;
}
// A table row as a test reads it: column name to value.
using Values = std::map<std::string, orlan::Variant>;

inline orlan::Date D(int year, int month, int day) { return orlan::DateSerial(year, month, day); }

// The progress bar's events as lines ("width 4", "update 1").
class RecordedProgress : public CommonKit::clsProgressBarEvents {
public:
    void SetProgressBarWidth(std::int32_t& lngMaxRecords) override { lines.push_back("width " + std::to_string(lngMaxRecords)); }
    void UpdateProgressBar(std::int32_t& lngCount) override { lines.push_back("update " + std::to_string(lngCount)); }
    void DisplayProgressKeyField(std::string&, std::string&) override {}
    std::vector<std::string> lines;
};

// A firm ready for quotes: company 1 on goods and services tax in AUD, tax
// codes GST (10 %) and FRE, a monthly financial calendar from July to
// September 2019 with weeks ending on Sunday, service units, a customer, a
// quote type with an open and a completed stage, and invoice types. The
// reconciliation class is initialised with the test caller context.
class ReconcileTest : public orlan::testkit::ComponentTest {
protected:
    explicit ReconcileTest(
        orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory);

    // Rows with the usual defaults, changed or extended by `changes`.
    // Quote `number` of company 1, dated 1 July 2019 and sold 15 August 2019,
    // GST, default tax GST 10 %, AUD, on the line-items basis.
    void AddQuote(const std::string& number, const Row& changes = {}) const;
    void AddVersion(const std::string& quote, int version, const Row& changes = {}) const;
    // An agreed-charge item: amount 110 including tax 10, dated on the quote date, billed 15 August.
    void AddItem(const std::string& quote, int item, const std::string& kind, const Row& changes = {}) const;
    void AddVersionItem(const std::string& quote, int version, int item, const std::string& kind,
                        const Row& changes = {}) const;
    void AddBillingScheduleItem(const std::string& quote, int item, const std::string& kind,
                                const Row& changes = {}) const;
    // A time-and-materials line: rate 100 (110 with tax), tax 10 a unit, 10 hours estimated, project P1.
    void AddTMItem(const std::string& quote, int item, const Row& changes = {}) const;
    void AddVersionTMItem(const std::string& quote, int version, int item, const Row& changes = {}) const;
    // An unbilled billable time-and-materials day of employee E1 on the quote:
    // `hours` at a default rate of 100 (110 with tax), billed on `billingDate`.
    void AddTimesheet(const std::string& quote, int line, orlan::Date day, double hours, orlan::Date billingDate,
                      const Row& changes = {}) const;
    // An invoice of the quote with one item.
    void AddInvoice(const std::string& quote, const std::string& invoice, const std::string& status,
                    orlan::Date date, const Row& itemChanges = {}, const std::string& type = "INV") const;
    // An actual-basis quote's time and bills: three days of time (one on
    // project P2), an accepted invoice and a posted credit note.
    void AddActualTimeAndBills(const std::string& quote) const;

    long Count(const std::string& table, const std::string& where = "1 = 1") const;
    // The quote's rows of a value table, ordered by their keys.
    std::vector<Values> ValueRows(const std::string& table, const std::string& quote) const;
    Values QuoteHeaderRow(const std::string& quote) const;
    // The caller's menu row (of the logon's PID): by default every quote and order of the company.
    void AddMenu(const Row& changes = {}) const;
    // The quotes whose header totals were written.
    std::set<std::string> Reconciled() const;
    // Every value row of the quote, as comparable lines, by table.
    std::map<std::string, std::vector<std::string>> AllValueRows(const std::string& quote) const;
    // What a reconciliation left of a quote: its value rows, and its header's and versions' totals.
    std::vector<std::string> ValuesOf(const std::string& quote) const;

    // The last run's list of quotes not reconciled, read back.
    struct NotReconciled {
        std::set<std::string> setAside;  // for their dates
        std::set<std::string> failed;
        bool runStopped = false;  // the database failed the run
    };
    NotReconciled ListedNotReconciled() const;

    // A trigger of the database's own language on the table's rows of the
    // quote: it refuses the change, or skips it, saying nothing.
    enum class Trigger { Refusing, Skipping };
    void AddTrigger(const std::string& table, const std::string& change, const std::string& quoteColumn,
                    const std::string& quote, Trigger trigger);
    // Takes away what the test added to the schema (drops).
    void DropTriggers();
    std::vector<std::string> drops;

    void Reconcile(const std::string& quote, bool workfilesAlreadyLoaded = false, bool onlyCrossReference = false) {
        reconcile.pReconcileCustomerQuotesOrders(orlan::Variant(quote), workfilesAlreadyLoaded, onlyCrossReference);
    }

    std::unique_ptr<clsReconcileQuotesOrders> owner = std::make_unique<clsReconcileQuotesOrders>();
    clsReconcileQuotesOrders& reconcile = *owner;
};

// Another logon's session on the server, on a thread of its own: it runs
// its statements in a transaction (taking their locks), waits until the
// session of the process given waits for a lock, then ends as told: it
// commits, or has the server cancel that session's statement or end the
// session, and then lets its own transaction go.
class AnotherSession {
public:
    enum class Then { Commit, CancelTheWaiter, EndTheWaiter };
    AnotherSession(std::string connectionText, std::vector<std::string> statements, orlan::Variant waiter, Then then);
    ~AnotherSession();
    AnotherSession(const AnotherSession&) = delete;
    AnotherSession& operator=(const AnotherSession&) = delete;

    // Once its statements hold their locks; what went wrong on its side, empty when nothing.
    std::string Holding();
    // Once it has ended; the same.
    std::string Ended();

private:
    void Run(const std::string& connectionText, const std::vector<std::string>& statements);

    orlan::Variant waiter_;
    Then then_;
    std::promise<std::string> holding_;
    std::promise<std::string> ended_;
    std::thread thread_;
};

// The server process of a connection's session.
orlan::Variant ServerProcessOf(const orlan::data::ConnectionPtr& connection);

// The figures a value row is expected to hold; every other figure column must be empty.
using Figures = std::map<std::string, double>;

// The quote's rows of a value table keyed by project, then year and period
// ("P1 2020/01") or week end date ("P1 2019-07-07").
std::map<std::string, Values> KeyedValueRows(const std::vector<Values>& rows);

// Rows as comparable lines of their non-empty columns.
std::vector<std::string> AsText(const std::vector<Values>& rows);

// Checks a value row: the figures given, and Null in every other figure
// column (keys and CompanyID aside).
::testing::AssertionResult HoldsFigures(const Values& row, const Figures& expected);
// Checks that the keyed rows are exactly the expected ones.
void ExpectValueRows(const std::vector<Values>& rows, const std::map<std::string, Figures>& expected,
                     const std::string& table);

}  // namespace SalesDesk::testing
