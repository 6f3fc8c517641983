// spORLAN_COMCL015_Reconcile_TM_Services_ACTUAL_CrossReference: the
// time-and-materials figures of a quote's ten value tables, worked out again
// from the logon's time-and-materials billing schedule of the quote (its
// unbilled timesheet rows and its invoiced items), just built by the caller.
// Each schedule row adds its hours and its amounts, rounded to the company
// currency's places, to the quote's row of its project (or '~~~~~~~~') in both
// table sets, by the period and week of its service date and of its billing
// date, as the reconciliation does on the actual basis. The figures are
// cleared first, so that running it twice gives the same rows; a quote that is
// not on the actual basis is left alone; rows left with no figure at all are
// removed, as a full rebuild would not have them. Each table's rows of the
// quote are read once and worked out in memory, and only the rows whose
// figures change are written: a quote whose time has not moved costs reads
// only. The quote's basis and schedule are read first; the rest is one
// transaction that first takes the quote, so that it takes turns with a
// reconciliation.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BoundQuery.h"
#include "COMCL015ValueRows.h"
#include "FieldValues.h"
#include "FinancialCalendar.h"
#include "Registration.h"
#include "orlan/data/Procedures.h"
#include "orlan/procedures/QuoteLock.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

using tmactual::Figures;
using tmactual::QuoteValueRows;
using tmactual::ValueTable;

constexpr const char* kNoProject = "~~~~~~~~";
constexpr int kDefaultDecimals = 2;
// Days looked up in one statement; a short last batch repeats its last day,
// so that every batch is the one statement, prepared once.
constexpr std::size_t kDaysPerWeekLookup = 16;

// The five kinds of value table, each in its two sets.
const ValueTable kCrossReference[] = {{"QuoteProjectCrossReference", "qpcr", {"ProjectCode"}},
                                      {"QuoteProjectBillingScheduleCrossReference", "qpcr", {"ProjectCode"}}};
const ValueTable kPeriodByService[] = {
    {"QuoteProjectPeriodValues", "qppv", {"ProjectCode", "FinancialYear", "FinancialPeriod"}},
    {"QuoteProjectPeriodBillingScheduleValues", "qppv", {"ProjectCode", "FinancialYear", "FinancialPeriod"}}};
const ValueTable kPeriodByBilling[] = {
    {"QuoteProjectPeriodBDValues", "qppv", {"ProjectCode", "FinancialYear", "FinancialPeriod"}},
    {"QuoteProjectPeriodBillingScheduleBDValues", "qppv", {"ProjectCode", "FinancialYear", "FinancialPeriod"}}};
const ValueTable kWeekByService[] = {{"QuoteProjectWeekValues", "qpwv", {"ProjectCode", "WeekEndDate"}},
                                     {"QuoteProjectWeekBillingScheduleValues", "qpwv", {"ProjectCode", "WeekEndDate"}}};
const ValueTable kWeekByBilling[] = {{"QuoteProjectWeekBDValues", "qpwv", {"ProjectCode", "WeekEndDate"}},
                                     {"QuoteProjectWeekBillingScheduleBDValues", "qpwv", {"ProjectCode", "WeekEndDate"}}};
const ValueTable* const kValueTables[] = {&kCrossReference[0],  &kCrossReference[1],  &kPeriodByService[0],
                                          &kPeriodByService[1], &kPeriodByBilling[0], &kPeriodByBilling[1],
                                          &kWeekByService[0],   &kWeekByService[1],   &kWeekByBilling[0],
                                          &kWeekByBilling[1]};

using Period = std::pair<std::string, std::string>;

class ActualCrossReference {
public:
    ActualCrossReference(data::Connection& connection, const std::string& quote, long companyID)
        : db_(connection), quote_(quote), companyID_(companyID) {}

    // The quote's basis and the logon's schedule rows of it, read in one round
    // trip; false when the quote is not on the actual basis alone.
    bool ReadQuote(const std::string& user, long pid) {
        const std::vector<std::vector<Row>> read = QueryEachRows(
            db_, {{"SELECT TMServiceBasedOnEstimate, TMServiceBasedOnActual FROM QuoteHeader WHERE QuoteNumber = ?",
                   {quote_}},
                  {"SELECT wkqbProjectCode, wkqbServiceHours, wkqbBillingAmountExTax, wkqbBillingAmountIncTax, "
                   "wkqbServiceDate, wkqbBillingDate FROM wkQuoteBillingSchedule WHERE wkqbSystemUserID = ? "
                   "AND wkqbSystemPID = ? AND wkqbQuoteNumber = ? AND wkqbServiceChargeBasis = 'TM' "
                   "ORDER BY wkqbItemNumber",
                   {user, static_cast<std::int32_t>(pid), quote_}}});
        if (read[0].empty()) return false;
        const bool estimate = IsSet(read[0][0][0]) && CBool(read[0][0][0]);
        const bool actual = IsSet(read[0][0][1]) && CBool(read[0][0][1]);
        schedule_ = read[1];
        return actual && !estimate;
    }

