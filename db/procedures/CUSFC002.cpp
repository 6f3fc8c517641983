// The procedures of the billing values report ("spORLAN_CUSFC002_...").
//
// The clearing procedures delete a logon's rows of a work table. The column
// procedures run the project list they are handed (an INSERT of the call's
// logon rows into wkGenericReportMapping, refused in any other shape), then
// write the quote's (or the invoice's) amount of the report column into
// wkForecastBillings: by project one row per listed project, else one row
// over all listed projects; nothing when the list is empty. Billing values
// set the column; invoiced amounts are added to it, negated when asked, so
// that outstanding amounts net in the billing values' row. AddWorkfileRecord
// adds a row unless the pair has one. The balance procedures answer what the
// run's own columns would hold over every period or week before the first.
// Each call's writes are one transaction.
#include <functional>

#include "BoundQuery.h"
#include "CUSFC002Amounts.h"
#include "CUSFC002Call.h"
#include "CUSFC002Rows.h"
#include "CUSFC002Statement.h"
#include "FieldValues.h"
#include "ProcedureTransaction.h"
#include "Registration.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace orlan::procedures {
namespace {

using namespace billingvalues;
using data::adBoolean;
using data::adChar;
using data::adCurrency;
using data::adDate;
using data::adInteger;
using data::adLongVarWChar;
using data::adParamInput;
using data::adParamOutput;
using data::adVarChar;
using data::adVarWChar;
using data::ProcedureParameter;

// PriorBalance compares these titles exactly, case included, and the registrations below use them
// to say which procedure serves which report.
constexpr const char* kValueTitle = "Quote/Order - Billing Value";
constexpr const char* kOutstandingTitle = "Outstanding Order Billings";
constexpr const char* kProvisionalTitle = "Outstanding Order Billings - Provisional";
constexpr const char* kOrderBillingsTitle = "Order Billings";

Variant BoundPid(data::ProcedureContext& call) { return Variant(static_cast<std::int32_t>(Pid(call))); }

// ---- Clearing

void ClearForecastBillings(data::ProcedureContext& call) {
    // User and process together mark a logon's rows, so the rows of other logons stay. One
    // statement does the work, so no transaction is opened around it.
    call.Database().Execute("DELETE FROM wkForecastBillings WHERE wkfbSystemUserID = ? AND wkfbSystemPID = ?",
                            {User(call), BoundPid(call)});
}

void ClearGenericReportMapping(data::ProcedureContext& call) {
    const std::string key = TextArgument(call, "@KeyField1");
    // An empty key clears all of the logon's rows, any other only that key's.
    if (key.empty())
        call.Database().Execute("DELETE FROM wkGenericReportMapping WHERE wkgrSystemUserID = ? AND wkgrSystemPID = ?",
                                {User(call), BoundPid(call)});
    else
        call.Database().Execute("DELETE FROM wkGenericReportMapping WHERE wkgrSystemUserID = ? AND wkgrSystemPID = ? "
                                "AND wkgrKeyField1 = ?",
                                {User(call), BoundPid(call), key});
}

void ClearProjectCode(data::ProcedureContext& call) {
    call.Database().Execute("DELETE FROM wkProjectCode WHERE wkpcSystemUserID = ? AND wkpcSystemPID = ?",
                            {User(call), BoundPid(call)});
}

// ---- Report columns

void GenerateBillingValues(data::ProcedureContext& call, bool byWeek) {
    data::Connection& db = call.Database();
    const std::string statement = TextArgument(call, "@strINSERTSQL");
    // The check also yields the name of the value table that the amounts are read from. It comes
    // before the transaction, so a refused list leaves no rows behind.
    const std::string table = CheckedBillingValuesList(call, statement, byWeek);
    // The result is dropped here and taken again below; should the call raise, it does so before
    // anything is written.
    ReportColumnOf(call);
    const std::string quoteNumber = TextArgument(call, "@strQuoteOrderNumber");
    // Only one form of the span is filled: the week end date, or the year and period.
    ValueSpan span;
    if (byWeek)
        span.weekEndDate = CDate(call.Argument("@datWeekEndDate"));
    else {
        span.year = TextArgument(call, "@strFinancialYear");
        span.period = TextArgument(call, "@strFinancialPeriod");
    }
    // The list's own INSERT runs inside the transaction with the column writes, so a failure while
    // reading or writing amounts undoes the mapping rows as well.
    InTransaction(db, [&] {
        const std::vector<ListedProject> listed = RunProjectList(db, statement, User(call), Pid(call), kBillingValuesKey);
        const ProjectAmounts amounts =
            BillingValues(db, table, quoteNumber, span, KindsOf(call), IsTrue(call.Argument("@booPricesIncludeTax")),
                          IsTrue(call.Argument("@booGetProvisionalAmounts")));
        const int column = ReportColumnOf(call);
        // The false is the negation switch, for which the invoiced amounts pass
        // @booNegateActualAmount; billing values keep their sign.
        WriteListed(call, listed, amounts, quoteNumber, HeaderOf(call), false,
                    [&](const RowKey& key, const RowHeader& header, Currency amount) {
                        // Set makes a repeated call harmless to the total: a column holding 100
                        // that is written with 100 again stays at 100.
                        WriteColumnAmount(db, key, header, column, amount, ColumnWrite::Set);
                    });
    });
}

// The invoiced amounts of a quote or order (or of one invoice) in a column and pass.
void GenerateInvoicedAmounts(data::ProcedureContext& call, bool byWeek, bool oneInvoice) {
    data::Connection& db = call.Database();
    const std::string statement = TextArgument(call, "@strINSERTSQL");
    const Variant& loop = call.Argument("@intLoopCounter");
    // A missing counter becomes 0 and so fails the check below, instead of being taken for the
    // first pass.
    const long pass = IsSet(loop) ? CLng(loop) : 0;
    if (pass != 1 && pass != 2) Raise(5, "The pass must be 1 or 2.");
    // Each pass has its own shape of list, so the pass must be known to be valid before the
    // statement is checked against it.
    CheckInvoicesList(call, statement, pass);
    ReportColumnOf(call);
    InvoiceChoice choice;
    // The period or week becomes a span of days before the transaction opens, so a period or week
    // that cannot be resolved raises with nothing written.
    choice.days = byWeek ? WeekDaysOrRaise(db, CDate(call.Argument("@datWeekEndDate")))
                         : PeriodDaysOrRaise(db, TextArgument(call, "@strFinancialYear"),
                                             TextArgument(call, "@strFinancialPeriod"));
    // Amounts of a single invoice are entered under this key in place of a quote number; the other
    // branch replaces it.
    std::string rowQuote = kNoQuoteOrder;
    RowHeader header;
    if (oneInvoice) {
        choice.invoiceNumber = TextArgument(call, "@strInvoiceNumber");
        // The parameter list for one invoice has no quote or customer values, so the header is
        // filled with blanks here instead of being read from the call.
        header.reference = header.description = header.customerCode = header.customerName = "";
        header.quoteOrderTypeID = static_cast<std::int32_t>(0);
        header.isStageOpen = false;
    } else {
        rowQuote = TextArgument(call, "@strQuoteOrderNumber");
        choice.quoteNumber = rowQuote;
        // A company that is not set is passed on as 0.
        choice.companyID = IsSet(call.Argument("@lngCompanyID")) ? CLng(call.Argument("@lngCompanyID")) : 0;
        header = HeaderOf(call);
    }
    InTransaction(db, [&] {
        const std::vector<ListedProject> listed = RunProjectList(db, statement, User(call), Pid(call), kInvoicesKey);
        const ProjectAmounts amounts = InvoicedAmounts(db, choice, KindsOf(call), static_cast<int>(pass));
        const int column = ReportColumnOf(call);
        // The sign is turned while writing, so InvoicedAmounts itself knows nothing of the switch.
        WriteListed(call, listed, amounts, rowQuote, header, IsTrue(call.Argument("@booNegateActualAmount")),
                    [&](const RowKey& key, const RowHeader& rowHeader, Currency amount) {
                        // Add is needed because both passes write to the same column: 30 from pass
                        // 1 and 20 from pass 2 must give 50. Negated onto a billing value of 200
                        // they leave 150. With Set, the second pass would replace the first, and
                        // either would wipe out the value. For the same reason, repeating a pass
                        // counts its amounts twice.
                        WriteColumnAmount(db, key, rowHeader, column, amount, ColumnWrite::Add);
                    });
    });
}

// ---- Rows with prior amounts only

void AddWorkfileRecord(data::ProcedureContext& call) {
    RowKey key = KeyOf(call, TextArgument(call, "@strQuoteOrderNumber"));
    RowHeader header = HeaderOf(call);
    header.projectTitle = TextArgument(call, "@strProjectTitle");
    // Without reporting by project the code argument is ignored, and the key keeps the project
    // code that KeyOf gave it.
    if (IsTrue(call.Argument("@booReportAmountByProject"))) key.projectCode = TextArgument(call, "@strProjectCode");
    std::array<Currency, kReportColumns> amounts{};
    std::array<std::string, kReportColumns> statuses{};
    for (int n = 0; n < kReportColumns; ++n) {
        // The index starts at 0 but the argument names at 01, so n = 0 reads @curAmountPeriod01
        // and @strBillingStatus01. The fixed leading zero fits up to nine columns, as it does in
        // AddWorkfileRecordParameters.
        const std::string suffix = "0" + std::to_string(n + 1);
        const Variant& amount = call.Argument("@curAmountPeriod" + suffix);
        // An amount that is not set is entered as zero rather than refused.
        amounts[static_cast<std::size_t>(n)] = IsSet(amount) ? CCur(amount) : Currency();
        // The status is declared as one fixed character, so trimming turns a blank into an empty
        // text.
        statuses[static_cast<std::size_t>(n)] = Trim(TextArgument(call, ("@strBillingStatus" + suffix).c_str()));
    }
    data::Connection& db = call.Database();
    // All arguments are read and converted by now, so a value that cannot be converted raises
    // before the transaction begins.
    InTransaction(db, [&] { AddRowUnlessPresent(db, key, header, amounts, statuses); });
}

// ---- Prior balances

Currency Total(const ProjectAmounts& amounts) {
    // With no projects the default Currency is returned, so a quote without amounts gives a zero
    // balance.
    Currency total;
    for (const auto& [code, amount] : amounts) total += amount;
    return total;
}

// A quote's amounts before the range: its billing values (in the value table
// its terms point to; none without terms) and what was invoiced.
struct AmountsBefore {
    // A half that was not asked for stays at zero, so PriorBalance can subtract one from the other
    // or take just one.
    Currency values, invoiced;
};

// Those asked for, with every read in one round trip: the terms, the values in
// both tables the terms may point to, and the invoiced amounts of both passes.
AmountsBefore ReadAmountsBefore(data::ProcedureContext& call, const std::string& quoteNumber, bool values,
                                bool provisional, bool invoiced) {
    data::Connection& db = call.Database();
    const bool byPeriod = IsTrue(call.Argument("@booReportingByFinancialPeriod"));
    const ItemKinds kinds = KindsOf(call);
    std::vector<data::Statement> reads;
    if (values) {
        // Only an upper bound is set, either a key made of year and period or a week end date, so
        // that everything earlier counts.
        ValueSpan span;
        if (byPeriod)
            span.beforePeriodKey =
                PeriodKeyOf(TextArgument(call, "@strFinancialYear"), TextArgument(call, "@strFinancialPeriod"));
        else
            span.beforeWeekEndDate = CDate(call.Argument("@datFromWeekendDate"));
        // The order of the reads is fixed: the terms at position 0, then the two value tables at 1
        // and 2 in the order of ValueTables. The code that takes the results apart below depends
        // on it.
        reads.push_back(TermsStatement(quoteNumber));
        for (const std::string& table : ValueTables(!byPeriod))
            reads.push_back(BillingValuesStatement(table, quoteNumber, span, kinds,
                                                   IsTrue(call.Argument("@booPricesIncludeTax")), provisional));
    }
    if (invoiced) {
        InvoiceChoice choice;
        choice.quoteNumber = quoteNumber;
        choice.companyID = IsSet(call.Argument("@lngCompanyID")) ? CLng(call.Argument("@lngCompanyID")) : 0;
        // With this set, the days mark where the range begins, and the amounts wanted are those
        // before it rather than within it.
        choice.onlyBefore = true;
        choice.days = byPeriod ? PeriodDaysOrRaise(db, TextArgument(call, "@strFinancialYear"),
                                                   TextArgument(call, "@strFinancialPeriod"))
                               : WeekDaysOrRaise(db, CDate(call.Argument("@datFromWeekendDate")));
        // A pass may give no statement for the kinds chosen and is then left out, so the number of
        // invoice results is not fixed.
        for (const int pass : {1, 2})
            if (const std::optional<data::Statement> read = InvoicedAmountsStatement(choice, kinds, pass))
                reads.push_back(*read);
    }
    // When no statement was made, the database is not asked at all and both amounts stay at zero.
    const std::vector<std::vector<Row>> read = reads.empty() ? std::vector<std::vector<Row>>{} : QueryEachRows(db, reads);
    AmountsBefore amounts;
    std::size_t next = 0;
    if (values) {
        // Only now is it known which value table applies; the result of the other one is ignored.
        // Without a table from the terms, the values stay at zero.
        const std::optional<std::string> table = ValueTableOfTerms(read[0], !byPeriod);
        if (table) amounts.values = Total(ReadProjectAmounts(read[*table == ValueTables(!byPeriod)[0] ? 1 : 2]));
        // This skips the terms and both value results even when no table was chosen, as the loop
        // below would otherwise add them to the invoiced amounts.
        next = 3;
    }
    // Whatever is left comes from the invoice passes: positions 3 and 4 when values were read too,
    // 0 and 1 when they were not, and fewer if a pass gave no statement.
    for (; next < read.size(); ++next) amounts.invoiced += Total(ReadProjectAmounts(read[next]));
    return amounts;
}

// The balances of the reports a procedure serves, by report title.
void PriorBalance(data::ProcedureContext& call, const std::vector<std::string>& titles) {
    const std::string title = TextArgument(call, "@strReportingBy");
    bool known = false;
    for (const std::string& served : titles) known = known || title == served;
    // Raising here keeps a report that belongs to the other balance procedure from getting a
    // plausible zero as its answer.
    if (!known) Raise(5, "No prior balance is kept for the report '" + title + "' here.");
    const std::string quoteNumber = TextArgument(call, "@strQuoteOrderNumber");
    // The four titles differ from one another, so exactly one of the branches below sets the
    // balance.
    Currency balance;
    if (title == kValueTitle) balance = ReadAmountsBefore(call, quoteNumber, true, false, false).values;
    // Only this branch asks for provisional amounts, and it subtracts no invoices in spite of its
    // title.
    if (title == kProvisionalTitle) balance = ReadAmountsBefore(call, quoteNumber, true, true, false).values;
    if (title == kOutstandingTitle) {
        const AmountsBefore amounts = ReadAmountsBefore(call, quoteNumber, true, false, true);
        // With 500 of values and 120 invoiced before the range, the balance is 380. It turns
        // negative when more was invoiced than the values hold.
        balance = amounts.values - amounts.invoiced;
    }
    if (title == kOrderBillingsTitle) balance = ReadAmountsBefore(call, quoteNumber, false, false, true).invoiced;
    // The answer goes back through the output argument alone; nothing is written to a work table.
    call.Argument("@curQuoteOrderPriorBalance") = Variant(balance);
}

// ---- Parameters

using namespace parameters;

// These are the names that GenerateBillingValues and GenerateInvoicedAmounts read for the same
// byWeek, so both sides must change together.
Parameters ColumnKey(bool byWeek) {
    if (byWeek) return {Day("@datWeekEndDate")};
    return {Text("@strFinancialYear", 4), Text("@strFinancialPeriod", 2)};
}
// Both kinds of column procedure read their project list from this one parameter, @strINSERTSQL.
const ProcedureParameter kStatement = Statement();

Parameters BillingValuesParameters(bool byWeek) {
    Parameters p = Logon();
    Append(p, ColumnKey(byWeek));
    p.push_back(kStatement);
    Append(p, QuoteValues());
    Append(p, Customer());
    Append(p, Kinds());
    p.push_back(Flag("@booGetProvisionalAmounts"));
    Append(p, ReportFlags());
    Append(p, {Text("@strReportingBy", 100), Number("@intCounter")});
    return p;
}

Parameters ActualParameters(bool byWeek, bool oneInvoice) {
    Parameters p = Logon();
    // One invoice is found by its number, so neither the company nor the quote and customer values
    // are declared. GenerateInvoicedAmounts must not read them on that path.
    if (!oneInvoice) p.push_back(Number("@lngCompanyID"));
    Append(p, ColumnKey(byWeek));
    p.push_back(kStatement);
    if (oneInvoice) {
        p.push_back(Text("@strInvoiceNumber", 8));
    } else {
        Append(p, QuoteValues());
        Append(p, Customer());
    }
    Append(p, Kinds());
    p.push_back(Flag("@booNegateActualAmount"));
    Append(p, ReportFlags());
    // The last parameter carries the pass, which the billing values do not have.
    Append(p, {Text("@strReportingBy", 100), Number("@intCounter"), Number("@intLoopCounter")});
    return p;
}

Parameters AddWorkfileRecordParameters() {
    Parameters p = Logon();
    Append(p, QuoteValues());
    Append(p, {Text("@strProjectCode", 8), WideText("@strProjectTitle", 50)});
    Append(p, Customer());
    // Counting from 1 here gives the same names that AddWorkfileRecord builds from its index plus
    // one.
    for (int n = 1; n <= kReportColumns; ++n)
        p.push_back({"@curAmountPeriod0" + std::to_string(n), adCurrency, adParamInput, 0});
    for (int n = 1; n <= kReportColumns; ++n)
        p.push_back({"@strBillingStatus0" + std::to_string(n), adChar, adParamInput, 1});
    p.push_back(Text("@strReportingBy", 100));
    Append(p, ReportFlags());
    return p;
}

Parameters BalanceParameters() {
    Parameters p = Logon();
    // Period and week end date are both declared whatever the report's unit;
    // @booReportingByFinancialPeriod decides which of them ReadAmountsBefore uses.
    Append(p, {Number("@lngCompanyID"), Text("@strFinancialYear", 4), Text("@strFinancialPeriod", 2),
               Day("@datFromWeekendDate"), Text("@strQuoteOrderNumber", 8)});
    Append(p, Kinds());
    // The balance is the only output parameter declared here.
    Append(p, {Text("@strReportingBy", 100), Flag("@booReportingByFinancialPeriod"),
               {"@curQuoteOrderPriorBalance", adCurrency, adParamOutput, 0}});
    return p;
}

}  // namespace

