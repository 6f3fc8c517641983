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
// removed, as a full rebuild would not have them. All of it in one transaction
// that first takes the quote, so that it takes turns with a reconciliation.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BoundQuery.h"
#include "FieldValues.h"
#include "Registration.h"
#include "orlan/data/Procedures.h"
#include "orlan/procedures/QuoteLock.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

constexpr const char* kNoProject = "~~~~~~~~";
constexpr const char* kDefaultCalendarType = "NORMAL";
constexpr int kDefaultDecimals = 2;


// One value table: its name, its column prefix and its key columns after the quote and project.
struct ValueTable {
    const char* name;
    const char* prefix;
};
constexpr ValueTable kCrossReference[] = {{"QuoteProjectCrossReference", "qpcr"},
                                          {"QuoteProjectBillingScheduleCrossReference", "qpcr"}};
constexpr ValueTable kPeriodByService[] = {{"QuoteProjectPeriodValues", "qppv"},
                                           {"QuoteProjectPeriodBillingScheduleValues", "qppv"}};
constexpr ValueTable kPeriodByBilling[] = {{"QuoteProjectPeriodBDValues", "qppv"},
                                           {"QuoteProjectPeriodBillingScheduleBDValues", "qppv"}};
constexpr ValueTable kWeekByService[] = {{"QuoteProjectWeekValues", "qpwv"},
                                         {"QuoteProjectWeekBillingScheduleValues", "qpwv"}};
constexpr ValueTable kWeekByBilling[] = {{"QuoteProjectWeekBDValues", "qpwv"},
                                         {"QuoteProjectWeekBillingScheduleBDValues", "qpwv"}};

bool IsKeyColumn(const std::string& prefix, const std::string& column) {
    if (EqualsNoCase(column, "CompanyID")) return true;
    for (const char* key : {"QuoteNumber", "ProjectCode", "FinancialYear", "FinancialPeriod", "WeekEndDate"})
        if (EqualsNoCase(column, prefix + key)) return true;
    return false;
}

struct Figures {
    double amountExTax = 0;
    double amountIncTax = 0;
    double hours = 0;
};

class ActualCrossReference {
public:
    ActualCrossReference(data::Connection& connection, const std::string& quote, long companyID)
        : db_(connection), quote_(quote), companyID_(companyID) {}

    bool QuoteIsOnActualBasis() {
        const std::vector<Row> rows = QueryRows(
            db_, "SELECT TMServiceBasedOnEstimate, TMServiceBasedOnActual FROM QuoteHeader WHERE QuoteNumber = ?",
            {quote_});
        if (rows.empty()) return false;
        const bool estimate = IsSet(rows[0][0]) && CBool(rows[0][0]);
        const bool actual = IsSet(rows[0][1]) && CBool(rows[0][1]);
        return actual && !estimate;
    }

    void ClearFigures() {
        for (const auto* tables : {kCrossReference, kPeriodByService, kPeriodByBilling, kWeekByService, kWeekByBilling})
            for (int set = 0; set < 2; ++set) {
                const std::string p = tables[set].prefix;
                db_.Execute(std::string("UPDATE ") + tables[set].name + " SET " + p + "TMServiceAmountExTax = NULL, " +
                                p + "TMServiceAmountIncTax = NULL, " + p + "TMServiceHours = NULL WHERE " + p +
                                "QuoteNumber = ?",
                            {quote_});
            }
    }

    // Rows that held only earlier time-and-materials figures.
    void RemoveEmptyRows() {
        for (const auto* tables : {kCrossReference, kPeriodByService, kPeriodByBilling, kWeekByService, kWeekByBilling})
            for (int set = 0; set < 2; ++set) {
                const std::string p = tables[set].prefix;
                data::Recordset columns;
                columns.Open(std::string("SELECT * FROM ") + tables[set].name + " WHERE 1 = 0", db_.shared_from_this());
                std::string where = p + "QuoteNumber = ?";
                for (long i = 0; i < columns.FieldCount(); ++i) {
                    const std::string name = columns.Fields(i).Name();
                    if (!IsKeyColumn(p, name)) where += " AND " + name + " IS NULL";
                }
                db_.Execute(std::string("DELETE FROM ") + tables[set].name + " WHERE " + where, {quote_});
            }
    }

