#include "ReconcileFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "SalesDesk/ReconcileHost.h"
#include "SalesDesk/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/ui/EventLog.h"

namespace SalesDesk::testing {

using orlan::Variant;

std::map<std::string, Values> KeyedValueRows(const std::vector<Values>& rows) {
    std::map<std::string, Values> keyed;
    for (const Values& row : rows) {
        auto text = [&](const std::string& suffix) {
            for (const auto& [name, value] : row)
                if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                    return value.IsNull() ? std::string() : orlan::CStr(value);
            return std::string();
        };
        std::string key = text("ProjectCode");
        if (row.count("qppvFinancialYear")) key += " " + text("FinancialYear") + "/" + text("FinancialPeriod");
        if (row.count("qpwvWeekEndDate")) key += " " + orlan::IsoDate(orlan::CDate(row.at("qpwvWeekEndDate")));
        keyed[key] = row;
    }
    return keyed;
}

std::vector<std::string> AsText(const std::vector<Values>& rows) {
    std::vector<std::string> lines;
    for (const Values& row : rows) {
        std::string line;
        for (const auto& [name, value] : row)
            if (!value.IsNull()) line += name + "=" + orlan::CStr(value) + " ";
        lines.push_back(line);
    }
    return lines;
}

::testing::AssertionResult HoldsFigures(const Values& row, const Figures& expected) {
    for (const auto& [name, value] : row) {
        const bool isKey = name == "CompanyID" || name.find("QuoteNumber") != std::string::npos ||
                           name.find("ProjectCode") != std::string::npos ||
                           name.find("Financial") != std::string::npos || name.find("WeekEndDate") != std::string::npos;
        if (isKey) continue;
        const auto wanted = expected.find(name);
        if (wanted == expected.end()) {
            if (!value.IsNull()) return ::testing::AssertionFailure() << name << " holds " << orlan::CStr(value);
        } else if (value.IsNull()) {
            return ::testing::AssertionFailure() << name << " is empty, expected " << wanted->second;
        } else if (std::abs(orlan::CDbl(value) - wanted->second) > 1e-9) {
            return ::testing::AssertionFailure() << name << " holds " << orlan::CStr(value) << ", expected "
                                                 << wanted->second;
        }
    }
    for (const auto& [name, value] : expected)
        if (row.find(name) == row.end()) return ::testing::AssertionFailure() << "no column " << name;
    return ::testing::AssertionSuccess();
}

void ExpectValueRows(const std::vector<Values>& rows, const std::map<std::string, Figures>& expected,
                     const std::string& table) {
    const std::map<std::string, Values> keyed = KeyedValueRows(rows);
    EXPECT_EQ(keyed.size(), expected.size()) << table;
    for (const auto& [key, figures] : expected) {
        const auto found = keyed.find(key);
        if (found == keyed.end()) {
            ADD_FAILURE() << table << ": no row " << key;
            continue;
        }
        EXPECT_TRUE(HoldsFigures(found->second, figures)) << table << " " << key;
        EXPECT_EQ(orlan::CLng(found->second.at("CompanyID")), 1) << table << " " << key;
    }
}

ReconcileTest::ReconcileTest(orlan::testkit::TestDatabase::SqliteStorage storage) : ComponentTest(storage) {
    host::ForgetThreadConnections();
    const Row currency = {{"cucoCurrencyCode", "AUD"}, {"cucoCurrencyName", "Australian Dollar"},
                          {"cucoCurrencyAbbreviatedName", "A Dollar"}, {"cucoCurrencySymbol", "$"},
                          {"cucoCurrencyDigitsAfterDecimal", 2}, {"cucoCurrencyDecimalSymbol", "."},
                          {"cucoCurrencyDigitGrouping", 3}, {"cucoCurrencyDigitGroupingSymbol", ","}};
    Insert("CurrencyCodes", currency);
    Insert("CurrencyCodes", currency,
           {{"cucoCurrencyCode", "JPY"}, {"cucoCurrencyName", "Yen"}, {"cucoCurrencyDigitsAfterDecimal", 0}});
    Insert("Company", {{"CompanyID", 1}, {"CompanyName", "Test Company"}, {"CurrencyCode", "AUD"}, {"TaxSystem", 2}});
    Insert("TaxCodes", {{"CompanyID", 1}, {"tcdeTaxCode", "GST"}, {"tcdeDescription", "Goods and services tax"},
                        {"tcdeTaxRate", 10.0}});
    Insert("TaxCodes", {{"CompanyID", 1}, {"tcdeTaxCode", "FRE"}, {"tcdeDescription", "Tax free"}, {"tcdeTaxRate", 0.0}});

    Insert("FinancialCalendarTypes", {{"CalendarType", "NORMAL"}, {"DefaultTypeFlag", true}});
    Insert("FinancialCalendarTypes", {{"CalendarType", "OTHER"}, {"DefaultTypeFlag", false}});
    for (int month = 7; month <= 9; ++month)
        Insert("FinancialCalendar", {{"CalendarType", "NORMAL"}, {"FinancialYear", "2020"},
                                     {"FinancialPeriod", "0" + std::to_string(month - 6)},
                                     {"StartDate", D(2019, month, 1)},
                                     {"EndDate", orlan::EndOfMonth(D(2019, month, 1))}});
    // Another type covers June, which the default type does not.
    Insert("FinancialCalendar", {{"CalendarType", "OTHER"}, {"FinancialYear", "2019"}, {"FinancialPeriod", "12"},
                                 {"StartDate", D(2019, 6, 1)}, {"EndDate", D(2019, 6, 30)}});
    std::vector<orlan::testkit::TestRow> days;
    for (orlan::Date day = D(2019, 7, 1); day <= D(2019, 9, 30); day = orlan::Date(day.Serial() + 1)) {
        const int toSunday = (8 - orlan::Weekday(day, orlan::vbSunday)) % 7;
        days.push_back({{"Days", day}, {"Week End Date", orlan::Date(day.Serial() + toSunday)}});
    }
    InsertRows("WEEKENDDAYS", days);

    Insert("ServiceUnits", {{"ServiceUnit", "HR"}, {"Minutes", 60.0}});
    Insert("ServiceUnits", {{"ServiceUnit", "DAY"}, {"Minutes", 480.0}});
    Insert("ServiceUnits", {{"ServiceUnit", "QTR"}, {"Minutes", 15.0}});
    Insert("ServiceUnits", {{"ServiceUnit", "HALF"}, {"Minutes", 30.0}});
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C1"}, {"Customer Name", "First customer"},
                        {"AnalysisCode1", "RETAIL"}});
    Insert("CUSTOMER", {{"CompanyID", 1}, {"Customer Code", "C2"}, {"Customer Name", "Second customer"},
                        {"AnalysisCode1", "MINING"}});
    Insert("QuoteOrderTypes", {{"QuoteOrderTypeID", 1}, {"QuoteOrderTypeDescription", "Order"}});
    Insert("QuoteOrderTypesStatus", {{"QuoteOrderTypeID", 1}, {"QuoteOrderTypeStatusID", 1}, {"IsStageOpen", true}});
    Insert("QuoteOrderTypesStatus", {{"QuoteOrderTypeID", 1}, {"QuoteOrderTypeStatusID", 2}, {"IsStageOpen", false}});
    Insert("InvoiceTypes", {{"InvoiceType", "INV"}, {"DebitFlag", true}});
    Insert("InvoiceTypes", {{"InvoiceType", "CRN"}, {"DebitFlag", false}});
    Insert("InvoiceRunStatus", {{"inrsStatus", "10"}});

    reconcile.pInitializeReconcileQuotesOrders(context);
}