void RegisterCUSFC002() {
    data::RegisterProcedure({ProcedureName("ClearWorkfile_wkForecastBillings"), Logon(), ClearForecastBillings});
    Parameters mapping = Logon();
    mapping.push_back(Text("@KeyField1", 8));
    data::RegisterProcedure({ProcedureName("ClearWorkfile_wkGenericReportMapping"), mapping, ClearGenericReportMapping});
    data::RegisterProcedure({ProcedureName("ClearWorkfile_wkProjectCode"), Logon(), ClearProjectCode});

    // Each turn registers three procedures, six in all, whose names differ in the unit at their
    // end. The parameter list and the handler must be given the same byWeek, or the handler would
    // ask for arguments that were never declared.
    for (const bool byWeek : {false, true}) {
        const char* unit = byWeek ? "ByWeekEndDate" : "ByPeriod";
        // The flag is captured by value because the handler runs long after this loop variable is
        // gone.
        data::RegisterProcedure({ProcedureName("GenerateQuoteOrderBillingValues") + unit, BillingValuesParameters(byWeek),
                                 [byWeek](data::ProcedureContext& call) { GenerateBillingValues(call, byWeek); }});
        data::RegisterProcedure({ProcedureName("GenerateQuoteOrderActualBillingAmounts") + unit,
                                 ActualParameters(byWeek, false), [byWeek](data::ProcedureContext& call) {
                                     GenerateInvoicedAmounts(call, byWeek, false);
                                 }});
        // This shares its handler with the registration above; only the final true tells it to
        // work by invoice number.
        data::RegisterProcedure({ProcedureName("GenerateQuoteOrderUnallocActualBillingAmounts") + unit,
                                 ActualParameters(byWeek, true), [byWeek](data::ProcedureContext& call) {
                                     GenerateInvoicedAmounts(call, byWeek, true);
                                 }});
    }
    data::RegisterProcedure({ProcedureName("AddWorkfileRecord"), AddWorkfileRecordParameters(), AddWorkfileRecord});
    // Both balance procedures take the same parameters and differ only in the titles they accept,
    // so the outstanding report's title raises when sent to this one.
    data::RegisterProcedure({ProcedureName("UpdateWorkfileTotalPriorBalances"), BalanceParameters(),
                             [](data::ProcedureContext& call) { PriorBalance(call, {kValueTitle, kOrderBillingsTitle}); }});
    data::RegisterProcedure({ProcedureName("UpdateWorkfileTotalPriorRunningBalances"), BalanceParameters(),
                             [](data::ProcedureContext& call) {
                                 PriorBalance(call, {kOutstandingTitle, kProvisionalTitle});
                             }});
    billingvalues::RegisterAllColumnProcedures();
}

}  // namespace orlan::procedures