    void AddScheduleRows(const std::string& user, long pid) {
        decimals_ = CompanyDecimals();
        calendarType_ = DefaultCalendarType();
        const std::vector<Row> rows =
            QueryRows(db_,
                 "SELECT wkqbProjectCode, wkqbServiceHours, wkqbBillingAmountExTax, wkqbBillingAmountIncTax, "
                 "wkqbServiceDate, wkqbBillingDate FROM wkQuoteBillingSchedule WHERE wkqbSystemUserID = ? "
                 "AND wkqbSystemPID = ? AND wkqbQuoteNumber = ? AND wkqbServiceChargeBasis = 'TM' "
                 "ORDER BY wkqbItemNumber",
                 {user, static_cast<std::int32_t>(pid), quote_});
        for (const Row& row : rows) {
            // A row without its dates cannot be placed in any period or week.
            if (!IsSet(row[4]) || !IsSet(row[5])) continue;
            const std::string project = IsSet(row[0]) ? CStr(row[0]) : kNoProject;
            const Figures figures{Round(NumberOrZero(row[2]), decimals_), Round(NumberOrZero(row[3]), decimals_), NumberOrZero(row[1])};
            const Date serviceDay = CDate(row[4]).DatePart();
            const Date billingDay = CDate(row[5]).DatePart();
            for (int set = 0; set < 2; ++set) {
                AddTo(kCrossReference[set], {"ProjectCode"}, {project}, figures);
                AddToPeriod(kPeriodByService[set], project, serviceDay, figures);
                AddToPeriod(kPeriodByBilling[set], project, billingDay, figures);
                AddToWeek(kWeekByService[set], project, serviceDay, figures);
                AddToWeek(kWeekByBilling[set], project, billingDay, figures);
            }
        }
        WritePending();
    }

private:
    int CompanyDecimals() {
        const std::vector<Row> rows =
            QueryRows(db_,
                 "SELECT CurrencyCodes.cucoCurrencyDigitsAfterDecimal FROM Company INNER JOIN CurrencyCodes "
                 "ON Company.CurrencyCode = CurrencyCodes.cucoCurrencyCode WHERE Company.CompanyID = ?",
                 {static_cast<std::int32_t>(companyID_)});
        return rows.empty() || !IsSet(rows[0][0]) ? kDefaultDecimals : CLng(rows[0][0]);
    }

    std::string DefaultCalendarType() {
        const std::vector<Row> rows = QueryRows(
            db_, "SELECT CalendarType FROM FinancialCalendarTypes WHERE DefaultTypeFlag <> 0 ORDER BY CalendarType", {});
        return rows.empty() ? kDefaultCalendarType : CStr(rows[0][0]);
    }

    // Year and period of a day; an uncovered day has empty ones, a period without them none at all.
    std::optional<std::pair<std::string, std::string>> PeriodOf(Date day) {
        if (const auto found = periods_.find(day.Serial()); found != periods_.end()) return found->second;
        std::optional<std::pair<std::string, std::string>> period = std::make_pair(std::string(), std::string());
        const std::vector<Row> rows =
            QueryRows(db_,
                 "SELECT FinancialYear, FinancialPeriod FROM FinancialCalendar WHERE CalendarType = ? "
                 "AND StartDate <= ? AND EndDate >= ? ORDER BY StartDate",
                 {calendarType_, day, day});
        if (!rows.empty()) {
            if (IsSet(rows[0][0]) && IsSet(rows[0][1]))
                period = std::make_pair(CStr(rows[0][0]), CStr(rows[0][1]));
            else
                period.reset();
        }
        periods_[day.Serial()] = period;
        return period;
    }

    // The week end date of a day; the zero date for a day no week holds, none for an empty one.
    std::optional<Date> WeekOf(Date day) {
        if (const auto found = weeks_.find(day.Serial()); found != weeks_.end()) return found->second;
        std::optional<Date> week = Date();
        const std::vector<Row> rows = QueryRows(db_, "SELECT \"Week End Date\" FROM WEEKENDDAYS WHERE Days = ?", {day});
        if (!rows.empty()) week = IsSet(rows[0][0]) ? std::optional<Date>(CDate(rows[0][0])) : std::nullopt;
        weeks_[day.Serial()] = week;
        return week;
    }

    void AddToPeriod(const ValueTable& table, const std::string& project, Date day, const Figures& figures) {
        if (const auto period = PeriodOf(day))
            AddTo(table, {"ProjectCode", "FinancialYear", "FinancialPeriod"}, {project, period->first, period->second},
                  figures);
    }

