// The column procedures' forms for every column of one quote or order in a
// call. Each takes the columns in use (up to the first empty one) and one
// project list a pass that names the projects of all those columns
// together; it enters exactly the rows and amounts that the column
// procedures, called column after column (and pass after pass), would enter,
// with a few statements in place of some eight a column. A project counts in
// a column when the list names it and it has values (or invoice lines) in
// the column, as the column's own list would name it. The call's writes are
// one transaction: all of them or none.
#include "BoundQuery.h"
#include "CUSFC002Call.h"
#include "FieldValues.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace orlan::procedures::billingvalues {
namespace {

using namespace parameters;

std::string Numbered(const char* stem, int n) { return stem + std::string("0") + std::to_string(n); }

// The columns in use: those before the first empty one.
std::vector<YearPeriod> PeriodColumns(data::ProcedureContext& call) {
    std::vector<YearPeriod> columns;
    for (int n = 1; n <= kReportColumns; ++n) {
        const std::string year = TextArgument(call, Numbered("@strFinancialYear", n).c_str());
        const std::string period = TextArgument(call, Numbered("@strFinancialPeriod", n).c_str());
        if (Trim(year).empty() || Trim(period).empty()) break;
        columns.emplace_back(year, period);
    }
    return columns;
}

std::vector<Date> WeekColumns(data::ProcedureContext& call) {
    std::vector<Date> columns;
    for (int n = 1; n <= kReportColumns; ++n) {
        const Variant& date = call.Argument(Numbered("@datWeekEndDate", n));
        if (!IsSet(date) || CDate(date).IsZero()) break;
        columns.push_back(CDate(date));
    }
    return columns;
}

// The listed projects that the column names, in the list's order.
std::vector<ListedProject> NamedIn(const std::vector<ListedProject>& listed, const ProjectAmounts& column) {
    std::vector<ListedProject> named;
    for (const ListedProject& project : listed)
        if (column.count(project.code)) named.push_back(project);
    return named;
}

void GenerateAllBillingValues(data::ProcedureContext& call, bool byWeek) {
    data::Connection& db = call.Database();
    const std::string statement = TextArgument(call, "@strINSERTSQL");
    const std::string table =
        byWeek ? CheckProjectList(statement, User(call), Pid(call), kBillingValuesKey,
                                  {"QuoteProjectWeekBDValues.qpwvProjectCode",
                                   "QuoteProjectWeekBillingScheduleBDValues.qpwvProjectCode"})
               : CheckProjectList(statement, User(call), Pid(call), kBillingValuesKey,
                                  {"QuoteProjectPeriodBDValues.qppvProjectCode",
                                   "QuoteProjectPeriodBillingScheduleBDValues.qppvProjectCode"});
    const std::string quoteNumber = TextArgument(call, "@strQuoteOrderNumber");
    std::vector<ValueSpan> spans;
    if (byWeek) {
        for (const Date& week : WeekColumns(call)) spans.emplace_back().weekEndDate = week;
    } else {
        for (const auto& [year, period] : PeriodColumns(call)) {
            ValueSpan& span = spans.emplace_back();
            span.year = year;
            span.period = period;
        }
    }
    if (spans.empty()) Raise(5, "No report column is in use.");
    const bool totalPrior = IsTrue(call.Argument("@booIncludeTotalPrior"));
    const ItemKinds kinds = KindsOf(call);
    const bool includesTax = IsTrue(call.Argument("@booPricesIncludeTax"));
    const bool provisional = IsTrue(call.Argument("@booGetProvisionalAmounts"));
    InTransaction(db, [&] {
        const std::vector<ListedProject> listed = RunProjectList(db, statement, User(call), Pid(call), kBillingValuesKey);
        std::vector<std::optional<AmountQuery>> queries;
        for (const ValueSpan& span : spans)
            queries.emplace_back(BillingValuesQuery(table, quoteNumber, span, kinds, includesTax, provisional));
        const std::vector<ProjectAmounts> amounts = ColumnTotals(db, queries);
        // With the total prior a column's list names the projects with values
        // up to the bound (by period, the same for every column) or up to its week.
        std::vector<ProjectAmounts> uptoWeek;
        if (byWeek && totalPrior) {
            queries.clear();
            for (const ValueSpan& span : spans)
                queries.emplace_back(AmountQuery{"SELECT qpwvProjectCode, COUNT(*) FROM " + table +
                                                     " WHERE qpwvQuoteNumber = ? AND qpwvWeekEndDate <= ? "
                                                     "GROUP BY qpwvProjectCode",
                                                 {quoteNumber, span.weekEndDate->DatePart()}});
            uptoWeek = ColumnTotals(db, queries);
        }
        QuoteRowWrites writes(db, KeyOf(call, quoteNumber));
        const RowHeader header = HeaderOf(call);
        for (std::size_t n = 0; n < spans.size(); ++n) {
            const std::vector<ListedProject> named =
                !totalPrior ? NamedIn(listed, amounts[n]) : byWeek ? NamedIn(listed, uptoWeek[n]) : listed;
            WriteListed(call, named, amounts[n], quoteNumber, header, false,
                        [&](const RowKey& key, const RowHeader& rowHeader, Currency amount) {
                            writes.Write(key, rowHeader, static_cast<int>(n), amount, ColumnWrite::Set);
                        });
        }
        writes.Apply();
    });
}

void GenerateAllInvoicedAmounts(data::ProcedureContext& call, bool byWeek) {
    data::Connection& db = call.Database();
    const std::string statements[] = {TextArgument(call, "@strINSERTSQLPass1"), TextArgument(call, "@strINSERTSQLPass2")};
    for (int pass = 1; pass <= 2; ++pass)
        if (!statements[pass - 1].empty())
            CheckProjectList(statements[pass - 1], User(call), Pid(call), kInvoicesKey,
                             {pass == 1 ? "InvoiceItem.ProjectCode" : "InvoiceProjectServiceRevAlloc.israProjectCode"});
    const std::vector<DaySpan> days =
        byWeek ? WeeksDaysOrRaise(db, WeekColumns(call)) : PeriodsDaysOrRaise(db, PeriodColumns(call));
    if (days.empty()) Raise(5, "No report column is in use.");
    const std::string quoteNumber = TextArgument(call, "@strQuoteOrderNumber");
    const long companyID = IsSet(call.Argument("@lngCompanyID")) ? CLng(call.Argument("@lngCompanyID")) : 0;
    const bool totalPrior = IsTrue(call.Argument("@booIncludeTotalPrior"));
    const bool negate = IsTrue(call.Argument("@booNegateActualAmount"));
    const ItemKinds kinds = KindsOf(call);
    InTransaction(db, [&] {
        std::vector<ListedProject> listed[2];
        std::vector<ProjectAmounts> amounts[2], named[2];
        for (int pass = 1; pass <= 2; ++pass) {
            const std::size_t p = static_cast<std::size_t>(pass - 1);
            if (statements[p].empty()) continue;
            listed[p] = RunProjectList(db, statements[p], User(call), Pid(call), kInvoicesKey);
            std::vector<std::optional<AmountQuery>> amountQueries, lineQueries;
            for (const DaySpan& span : days) {
                InvoiceChoice choice;
                choice.quoteNumber = quoteNumber;
                choice.companyID = companyID;
                choice.days = span;
                amountQueries.push_back(InvoicedAmountsQuery(choice, kinds, pass));
                // A column's list names the projects invoiced in it, or up to its end with the total prior.
                choice.upToLast = totalPrior;
                lineQueries.emplace_back(InvoiceLineProjectsQuery(choice, pass));
            }
            amounts[p] = ColumnTotals(db, amountQueries);
            named[p] = ColumnTotals(db, lineQueries);
        }
        QuoteRowWrites writes(db, KeyOf(call, quoteNumber));
        const RowHeader header = HeaderOf(call);
        for (std::size_t n = 0; n < days.size(); ++n)
            for (std::size_t p = 0; p < 2; ++p) {
                if (statements[p].empty()) continue;
                WriteListed(call, NamedIn(listed[p], named[p][n]), amounts[p][n], quoteNumber, header, negate,
                            [&](const RowKey& key, const RowHeader& rowHeader, Currency amount) {
                                writes.Write(key, rowHeader, static_cast<int>(n), amount, ColumnWrite::Add);
                            });
            }
        writes.Apply();
    });
}

Parameters AllColumns(bool byWeek) {
    Parameters p;
    for (int n = 1; n <= kReportColumns; ++n) {
        if (byWeek) {
            p.push_back(Day(Numbered("@datWeekEndDate", n).c_str()));
        } else {
            p.push_back(Text(Numbered("@strFinancialYear", n).c_str(), 4));
            p.push_back(Text(Numbered("@strFinancialPeriod", n).c_str(), 2));
        }
    }
    return p;
}

Parameters AllBillingValuesParameters(bool byWeek) {
    Parameters p = Logon();
    Append(p, AllColumns(byWeek));
    p.push_back(Statement());
    Append(p, QuoteValues());
    Append(p, Customer());
    Append(p, Kinds());
    p.push_back(Flag("@booGetProvisionalAmounts"));
    Append(p, ReportFlags());
    p.push_back(Text("@strReportingBy", 100));
    return p;
}

Parameters InvoicedAmountsParameters(bool byWeek) {
    Parameters p = Logon();
    p.push_back(Number("@lngCompanyID"));
    Append(p, AllColumns(byWeek));
    Append(p, {Statement("@strINSERTSQLPass1"), Statement("@strINSERTSQLPass2")});
    Append(p, QuoteValues());
    Append(p, Customer());
    Append(p, Kinds());
    p.push_back(Flag("@booNegateActualAmount"));
    Append(p, ReportFlags());
    p.push_back(Text("@strReportingBy", 100));
    return p;
}

}  // namespace

void RegisterAllColumnProcedures() {
    for (const bool byWeek : {false, true}) {
        const char* unit = byWeek ? "ByWeekEndDate" : "ByPeriod";
        data::RegisterProcedure({ProcedureName("GenerateQuoteOrderBillingValuesAllColumns") + unit,
                                 AllBillingValuesParameters(byWeek),
                                 [byWeek](data::ProcedureContext& call) { GenerateAllBillingValues(call, byWeek); }});
        data::RegisterProcedure({ProcedureName("GenerateQuoteOrderActualBillingAmountsAllColumns") + unit,
                                 InvoicedAmountsParameters(byWeek),
                                 [byWeek](data::ProcedureContext& call) { GenerateAllInvoicedAmounts(call, byWeek); }});
    }
}

}  // namespace orlan::procedures::billingvalues
