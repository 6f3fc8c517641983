// The amounts of the report columns: billing values, and invoiced amounts
// of a quote or order or of one invoice, entered through the report's
// procedures with the statement that lists their projects: a quote or
// order's every column in one call, or column by column when that call fails.
#include <algorithm>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC002.h"
#include "AnalyticsBuilder/messages.h"
#include "BillingReportWork.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/Recordset.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace figures = OrlanShared::modQuoteOrderProcessing::figures;
using OrlanShared::Component;
using OrlanShared::modStringHandler::NzString;

namespace {

// The quote or order values the column procedures take, read from the
// current row; a Null where a value is needed fails the quote.
struct QuoteValues {
    std::string number, reference, description, customerCode, customerName;
    orlan::Date quoteDate;
    long typeID = 0;
    bool isStageOpen = false;
};

// Reads the row the caller stands on without moving it. Reference and description go through
// NzString, so a Null in them does not fail the quote; the other fields go straight to their
// conversions. Callers read these values before they build the procedure call.
QuoteValues ReadQuoteValues(orlan::data::Recordset& row) {
    QuoteValues values;
    values.number = orlan::CStr(row["QuoteNumber"].Value());
    values.reference = NzString(row["Reference"].Value());
    values.quoteDate = orlan::CDate(row["QuoteDate"].Value());
    values.typeID = orlan::CInt(row["QuoteOrderTypeID"].Value());
    values.description = NzString(row["QuoteDescription"].Value());
    values.isStageOpen = orlan::CBool(row["IsStageOpen"].Value());
    values.customerCode = orlan::CStr(row["CustomerCode"].Value());
    values.customerName = orlan::CStr(row["Customer Name"].Value());
    return values;
}

// Shared by the calls for all columns and those for one column, so a parameter renamed or added
// here must be known to the procedures of both. Calls for unallocated invoices send an invoice
// number instead of these values.
void AddQuoteValues(billingreport::ProcedureCall& call, const QuoteValues& values) {
    call.Text("@strQuoteOrderNumber", 8, values.number);
    call.WideText("@strQuoteOrderReference", 10, values.reference);
    call.Day("@dteQuoteOrderDate", values.quoteDate);
    call.Number("@lngQuoteOrderTypeID", values.typeID);
    call.WideText("@strQuoteDescription", 50, values.description);
    call.Flag("@booIsStageOpen", values.isStageOpen);
    call.Text("@strCustomerCode", 8, values.customerCode);
    call.WideText("@strCustomerName", 80, values.customerName);
}

// A column by period: its year and period, or nothing past the range.
std::optional<std::pair<std::string, std::string>> PeriodColumn(const std::string& key) {
    // The year is the first four characters and the period the last two: "202403" gives "2024" and
    // "03". In a shorter key the two would overlap, so "20243" would give "2024" and "43".
    if (key.size() < 6) return std::nullopt;
    const std::string year = key.substr(0, 4);
    const std::string period = key.substr(key.size() - 2);
    // A key of six blanks passes the length test but names no period. It counts as an empty
    // column, and the first empty column ends the report's columns.
    if (orlan::Trim(year).empty() || orlan::Trim(period).empty()) return std::nullopt;
    return std::make_pair(year, period);
}

}  // namespace

void clsCUSFC002::GenerateBillingValuesByPeriod(bool booGetProvisionalAmounts) {
    GenerateBillingValues(false, booGetProvisionalAmounts);
}

void clsCUSFC002::GenerateBillingValuesByWeekEndDate(bool booGetProvisionalAmounts) {
    GenerateBillingValues(true, booGetProvisionalAmounts);
}

