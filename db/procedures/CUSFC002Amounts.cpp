/*
 * Builds the SQL that sums billing values and invoiced amounts by project, runs it, and turns the
 * rows into amounts or groups. Each read is split into a function that makes the statement and one
 * that interprets the rows, so a caller can send the statement itself and pass the rows back; the
 * functions taking a connection chain the two. Statement and reader share a fixed column order,
 * and the reader needs the same table or pass that built the statement. Amounts can be summed in
 * SQL for one choice of kinds, or read as finer groups and filtered in memory by rules that must
 * agree with the SQL. The last functions choose a quote's value table and turn periods and weeks
 * into day spans, raising an error when the calendar has none.
 */
#include "CUSFC002Amounts.h"

#include <cctype>

#include "BoundQuery.h"
#include "CUSFC002Rows.h"
#include "FieldValues.h"
#include "orlan/data/SqlText.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace orlan::procedures::billingvalues {
namespace {

// Error numbers handed to Raise. An unknown table name in TableInfo raises the same number as a
// period or week missing from the calendar, so only the message tells those two apart.
constexpr long kTypeMismatch = 13;
constexpr long kNotInCalendar = 5;

// The prefix starts the name of each column the statements use, and byWeek tells whether rows are
// grouped by a week end date or by a financial year and period.
struct ValueTableInfo {
    const char* name;
    const char* prefix;
    bool byWeek;
};
constexpr ValueTableInfo kValueTables[] = {{"QuoteProjectPeriodBDValues", "qppv", false},
                                           {"QuoteProjectPeriodBillingScheduleBDValues", "qppv", false},
                                           {"QuoteProjectWeekBDValues", "qpwv", true},
                                           {"QuoteProjectWeekBillingScheduleBDValues", "qpwv", true}};

// Table names cannot be bound as parameters, so they are pasted into the SQL. The statements use
// the name and prefix from this list rather than the caller's text, and a name not listed raises
// before any SQL is built.
const ValueTableInfo& TableInfo(const std::string& table) {
    for (const ValueTableInfo& info : kValueTables)
        if (EqualsNoCase(table, info.name)) return info;
    Raise(5, "No value table is called " + table + ".");
}

// The row amount: the chosen kinds, each less its provisional-only part unless asked for.
std::string RowAmount(const std::string& p, const ItemKinds& kinds, bool includesTax, bool provisional) {
    const std::string tax = includesTax ? "IncTax" : "ExTax";
    std::string sum;
    // Joins terms with " + ". A subtraction is passed as a term with its own minus sign, so
    // services alone, without tax or provisional parts, give "COALESCE(qppvServiceAmountExTax, 0)
    // + - COALESCE(qppvServiceAmountProvOnlyExTax, 0)".
    const auto add = [&](const std::string& term) { sum += (sum.empty() ? "" : " + ") + term; };
    const std::pair<const char*, bool> parts[] = {{"Service", kinds.services},
                                                  {"Product", kinds.products},
                                                  {"Software", kinds.software},
                                                  {"Misc", kinds.misc}};
    for (const auto& [kind, chosen] : parts) {
        if (!chosen) continue;
        // Each column is wrapped on its own, because one Null in a SQL sum would make the whole
        // row amount Null.
        add("COALESCE(" + p + kind + "Amount" + tax + ", 0)");
        if (!provisional) add("- COALESCE(" + p + kind + "AmountProvOnly" + tax + ", 0)");
    }
    // Time and materials has no provisional-only column here, so the provisional flag leaves it
    // unchanged.
    if (kinds.timeMaterials) add("COALESCE(" + p + "TMServiceAmount" + tax + ", 0)");
    // With no kind chosen the query stays valid as SUM(0), and each project with matching rows
    // still comes back with a zero amount.
    return sum.empty() ? "0" : sum;
}

// Works for any statement that selects the project code first and the sum second, which is why
// billing values and invoiced amounts share it.
ProjectAmounts Totals(data::Connection& connection, const data::Statement& read) {
    return ReadProjectAmounts(QueryRows(connection, read.sql, read.parameters));
}

}  // namespace

