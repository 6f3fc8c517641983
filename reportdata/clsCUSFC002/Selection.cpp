// The quotes and orders a run reports: the criteria's selection, kept to
// those with billing values in the range (and, for outstanding billings,
// those with invoices in it), listed in wkProjectCode for the logon.
#include <set>
#include <vector>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC002.h"
#include "AnalyticsBuilder/messages.h"
#include "BillingReportWork.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace figures = OrlanShared::modQuoteOrderProcessing::figures;
using OrlanShared::Component;

namespace {

// Turns the run's criteria into a list of quote numbers in wkProjectCode and returns a select that
// reads the listed orders back. BuildOrderSelect makes the criteria select; the two Restrict
// methods take such a select, add matching quotes for the logon, and finish with WorkfileSelect.
// RestrictOutstandingOrderBillings first runs RestrictQuoteOrderBillingValues and then adds
// invoiced quotes, so a quote is listed if it passes either test. Nothing here deletes rows:
// quotes already listed for the logon are returned too, so the workfile has to be cleared before a
// new selection. mStatement holds the current SQL for error reports.
constexpr const char* kOrderColumns =
    "SELECT QuoteHeader.QuoteNumber, QuoteHeader.QuoteOrderTypeID, QuoteHeader.QuoteOrderTypeStatusID, "
    "QuoteHeader.QuoteDate, QuoteHeader.SaleDate, QuoteHeader.DefaultTaxRate, QuoteHeader.PricesIncludeGST, "
    "QuoteHeader.TMServiceBasedOnActual, QuoteHeader.Reference, QuoteHeader.CustomerCode, "
    "QuoteHeader.QuoteDescription, CUSTOMER.\"Customer Name\", QuoteOrderTypesStatus.IsStageOpen, "
    "CASE WHEN COALESCE(QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, 0) <> 0 THEN 'Order Items' "
    "ELSE 'Billing Items' END AS BillingControl ";

// Shared by BuildOrderSelect and WorkfileSelect, so both offer the tables kOrderColumns names. The
// joins are inner: a quote without a matching customer, type, status or billing terms row is not
// selected.
constexpr const char* kOrderJoins =
    "(((QuoteHeader INNER JOIN CUSTOMER ON QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" "
    "AND QuoteHeader.CompanyID = CUSTOMER.CompanyID) "
    "INNER JOIN QuoteOrderTypes ON QuoteHeader.QuoteOrderTypeID = QuoteOrderTypes.QuoteOrderTypeID) "
    "INNER JOIN QuoteOrderTypesStatus ON (QuoteOrderTypes.QuoteOrderTypeID = QuoteOrderTypesStatus.QuoteOrderTypeID) "
    "AND (QuoteHeader.QuoteOrderTypeStatusID = QuoteOrderTypesStatus.QuoteOrderTypeStatusID)) "
    "INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber";

// Stands in for the real table in the amount filter until AdaptFilter puts in the table of the
// current pass.
constexpr const char* kPlaceholderTable = "QuoteProjectPeriodValues";

// The selection's conditions: what follows its WHERE, with their values.
// The text before holds no mark: every value of the selection is in them.
orlan::data::Statement CriteriaOf(const orlan::data::Statement& select) {
    // The first WHERE is the one cut at, so a WHERE inside a later subquery stays part of the
    // conditions. The search is case-sensitive. The select must end with its conditions, because
    // the caller appends more of them with AND.
    const std::size_t where = select.sql.find("WHERE");
    if (where == std::string::npos) return {};
    // All parameters are handed on with the conditions. A mark before the WHERE would leave its
    // value in the list and shift every later one by a place.
    if (select.sql.find('?') < where) orlan::Raise(5, messages::kBillingSelectionMissing);
    std::string criteria = orlan::Trim(select.sql.substr(where + 5));
    // A closing semicolon would end the statement in the middle once further conditions follow.
    if (!criteria.empty() && criteria.back() == ';') criteria.pop_back();
    return {criteria, select.parameters};
}

// The table name is replaced in both modes, the column prefix only by week. For
// QuoteProjectWeekBDValues, "QuoteProjectPeriodValues.qppvServiceAmountIncTax" becomes
// "QuoteProjectWeekBDValues.qpwvServiceAmountIncTax".
std::string AdaptFilter(const std::string& filter, const std::string& table, bool byWeek) {
    std::string adapted = OrlanShared::modStringHandler::ReplaceText(filter, kPlaceholderTable, table);
    if (byWeek) adapted = OrlanShared::modStringHandler::ReplaceText(adapted, "qppv", "qpwv");
    return adapted;
}

}  // namespace