// The project lists below go to the column procedures only, as texts with
// their values written in (support::WrittenWithLiterals): the
// values of their select lists need no type.
clsCUSFC002::Statement clsCUSFC002::BillingValuesStatement(const std::string& table, const std::vector<int>& columns) {
    Component& component = ThisComponent();
    // The kind of column comes from the report's own setting and not from the caller, so the table
    // handed in must be of that same kind: the prefix of its fields is chosen here.
    const bool byWeek = !mbooReportingByFinancialPeriod;
    const std::string p = table + (byWeek ? ".qpwv" : ".qppv");
    // The parameters stand in the order of the question marks: user, PID, company, quote number,
    // then those of the conditions added below. The company test sits in the join and not in the
    // WHERE, so a project code without a PROJECT record in this company is still listed, with a
    // Null title.
    Statement statement{"INSERT INTO wkGenericReportMapping ( wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1, "
                        "wkgrKeyField2, wkgrKeyField3, wkgrKeyField4, wkgrKeyField5, wkgrTextField1 ) SELECT DISTINCT "
                        "? AS Expr1, ? AS Expr2, '" + std::string(billingreport::kBillingValuesKey) +
                            "' AS Expr3, ' ' AS Expr4, ' ' AS Expr5, ' ' AS Expr6, " + p +
                            "ProjectCode, PROJECT.\"Project Title\" FROM " + table + " LEFT JOIN PROJECT ON " + p +
                            "ProjectCode = PROJECT.\"Project Code\" AND PROJECT.CompanyID = ? WHERE " + p +
                            "QuoteNumber = ?",
                        {component.vstrSystemUserID, component.vlngPID, component.vlngCompanyID,
                         orlan::CStr((*mrstQuoteOrders)["QuoteNumber"].Value())}};
    // Several columns list the projects of any of them, each condition once.
    std::vector<Statement> conditions;
    // Expects at least one column, and columns in use only: the brackets below need a condition to
    // hold, and the year and period of a column are read without a further test.
    for (const int column : columns) {
        const std::size_t n = static_cast<std::size_t>(column);
        Statement condition;
        if (byWeek) {
            condition = {p + "WeekEndDate " + (mbooIncludeTotalPrior ? "<= ?" : "= ?"),
                         {mdatReportWeekEndDates[n].DatePart()}};
        } else if (mbooIncludeTotalPrior) {
            // The bound is the report's to period and not the column's own, so the columns all
            // give the same condition and one of it is kept. Year and period are compared as one
            // key, since testing them separately would lose 2023 period 12 when the bound is 2024
            // period 03.
            condition = {figures::PeriodKeyExpression(p + "FinancialYear", p + "FinancialPeriod") + " <= ?",
                         {figures::PeriodKey(mstrToFinancialYear, mstrToFinancialPeriod)}};
        } else {
            const auto key = PeriodColumn(mstrReportPeriods[n]);
            condition = {p + "FinancialYear = ? AND " + p + "FinancialPeriod = ?", {key->first, key->second}};
        }
        const std::string shown = orlan::data::ShownStatement(condition);
        if (std::none_of(conditions.begin(), conditions.end(),
                         [&](const Statement& kept) { return orlan::data::ShownStatement(kept) == shown; }))
            conditions.push_back(condition);
    }
    if (conditions.size() == 1) {
        statement.Add(" AND ").Add(conditions.front());
    } else {
        // AND binds tighter than OR, so without the outer brackets the second condition would
        // bring in rows of other quotes. Two columns give " AND ((first) OR (second))".
        statement.Add(" AND (");
        for (std::size_t i = 0; i < conditions.size(); ++i) statement.Add(i ? " OR (" : "(").Add(conditions[i]).Add(")");
        statement.Add(")");
    }
    return statement.Add(billingreport::ProjectConditions(*mCriteria, mbooAllProjects));
}

// Counts from the front and stops at the first empty column: with columns one, two and four filled
// the answer is 2, and the fourth is not entered. The loops that go column by column stop by the
// same test, so both ways cover the same columns.
int clsCUSFC002::ColumnsInUse(bool byWeek) const {
    int used = 0;
    for (std::size_t n = 0; n < billingreport::kReportColumns; ++n, ++used)
        if (byWeek ? mdatReportWeekEndDates[n].IsZero() : !PeriodColumn(mstrReportPeriods[n])) break;
    return used;
}