// Codes differing only in case are one map key, and the spelling inserted first is the one kept.
bool NoCaseLess::operator()(const std::string& a, const std::string& b) const { return UCase(a) < UCase(b); }

ItemKinds KindsOf(data::ProcedureContext& call) {
    // The values fill ItemKinds by position, so this order must follow the order of its fields:
    // products, software, misc, services, time and materials.
    return {IsTrue(call.Argument("@booIncludeItemTypeProducts")), IsTrue(call.Argument("@booIncludeItemTypeSoftware")),
            IsTrue(call.Argument("@booIncludeItemTypeMisc")), IsTrue(call.Argument("@booIncludeItemTypeServices")),
            IsTrue(call.Argument("@booIncludeTimeMaterials"))};
}

ProjectAmounts ReadProjectAmounts(const std::vector<Row>& rows) {
    ProjectAmounts amounts;
    // Adds rather than assigns, because SQL may return "ab1" and "AB1" as separate groups that
    // share one key here. A Null code joins the empty one, and a Null sum counts as zero but still
    // creates the entry.
    for (const Row& row : rows)
        amounts[TextOrEmpty(row[0])] += IsSet(row[1]) ? Currency::FromDouble(CDbl(row[1])) : Currency();
    return amounts;
}

ProjectAmounts BillingValues(data::Connection& connection, const std::string& table, const std::string& quoteNumber,
                             const ValueSpan& span, const ItemKinds& kinds, bool includesTax, bool provisional) {
    return Totals(connection, BillingValuesStatement(table, quoteNumber, span, kinds, includesTax, provisional));
}

// The conditions in the span add up, so an empty span reads all of the quote's rows. Each "?" must
// be matched by a value appended in the same order, starting with the quote number.
data::Statement BillingValuesStatement(const std::string& table, const std::string& quoteNumber, const ValueSpan& span,
                                       const ItemKinds& kinds, bool includesTax, bool provisional) {
    const ValueTableInfo& info = TableInfo(table);
    const std::string p = info.prefix;
    std::string sql = "SELECT " + p + "ProjectCode, SUM(" + RowAmount(p, kinds, includesTax, provisional) +
                      ") FROM " + info.name + " WHERE " + p + "QuoteNumber = ?";
    std::vector<Variant> values{quoteNumber};
    // Year and period work only as a pair; one without the other adds no condition.
    if (span.year && span.period) {
        sql += " AND " + p + "FinancialYear = ? AND " + p + "FinancialPeriod = ?";
        values.insert(values.end(), {*span.year, *span.period});
    }
    if (span.weekEndDate) {
        sql += " AND " + p + "WeekEndDate = ?";
        values.emplace_back(span.weekEndDate->DatePart());
    }
    if (span.beforePeriodKey) {
        const std::string period = p + "FinancialPeriod";
        // LIKE '_' matches exactly one character, so year 2024 with period 3 becomes 202403 and
        // sorts before 202412. Without the zero it would be 20243, which is below every six-digit
        // key. PeriodKeyOf pads the same way, so its result can be used as the limit.
        const std::string pad = "CASE WHEN " + period + " LIKE '_' THEN '0' ELSE '' END";
        sql += " AND CAST(" + data::SqlConcat({p + "FinancialYear", pad, period}) + " AS INTEGER) < " +
               std::to_string(*span.beforePeriodKey);
    }
    if (span.beforeWeekEndDate) {
        sql += " AND " + p + "WeekEndDate < ?";
        values.emplace_back(span.beforeWeekEndDate->DatePart());
    }
    return {sql + " GROUP BY " + p + "ProjectCode", values};
}

std::vector<BillingValueGroup> BillingValueGroups(data::Connection& connection, const std::string& table,
                                                  const std::string& quoteNumber, const ItemKinds& kinds,
                                                  bool includesTax, bool provisional) {
    // The table goes to both steps because it decides how many columns a row has and what the
    // third one means.
    const data::Statement read = BillingValueGroupsStatement(table, quoteNumber, kinds, includesTax, provisional);
    return ReadBillingValueGroups(table, QueryRows(connection, read.sql, read.parameters));
}

