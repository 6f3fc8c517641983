#pragma once

// The amounts of the billing values report, counted as the quote and order
// billing calculations count them: billing values from the value tables,
// invoiced amounts from the invoices of a quote or order (or of one invoice).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FinancialCalendar.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/Currency.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace orlan::procedures::billingvalues {

struct ItemKinds {
    bool products = false, software = false, misc = false, services = false, timeMaterials = false;
};
// The five "@booInclude..." flags of a call.
ItemKinds KindsOf(data::ProcedureContext& call);

// Amounts by project code (empty for no project); codes compare without regard to case.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using ProjectAmounts = std::map<std::string, Currency, NoCaseLess>;

// Which rows of a value table count: one period, one week, or all before a
// period key or a week.
struct ValueSpan {
    std::optional<std::string> year, period;  // one period
    std::optional<Date> weekEndDate;         // one week
    std::optional<long long> beforePeriodKey;
    std::optional<Date> beforeWeekEndDate;
};

// The billing value of the quote's rows of the value table by project: the
// chosen kinds in the tax basis, provisional-only parts left out unless asked for.
ProjectAmounts BillingValues(data::Connection& connection, const std::string& table, const std::string& quoteNumber,
                             const ValueSpan& span, const ItemKinds& kinds, bool includesTax, bool provisional);
// The same as the read a caller sends with others, and what its rows give
// (as InvoicedAmounts' rows give theirs).
data::Statement BillingValuesStatement(const std::string& table, const std::string& quoteNumber, const ValueSpan& span,
                                       const ItemKinds& kinds, bool includesTax, bool provisional);
ProjectAmounts ReadProjectAmounts(const std::vector<std::vector<Variant>>& rows);

// Which invoices count: those of a quote or order of the company (the
// no-quote number: those naming none), or one invoice; dated within the days
// (or before the first when onlyBefore).
struct InvoiceChoice {
    std::optional<std::string> quoteNumber;
    std::optional<std::string> invoiceNumber;
    long companyID = 0;
    DaySpan days;
    bool onlyBefore = false;
    bool upToLast = false;  // dated on or before the last day, however early
};
// Pass 1: items other than services of the chosen kinds; pass 2: service revenue allocations.
ProjectAmounts InvoicedAmounts(data::Connection& connection, const InvoiceChoice& choice, const ItemKinds& kinds,
                               int pass);
// The same as a read to send with others; nothing when no kind of the pass is chosen.
std::optional<data::Statement> InvoicedAmountsStatement(const InvoiceChoice& choice, const ItemKinds& kinds, int pass);
// A quote's (or invoice's) lines of a pass, read in one statement and
// summed by project, invoice date, item kind and charge basis, so that the
// amounts and project lists of several columns come from them.
struct InvoiceLineGroup {
    std::string project;
    Date invoiceDate;
    std::optional<std::string> itemType;  // pass 1 only; Null stays nothing
    std::string chargeBasis;
    Currency amount;
};
std::vector<InvoiceLineGroup> InvoiceLineGroups(data::Connection& connection, const InvoiceChoice& choice, int pass);
// The same as the read a caller sends with others, and what its rows give.
data::Statement InvoiceLineGroupsStatement(const InvoiceChoice& choice, int pass);
std::vector<InvoiceLineGroup> ReadInvoiceLineGroups(const std::vector<std::vector<Variant>>& rows, int pass);
// Whether the group's lines count in the pass's amounts, as InvoicedAmounts counts them.
bool CountsInAmounts(const InvoiceLineGroup& group, const ItemKinds& kinds, int pass);
// Whether a project list of the pass names the group's project (pass 1: items other than services).
bool NamedInProjectList(const InvoiceLineGroup& group, int pass);

// A quote's billing values of a value table summed by project and period
// (or week), in one statement.
struct BillingValueGroup {
    std::string project, year, period;
    Date weekEndDate;
    Currency amount;
};
std::vector<BillingValueGroup> BillingValueGroups(data::Connection& connection, const std::string& table,
                                                  const std::string& quoteNumber, const ItemKinds& kinds,
                                                  bool includesTax, bool provisional);
// The same as the read a caller sends with others, and what its rows give.
data::Statement BillingValueGroupsStatement(const std::string& table, const std::string& quoteNumber,
                                            const ItemKinds& kinds, bool includesTax, bool provisional);
std::vector<BillingValueGroup> ReadBillingValueGroups(const std::string& table,
                                                      const std::vector<std::vector<Variant>>& rows);

// The value table a quote's billing terms point to ("Order Items": the
// billing-date table), or nothing without terms.
std::optional<std::string> ValueTableOf(data::Connection& connection, const std::string& quoteNumber, bool byWeek);
// The same as a read to send with others, and the table its rows point to.
data::Statement TermsStatement(const std::string& quoteNumber);
std::optional<std::string> ValueTableOfTerms(const std::vector<std::vector<Variant>>& terms, bool byWeek);
// The two tables terms may point to: by billing date, then by billing schedule.
std::array<std::string, 2> ValueTables(bool byWeek);

// The numeric key of a year and period, a one-digit period counting as two digits; raises for others.
long long PeriodKeyOf(const std::string& year, const std::string& period);

// The column's days; raises when the calendar lacks the period or week.
DaySpan PeriodDaysOrRaise(data::Connection& connection, const std::string& year, const std::string& period);
DaySpan WeekDaysOrRaise(data::Connection& connection, Date weekEndDate);
// The same for several columns, read at once.
std::vector<DaySpan> PeriodsDaysOrRaise(data::Connection& connection, const std::vector<YearPeriod>& periods);
std::vector<DaySpan> WeeksDaysOrRaise(data::Connection& connection, const std::vector<Date>& weekEndDates);

}  // namespace orlan::procedures::billingvalues