// On failure the error is reported and an empty statement returned.
// RestrictQuoteOrderBillingValues then raises its own error for the absent conditions if an item
// kind is chosen, and RestrictOutstandingOrderBillings skips its invoice part.
clsCUSFC002::Statement clsCUSFC002::BuildOrderSelect() {
    try {
        mStatement = {std::string(kOrderColumns) + "FROM " + kOrderJoins + " WHERE (QuoteHeader.CompanyID = ?)",
                      {ThisComponent().vlngCompanyID}};
        mStatement.Add(billingreport::QuoteConditions(*mCriteria, mbooAllQuotesOrders));
        return mStatement;
    } catch (...) {
        ReportStepFailure("-022", messages::kErrorSelectingOrders, mStatement);
        return {};
    }
}

// Joins one test per chosen item kind with OR, so a single non-zero amount is enough; negative
// amounts count as well. Services and products give a test on qppvServiceAmountIncTax OR one on
// qppvProductAmountIncTax. No kind chosen gives empty text, which callers must check before using
// it as a condition.
std::string clsCUSFC002::BuildItemTypeAmountFilter() {
    const std::pair<bool, const char*> terms[] = {{mbooIncludeTimeMaterials, "qppvTMServiceAmountIncTax"},
                                                  {mbooIncludeItemTypeServices, "qppvServiceAmountIncTax"},
                                                  {mbooIncludeItemTypeSoftware, "qppvSoftwareAmountIncTax"},
                                                  {mbooIncludeItemTypeProducts, "qppvProductAmountIncTax"},
                                                  {mbooIncludeItemTypeMisc, "qppvMiscAmountIncTax"}};
    std::string filter;
    for (const auto& [chosen, column] : terms) {
        if (!chosen) continue;
        if (!filter.empty()) filter += " OR ";
        filter += std::string("(((") + kPlaceholderTable + "." + column + ")<>0)) ";
    }
    return filter;
}

// Lists the quotes with billing values by inserting straight from the value tables. After an error
// it still returns the workfile select, so the caller gets whatever is listed by then and has to
// look at mbooStepFailed to learn of the failure.
clsCUSFC002::Statement clsCUSFC002::RestrictQuoteOrderBillingValues(const Statement& strSelect) {
    Component& component = ThisComponent();
    try {
        const std::string filter = BuildItemTypeAmountFilter();
        // No item kind chosen: nothing has a billing value to report.
        if (filter.empty()) return WorkfileSelect();
        const Statement criteria = CriteriaOf(strSelect);
        // Raised inside the try, so it is reported as step -002 and nothing is inserted. Going on
        // would leave the insert without the user's criteria.
        if (criteria.sql.empty()) orlan::Raise(5, messages::kBillingSelectionMissing);
        const bool byWeek = !mbooReportingByFinancialPeriod;
        // Year and period are compared as one number, so that 2023/12 as 202312 sorts before
        // 2024/01 as 202401. Weeks compare by date and need no key.
        const long long toKey = byWeek ? 0 : figures::PeriodKey(mstrToFinancialYear, mstrToFinancialPeriod);
        // The range of a value table's rows, and whether the quote is billed by its schedule.
        const auto range = [&](const std::string& table) -> Statement {
            if (byWeek) {
                const std::string column = table + ".qpwvWeekEndDate";
                // Including the total prior drops the lower bound, so values from any earlier week
                // qualify too.
                if (mbooIncludeTotalPrior) return {column + " <= ?", {mdatToWeekendDate.DatePart()}};
                return {column + " >= ? AND " + column + " <= ?",
                        {mdatFromWeekendDate.DatePart(), mdatToWeekendDate.DatePart()}};
            }
            if (mbooIncludeTotalPrior)
                return {figures::PeriodKeyExpression(table + ".qppvFinancialYear", table + ".qppvFinancialPeriod") +
                            " <= ?",
                        {toKey}};
            // The range comes as finished text without parameters. The parentheses keep it a
            // single condition among the ANDs around it.
            return {"(" +
                        OrlanShared::modReport::GetFinancialPeriodRangeFilter(component, mstrCallingObjectID, table,
                                                                              "qppvFinancialYear", "qppvFinancialPeriod") +
                        ")",
                    {}};
        };
        // The logon's values in the select list are typed, so that every
        // back end takes them as the columns' kinds.
        const auto passStatement = [&](const std::string& table, bool scheduleOnly) {
            // Week and period tables differ in their column prefix, which must agree with the one
            // AdaptFilter writes.
            const std::string prefix = byWeek ? "qpwv" : "qppv";
            const std::string quote = table + "." + prefix + "QuoteNumber";
            Statement pass{"INSERT INTO wkProjectCode ( wkpcSystemUserID, wkpcSystemPID, ProjectCode ) SELECT DISTINCT "
                           "CAST(? AS VARCHAR(255)) AS Expr1, CAST(? AS INTEGER) AS Expr2, " + quote +
                               " FROM (((" + table + " INNER JOIN QuoteHeader ON " + quote +
                               " = QuoteHeader.QuoteNumber) INNER JOIN QuoteOrderTypesStatus ON "
                               "(QuoteHeader.QuoteOrderTypeID = QuoteOrderTypesStatus.QuoteOrderTypeID) AND "
                               "(QuoteHeader.QuoteOrderTypeStatusID = QuoteOrderTypesStatus.QuoteOrderTypeStatusID)) "
                               "INNER JOIN CUSTOMER ON QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" AND "
                               "QuoteHeader.CompanyID = CUSTOMER.CompanyID) INNER JOIN QuoteBillingTerms ON "
                               "QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber WHERE ",
                           {component.vstrSystemUserID, component.vlngPID}};
            // The marks are positional, so the pieces are added in the order of their values: user
            // and process, criteria, company, range, then the logon's rows. Moving a piece without
            // its values would bind the wrong ones. DISTINCT removes repeats within a pass; NOT
            // EXISTS leaves out quotes that are already listed, including those from the first
            // pass.
            return pass.Add(criteria)
                .Add(" AND (QuoteHeader.CompanyID = ?) AND ", {component.vlngCompanyID})
                .Add(range(table))
                .Add(" AND (" + AdaptFilter(filter, table, byWeek) + ")" +
                     (scheduleOnly ? " AND COALESCE(QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, 0) = 0" : "") +
                     " AND NOT EXISTS (SELECT 1 FROM wkProjectCode WHERE ")
                .Add(LogonRows("wkProjectCode", "wkpc"))
                .Add(" AND wkProjectCode.ProjectCode = " + quote + ")");
        };
        // Every selected quote's billing-date values, then the schedule values
        // of those billed by their schedule, each quote listed once.
        mStatement = passStatement(byWeek ? "QuoteProjectWeekBDValues" : "QuoteProjectPeriodBDValues", false);
        // A false result marks the step as failed but does not stop the second pass, which can
        // still add its quotes.
        if (!OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters))
            mbooStepFailed = true;
        // This has to follow the first insert, since its NOT EXISTS test relies on the rows
        // written there. It takes only quotes whose pbteUseCurrentQuoteSaleDate is zero or null,
        // the ones kOrderColumns labels 'Billing Items'.
        mStatement = passStatement(
            byWeek ? "QuoteProjectWeekBillingScheduleBDValues" : "QuoteProjectPeriodBillingScheduleBDValues", true);
        if (!OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(component, mStatement.sql, mStatement.parameters))
            mbooStepFailed = true;
    } catch (...) {
        ReportStepFailure("-002", messages::kErrorRestrictingBillingValues, mStatement);
    }
    return WorkfileSelect();
}