data::Statement BillingValueGroupsStatement(const std::string& table, const std::string& quoteNumber,
                                            const ItemKinds& kinds, bool includesTax, bool provisional) {
    const ValueTableInfo& info = TableInfo(table);
    const std::string p = info.prefix;
    // Used in both the select list and GROUP BY. Week tables yield three columns, with the week
    // end date last; period tables yield four, ending in year and period.
    const std::string when = info.byWeek ? p + "WeekEndDate" : p + "FinancialYear, " + p + "FinancialPeriod";
    return {"SELECT " + p + "ProjectCode, SUM(" + RowAmount(p, kinds, includesTax, provisional) + "), " + when +
                " FROM " + info.name + " WHERE " + p + "QuoteNumber = ? GROUP BY " + p + "ProjectCode, " + when,
            {quoteNumber}};
}

std::vector<BillingValueGroup> ReadBillingValueGroups(const std::string& table, const std::vector<Row>& rows) {
    const ValueTableInfo& info = TableInfo(table);
    std::vector<BillingValueGroup> groups;
    for (const Row& row : rows) {
        // Rows without a week fall in no column and before none.
        if (info.byWeek && !IsSet(row[2])) continue;
        BillingValueGroup& group = groups.emplace_back();
        group.project = TextOrEmpty(row[0]);
        group.amount = IsSet(row[1]) ? Currency::FromDouble(CDbl(row[1])) : Currency();
        if (info.byWeek) {
            group.weekEndDate = CDate(row[2]);
        } else {
            // Year and period are kept as stored, without padding, so "3" and "03" remain separate
            // groups until a caller normalises them, for example through PeriodKeyOf.
            group.year = TextOrEmpty(row[2]);
            group.period = TextOrEmpty(row[3]);
        }
    }
    return groups;
}

namespace {

struct InvoiceFilter {
    std::string sql;
    std::vector<Variant> values;
};

// Which invoices count, as a condition over InvoiceHeader with its values.
InvoiceFilter InvoiceCondition(const InvoiceChoice& choice) {
    std::string invoices;
    std::vector<Variant> values;
    // An invoice number takes precedence: the quote number and company are then ignored, while the
    // date and status conditions still apply.
    if (choice.invoiceNumber) {
        invoices = "InvoiceHeader.InvoiceNumber = ?";
        values.emplace_back(*choice.invoiceNumber);
    } else {
        // A missing quote number is treated like the no-quote number. Both test for Null, which
        // needs no parameter, so the value is added below only in the other case; otherwise the
        // later values would shift by one placeholder.
        invoices = choice.quoteNumber.value_or(kNoQuoteOrder) == kNoQuoteOrder ? "InvoiceHeader.Reference IS NULL"
                                                                               : "InvoiceHeader.Reference = ?";
        if (choice.quoteNumber.value_or(kNoQuoteOrder) != kNoQuoteOrder) values.emplace_back(*choice.quoteNumber);
        invoices += " AND InvoiceHeader.CompanyID = ?";
        values.emplace_back(static_cast<std::int32_t>(choice.companyID));
    }
    // onlyBefore wins if upToLast is set too. Each of the three forms compares the invoice date,
    // so an invoice without a date never matches.
    if (choice.onlyBefore) {
        invoices += " AND InvoiceHeader.InvoiceDate < ?";
        values.emplace_back(choice.days.first);
    } else if (choice.upToLast) {
        invoices += " AND InvoiceHeader.InvoiceDate <= ?";
        values.emplace_back(choice.days.second);
    } else {
        invoices += " AND InvoiceHeader.InvoiceDate >= ? AND InvoiceHeader.InvoiceDate <= ?";
        values.insert(values.end(), {Variant(choice.days.first), Variant(choice.days.second)});
    }
    // In SQL a Null status makes NOT IN unknown, so invoices without a status are left out as
    // well.
    invoices += " AND InvoiceHeader.Status NOT IN ('90', '15', '10')";
    return {invoices, values};
}

// This join and the next end in WHERE, so the text of InvoiceCondition has to follow directly.
constexpr const char* kItemLines =
    " FROM InvoiceHeader INNER JOIN InvoiceItem ON InvoiceHeader.CompanyID = InvoiceItem.CompanyID "
    "AND InvoiceHeader.InvoiceNumber = InvoiceItem.InvoiceNumber WHERE ";
constexpr const char* kServiceLines =
    " FROM InvoiceHeader INNER JOIN InvoiceProjectServiceRevAlloc ON InvoiceHeader.CompanyID = "
    "InvoiceProjectServiceRevAlloc.CompanyID AND InvoiceHeader.InvoiceNumber = "
    "InvoiceProjectServiceRevAlloc.israInvoiceNumber WHERE ";

}  // namespace