    // Sums the schedule rows by table and keys, then rewrites each table's
    // rows of the quote from the sums. The quote is taken, the calendar of
    // the rows' days and every table's rows of the quote read in one round
    // trip, and the writes sent together.
    void Reconcile() {
        if (!schedule_.empty()) decimals_ = CompanyDecimals();
        std::set<Date> days;
        for (const Row& row : schedule_)
            if (IsSet(row[4]) && IsSet(row[5])) {
                days.insert(CDate(row[4]).DatePart());
                days.insert(CDate(row[5]).DatePart());
            }
        std::vector<data::Statement> reads;
        if (const std::optional<data::Statement> lock = QuoteHeaderLock(db_, quote_)) reads.push_back(*lock);
        const std::size_t calendar = reads.size();
        const std::vector<Date> weekDays(days.begin(), days.end());
        if (!days.empty()) {
            reads.push_back(PeriodsRead(days));
            for (std::size_t first = 0; first < weekDays.size(); first += kDaysPerWeekLookup)
                reads.push_back(WeeksRead(weekDays, first));
        }
        const std::size_t tables = reads.size();
        for (const ValueTable* table : kValueTables) reads.push_back(QuoteValueRows::Read(*table, quote_));
        const std::vector<data::QueryResult> read = db_.QueryEach(reads);
        if (!days.empty()) {
            KeepPeriods(days, read[calendar].rows);
            for (const Date day : weekDays) weeks_[day] = Date();
            for (std::size_t n = calendar + 1; n < tables; ++n) KeepWeeks(read[n].rows);
        }
        for (const Row& row : schedule_) {
            // A row without its dates cannot be placed in any period or week.
            if (!IsSet(row[4]) || !IsSet(row[5])) continue;
            const std::string project = IsSet(row[0]) ? CStr(row[0]) : kNoProject;
            const Figures figures{Round(NumberOrZero(row[2]), decimals_), Round(NumberOrZero(row[3]), decimals_), NumberOrZero(row[1])};
            const Date serviceDay = CDate(row[4]).DatePart();
            const Date billingDay = CDate(row[5]).DatePart();
            for (int set = 0; set < 2; ++set) {
                AddTo(kCrossReference[set], {project}, figures);
                AddToPeriod(kPeriodByService[set], project, serviceDay, figures);
                AddToPeriod(kPeriodByBilling[set], project, billingDay, figures);
                AddToWeek(kWeekByService[set], project, serviceDay, figures);
                AddToWeek(kWeekByBilling[set], project, billingDay, figures);
            }
        }
        std::vector<data::Statement> writes;
        for (std::size_t n = 0; n < std::size(kValueTables); ++n) {
            QuoteValueRows stored(*kValueTables[n], quote_, read[tables + n]);
            for (const PendingRow& row : pending_)
                if (row.table == &stored.Table()) stored.Add(row.keys, row.figures);
            stored.Write(companyID_, writes);
        }
        db_.ExecuteEach(writes);
    }

private:
    int CompanyDecimals() {
        const std::vector<Row> rows =
            LookUpRows(db_,
                 "SELECT CurrencyCodes.cucoCurrencyDigitsAfterDecimal FROM Company INNER JOIN CurrencyCodes "
                 "ON Company.CurrencyCode = CurrencyCodes.cucoCurrencyCode WHERE Company.CompanyID = ?",
                 {static_cast<std::int32_t>(companyID_)});
        return rows.empty() || !IsSet(rows[0][0]) ? kDefaultDecimals : CLng(rows[0][0]);
    }

    // The default calendar's periods that hold any of the days.
    data::Statement PeriodsRead(const std::set<Date>& days) {
        return {"SELECT FinancialYear, FinancialPeriod, StartDate, EndDate FROM FinancialCalendar "
                "WHERE CalendarType = ? AND StartDate <= ? AND EndDate >= ? ORDER BY StartDate",
                {DefaultCalendarType(db_), *days.rbegin(), *days.begin()}};
    }

    // A day's period is the first by start date of the periods that hold it;
    // an uncovered day has an empty year and period, and a day whose period
    // lacks them has none at all.
    void KeepPeriods(const std::set<Date>& days, const std::vector<Row>& periods) {
        for (const Date day : days) {
            std::optional<Period> period = Period();
            for (const Row& row : periods)
                if (CDate(row[2]) <= day && CDate(row[3]) >= day) {
                    if (IsSet(row[0]) && IsSet(row[1]))
                        period = Period(CStr(row[0]), CStr(row[1]));
                    else
                        period.reset();
                    break;
                }
            periods_[day] = period;
        }
    }