void ReconcileTest::AddActualTimeAndBills(const std::string& quote) const {
    AddTimesheet(quote, 1, D(2019, 7, 2), 8, D(2019, 7, 31));
    AddTimesheet(quote, 2, D(2019, 7, 9), 4, D(2019, 8, 31), {{"Project Code", "P2"}});
    AddTimesheet(quote, 3, D(2019, 8, 6), 2.5, D(2019, 8, 31));
    AddInvoice(quote, "I1", "30", D(2019, 7, 31));
    AddInvoice(quote, "C1", "99", D(2019, 8, 20),
               {{"ItemQuantity", 1.0},
                {"ItemNettAmount", -22.0},
                {"ItemDiscountedAmount", -20.0},
                {"TXCItemNettAmount", -22.0},
                {"TXCItemDiscountedAmount", -20.0}},
               "CRN");
}

void ReconcileTest::AddQuote(const std::string& number, const Row& changes) const {
    Insert("QuoteHeader",
           {{"QuoteNumber", number}, {"CompanyID", 1}, {"CustomerCode", "C1"}, {"QuoteOrderTypeID", 1},
            {"QuoteOrderTypeStatusID", 1}, {"TaxSystem", 2}, {"QuoteDate", D(2019, 7, 1)},
            {"SaleDate", D(2019, 8, 15)}, {"ProjectCode", "P1"}, {"CurrencyCode", "AUD"},
            {"DefaultTaxCode", "GST"}, {"DefaultTaxRate", 10.0}, {"PricesIncludeGST", false},
            {"TMServiceBasedOnEstimate", false}, {"TMServiceBasedOnLineItems", true},
            {"TMServiceBasedOnActual", false}},
           changes);
}

