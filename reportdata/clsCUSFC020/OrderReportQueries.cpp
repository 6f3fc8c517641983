// The order value report's period columns, its statements and the clearing
// of the logon's rows.
#include <cstdio>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC020.h"
#include "AnalyticsBuilder/messages.h"
#include "OrderReportWork.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace support = OrlanShared::support;
namespace orderkeys = OrlanShared::modQuoteOrderProcessing::figures;
using OrlanShared::Component;
using orlan::Variant;

namespace orderreport {

namespace {

// A text criterion: no value for Null or its "all" marker.
std::optional<std::string> OrderTextCriterion(const Variant& value, const char* allMarker) {
    // Null and Empty are tested before the conversion, so CStr is only given a value that holds
    // something.
    if (value.IsNull() || value.IsEmpty()) return std::nullopt;
    const std::string text = orlan::CStr(value);
    // The marker must match the whole text exactly. With "!!" as marker, "!!" gives no value and
    // so no condition, while "!!!" would be kept and compared as a real code.
    if (text == allMarker) return std::nullopt;
    return text;
}

// Null and Empty count as false and are tested first, so CBool is only given a filled value.
bool OrderFlagCriterion(const Variant& value) { return !value.IsNull() && !value.IsEmpty() && orlan::CBool(value); }

// A result of 0 means "no restriction" for the type and status criteria, since QuoteConditions
// adds no condition for them then.
long OrderNumberCriterion(const Variant& value) { return OrlanShared::modStringHandler::NzLong(value); }

}  // namespace

// Reads the criteria from the row the recordset stands on, without moving it. The optional members
// stay without a value where the field is blank or holds its "all" marker, and the condition
// builders below take that as "do not filter". Each marker has its own length, so the marker
// passed must be the one for that field.
OrderCriteria ReadOrderCriteria(orlan::data::Recordset& mainMenu) {
    OrderCriteria criteria;
    criteria.customerAnalysis = OrderFlagCriterion(mainMenu["CustomerAnalysis"].Value());
    criteria.customerCode = OrderTextCriterion(mainMenu["From Customer Code"].Value(), "!!!!!!!!");
    // Quote number and project code have no "all" marker. Whether they restrict anything is
    // decided by the allQuotesOrders and allProjects flags given to the condition builders.
    criteria.quoteNumber = OrlanShared::modStringHandler::NzString(mainMenu["QuoteNumber"].Value());
    criteria.quoteOrderTypeID = OrderNumberCriterion(mainMenu["QuoteOrderTypeID"].Value());
    criteria.quoteOrderTypeStatusID = OrderNumberCriterion(mainMenu["QuoteOrderTypeStatusID"].Value());
    criteria.openCompletedAll = OrderNumberCriterion(mainMenu["OpenCompletedAll"].Value());
    criteria.projectAnalysis = OrderFlagCriterion(mainMenu["ProjectAnalysis"].Value());
    criteria.projectCode = OrlanShared::modStringHandler::NzString(mainMenu["FromProjectCode"].Value());
    criteria.profitCentre = OrderTextCriterion(mainMenu["FromProfitCentre"].Value(), "!!");
    criteria.projectCategory = OrderTextCriterion(mainMenu["FromProjectCategory"].Value(), "!!!");
    criteria.lineOfBusiness = OrderTextCriterion(mainMenu["FromLineOfBusinessCode"].Value(), "!!!!!!!!");
    // Blank and "!!" both leave the member at its initial value. KindsOf and the revenue statement
    // both treat "!!" as every kind of item.
    if (const auto itemType = OrderTextCriterion(mainMenu["ItemType"].Value(), "!!")) criteria.itemType = *itemType;
    criteria.reportAmountByProject = OrderFlagCriterion(mainMenu["ReportAmountByProject"].Value());
    criteria.includeUnallocatedOrder = OrderFlagCriterion(mainMenu["IncludeUnallocatedOrder"].Value());
    return criteria;
}

// Turns the item type code into the kinds of amount it covers. "SE" covers both ordinary and TM
// services, the other codes one kind each. The comparison is exact, and an unknown code sets no
// flag. GetQuoteProjectPeriodValue makes the same choice by code, so a new code has to be added in
// both places.
ItemKinds KindsOf(const std::string& itemType) {
    ItemKinds kinds;
    if (itemType == "!!") {
        kinds.products = kinds.software = kinds.misc = kinds.services = kinds.tmServices = true;
    } else if (itemType == "SE") {
        kinds.services = kinds.tmServices = true;
    } else if (itemType == "SW") {
        kinds.software = true;
    } else if (itemType == "PP") {
        kinds.products = true;
    } else if (itemType == "MI") {
        kinds.misc = true;
    }
    return kinds;
}

// Adds one source amount to the period columns. With keys 202311, 202312 and 202401 and a source
// of 202312, a plain pass adds to the second column only, while a running pass adds to the second
// and third, because a running column holds everything up to its own period. A source before the
// first column, say 202210, reaches every keyed column of a running pass and none of a plain one.
void AddPeriodAmount(PeriodAmounts& columns, const std::array<std::string, kPeriodColumns>& periodKeys,
                     long long sourceKey, orlan::Currency amount, bool running) {
    for (std::size_t n = 0; n < kPeriodColumns; ++n) {
        // Columns beyond the report's last period have a blank key. They must be skipped, as
        // std::stoll throws on blank text.
        if (periodKeys[n].empty()) continue;
        const long long columnKey = std::stoll(periodKeys[n]);
        if (running ? columnKey < sourceKey : columnKey != sourceKey) continue;
        // A column gets a value only with its first amount, so one that never received anything
        // stays distinct from one whose amounts add up to zero.
        columns[n] = columns[n].value_or(orlan::Currency()) + amount;
        // A plain pass can stop here, since the keys rise from column to column and no second one
        // can match.
        if (!running) return;
    }
}

namespace {

// An analysis range as a condition: nothing without codes; a range that
// cannot be read stops the selection, since it must never widen it.
std::string AnalysisRangeCondition(const Variant& range) {
    if (range.IsEmpty() || range.IsNull()) orlan::Raise(5, messages::kOrderAnalysisRangeFailed);
    const std::string condition = orlan::CStr(range);
    // The leading AND lets the range follow conditions that are already in the statement. A blank
    // range adds nothing, so no dangling AND is left behind.
    return orlan::Trim(condition).empty() ? std::string() : " AND " + condition;
}

}  // namespace

// Builds the conditions on the quote itself. Each piece starts with AND, so the result has to
// follow a WHERE that already holds a condition, in a statement that joins QuoteHeader and
// QuoteOrderTypesStatus. Values travel with their own piece, which keeps them in the order of the
// question marks.
orlan::data::Statement QuoteConditions(Component& component, const OrderCriteria& criteria,
                                       const std::string& callingObjectID, bool allQuotesOrders, TypeCondition type) {
    orlan::data::Statement conditions;
    // The analysis range takes precedence: when it is on, a single customer code is not looked at.
    // With neither, customers are not restricted.
    if (criteria.customerAnalysis) {
        conditions.Add(AnalysisRangeCondition(OrlanShared::modReport::GetCustomerAnalysisRange(
            component, callingObjectID, Variant(), "CUSTOMER", "")));
    } else if (criteria.customerCode) {
        conditions.Add(" AND QuoteHeader.CustomerCode = ?", {*criteria.customerCode});
    }
    // The condition is added even when no number was read, so a missing number cannot widen the
    // selection to all quotes.
    if (!allQuotesOrders) conditions.Add(" AND QuoteHeader.QuoteNumber = ?", {criteria.quoteNumber.value_or("")});
    // Type 2 is the order type, as AddWorkfileRecord also labels it. OrdersOnly overrides the type
    // chosen in the criteria, so a criterion of another type has no effect in that case.
    if (type == TypeCondition::OrdersOnly)
        conditions.Add(" AND QuoteHeader.QuoteOrderTypeID = 2");
    else if (criteria.quoteOrderTypeID != 0)
        conditions.Add(" AND QuoteHeader.QuoteOrderTypeID = ?", {criteria.quoteOrderTypeID});
    if (criteria.quoteOrderTypeStatusID != 0)
        conditions.Add(" AND QuoteHeader.QuoteOrderTypeStatusID = ?", {criteria.quoteOrderTypeStatusID});
    // 1 keeps open stages, 2 keeps closed ones, and other values keep both. COALESCE makes a Null
    // flag count as closed; without it a Null would satisfy neither comparison and the quote would
    // drop out of both selections.
    if (criteria.openCompletedAll == 1) conditions.Add(" AND COALESCE(QuoteOrderTypesStatus.IsStageOpen, 0) <> 0");
    if (criteria.openCompletedAll == 2) conditions.Add(" AND COALESCE(QuoteOrderTypesStatus.IsStageOpen, 0) = 0");
    return conditions;
}

// Builds the conditions on the project, again as pieces that start with AND. The period statements
// reach PROJECT by a LEFT JOIN, and a comparison with Null is never true, so a condition added
// here that compares a PROJECT column also drops the source rows that have no project record.
orlan::data::Statement ProjectConditions(Component& component, const OrderCriteria& criteria,
                                         const std::string& callingObjectID, bool allProjects) {
    orlan::data::Statement conditions;
    // The analysis range wins over the single project code, and allProjects matters only when the
    // range is off. Profit centre, category and line of business below narrow the result further
    // in either case.
    if (criteria.projectAnalysis) {
        conditions.Add(AnalysisRangeCondition(OrlanShared::modReport::GetProjectAnalysisRange(
            component, callingObjectID, Variant(), "PROJECT", "")));
    } else if (!allProjects) {
        conditions.Add(" AND PROJECT.\"Project Code\" = ?", {criteria.projectCode.value_or("")});
    }
    if (criteria.profitCentre) conditions.Add(" AND PROJECT.\"Profit Centre\" = ?", {*criteria.profitCentre});
    if (criteria.projectCategory) conditions.Add(" AND PROJECT.Category = ?", {*criteria.projectCategory});
    if (criteria.lineOfBusiness) conditions.Add(" AND PROJECT.LineOfBusinessCode = ?", {*criteria.lineOfBusiness});
    return conditions;
}

}  // namespace orderreport