ProjectAmounts InvoicedAmounts(data::Connection& connection, const InvoiceChoice& choice, const ItemKinds& kinds,
                               int pass) {
    const std::optional<data::Statement> read = InvoicedAmountsStatement(choice, kinds, pass);
    // When the pass has no chosen kind, no query is sent and the result is empty.
    return read ? Totals(connection, *read) : ProjectAmounts();
}

std::optional<data::Statement> InvoicedAmountsStatement(const InvoiceChoice& choice, const ItemKinds& kinds, int pass) {
    const InvoiceFilter invoices = InvoiceCondition(choice);
    if (pass == 1) {
        std::string list;
        // Products and misc, for example, give "'PP', 'MI'". As software is missing, the
        // agreed-charge condition is then added too.
        for (const auto& [code, chosen] : {std::pair{"'PP'", kinds.products}, std::pair{"'SW'", kinds.software},
                                           std::pair{"'MI'", kinds.misc}})
            if (chosen) list += (list.empty() ? "" : ", ") + std::string(code);
        // An empty IN list is not valid standard SQL, so the statement is dropped altogether.
        if (list.empty()) return std::nullopt;
        // Unless every kind is chosen, only agreed-charge invoices count.
        const bool everyBasis = kinds.products && kinds.software && kinds.misc;
        return data::Statement{"SELECT InvoiceItem.ProjectCode, SUM(COALESCE(InvoiceItem.ItemDiscountedAmount, 0))" +
                                   std::string(kItemLines) + invoices.sql + " AND InvoiceItem.ItemType IN (" + list +
                                   ")" + (everyBasis ? "" : " AND InvoiceHeader.ServiceChargeBasis = 'AC'") +
                                   " GROUP BY InvoiceItem.ProjectCode",
                               invoices.values};
    }
    // Any pass other than 1 is handled as service revenue allocations. Services and time and
    // materials are told apart by the invoice's charge basis; with both chosen, no basis condition
    // is added, so invoices with another basis or none count too.
    if (!kinds.services && !kinds.timeMaterials) return std::nullopt;
    std::string basis;
    if (!(kinds.services && kinds.timeMaterials))
        basis = kinds.services ? " AND InvoiceHeader.ServiceChargeBasis = 'AC'" : " AND InvoiceHeader.ServiceChargeBasis = 'TM'";
    return data::Statement{"SELECT InvoiceProjectServiceRevAlloc.israProjectCode, "
                           "SUM(COALESCE(InvoiceProjectServiceRevAlloc.israAmount, 0))" +
                               std::string(kServiceLines) + invoices.sql + basis +
                               " GROUP BY InvoiceProjectServiceRevAlloc.israProjectCode",
                           invoices.values};
}

std::vector<InvoiceLineGroup> InvoiceLineGroups(data::Connection& connection, const InvoiceChoice& choice, int pass) {
    const data::Statement read = InvoiceLineGroupsStatement(choice, pass);
    return ReadInvoiceLineGroups(QueryRows(connection, read.sql, read.parameters), pass);
}