void ReconcileTest::AddVersion(const std::string& quote, int version, const Row& changes) const {
    Insert("QuoteVersionHeader",
           {{"QuoteNumber", quote}, {"VersionNumber", version}, {"QuoteDate", D(2019, 7, 1)},
            {"SaleDate", D(2019, 8, 15)}, {"CurrencyCode", "AUD"}, {"DefaultTaxCode", "GST"},
            {"DefaultTaxRate", 10.0}, {"PricesIncludeGST", false}, {"TMServiceBasedOnEstimate", false},
            {"TMServiceBasedOnLineItems", true}, {"TMServiceBasedOnActual", false}},
           changes);
}

namespace {

Row ItemDefaults(const std::string& kind) {
    return {{"ItemType", kind},           {"ItemDescription", kind + " item"},
            {"ProjectCode", "P1"},        {"ItemUnit", "HR"},
            {"ItemQuantity", 1.0},        {"ItemPrice", 100.0},
            {"ItemPriceIncludingTax", 110.0}, {"ItemDiscAmount", 0.0},
            {"ItemDiscAmountIncludingTax", 0.0}, {"ItemGrossAmount", 100.0},
            {"TXCItemPrice", 100.0},      {"TXCItemPriceIncludingTax", 110.0},
            {"TXCItemDiscAmount", 0.0},   {"TXCItemDiscAmountIncludingTax", 0.0},
            {"TXCItemGrossAmount", 100.0}, {"ItemTaxCode", "GST"},
            {"ItemTax%", 10.0},           {"ItemTaxAmount", 10.0},
            {"ItemNettAmount", 110.0},    {"TXCItemTaxAmount", 10.0},
            {"TXCItemNettAmount", 110.0}, {"QuoteOrderDate", D(2019, 7, 1)},
            {"RevenueDateFrom", D(2019, 8, 15)}, {"ProvisionalAmount", false}};
}

Row TMItemDefaults() {
    return {{"ServiceID", "CONSULT"}, {"ServiceDescription", "Consulting"}, {"Rate", 100.0},
            {"RateIncludingTax", 110.0}, {"TXCRate", 100.0}, {"TXCRateIncludingTax", 110.0},
            {"EstimatedCharge", 10.0}, {"DefaultMinimumCharge", 0.0}, {"ServiceUnit", "HR"},
            {"TaxCode", "GST"}, {"Tax%", 10.0}, {"TaxAmount", 10.0}, {"TXCTaxAmount", 10.0},
            {"ProjectCode", "P1"}};
}

}  // namespace

void ReconcileTest::AddItem(const std::string& quote, int item, const std::string& kind, const Row& changes) const {
    const Row row = orlan::testkit::WithChanges({{"QuoteNumber", quote}, {"ItemNumber", item}}, ItemDefaults(kind));
    Insert("QuoteItemAC", row, changes);
}

void ReconcileTest::AddVersionItem(const std::string& quote, int version, int item, const std::string& kind,
                                   const Row& changes) const {
    const Row row = orlan::testkit::WithChanges(
        {{"QuoteNumber", quote}, {"VersionNumber", version}, {"ItemNumber", item}}, ItemDefaults(kind));
    Insert("QuoteVersionItemAC", row, changes);
}