const std::vector<std::pair<orlan::Date, orlan::Date>>& clsCUSFC002::ColumnDays(bool byWeek) {
    Component& component = ThisComponent();
    const int used = ColumnsInUse(byWeek);
    // The dates are kept in the object, and the number of pairs tells whether they are there: when
    // it equals the columns in use, the calendar is not asked. A lookup that fails part way leaves
    // fewer pairs, so the next call for the same columns starts afresh.
    if (static_cast<int>(mColumnDays.size()) == used) return mColumnDays;
    mColumnDays.clear();
    for (std::size_t n = 0; n < static_cast<std::size_t>(used); ++n) {
        // A column the calendar lacks gets no dates of another column.
        orlan::Date first, last;
        if (byWeek) {
            OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, mdatReportWeekEndDates[n], first,
                                                                          last);
        } else {
            // Has a value here, because ColumnsInUse stopped before the first key that gives none.
            const auto period = PeriodColumn(mstrReportPeriods[n]);
            OrlanShared::modCalendarHandling::GetFinancialPeriodDates(component, period->first, period->second, first,
                                                                      last);
        }
        mColumnDays.emplace_back(first, last);
    }
    return mColumnDays;
}

namespace {

// The columns of a call: year and period, or week end date, of each in use; the others empty.
void AddColumns(billingreport::ProcedureCall& call, bool byWeek, int used, const std::array<std::string, 6>& periods,
                const std::array<orlan::Date, 6>& weeks) {
    // Unused columns are sent too, as empty dates or texts, so the procedure gets the same
    // parameters however many columns the report has. With two weeks in use, @datWeekEndDate01 and
    // @datWeekEndDate02 hold dates and those from 03 on are empty.
    for (int i = 0; i < static_cast<int>(billingreport::kReportColumns); ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        const std::string suffix = "0" + std::to_string(i + 1);
        if (byWeek) {
            call.Day(("@datWeekEndDate" + suffix).c_str(), i < used ? weeks[n] : orlan::Date());
            continue;
        }
        const auto period = i < used ? PeriodColumn(periods[n]) : std::nullopt;
        call.Text(("@strFinancialYear" + suffix).c_str(), 4, period ? period->first : "");
        call.Text(("@strFinancialPeriod" + suffix).c_str(), 2, period ? period->second : "");
    }
}

}  // namespace

// The calls for billing values, invoiced amounts and prior balances all pass through here, so a
// flag added here has to exist in the procedures of all three.
void clsCUSFC002::AddItemKindFlags(billingreport::ProcedureCall& call) const {
    call.Flag("@booIncludeItemTypeProducts", mbooIncludeItemTypeProducts);
    call.Flag("@booIncludeItemTypeSoftware", mbooIncludeItemTypeSoftware);
    call.Flag("@booIncludeItemTypeMisc", mbooIncludeItemTypeMisc);
    call.Flag("@booIncludeItemTypeServices", mbooIncludeItemTypeServices);
    call.Flag("@booIncludeTimeMaterials", mbooIncludeTimeMaterials);
    call.Flag("@booPricesIncludeTax", mbooPricesIncludeTax);
}

// UpdateTotalPriorOrderProjects sends these same four parameters by its own lines, so a change to
// them here concerns that method as well.
void clsCUSFC002::AddRowOptions(billingreport::ProcedureCall& call) const {
    call.Flag("@booReportAmountByProject", mbooReportAmountByProject);
    call.Flag("@booIncludeTotalPrior", mbooIncludeTotalPrior);
    call.Flag("@booIncludeBillingStatus", mbooIncludeBillingStatus);
    call.Text("@strReportingBy", 100, mstrReportTitle);
}