    void AddToWeek(const ValueTable& table, const std::string& project, Date day, const Figures& figures) {
        if (const auto week = WeekOf(day)) AddTo(table, {"ProjectCode", "WeekEndDate"}, {project, *week}, figures);
    }

    // Adds the figures to the row of the keys in hand; rows of one key are
    // summed in schedule order, as the table would have summed them.
    void AddTo(const ValueTable& table, const std::vector<std::string>& keyColumns, const std::vector<Variant>& keys,
               const Figures& figures) {
        std::string key = table.name;
        for (const Variant& value : keys) key += "|" + (value.IsDate() ? std::to_string(CDate(value).Serial()) : CStr(value));
        auto found = pendingIndex_.find(key);
        if (found == pendingIndex_.end()) {
            found = pendingIndex_.emplace(key, pending_.size()).first;
            pending_.push_back({&table, keyColumns, keys, Figures{}});
        }
        Figures& sum = pending_[found->second].figures;
        sum.amountExTax += figures.amountExTax;
        sum.amountIncTax += figures.amountIncTax;
        sum.hours += figures.hours;
    }

    // One statement per row of the value tables, in the order the rows were first met.
    void WritePending() {
        for (const PendingRow& row : pending_) WriteTo(*row.table, row.keyColumns, row.keys, row.figures);
        pending_.clear();
        pendingIndex_.clear();
    }

    // Adds the figures to the quote's row of the keys, or adds the row.
    void WriteTo(const ValueTable& table, const std::vector<std::string>& keyColumns, const std::vector<Variant>& keys,
                 const Figures& figures) {
        const std::string p = table.prefix;
        const std::vector<std::string> columns = {p + "TMServiceAmountExTax", p + "TMServiceAmountIncTax",
                                                  p + "TMServiceHours"};
        const std::vector<Variant> values = {figures.amountExTax, figures.amountIncTax, figures.hours};
        std::string set;
        for (const std::string& column : columns)
            set += (set.empty() ? "" : ", ") + column + " = COALESCE(" + column + ", 0) + ?";
        std::string where = p + "QuoteNumber = ?";
        for (const std::string& key : keyColumns) where += " AND " + p + key + " = ?";
        std::vector<Variant> parameters = values;
        parameters.push_back(quote_);
        parameters.insert(parameters.end(), keys.begin(), keys.end());
        if (db_.Execute(std::string("UPDATE ") + table.name + " SET " + set + " WHERE " + where, parameters) > 0) return;

        std::string names = p + "QuoteNumber, CompanyID";
        std::string marks = "?, ?";
        std::vector<Variant> inserted = {quote_, static_cast<std::int32_t>(companyID_)};
        for (std::size_t i = 0; i < keyColumns.size(); ++i) {
            names += ", " + p + keyColumns[i];
            marks += ", ?";
            inserted.push_back(keys[i]);
        }
        for (std::size_t i = 0; i < columns.size(); ++i) {
            names += ", " + columns[i];
            marks += ", ?";
            inserted.push_back(values[i]);
        }
        db_.Execute(std::string("INSERT INTO ") + table.name + " (" + names + ") VALUES (" + marks + ")", inserted);
    }

    struct PendingRow {
        const ValueTable* table;
        std::vector<std::string> keyColumns;
        std::vector<Variant> keys;
        Figures figures;
    };
    std::vector<PendingRow> pending_;
    std::map<std::string, std::size_t> pendingIndex_;

    data::Connection& db_;
    std::string quote_;
    long companyID_;
    int decimals_ = kDefaultDecimals;
    std::string calendarType_;
    std::map<double, std::optional<std::pair<std::string, std::string>>> periods_;
    std::map<double, std::optional<Date>> weeks_;
};

void ReconcileTMServicesActualCrossReference(data::ProcedureContext& call) {
    data::Connection& db = call.Database();
    const std::string quote = TextArgument(call, "@strQuoteNumber");
    const Variant& company = call.Argument("@lngCompanyID");
    const Variant& pid = call.Argument("@SystemPID");
    ActualCrossReference rows(db, quote, IsSet(company) ? CLng(company) : 0);
    if (quote.empty() || !rows.QuoteIsOnActualBasis()) return;
    db.BeginTrans();
    try {
        LockQuoteHeader(db, quote);
        rows.ClearFigures();
        rows.AddScheduleRows(TextArgument(call, "@SystemUserID"), IsSet(pid) ? CLng(pid) : 0);
        rows.RemoveEmptyRows();
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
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