void ReconcileTest::AddBillingScheduleItem(const std::string& quote, int item, const std::string& kind,
                                           const Row& changes) const {
    Insert("QuoteBillingScheduleAC",
           {{"QuoteNumber", quote}, {"ItemNumber", item}, {"ItemType", kind}, {"ProjectCode", "P1"},
            {"ItemUnit", "HR"}, {"ItemQuantity", 1.0}, {"ItemTaxCode", "GST"}, {"ItemTaxAmount", 10.0},
            {"ItemNettAmount", 110.0}, {"QuoteOrderDate", D(2019, 7, 1)}, {"RevenueDateFrom", D(2019, 8, 15)},
            {"ProvisionalAmount", false}},
           changes);
}

void ReconcileTest::AddTMItem(const std::string& quote, int item, const Row& changes) const {
    const Row row = orlan::testkit::WithChanges({{"QuoteNumber", quote}, {"ItemNumber", item}}, TMItemDefaults());
    Insert("QuoteItemTM", row, changes);
}

void ReconcileTest::AddVersionTMItem(const std::string& quote, int version, int item, const Row& changes) const {
    const Row row = orlan::testkit::WithChanges(
        {{"QuoteNumber", quote}, {"VersionNumber", version}, {"ItemNumber", item}}, TMItemDefaults());
    Insert("QuoteVersionItemTM", row, changes);
}

void ReconcileTest::AddTimesheet(const std::string& quote, int line, orlan::Date day, double hours,
                                 orlan::Date billingDate, const Row& changes) const {
    const int toSunday = (8 - orlan::Weekday(day, orlan::vbSunday)) % 7;
    const orlan::Date weekEnd(day.Serial() + toSunday);
    if (Count("DAYSHEETHEADER", "\"Week End Date\" = '" + orlan::IsoDate(weekEnd) + "'") == 0)
        Insert("DAYSHEETHEADER", {{"Employee Number", "E1"}, {"Week End Date", weekEnd}});
    Insert("DAYSHEETDETAIL",
           {{"Week End Date", weekEnd}, {"Employee Number", "E1"}, {"Item Number", line}, {"Todays Date", day},
            {"Project Code", "P1"}, {"ProjectCompanyID", 1}, {"ServiceID", "CONSULT"}, {"Hours", hours},
            {"Billable", true}, {"ServiceChargeBasis", "TM"}, {"CustomerQuoteNumber", quote},
            {"DefaultBillableHours", hours}, {"DefaultBillableRate", 100.0},
            {"DefaultBillableRateIncludingTax", 110.0}, {"TXCDefaultBillableRate", 100.0},
            {"TXCDefaultBillableRateIncludingTax", 110.0}, {"BillingDateOverride", billingDate}},
           changes);
}

void ReconcileTest::AddInvoice(const std::string& quote, const std::string& invoice, const std::string& status,
                               orlan::Date date, const Row& itemChanges, const std::string& type) const {
    Insert("InvoiceHeader", {{"CompanyID", 1}, {"InvoiceNumber", invoice}, {"InvoiceType", type},
                             {"InvoiceDate", date}, {"Status", status}, {"Reference", quote},
                             {"ServiceChargeBasis", "TM"}});
    Insert("InvoiceItem",
           {{"CompanyID", 1}, {"InvoiceNumber", invoice}, {"ItemNumber", 1}, {"ProjectCode", "P1"},
            {"ItemQuantity", 5.0}, {"ItemNettAmount", 110.0}, {"ItemDiscountedAmount", 100.0},
            {"TXCItemNettAmount", 110.0}, {"TXCItemDiscountedAmount", 100.0}},
           itemChanges);
}