clsCUSFC002::Statement clsCUSFC002::RestrictOutstandingOrderBillings(const Statement& strSelect) {
    Component& component = ThisComponent();
    // The returned select is not needed here; the call is made for the rows it writes. It catches
    // its own errors, so the invoice part runs even after a failure in it.
    RestrictQuoteOrderBillingValues(strSelect);
    try {
        if (!BuildItemTypeAmountFilter().empty() && !strSelect.sql.empty()) {
            orlan::Date from, to, unused;
            if (mbooReportingByFinancialPeriod) {
                // The range runs from the first day of the from period to the last day of the to
                // period. Each call fills one bound and leaves the other date in unused.
                OrlanShared::modCalendarHandling::GetFinancialPeriodDates(component, mstrFromFinancialYear,
                                                                          mstrFromFinancialPeriod, from, unused);
                OrlanShared::modCalendarHandling::GetFinancialPeriodDates(component, mstrToFinancialYear,
                                                                          mstrToFinancialPeriod, unused, to);
            } else {
                OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, mdatFromWeekendDate, from, unused);
                OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, mdatToWeekendDate, unused, to);
            }
            // True only when time and materials is the sole kind chosen. With any other kind as
            // well, invoices of every charge basis count.
            const bool onlyTimeMaterials = mbooIncludeTimeMaterials && !mbooIncludeItemTypeServices &&
                                           !mbooIncludeItemTypeSoftware && !mbooIncludeItemTypeProducts &&
                                           !mbooIncludeItemTypeMisc;
            // The quotes and orders with such invoices, read at once.
            mStatement = {"SELECT DISTINCT InvoiceHeader.Reference FROM InvoiceHeader WHERE "
                          "(NOT InvoiceHeader.Reference IS NULL)",
                          {}};
            // As with the billing values, the total prior removes the start date and leaves just
            // the end date as a limit.
            if (!mbooIncludeTotalPrior) mStatement.Add(" AND InvoiceHeader.InvoiceDate >= ?", {from.DatePart()});
            mStatement.Add(" AND InvoiceHeader.InvoiceDate <= ? AND InvoiceHeader.Status <> '90' AND "
                           "InvoiceHeader.Status <> '15' AND InvoiceHeader.Status <> '10' AND (InvoiceHeader.CompanyID = ?)",
                           {to.DatePart(), component.vlngCompanyID});
            if (onlyTimeMaterials) mStatement.Add(" AND ((InvoiceHeader.ServiceChargeBasis)='TM')");
            // Holds the invoice references in folded case, so each order needs one lookup instead
            // of a query of its own.
            std::set<std::string> invoiced;
            {
                // The inner block closes the invoice recordset before the orders are opened.
                support::ScopedRecordset invoices(component);
                invoices.OpenReadOnly(mStatement);
                for (; !invoices->IsEOF(); invoices->MoveNext())
                    invoiced.insert(orlan::FoldCase(orlan::CStr((*invoices)["Reference"].Value())));
            }
            // Reads the caller's full selection, not the workfile, so quotes without billing
            // values in the range can still be added through their invoices.
            support::ScopedRecordset orders(component);
            mStatement = strSelect;
            orders.OpenReadOnly(mStatement);
            if (!orders->IsEOF()) {
                orders->MoveLast();
                // Raises if there is no progress bar. The error is then reported as step -004 and
                // no invoiced quotes are added.
                StartProgressPass(orders->RecordCount());
                orders->MoveFirst();
                std::vector<std::string> listed;
                for (; !orders->IsEOF(); orders->MoveNext()) {
                    orlan::ui::DoEvents();
                    const std::string quote = orlan::CStr((*orders)["QuoteNumber"].Value());
                    // The lookup uses folded case, while the quote number is kept as the order
                    // spells it.
                    if (invoiced.count(orlan::FoldCase(quote))) listed.push_back(quote);
                    IncrementProgress();
                    // Cancelling ends the loop but not the step: quotes matched so far are still
                    // written below. The flag is tested after the row is counted, so the current
                    // row is always finished.
                    if (mbooCancelProcessing) break;
                }
                AddProjectCodes(listed);
                orlan::ui::DoEvents();
            }
        }
    } catch (...) {
        ReportStepFailure("-004", messages::kErrorRestrictingOutstandingBillings, mStatement);
    }
    return WorkfileSelect();
}