// Takes no item kinds: charge basis and, in pass 1, item type are grouped and returned instead, so
// one read can serve different choices through CountsInAmounts. Pass 1 rows have five columns and
// pass 2 rows four.
data::Statement InvoiceLineGroupsStatement(const InvoiceChoice& choice, int pass) {
    const InvoiceFilter invoices = InvoiceCondition(choice);
    const std::string sql =
        pass == 1 ? "SELECT InvoiceItem.ProjectCode, SUM(COALESCE(InvoiceItem.ItemDiscountedAmount, 0)), "
                    "InvoiceHeader.InvoiceDate, InvoiceHeader.ServiceChargeBasis, InvoiceItem.ItemType" +
                        std::string(kItemLines) + invoices.sql +
                        " GROUP BY InvoiceItem.ProjectCode, InvoiceHeader.InvoiceDate, InvoiceHeader.ServiceChargeBasis, "
                        "InvoiceItem.ItemType"
                  : "SELECT InvoiceProjectServiceRevAlloc.israProjectCode, "
                    "SUM(COALESCE(InvoiceProjectServiceRevAlloc.israAmount, 0)), InvoiceHeader.InvoiceDate, "
                    "InvoiceHeader.ServiceChargeBasis" +
                        std::string(kServiceLines) + invoices.sql +
                        " GROUP BY InvoiceProjectServiceRevAlloc.israProjectCode, InvoiceHeader.InvoiceDate, "
                        "InvoiceHeader.ServiceChargeBasis";
    return {sql, invoices.values};
}

std::vector<InvoiceLineGroup> ReadInvoiceLineGroups(const std::vector<Row>& rows, int pass) {
    std::vector<InvoiceLineGroup> groups;
    for (const Row& row : rows) {
        // Lines without a date fall in no column.
        if (!IsSet(row[2])) continue;
        InvoiceLineGroup& group = groups.emplace_back();
        group.project = TextOrEmpty(row[0]);
        group.amount = IsSet(row[1]) ? Currency::FromDouble(CDbl(row[1])) : Currency();
        group.invoiceDate = CDate(row[2]);
        group.chargeBasis = TextOrEmpty(row[3]);
        // Pass 2 rows have no fifth column, so the pass must be tested before the row is indexed.
        if (pass == 1 && IsSet(row[4])) group.itemType = CStr(row[4]);
    }
    return groups;
}

// Repeats in memory the conditions that InvoicedAmountsStatement writes in SQL, so a change to one
// must be made in the other. With only products chosen, a "PP" group on basis "TM" is refused, but
// it counts once products, software and misc are all chosen.
bool CountsInAmounts(const InvoiceLineGroup& group, const ItemKinds& kinds, int pass) {
    const bool agreedCharge = EqualsNoCase(group.chargeBasis, "AC");
    if (pass == 1) {
        // A Null item type would also fail the IN list in SQL.
        if (!group.itemType) return false;
        const bool chosen = (kinds.products && EqualsNoCase(*group.itemType, "PP")) ||
                            (kinds.software && EqualsNoCase(*group.itemType, "SW")) ||
                            (kinds.misc && EqualsNoCase(*group.itemType, "MI"));
        return chosen && ((kinds.products && kinds.software && kinds.misc) || agreedCharge);
    }
    // Accepts even an empty charge basis, as the SQL has no basis condition in this case.
    if (kinds.services && kinds.timeMaterials) return true;
    if (kinds.services) return agreedCharge;
    return kinds.timeMaterials && EqualsNoCase(group.chargeBasis, "TM");
}

// Looks at neither the chosen kinds nor the charge basis, so a project can be listed although its
// amount does not count. In pass 1 a group without an item type is not named.
bool NamedInProjectList(const InvoiceLineGroup& group, int pass) {
    return pass != 1 || (group.itemType && !EqualsNoCase(*group.itemType, "SE"));
}

std::optional<std::string> ValueTableOf(data::Connection& connection, const std::string& quoteNumber, bool byWeek) {
    const data::Statement read = TermsStatement(quoteNumber);
    return ValueTableOfTerms(LookUpRows(connection, read.sql, read.parameters), byWeek);
}