long ReconcileTest::Count(const std::string& table, const std::string& where) const {
    return orlan::CLng(Scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

std::vector<Values> ReconcileTest::ValueRows(const std::string& table, const std::string& quote) const {
    const std::string prefix = table.find("CrossReference") != std::string::npos ? "qpcr"
                               : table.find("Period") != std::string::npos   ? "qppv"
                                                                             : "qpwv";
    const std::string order = prefix == "qpcr"   ? "qpcrProjectCode"
                              : prefix == "qppv" ? "qppvProjectCode, qppvFinancialYear, qppvFinancialPeriod"
                                                 : "qpwvProjectCode, qpwvWeekEndDate";
    return RowsOf("SELECT * FROM " + table + " WHERE " + prefix + "QuoteNumber = '" + quote + "' ORDER BY " + order);
}

Values ReconcileTest::QuoteHeaderRow(const std::string& quote) const {
    const std::vector<Values> rows = RowsOf("SELECT * FROM QuoteHeader WHERE QuoteNumber = '" + quote + "'");
    return rows.empty() ? Values() : rows.front();
}

void ReconcileTest::AddMenu(const Row& changes) const {
    Insert("\"Main Menu\"",
           {{"symmCompanyID", 1}, {"symmSystemUserID", "tester"}, {"symmLogonUserPID", 4242},
            {"symmObjectID", "TSTFM001"}, {"CustomerAnalysis", false}, {"From Customer Code", "!!!!!!!!"},
            {"QuoteOrderTypeID", 0}, {"QuoteOrderTypeStatusID", 0}, {"BeginDate", D(1900, 1, 1)},
            {"OpenCompletedAll", 3}},
           changes);
}

std::set<std::string> ReconcileTest::Reconciled() const {
    std::set<std::string> quotes;
    for (const Values& row : RowsOf("SELECT QuoteNumber FROM QuoteHeader WHERE NoOfLineItems IS NOT NULL"))
        quotes.insert(orlan::CStr(row.at("QuoteNumber")));
    return quotes;
}

std::map<std::string, std::vector<std::string>> ReconcileTest::AllValueRows(const std::string& quote) const {
    std::map<std::string, std::vector<std::string>> tables;
    for (const ValueTable& table : kValueTables) tables[table.name] = AsText(ValueRows(table.name, quote));
    return tables;
}

std::vector<std::string> ReconcileTest::ValuesOf(const std::string& quote) const {
    std::vector<std::string> lines;
    for (const auto& [table, rows] : AllValueRows(quote)) lines.insert(lines.end(), rows.begin(), rows.end());
    for (const char* header : {"QuoteHeader", "QuoteVersionHeader"})
        for (const std::string& line :
             AsText(RowsOf(std::string("SELECT NoOfLineItems, QuoteAmount, TaxAmount, ChargeAmount, "
                                       "ServiceAmountIncTax, SoftwareAmountIncTax, TMServiceAmountIncTax FROM ") +
                           header + " WHERE QuoteNumber = '" + quote + "'" +
                           (header == std::string("QuoteVersionHeader") ? " ORDER BY VersionNumber" : ""))))
            lines.push_back(line);
    return lines;
}

void ReconcileTest::AddTrigger(const std::string& table, const std::string& change, const std::string& quoteColumn,
                               const std::string& quote, Trigger trigger) {
    const std::string row = change == "DELETE" ? "OLD" : "NEW";
    const std::string ofQuote = row + "." + quoteColumn + " = '" + quote + "'";
    if (db.Dialect() == orlan::data::SqlDialect::PostgreSql) {
        const std::string action = trigger == Trigger::Refusing ? "RAISE EXCEPTION 'refused'" : "RETURN NULL";
        Execute("CREATE FUNCTION orlan_test_trigger() RETURNS trigger AS $$ BEGIN IF " + ofQuote + " THEN " + action +
                "; END IF; RETURN " + row + "; END $$ LANGUAGE plpgsql");
        Execute("CREATE TRIGGER orlan_test_trigger BEFORE " + change + " ON " + table +
                " FOR EACH ROW EXECUTE FUNCTION orlan_test_trigger()");
        drops.push_back("DROP FUNCTION orlan_test_trigger() CASCADE");
        return;
    }
    // A refusal that is no constraint's, which the error log would leave to its caller.
    const std::string action = trigger == Trigger::Refusing ? "abs(-9223372036854775807 - 1)" : "RAISE(IGNORE)";
    Execute("CREATE TRIGGER orlan_test_trigger BEFORE " + change + " ON " + table + " FOR EACH ROW WHEN " + ofQuote +
            " BEGIN SELECT " + action + "; END");
    drops.push_back("DROP TRIGGER orlan_test_trigger");
}

void ReconcileTest::DropTriggers() {
    for (const std::string& drop : drops) Execute(drop);
    drops.clear();
}

ReconcileTest::NotReconciled ReconcileTest::ListedNotReconciled() const {
    // Paragraphs: the message, the request, the quotes set aside, then perhaps
    // those that failed after their own message, and the run's stop.
    std::vector<std::string> paragraphs;
    std::string list = reconcile.pQuotesOrdersNotReconciled();
    for (std::size_t end; !list.empty(); list = end == std::string::npos ? "" : list.substr(end + 4)) {
        end = list.find("\r\n\r\n");
        paragraphs.push_back(list.substr(0, end));
    }
    const auto numbers = [](const std::string& text) {
        std::set<std::string> quotes;
        for (std::size_t start = 0, comma; start < text.size(); start = comma + 1) {
            comma = std::min(text.find(',', start), text.size());
            quotes.insert(text.substr(start, comma - start));
        }
        return quotes;
    };
    NotReconciled listed;
    if (paragraphs.size() < 2 || paragraphs[0] != messages::kNotReconciledMessage ||
        paragraphs[1] != messages::kNotReconciledRequest) {
        ADD_FAILURE() << "not the list of quotes not reconciled: " << reconcile.pQuotesOrdersNotReconciled();
        return listed;
    }
    std::size_t at = 2;
    if (at < paragraphs.size() && paragraphs[at] != messages::kFailedQuotesMessage &&
        paragraphs[at] != messages::kRunStoppedMessage)
        listed.setAside = numbers(paragraphs[at++]);
    if (at + 1 < paragraphs.size() && paragraphs[at] == messages::kFailedQuotesMessage) {
        listed.failed = numbers(paragraphs[at + 1]);
        at += 2;
    }
    listed.runStopped = at < paragraphs.size() && paragraphs[at] == messages::kRunStoppedMessage;
    return listed;
}

AnotherSession::AnotherSession(std::string connectionText, std::vector<std::string> statements, orlan::Variant waiter,
                               Then then)
    : waiter_(std::move(waiter)), then_(then) {
    thread_ = std::thread([this, text = std::move(connectionText), statements = std::move(statements)] {
        Run(text, statements);
    });
}

AnotherSession::~AnotherSession() {
    if (thread_.joinable()) thread_.join();
}

std::string AnotherSession::Holding() {
    constexpr auto kBound = std::chrono::seconds(60);
    std::future<std::string> holding = holding_.get_future();
    if (holding.wait_for(kBound) != std::future_status::ready) return "the other session took no lock within a minute";
    return holding.get();
}

std::string AnotherSession::Ended() {
    if (thread_.joinable()) thread_.join();
    return ended_.get_future().get();
}

void AnotherSession::Run(const std::string& connectionText, const std::vector<std::string>& statements) {
    bool held = false;
    std::string failure;
    try {
        const orlan::data::ConnectionPtr session = orlan::data::Connection::Create();
        session->Open(connectionText);
        session->BeginTrans();
        for (const std::string& statement : statements) session->Execute(statement);
        held = true;
        holding_.set_value({});
        // Until the waiter is seen waiting, a minute at most.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool waiting = false;
        while (!waiting && std::chrono::steady_clock::now() < deadline) {
            orlan::data::Recordset locks;
            locks.Open("SELECT COUNT(*) AS waiting FROM pg_locks WHERE pid = ? AND NOT granted", {waiter_}, session);
            waiting = orlan::CLng(locks["waiting"].Value()) > 0;
            locks.Close();
            if (!waiting) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!waiting) failure = "the run's session never waited for the other session's lock";
        if (then_ == Then::Commit) {
            session->CommitTrans();
        } else {
            session->Execute(then_ == Then::CancelTheWaiter ? "SELECT pg_cancel_backend(?)"
                                                            : "SELECT pg_terminate_backend(?, 10000)",
                             {waiter_});
            session->RollbackTrans();
        }
        session->Close();
    } catch (...) {
        failure = orlan::ui::CaughtFailureDescription();
    }
    if (!held) holding_.set_value(failure);
    ended_.set_value(failure);
}

orlan::Variant ServerProcessOf(const orlan::data::ConnectionPtr& connection) {
    orlan::data::Recordset session;
    session.Open("SELECT pg_backend_pid() AS pid", connection);
    const orlan::Variant pid = session["pid"].Value();
    session.Close();
    return pid;
}

}  // namespace SalesDesk::testing