    // The weeks of a batch of the days, from the first.
    static data::Statement WeeksRead(const std::vector<Date>& days, std::size_t first) {
        std::string sql = "SELECT Days, \"Week End Date\" FROM WEEKENDDAYS WHERE Days IN (?";
        for (std::size_t i = 1; i < kDaysPerWeekLookup; ++i) sql += ", ?";
        std::vector<Variant> batch(kDaysPerWeekLookup);
        for (std::size_t i = 0; i < kDaysPerWeekLookup; ++i) batch[i] = days[std::min(first + i, days.size() - 1)];
        return {sql + ")", std::move(batch)};
    }

    // A day's week end date; the zero date for a day no week holds, none for an empty one.
    void KeepWeeks(const std::vector<Row>& rows) {
        for (const Row& row : rows)
            if (const auto found = weeks_.find(CDate(row[0])); found != weeks_.end())
                found->second = IsSet(row[1]) ? std::optional<Date>(CDate(row[1])) : std::nullopt;
    }

    void AddToPeriod(const ValueTable& table, const std::string& project, Date day, const Figures& figures) {
        if (const std::optional<Period>& period = periods_.at(day))
            AddTo(table, {project, period->first, period->second}, figures);
    }

    void AddToWeek(const ValueTable& table, const std::string& project, Date day, const Figures& figures) {
        if (const std::optional<Date>& week = weeks_.at(day)) AddTo(table, {project, *week}, figures);
    }

    // Adds the figures to the sum of the keys in hand; rows of one key are
    // summed in schedule order, as the table would have summed them.
    void AddTo(const ValueTable& table, const std::vector<Variant>& keys, const Figures& figures) {
        std::string key = table.name;
        for (const Variant& value : keys) key += "|" + (value.IsDate() ? std::to_string(CDate(value).Serial()) : CStr(value));
        auto found = pendingIndex_.find(key);
        if (found == pendingIndex_.end()) {
            found = pendingIndex_.emplace(key, pending_.size()).first;
            pending_.push_back({&table, keys, Figures{}});
        }
        Figures& sum = pending_[found->second].figures;
        sum.amountExTax += figures.amountExTax;
        sum.amountIncTax += figures.amountIncTax;
        sum.hours += figures.hours;
    }

    // The sums of one table and keys, in the order first met.
    struct PendingRow {
        const ValueTable* table;
        std::vector<Variant> keys;
        Figures figures;
    };
    std::vector<PendingRow> pending_;
    std::map<std::string, std::size_t> pendingIndex_;

    data::Connection& db_;
    std::string quote_;
    long companyID_;
    int decimals_ = kDefaultDecimals;
    std::map<Date, std::optional<Period>> periods_;
    std::map<Date, std::optional<Date>> weeks_;
    std::vector<Row> schedule_;
};

void ReconcileTMServicesActualCrossReference(data::ProcedureContext& call) {
    data::Connection& db = call.Database();
    const std::string quote = TextArgument(call, "@strQuoteNumber");
    const Variant& company = call.Argument("@lngCompanyID");
    const Variant& pid = call.Argument("@SystemPID");
    ActualCrossReference rows(db, quote, IsSet(company) ? CLng(company) : 0);
    if (quote.empty() || !rows.ReadQuote(TextArgument(call, "@SystemUserID"), IsSet(pid) ? CLng(pid) : 0)) return;
    // Any failure undoes the whole: a failing statement need not be undone alone.
    const long level = db.BeginTrans(data::StatementFailures::UndoneWithTheTransaction);
    try {
        rows.Reconcile();
        db.CommitTrans();
    } catch (...) {
        // A commit that failed may have ended the level already.
        if (db.TransactionLevel() >= level) db.RollbackTrans();
        throw;
    }
}

}  // namespace

void RegisterCOMCL015() {
    data::RegisterProcedure({"spORLAN_COMCL015_Reconcile_TM_Services_ACTUAL_CrossReference",
                             {{"@SystemUserID", data::adVarChar, data::adParamInput, 30},
                              {"@SystemPID", data::adInteger, data::adParamInput, 0},
                              {"@lngCompanyID", data::adInteger, data::adParamInput, 0},
                              {"@strQuoteNumber", data::adVarChar, data::adParamInput, 8},
                              {"@bolPricesIncludeGST", data::adBoolean, data::adParamInput, 0},
                              {"@dblDefaultTaxRate", data::adDecimal, data::adParamInput, 0},
                              {"@dteQuoteOrderDate", data::adDate, data::adParamInput, 0},
                              {"@dteQuoteSaleDate", data::adDate, data::adParamInput, 0}},
                             ReconcileTMServicesActualCrossReference});
}

}  // namespace orlan::procedures