// Fills the column keys from the first period on and keeps both ends of the range as numbers of
// the form year * 100 + period. From 2023/11 to 2024/02, in years of twelve periods, the keys are
// 202311, 202312, 202401 and 202402, and the remaining columns stay blank. It has to run before
// AddSource and before the statements limited to the range, as they use these members.
void clsCUSFC020::LoadReportPeriods(const std::string& fromYear, const std::string& toYear,
                                    const std::string& fromPeriod, const std::string& toPeriod) {
    mstrPeriodKeys = {};
    mdblFromPeriodKey = orderkeys::PeriodKey(orlan::Trim(fromYear), orlan::Trim(fromPeriod));
    mdblToPeriodKey = orderkeys::PeriodKey(orlan::Trim(toYear), orlan::Trim(toPeriod));
    long long year = mdblFromPeriodKey / 100;
    long long period = mdblFromPeriodKey % 100;
    for (std::size_t n = 0; n < orderreport::kPeriodColumns; ++n) {
        const long long key = year * 100 + period;
        // Ends the list after the last period asked for. A range whose end lies before its start
        // therefore leaves all keys blank.
        if (key > mdblToPeriodKey) break;
        char yearText[24];
        std::snprintf(yearText, sizeof yearText, "%04lld", year);
        // Periods never run on past the year's last one: a year the calendar
        // lacks would give keys that match nothing.
        const int lastPeriod = GetPeriodsInYear(yearText);
        if (lastPeriod <= 0)
            orlan::Raise(5, std::string(messages::kOrderYearNotInCalendar) + yearText + ".");
        // Only the starting period can fail this test, because the steps below never move past the
        // year's last period.
        if (period > lastPeriod)
            orlan::Raise(5, std::string(messages::kOrderPeriodNotInYear) + yearText + "/" + std::to_string(period) + ".");
        char keyText[48];
        std::snprintf(keyText, sizeof keyText, "%s%02lld", yearText, period);
        mstrPeriodKeys[n] = keyText;
        // The year's last period is followed by period 1 of the next year, whose own length is
        // read on the next turn, so years may differ in their number of periods.
        if (period >= lastPeriod) {
            ++year;
            period = 1;
        } else {
            ++period;
        }
    }
}