// Answers true when nothing is left to enter and false when the caller must go column by column. A
// failure inside the try is logged and turned into false, not passed on.
bool clsCUSFC002::GenerateBillingValuesAllColumns(const std::string& table, bool byWeek, bool provisional) {
    Component& component = ThisComponent();
    const int used = ColumnsInUse(byWeek);
    // A quote without columns counts as done, not as failed; the loop by column would stop at its
    // first column too.
    if (used == 0) return true;
    // Read before the try because the catch names the quote. A failure of this read goes to the
    // caller's catch instead.
    const std::string quoteNumber = orlan::CStr((*mrstQuoteOrders)["QuoteNumber"].Value());
    try {
        std::vector<int> columns;
        for (int i = 0; i < used; ++i) columns.push_back(i);
        // One list serves the whole call: it holds the projects found in any of the columns, while
        // the columns themselves reach the procedure as parameters of their own through
        // AddColumns.
        const std::string statement =
            support::WrittenWithLiterals(component, BillingValuesStatement(table, columns));
        const QuoteValues values = ReadQuoteValues(*mrstQuoteOrders);
        billingreport::ProcedureCall call(component, byWeek ? billingreport::kAllColumnsBillingValuesByWeek
                                                            : billingreport::kAllColumnsBillingValuesByPeriod);
        AddColumns(call, byWeek, used, mstrReportPeriods, mdatReportWeekEndDates);
        call.LongText("@strINSERTSQL", statement);
        AddQuoteValues(call, values);
        AddItemKindFlags(call);
        call.Flag("@booGetProvisionalAmounts", provisional);
        AddRowOptions(call);
        call.Execute();
        return true;
    } catch (...) {
        // Column by column, each failure is reported where it happens.
        orlan::ui::WriteCaughtFailure("The billing values of " + quoteNumber + " in one call; entered column by column");
        return false;
    }
}

void clsCUSFC002::GenerateBillingValues(bool byWeek, bool provisional) {
    try {
        // The bound is read first: a to period that forms no number fails the quote at once.
        if (!byWeek) figures::PeriodKey(mstrToFinancialYear, mstrToFinancialPeriod);
        orlan::data::Recordset& row = *mrstQuoteOrders;
        // Two choices pick one of four tables: the quote's billing control and the kind of column.
        // A quote of "Billing Items" reported by week reads
        // QuoteProjectWeekBillingScheduleBDValues; any other quote by period reads
        // QuoteProjectPeriodBDValues.
        const bool schedule = orlan::CStr(row["BillingControl"].Value()) == "Billing Items";
        const std::string table = byWeek ? (schedule ? "QuoteProjectWeekBillingScheduleBDValues" : "QuoteProjectWeekBDValues")
                                         : (schedule ? "QuoteProjectPeriodBillingScheduleBDValues" : "QuoteProjectPeriodBDValues");
        // After a call that succeeded the loop must not run, or the same columns would be sent a
        // second time.
        if (GenerateBillingValuesAllColumns(table, byWeek, provisional)) return;
        for (int i = 0; i < static_cast<int>(billingreport::kReportColumns); ++i) {
            const std::size_t n = static_cast<std::size_t>(i);
            const auto period = PeriodColumn(mstrReportPeriods[n]);
            // The first empty column ends the loop, it is not just skipped. By period this also
            // ensures that the period has a value where the call below reads it.
            if (byWeek ? mdatReportWeekEndDates[n].IsZero() : !period) break;
            // Kept in the member and not in a local, so that the catch below can report the
            // statement in hand.
            mStatement = BillingValuesStatement(table, {i});
            const QuoteValues values = ReadQuoteValues(row);
            const std::string statement = support::WrittenWithLiterals(ThisComponent(), mStatement);
            // The answer of the call is not tested, so a column whose call answers false does not
            // keep the next one from being entered. An exception leaves the loop for the catch
            // below, and the remaining columns are not entered.
            ExecProcedure(byWeek ? "-SP06" : "-SP02",
                          byWeek ? messages::kBillingValuesByWeekProcedure : messages::kBillingValuesByPeriodProcedure,
                          mStatement, [&](billingreport::ProcedureCall& call) {
                              if (byWeek) {
                                  call.Day("@datWeekEndDate", mdatReportWeekEndDates[n]);
                              } else {
                                  call.Text("@strFinancialYear", 4, period->first);
                                  call.Text("@strFinancialPeriod", 2, period->second);
                              }
                              call.LongText("@strINSERTSQL", statement);
                              AddQuoteValues(call, values);
                              AddItemKindFlags(call);
                              call.Flag("@booGetProvisionalAmounts", provisional);
                              AddRowOptions(call);
                              // Counts from zero: the first column is sent as 0, while the call
                              // for all columns names the same column 01.
                              call.Number("@intCounter", i);
                          });
        }
    } catch (...) {
        ReportStepFailure(byWeek ? "-010" : "-009",
                          byWeek ? messages::kErrorBillingValuesByWeek : messages::kErrorBillingValuesByPeriod,
                          mStatement);
    }
}