data::Statement TermsStatement(const std::string& quoteNumber) {
    return {"SELECT pbteUseCurrentQuoteSaleDate FROM QuoteBillingTerms WHERE pbteQuoteNumber = ?", {quoteNumber}};
}

// Only the first row is read. A true flag selects the first table of ValueTables and anything else
// the second, so the order of that array matters.
std::optional<std::string> ValueTableOfTerms(const std::vector<Row>& terms, bool byWeek) {
    if (terms.empty()) return std::nullopt;
    return ValueTables(byWeek)[IsTrue(terms.front()[0]) ? 0 : 1];
}

// These names must also stand in kValueTables, because TableInfo raises for others.
std::array<std::string, 2> ValueTables(bool byWeek) {
    if (byWeek) return {"QuoteProjectWeekBDValues", "QuoteProjectWeekBillingScheduleBDValues"};
    return {"QuoteProjectPeriodBDValues", "QuoteProjectPeriodBillingScheduleBDValues"};
}

long long PeriodKeyOf(const std::string& year, const std::string& period) {
    const std::string key = year + (period.size() == 1 ? "0" : "") + period;
    // Eighteen digits always fit in a long long, so the conversion below cannot overflow. An empty
    // year or period is refused here, since the other part alone could still look like a number.
    bool digits = !year.empty() && !period.empty() && key.size() <= 18;
    // The digit test also refuses signs and spaces, which stoll would accept. The cast is needed
    // because isdigit is undefined for negative char values.
    for (const char c : key) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits) Raise(kTypeMismatch, "The financial year and period '" + year + "', '" + period + "' form no number.");
    return std::stoll(key);
}

DaySpan PeriodDaysOrRaise(data::Connection& connection, const std::string& year, const std::string& period) {
    // Taking the front is sound because the call returns one span per period or raises.
    return PeriodsDaysOrRaise(connection, {{year, period}}).front();
}

// Returns spans in the order of the periods given, or raises at the first one missing, so callers
// never get a partial list.
std::vector<DaySpan> PeriodsDaysOrRaise(data::Connection& connection, const std::vector<YearPeriod>& periods) {
    std::vector<YearPeriod> keys;
    // A one-digit period stands for its two-digit form.
    for (const auto& [year, period] : periods) keys.emplace_back(year, period.size() == 1 ? "0" + period : period);
    // A single period uses the single lookup, wrapped in a vector so that the loop below can treat
    // both cases alike. Results are matched to the periods by index.
    const auto days = keys.size() == 1 ? std::vector{FinancialPeriodDays(connection, keys[0].first, keys[0].second)}
                                       : FinancialPeriodsDays(connection, keys);
    std::vector<DaySpan> spans;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        // The message quotes the period as the caller wrote it, not the padded key used for the
        // lookup.
        if (!days[i])
            Raise(kNotInCalendar,
                  "The financial calendar holds no dates for " + periods[i].first + "/" + periods[i].second + ".");
        spans.push_back(*days[i]);
    }
    return spans;
}

DaySpan WeekDaysOrRaise(data::Connection& connection, Date weekEndDate) {
    return WeeksDaysOrRaise(connection, {weekEndDate}).front();
}

// Follows the same contract as PeriodsDaysOrRaise: one span per week, in the given order, or an
// error. The dates go to the lookup unchanged, as they need no padding.
std::vector<DaySpan> WeeksDaysOrRaise(data::Connection& connection, const std::vector<Date>& weekEndDates) {
    const auto days = weekEndDates.size() == 1 ? std::vector{WeekDays(connection, weekEndDates[0])}
                                               : WeeksDays(connection, weekEndDates);
    std::vector<DaySpan> spans;
    for (std::size_t i = 0; i < weekEndDates.size(); ++i) {
        if (!days[i])
            Raise(kNotInCalendar, "The calendar holds no days of the week ending " + IsoDate(weekEndDates[i]) + ".");
        spans.push_back(*days[i]);
    }
    return spans;
}

}  // namespace orlan::procedures::billingvalues