// Selects the quotes to report, with the header fields that StartQuote later reads by name. The
// joins are inner ones, so a quote without a customer in the same company, or without a status
// that belongs to its type, is not selected. mCriteria must be set beforehand.
clsCUSFC020::Statement clsCUSFC020::BuildOrderSelectionSQL(bool vbooOrdersOnly) {
    Component& component = ThisComponent();
    const orderreport::OrderCriteria& criteria = *mCriteria;
    Statement statement{
        "SELECT QuoteHeader.QuoteNumber, QuoteHeader.QuoteOrderTypeID, QuoteHeader.QuoteOrderTypeStatusID, "
        "QuoteHeader.QuoteDate, QuoteHeader.CustomerCode, CUSTOMER.\"Customer Name\", QuoteHeader.Reference, "
        "QuoteHeader.QuoteDescription, QuoteHeader.SaleDate, QuoteHeader.DefaultTaxRate, "
        "QuoteHeader.PricesIncludeGST, QuoteHeader.TMServiceBasedOnActual, QuoteOrderTypesStatus.IsStageOpen "
        "FROM ((QuoteHeader INNER JOIN CUSTOMER ON QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" "
        "AND QuoteHeader.CompanyID = CUSTOMER.CompanyID) "
        "INNER JOIN QuoteOrderTypes ON QuoteHeader.QuoteOrderTypeID = QuoteOrderTypes.QuoteOrderTypeID) "
        "INNER JOIN QuoteOrderTypesStatus ON QuoteHeader.QuoteOrderTypeStatusID = "
        "QuoteOrderTypesStatus.QuoteOrderTypeStatusID AND QuoteOrderTypes.QuoteOrderTypeID = "
        "QuoteOrderTypesStatus.QuoteOrderTypeID WHERE QuoteHeader.CompanyID = ?",
        {component.vlngCompanyID}};
    // The company number is already the first parameter, so the conditions must be added after it
    // to keep values and question marks paired.
    statement.Add(orderreport::QuoteConditions(component, criteria, mstrCallingObjectID, mbooAllQuotesOrders,
                                               vbooOrdersOnly ? orderreport::TypeCondition::OrdersOnly
                                                              : orderreport::TypeCondition::FromCriteria));
    return statement.Add(" ORDER BY QuoteHeader.QuoteNumber");
}