void clsCUSFC002::GenerateActualBillingAmountsByPeriod(bool booNegateActualAmount) {
    GenerateInvoicedAmounts(false, false, booNegateActualAmount);
}
void clsCUSFC002::GenerateActualBillingAmountsByWeekEndDate(bool booNegateActualAmount) {
    GenerateInvoicedAmounts(true, false, booNegateActualAmount);
}
// The unallocated variants take the invoice from the current row of mrstInvoices and need no
// current quote or order.
void clsCUSFC002::GenerateUnallocatedActualBillingAmountsByPeriod(bool booNegateActualAmount) {
    GenerateInvoicedAmounts(false, true, booNegateActualAmount);
}
void clsCUSFC002::GenerateUnallocatedActualBillingAmountsByWeekEndDate(bool booNegateActualAmount) {
    GenerateInvoicedAmounts(true, true, booNegateActualAmount);
}

// The condition is set right after WHERE and further ANDs follow it, so an OR inside it must
// already stand in brackets of its own. Its values come after the user and the PID, in the order
// of the question marks.
clsCUSFC002::Statement clsCUSFC002::InvoiceProjectsStatement(int pass, const Statement& invoiceCondition) {
    Component& component = ThisComponent();
    Statement statement{"INSERT INTO wkGenericReportMapping ( wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1, "
                        "wkgrKeyField2, wkgrKeyField3, wkgrKeyField4, wkgrKeyField5, wkgrTextField1 ) SELECT DISTINCT "
                        "? AS Expr1, ? AS Expr2, '" + std::string(billingreport::kInvoicesKey) +
                            "' AS Expr3, ' ' AS Expr4, ' ' AS Expr5, ' ' AS Expr6, ",
                        {component.vstrSystemUserID, component.vlngPID}};
    // Pass 1 takes the projects from the item lines, without those of type 'SE'; pass 2 takes them
    // from the service allocations. The joins to both tables are inner, so an invoice adds
    // projects only in a pass where it has lines.
    if (pass == 1)
        return statement
            .Add("InvoiceItem.ProjectCode, PROJECT.\"Project Title\" FROM (InvoiceHeader INNER JOIN InvoiceItem ON "
                 "InvoiceHeader.CompanyID = InvoiceItem.CompanyID AND InvoiceHeader.InvoiceNumber = "
                 "InvoiceItem.InvoiceNumber) LEFT JOIN PROJECT ON InvoiceItem.ProjectCode = PROJECT.\"Project Code\" "
                 "AND PROJECT.CompanyID = InvoiceHeader.CompanyID WHERE ")
            .Add(invoiceCondition)
            .Add(" AND InvoiceItem.ItemType <> 'SE'");
    return statement
        .Add("InvoiceProjectServiceRevAlloc.israProjectCode, PROJECT.\"Project Title\" FROM (InvoiceHeader INNER JOIN "
             "InvoiceProjectServiceRevAlloc ON InvoiceHeader.CompanyID = InvoiceProjectServiceRevAlloc.CompanyID AND "
             "InvoiceHeader.InvoiceNumber = InvoiceProjectServiceRevAlloc.israInvoiceNumber) LEFT JOIN PROJECT ON "
             "InvoiceProjectServiceRevAlloc.israProjectCode = PROJECT.\"Project Code\" AND PROJECT.CompanyID = "
             "InvoiceHeader.CompanyID WHERE ")
        .Add(invoiceCondition);
}