// Adds the given quotes to the logon's list, skipping those already there. The existing rows are
// read first, because RestrictQuoteOrderBillingValues has normally listed some of the same quotes.
void clsCUSFC002::AddProjectCodes(const std::vector<std::string>& quoteNumbers) {
    if (quoteNumbers.empty()) return;
    Component& component = ThisComponent();
    mStatement = {"SELECT wkProjectCode.ProjectCode FROM wkProjectCode WHERE ", {}};
    mStatement.Add(LogonRows("wkProjectCode", "wkpc"));
    std::set<std::string> listed;
    {
        support::ScopedRecordset rows(component);
        rows.OpenReadOnly(mStatement);
        for (; !rows->IsEOF(); rows->MoveNext()) listed.insert(orlan::FoldCase(orlan::CStr((*rows)["ProjectCode"].Value())));
    }
    // Each quote once, the rows written together.
    mStatement = {"INSERT INTO wkProjectCode (wkpcSystemUserID, wkpcSystemPID, ProjectCode) VALUES (?, ?, ?)", {}};
    std::vector<orlan::data::Statement> inserts;
    // The set takes in each new quote as it goes, so it also catches repeats within quoteNumbers.
    // With Q1 listed and Q1, Q2, Q2 given, one row is inserted, for Q2.
    for (const std::string& quote : quoteNumbers)
        if (listed.insert(orlan::FoldCase(quote)).second)
            inserts.push_back({mStatement.sql, {orlan::Variant(component.vstrSystemUserID),
                                         orlan::Variant(static_cast<std::int32_t>(component.vlngPID)),
                                         orlan::Variant(quote)}});
    if (!inserts.empty()) component.connection->ExecuteEach(inserts);
}

// Has the same columns as BuildOrderSelect, so a reader can take either. The criteria are not
// applied again: the logon's rows in wkProjectCode alone decide which quotes appear, and an empty
// list gives no orders.
clsCUSFC002::Statement clsCUSFC002::WorkfileSelect() {
    Statement select{std::string(kOrderColumns) + "FROM wkProjectCode INNER JOIN (" + kOrderJoins +
                         ") ON wkProjectCode.ProjectCode = QuoteHeader.QuoteNumber WHERE ",
                     {}};
    return select.Add(LogonRows("wkProjectCode", "wkpc")).Add(" ORDER BY QuoteHeader.QuoteNumber");
}

}  // namespace AnalyticsBuilder