// Passes the object's own criteria and flags to the free function. The namespace must be spelled
// out, since the plain name would find this member first.
clsCUSFC020::Statement clsCUSFC020::ProjectConditions() {
    return orderreport::ProjectConditions(ThisComponent(), *mCriteria, mstrCallingObjectID, mbooAllProjects);
}

// Reads the period values of the quotes that quoteCondition picks. That condition is placed
// straight after WHERE, so it must not be blank and must not start with AND. The company number
// belongs to the join, which stands before WHERE, and so has to be the first value.
clsCUSFC020::Statement clsCUSFC020::BuildOrderPeriodValuesSQL(const Statement& quoteCondition, bool vbooInRangeOnly) {
    // Projects are numbered per company: the quote's own company's project.
    Statement statement{"SELECT PROJECT.\"Project Title\", QuoteProjectPeriodValues.* FROM QuoteProjectPeriodValues "
                        "LEFT JOIN PROJECT ON QuoteProjectPeriodValues.qppvProjectCode = PROJECT.\"Project Code\" "
                        "AND PROJECT.CompanyID = ? WHERE ",
                        {ThisComponent().vlngCompanyID}};
    statement.Add(quoteCondition);
    // Limits the rows to the report's periods, both ends included. Without it, rows of every
    // period are read, including those before the first column.
    if (vbooInRangeOnly) {
        const std::string key = orderkeys::PeriodKeyExpression("QuoteProjectPeriodValues.qppvFinancialYear",
                                                             "QuoteProjectPeriodValues.qppvFinancialPeriod");
        statement.Add(" AND " + key + " >= ? AND " + key + " <= ?", {mdblFromPeriodKey, mdblToPeriodKey});
    }
    statement.Add(ProjectConditions());
    // The brackets are needed because AND binds tighter than OR: without them a row with any later
    // amount in the list would pass whatever its quote, period or project.
    statement.Add(" AND (");
    const char* separator = "";
    // Both tax bases and all kinds are tested, whatever the criteria ask for, so a row that passes
    // can still give 0 in GetQuoteProjectPeriodValue. Null amounts do not count as different from
    // zero.
    for (const char* column : {"qppvTMServiceAmountIncTax", "qppvServiceAmountIncTax", "qppvProductAmountIncTax",
                               "qppvSoftwareAmountIncTax", "qppvMiscAmountIncTax", "qppvTMServiceAmountExTax",
                               "qppvServiceAmountExTax", "qppvProductAmountExTax", "qppvSoftwareAmountExTax",
                               "qppvMiscAmountExTax"}) {
        statement.Add(std::string(separator) + "QuoteProjectPeriodValues." + column + " <> 0");
        separator = " OR ";
    }
    return statement.Add(")");
}

