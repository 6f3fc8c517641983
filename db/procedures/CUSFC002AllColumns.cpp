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
#include "ProcedureTransaction.h"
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

bool Within(Date date, const DaySpan& days) {
    return date.Serial() >= days.first.Serial() && date.Serial() <= days.second.Serial();
}

void GenerateAllBillingValues(data::ProcedureContext& call, bool byWeek) {
    data::Connection& db = call.Database();
    const std::string statement = TextArgument(call, "@strINSERTSQL");
    const std::string table = CheckedBillingValuesList(call, statement, byWeek);
    const std::string quoteNumber = TextArgument(call, "@strQuoteOrderNumber");
    const std::vector<YearPeriod> periods = byWeek ? std::vector<YearPeriod>{} : PeriodColumns(call);
    const std::vector<Date> weeks = byWeek ? WeekColumns(call) : std::vector<Date>{};
    const std::size_t columns = byWeek ? weeks.size() : periods.size();
    if (columns == 0) Raise(5, "No report column is in use.");
    const bool totalPrior = IsTrue(call.Argument("@booIncludeTotalPrior"));
    InTransaction(db, [&] {
        // The quote's values and its rows are read with the project list.
        std::vector<std::vector<Row>> read;
        const std::vector<ListedProject> listed =
            RunProjectLists(db, {statement}, User(call), Pid(call), kBillingValuesKey,
                            {BillingValueGroupsStatement(table, quoteNumber, KindsOf(call),
                                                         IsTrue(call.Argument("@booPricesIncludeTax")),
                                                         IsTrue(call.Argument("@booGetProvisionalAmounts"))),
                             QuoteRowWrites::RowsOfQuote(KeyOf(call, quoteNumber))},
                            &read)
                .front();
        const std::vector<BillingValueGroup> groups = ReadBillingValueGroups(table, read[0]);
        QuoteRowWrites writes(db, KeyOf(call, quoteNumber), read[1]);
        const RowHeader header = HeaderOf(call);
        for (std::size_t n = 0; n < columns; ++n) {
            // The column's values; with the total prior by week its list names
            // the projects with values up to its week (by period, up to the
            // bound: the list as it stands).
            ProjectAmounts amounts, uptoWeek;
            for (const BillingValueGroup& group : groups) {
                const bool inColumn =
                    byWeek ? group.weekEndDate.Serial() == weeks[n].DatePart().Serial()
                           : EqualsNoCase(group.year, periods[n].first) && EqualsNoCase(group.period, periods[n].second);
                if (inColumn) amounts[group.project] += group.amount;
                if (byWeek && group.weekEndDate.Serial() <= weeks[n].DatePart().Serial()) uptoWeek[group.project];
            }
            const std::vector<ListedProject> named =
                !totalPrior ? NamedIn(listed, amounts) : byWeek ? NamedIn(listed, uptoWeek) : listed;
            WriteListed(call, named, amounts, quoteNumber, header, false,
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
            CheckInvoicesList(call, statements[pass - 1], pass);
    const std::vector<DaySpan> days =
        byWeek ? WeeksDaysOrRaise(db, WeekColumns(call)) : PeriodsDaysOrRaise(db, PeriodColumns(call));
    if (days.empty()) Raise(5, "No report column is in use.");
    if (statements[0].empty() && statements[1].empty()) Raise(5, "No project list was handed.");
    const bool totalPrior = IsTrue(call.Argument("@booIncludeTotalPrior"));
    // The invoices of every column (and before them, with the total prior), read at once.
    InvoiceChoice choice;
    choice.quoteNumber = TextArgument(call, "@strQuoteOrderNumber");
    choice.companyID = IsSet(call.Argument("@lngCompanyID")) ? CLng(call.Argument("@lngCompanyID")) : 0;
    choice.days = days.front();
    for (const DaySpan& span : days) {
        if (span.first.Serial() < choice.days.first.Serial()) choice.days.first = span.first;
        if (span.second.Serial() > choice.days.second.Serial()) choice.days.second = span.second;
    }
    choice.upToLast = totalPrior;
    const bool negate = IsTrue(call.Argument("@booNegateActualAmount"));
    const ItemKinds kinds = KindsOf(call);
    InTransaction(db, [&] {
        std::vector<std::string> run;
        // The passes' invoice lines and the quote's rows are read with the project lists.
        std::vector<data::Statement> reads;
        for (std::size_t p = 0; p < 2; ++p) {
            if (statements[p].empty()) continue;
            run.push_back(statements[p]);
            reads.push_back(InvoiceLineGroupsStatement(choice, static_cast<int>(p + 1)));
        }
        reads.push_back(QuoteRowWrites::RowsOfQuote(KeyOf(call, *choice.quoteNumber)));
        std::vector<std::vector<Row>> read;
        const std::vector<std::vector<ListedProject>> lists =
            RunProjectLists(db, run, User(call), Pid(call), kInvoicesKey, reads, &read);
        std::vector<ListedProject> listed[2];
        std::vector<InvoiceLineGroup> groups[2];
        for (std::size_t p = 0, next = 0; p < 2; ++p) {
            if (statements[p].empty()) continue;
            listed[p] = lists[next];
            groups[p] = ReadInvoiceLineGroups(read[next], static_cast<int>(p + 1));
            ++next;
        }
        QuoteRowWrites writes(db, KeyOf(call, *choice.quoteNumber), read.back());
        const RowHeader header = HeaderOf(call);
        for (std::size_t n = 0; n < days.size(); ++n)
            for (int pass = 1; pass <= 2; ++pass) {
                const std::size_t p = static_cast<std::size_t>(pass - 1);
                if (statements[p].empty()) continue;
                // The column's amounts, and the projects its list names: those
                // invoiced in it, or up to its end with the total prior.
                ProjectAmounts amounts, named;
                for (const InvoiceLineGroup& group : groups[p]) {
                    if (Within(group.invoiceDate, days[n]) && CountsInAmounts(group, kinds, pass))
                        amounts[group.project] += group.amount;
                    const bool listable = totalPrior ? group.invoiceDate.Serial() <= days[n].second.Serial()
                                                     : Within(group.invoiceDate, days[n]);
                    if (listable && NamedInProjectList(group, pass)) named[group.project];
                }
                WriteListed(call, NamedIn(listed[p], named), amounts, *choice.quoteNumber, header, negate,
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