bool clsCUSFC002::GenerateInvoicedAmountsAllColumns(bool byWeek, bool negate) {
    Component& component = ThisComponent();
    const int used = ColumnsInUse(byWeek);
    const bool items = mbooIncludeItemTypeProducts || mbooIncludeItemTypeSoftware || mbooIncludeItemTypeMisc;
    const bool services = mbooIncludeItemTypeServices || mbooIncludeTimeMaterials;
    // False is no failure here. The caller's loop then enters nothing either: it stops at the
    // first empty column, and it skips both passes when no kind of item is wanted.
    if (used == 0 || !(items || services)) return false;
    const std::string quoteNumber = orlan::CStr((*mrstQuoteOrders)["QuoteNumber"].Value());
    try {
        // Invoices dated in any of the columns (or up to the end of any, with
        // the total prior): one range when the columns follow each other.
        const auto& days = ColumnDays(byWeek);
        // Columns follow each other when each begins on the day after the one before it ends. For
        // 1 to 31 May and 1 to 30 June the serial numbers of 31 May and 1 June differ by one, so a
        // single range from 1 May to 30 June will do. Across a gap it would take in invoices of
        // days that belong to no column.
        bool adjoining = true;
        orlan::Date lastDay = days.front().second;
        for (std::size_t n = 1; n < days.size(); ++n) {
            adjoining = adjoining && days[n].first.Serial() == days[n - 1].second.Serial() + 1;
            // The latest end is searched for, since nothing here requires the columns to be in
            // date order. With the total prior, everything up to the latest end also covers what
            // lies up to the end of each other column.
            if (days[n].second.Serial() > lastDay.Serial()) lastDay = days[n].second;
        }
        const auto range = [&](orlan::Date first, orlan::Date last) -> Statement {
            if (mbooIncludeTotalPrior) return {"InvoiceHeader.InvoiceDate <= ?", {last.DatePart()}};
            return {"InvoiceHeader.InvoiceDate >= ? AND InvoiceHeader.InvoiceDate <= ?",
                    {first.DatePart(), last.DatePart()}};
        };
        // The bracket opened here is closed by the text added after the ranges. It keeps their ORs
        // together, so that each range stays tied to this reference.
        Statement condition{"InvoiceHeader.Reference = ? AND (", {quoteNumber}};
        if (mbooIncludeTotalPrior || adjoining)
            condition.Add(range(days.front().first, lastDay));
        else
            for (std::size_t n = 0; n < days.size(); ++n)
                condition.Add(n ? " OR (" : "(").Add(range(days[n].first, days[n].second)).Add(")");
        // The same three statuses are left out in the loop by column, so both ways list projects
        // of the same invoices. A Null status is left out too, because in SQL a comparison with
        // Null is not true.
        condition.Add(") AND InvoiceHeader.Status <> '90' AND InvoiceHeader.Status <> '15' AND "
                      "InvoiceHeader.Status <> '10' AND (InvoiceHeader.CompanyID = ?)",
                      {component.vlngCompanyID});
        const Statement projects = billingreport::ProjectConditions(*mCriteria, mbooAllProjects);
        const auto listOf = [&](int pass) {
            return support::WrittenWithLiterals(component, InvoiceProjectsStatement(pass, condition).Add(projects));
        };
        // A list that is not wanted goes in as an empty text. Its parameter is still sent, so the
        // call has the same parameters whichever kinds are reported.
        const std::string itemList = items ? listOf(1) : std::string();
        const std::string serviceList = services ? listOf(2) : std::string();
        const QuoteValues values = ReadQuoteValues(*mrstQuoteOrders);
        billingreport::ProcedureCall call(component, byWeek ? billingreport::kAllColumnsActualByWeek
                                                            : billingreport::kAllColumnsActualByPeriod);
        call.Number("@lngCompanyID", component.vlngCompanyID);
        AddColumns(call, byWeek, used, mstrReportPeriods, mdatReportWeekEndDates);
        call.LongText("@strINSERTSQLPass1", itemList);
        call.LongText("@strINSERTSQLPass2", serviceList);
        AddQuoteValues(call, values);
        AddItemKindFlags(call);
        call.Flag("@booNegateActualAmount", negate);
        AddRowOptions(call);
        call.Execute();
        return true;
    } catch (...) {
        // Column by column, each failure is reported where it happens.
        orlan::ui::WriteCaughtFailure("The invoiced amounts of " + quoteNumber + " in one call; entered column by column");
        return false;
    }
}