// The counterpart for sales amounts, with the same demands on quoteCondition and the same order of
// parameters as the period values statement.
clsCUSFC020::Statement clsCUSFC020::BuildOrderPeriodRevenueSQL(const Statement& quoteCondition, bool vbooInRangeOnly) {
    Statement statement{
        "SELECT ProjectPeriodOrderSales.QuoteNumber, ProjectPeriodOrderSales.AdjustedSalesAmount, "
        "ProjectPeriodOrderSales.ProjectCode, PROJECT.\"Project Title\", ProjectPeriodOrderSales.FinancialYear, "
        "ProjectPeriodOrderSales.FinancialPeriod "
        "FROM ProjectPeriodOrderSales LEFT JOIN PROJECT ON ProjectPeriodOrderSales.ProjectCode = "
        "PROJECT.\"Project Code\" AND PROJECT.CompanyID = ? WHERE ",
        {ThisComponent().vlngCompanyID}};
    statement.Add(quoteCondition);
    if (vbooInRangeOnly) {
        const std::string key = orderkeys::PeriodKeyExpression("ProjectPeriodOrderSales.FinancialYear",
                                                             "ProjectPeriodOrderSales.FinancialPeriod");
        statement.Add(" AND " + key + " >= ? AND " + key + " <= ?", {mdblFromPeriodKey, mdblToPeriodKey});
    }
    statement.Add(ProjectConditions());
    // Each row here carries one item type, so the kind is filtered in the statement. The period
    // values hold every kind side by side in one row, so there the choice is made when the row is
    // read.
    if (mCriteria->itemType != "!!") statement.Add(" AND ProjectPeriodOrderSales.ItemType = ?", {mCriteria->itemType});
    return statement.Add(" AND ProjectPeriodOrderSales.AdjustedSalesAmount <> 0");
}

// Gives the number of the year's last period in the default calendar, or 0 when the year is
// missing or the read fails. LoadReportPeriods stops the report on 0. It replaces mStatement.
int clsCUSFC020::GetPeriodsInYear(const std::string& year) {
    Component& component = ThisComponent();
    try {
        // The cast makes the periods compare as numbers: as text, "9" would rank above "12" and
        // the year would seem to end too early.
        mStatement = {"SELECT MAX(CAST(FinancialCalendar.FinancialPeriod AS INTEGER)) FROM FinancialCalendar "
                      "WHERE FinancialCalendar.FinancialYear = ? AND FinancialCalendar.CalendarType = ?",
                      {year, OrlanShared::modCalendarHandling::GetDefaultFinancialCalendarType(component)}};
        support::ScopedRecordset rows(component);
        rows.OpenReadOnly(mStatement);
        return rows.Empty() ? 0 : static_cast<int>(OrlanShared::modStringHandler::NzLong(rows->Fields(0L).Value()));
    } catch (...) {
        ReportFailure("-018", messages::kErrorDeterminingPeriodsInYear);
        return 0;
    }
}

// Removes this logon's rows from both work tables and leaves those of other users and processes
// alone. The result is true only if both deletions succeeded.
bool clsCUSFC020::ClearWorkfiles() {
    Component& component = ThisComponent();
    const OrlanShared::modDataAccessHandler::Values logon{component.vstrSystemUserID, component.vlngPID};
    const bool ordersCleared = OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(
        component,
        std::string("DELETE FROM ") + orderreport::kOrderRowsTable + " WHERE wkfbSystemUserID = ? AND wkfbSystemPID = ?",
        logon);
    // Both results are stored before they are combined, so a first deletion that returns false
    // does not keep the second from running.
    const bool projectsCleared = OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(
        component,
        std::string("DELETE FROM ") + orderreport::kProjectRowsTable + " WHERE wkgrSystemUserID = ? AND wkgrSystemPID = ?",
        logon);
    return ordersCleared && projectsCleared;
}

}  // namespace AnalyticsBuilder