void clsCUSFC002::GenerateInvoicedAmounts(bool byWeek, bool unallocated, bool negate) {
    Component& component = ThisComponent();
    // Unallocated invoices have no call for all columns and go straight to the loop. For a quote
    // or order the loop is the second way, taken only when the single call answered false.
    if (!unallocated && GenerateInvoicedAmountsAllColumns(byWeek, negate)) return;
    const char* step = unallocated ? (byWeek ? "-014" : "-013") : (byWeek ? "-012" : "-011");
    const char* text = unallocated ? (byWeek ? messages::kErrorUnallocatedByWeek : messages::kErrorUnallocatedByPeriod)
                                   : (byWeek ? messages::kErrorActualByWeek : messages::kErrorActualByPeriod);
    try {
        // Starts without a value, which differs from any key, so the first column always asks the
        // calendar. A next column with the same key uses the dates already at hand.
        std::optional<std::string> lookedUp;
        orlan::Date first, last;
        for (int c = 0; c < static_cast<int>(billingreport::kReportColumns); ++c) {
            const std::size_t n = static_cast<std::size_t>(c);
            const auto period = PeriodColumn(mstrReportPeriods[n]);
            if (byWeek ? mdatReportWeekEndDates[n].IsZero() : !period) break;
            const std::string key = byWeek ? orlan::IsoDate(mdatReportWeekEndDates[n]) : mstrReportPeriods[n];
            if (lookedUp != key) {
                // A column the calendar lacks gets no dates of another column.
                first = last = orlan::Date();
                if (byWeek)
                    OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, mdatReportWeekEndDates[n],
                                                                                  first, last);
                else
                    OrlanShared::modCalendarHandling::GetFinancialPeriodDates(component, period->first, period->second,
                                                                              first, last);
                lookedUp = key;
            }
            // Item lines and service allocations lie in different tables, so a column takes up to
            // two calls. A report of products alone makes the first pass and skips the second.
            for (int pass = 1; pass <= 2; ++pass) {
                const bool goesOn = pass == 1 ? (mbooIncludeItemTypeProducts || mbooIncludeItemTypeSoftware ||
                                                 mbooIncludeItemTypeMisc)
                                              : (mbooIncludeItemTypeServices || mbooIncludeTimeMaterials);
                if (!goesOn) continue;
                const std::string number = unallocated ? orlan::CStr((*mrstInvoices)["InvoiceNumber"].Value())
                                                       : orlan::CStr((*mrstQuoteOrders)["QuoteNumber"].Value());
                Statement condition{unallocated ? "InvoiceHeader.InvoiceNumber = ?" : "InvoiceHeader.Reference = ?",
                                    {number}};
                // For a column of 1 to 31 May the invoices of those days count; with the total
                // prior this lower bound is left out, and all invoices up to 31 May count.
                if (!mbooIncludeTotalPrior) condition.Add(" AND InvoiceHeader.InvoiceDate >= ?", {first.DatePart()});
                condition.Add(" AND InvoiceHeader.InvoiceDate <= ? AND InvoiceHeader.Status <> '90' AND "
                              "InvoiceHeader.Status <> '15' AND InvoiceHeader.Status <> '10'",
                              {last.DatePart()});
                if (!unallocated) condition.Add(" AND (InvoiceHeader.CompanyID = ?)", {component.vlngCompanyID});
                mStatement = InvoiceProjectsStatement(pass, condition);
                mStatement.Add(billingreport::ProjectConditions(*mCriteria, mbooAllProjects));
                // Stays empty for an unallocated invoice, which has no quote row to read; the call
                // below uses it in the other branch only.
                std::optional<QuoteValues> values;
                if (!unallocated) values = ReadQuoteValues(*mrstQuoteOrders);
                const std::string statement = support::WrittenWithLiterals(component, mStatement);
                const char* procedure = unallocated
                                            ? (byWeek ? messages::kUnallocatedByWeekProcedure : messages::kUnallocatedByPeriodProcedure)
                                            : (byWeek ? messages::kActualByWeekProcedure : messages::kActualByPeriodProcedure);
                const char* procedureStep = unallocated ? (byWeek ? "-SP08" : "-SP07") : (byWeek ? "-SP05" : "-SP03");
                ExecProcedure(procedureStep, procedure, mStatement, [&](billingreport::ProcedureCall& call) {
                    if (!unallocated) call.Number("@lngCompanyID", component.vlngCompanyID);
                    if (byWeek) {
                        call.Day("@datWeekEndDate", mdatReportWeekEndDates[n]);
                    } else {
                        call.Text("@strFinancialYear", 4, period->first);
                        call.Text("@strFinancialPeriod", 2, period->second);
                    }
                    call.LongText("@strINSERTSQL", statement);
                    if (unallocated)
                        call.Text("@strInvoiceNumber", 8, number);
                    else
                        AddQuoteValues(call, *values);
                    AddItemKindFlags(call);
                    call.Flag("@booNegateActualAmount", negate);
                    AddRowOptions(call);
                    // The column counts from zero but the pass from one: the service allocations
                    // of the second column are sent as 1 and 2.
                    call.Number("@intCounter", c);
                    call.Number("@intLoopCounter", pass);
                });
            }
        }
    } catch (...) {
        ReportStepFailure(step, text, mStatement);
    }
}

clsCUSFC002::Statement clsCUSFC002::BuildInvoiceSelect(bool booUnallocated) {
    Component& component = ThisComponent();
    try {
        mStatement.parameters.clear();
        // DISTINCT gives a quote once, however many invoices refer to it. The inner joins drop a
        // reference that matches no quote, and a quote without billing terms; they also bring in
        // the quote, customer and type tables beside the invoice.
        mStatement.sql = booUnallocated
                      ? std::string("SELECT InvoiceHeader.InvoiceNumber, InvoiceHeader.Reference FROM InvoiceHeader")
                      : std::string("SELECT DISTINCT InvoiceHeader.Reference FROM ((((InvoiceHeader INNER JOIN QuoteHeader "
                                    "ON InvoiceHeader.Reference = QuoteHeader.QuoteNumber) INNER JOIN CUSTOMER ON "
                                    "QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" AND QuoteHeader.CompanyID = "
                                    "CUSTOMER.CompanyID) INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = "
                                    "QuoteBillingTerms.pbteQuoteNumber) INNER JOIN QuoteOrderTypes ON "
                                    "QuoteHeader.QuoteOrderTypeID = QuoteOrderTypes.QuoteOrderTypeID) INNER JOIN "
                                    "QuoteOrderTypesStatus ON (QuoteOrderTypes.QuoteOrderTypeID = "
                                    "QuoteOrderTypesStatus.QuoteOrderTypeID) AND (QuoteHeader.QuoteOrderTypeStatusID = "
                                    "QuoteOrderTypesStatus.QuoteOrderTypeStatusID)");
        // A calendar call returns both ends of a period, but the from period is needed for its
        // first day and the to period for its last. If the range is May to July by calendar
        // months, this leaves 1 May and 31 July.
        orlan::Date first, last, unused;
        if (mbooReportingByFinancialPeriod) {
            OrlanShared::modCalendarHandling::GetFinancialPeriodDates(component, mstrFromFinancialYear,
                                                                      mstrFromFinancialPeriod, first, unused);
            OrlanShared::modCalendarHandling::GetFinancialPeriodDates(component, mstrToFinancialYear,
                                                                      mstrToFinancialPeriod, unused, last);
        } else {
            OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, mdatFromWeekendDate, first, unused);
            OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, mdatToWeekendDate, unused, last);
        }
        mStatement.Add(std::string(" WHERE ") +
                           (booUnallocated ? "(((InvoiceHeader.Reference) Is Null))"
                                           : "((Not (InvoiceHeader.Reference) Is Null))") +
                           " AND InvoiceHeader.Status <> '90' AND InvoiceHeader.Status <> '15' AND "
                           "InvoiceHeader.Status <> '10' AND (InvoiceHeader.CompanyID = ?)",
                       {component.vlngCompanyID});
        if (!mbooIncludeTotalPrior) mStatement.Add(" AND InvoiceHeader.InvoiceDate >= ?", {first.DatePart()});
        mStatement.Add(" AND InvoiceHeader.InvoiceDate <= ?", {last.DatePart()});
        // Added to the select with the quote joins only, since the unallocated one reads
        // InvoiceHeader alone.
        if (!booUnallocated) mStatement.Add(billingreport::QuoteConditions(*mCriteria, mbooAllQuotesOrders));
        return mStatement;
    } catch (...) {
        ReportStepFailure("-023", messages::kErrorSelectingInvoices, mStatement);
        // The failure has been reported by now; the caller gets a statement without text and has
        // to allow for that.
        return {};
    }
}

}  // namespace AnalyticsBuilder
