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
    if (value.IsNull() || value.IsEmpty()) return std::nullopt;
    const std::string text = orlan::CStr(value);
    if (text == allMarker) return std::nullopt;
    return text;
}

bool OrderFlagCriterion(const Variant& value) { return !value.IsNull() && !value.IsEmpty() && orlan::CBool(value); }

long OrderNumberCriterion(const Variant& value) { return OrlanShared::modStringHandler::NzLong(value); }

}  // namespace

OrderCriteria ReadOrderCriteria(orlan::data::Recordset& mainMenu) {
    OrderCriteria criteria;
    criteria.customerAnalysis = OrderFlagCriterion(mainMenu["CustomerAnalysis"].Value());
    criteria.customerCode = OrderTextCriterion(mainMenu["From Customer Code"].Value(), "!!!!!!!!");
    criteria.quoteNumber = OrlanShared::modStringHandler::NzString(mainMenu["QuoteNumber"].Value());
    criteria.quoteOrderTypeID = OrderNumberCriterion(mainMenu["QuoteOrderTypeID"].Value());
    criteria.quoteOrderTypeStatusID = OrderNumberCriterion(mainMenu["QuoteOrderTypeStatusID"].Value());
    criteria.openCompletedAll = OrderNumberCriterion(mainMenu["OpenCompletedAll"].Value());
    criteria.projectAnalysis = OrderFlagCriterion(mainMenu["ProjectAnalysis"].Value());
    criteria.projectCode = OrlanShared::modStringHandler::NzString(mainMenu["FromProjectCode"].Value());
    criteria.profitCentre = OrderTextCriterion(mainMenu["FromProfitCentre"].Value(), "!!");
    criteria.projectCategory = OrderTextCriterion(mainMenu["FromProjectCategory"].Value(), "!!!");
    criteria.lineOfBusiness = OrderTextCriterion(mainMenu["FromLineOfBusinessCode"].Value(), "!!!!!!!!");
    if (const auto itemType = OrderTextCriterion(mainMenu["ItemType"].Value(), "!!")) criteria.itemType = *itemType;
    criteria.reportAmountByProject = OrderFlagCriterion(mainMenu["ReportAmountByProject"].Value());
    criteria.includeUnallocatedOrder = OrderFlagCriterion(mainMenu["IncludeUnallocatedOrder"].Value());
    return criteria;
}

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

void AddPeriodAmount(PeriodAmounts& columns, const std::array<std::string, kPeriodColumns>& periodKeys,
                     long long sourceKey, orlan::Currency amount, bool running) {
    for (std::size_t n = 0; n < kPeriodColumns; ++n) {
        if (periodKeys[n].empty()) continue;
        const long long columnKey = std::stoll(periodKeys[n]);
        if (running ? columnKey < sourceKey : columnKey != sourceKey) continue;
        columns[n] = columns[n].value_or(orlan::Currency()) + amount;
        if (!running) return;
    }
}

namespace {

// An analysis range as a condition: nothing without codes; a range that
// cannot be read stops the selection, since it must never widen it.
std::string AnalysisRangeCondition(const Variant& range) {
    if (range.IsEmpty() || range.IsNull()) orlan::Raise(5, messages::kOrderAnalysisRangeFailed);
    const std::string condition = orlan::CStr(range);
    return orlan::Trim(condition).empty() ? std::string() : " AND " + condition;
}

}  // namespace

std::string QuoteConditions(Component& component, const OrderCriteria& criteria,
                            const std::string& callingObjectID, bool allQuotesOrders, TypeCondition type) {
    std::string sql;
    if (criteria.customerAnalysis) {
        sql += AnalysisRangeCondition(OrlanShared::modReport::GetCustomerAnalysisRange(component, callingObjectID,
                                                                                      Variant(), "CUSTOMER", ""));
    } else if (criteria.customerCode) {
        sql += " AND QuoteHeader.CustomerCode = " + support::TextLiteral(component, *criteria.customerCode);
    }
    if (!allQuotesOrders)
        sql += " AND QuoteHeader.QuoteNumber = " + support::TextLiteral(component, criteria.quoteNumber.value_or(""));
    if (type == TypeCondition::OrdersOnly)
        sql += " AND QuoteHeader.QuoteOrderTypeID = 2";
    else if (criteria.quoteOrderTypeID != 0)
        sql += " AND QuoteHeader.QuoteOrderTypeID = " + std::to_string(criteria.quoteOrderTypeID);
    if (criteria.quoteOrderTypeStatusID != 0)
        sql += " AND QuoteHeader.QuoteOrderTypeStatusID = " + std::to_string(criteria.quoteOrderTypeStatusID);
    if (criteria.openCompletedAll == 1) sql += " AND COALESCE(QuoteOrderTypesStatus.IsStageOpen, 0) <> 0";
    if (criteria.openCompletedAll == 2) sql += " AND COALESCE(QuoteOrderTypesStatus.IsStageOpen, 0) = 0";
    return sql;
}

std::string ProjectConditions(Component& component, const OrderCriteria& criteria,
                              const std::string& callingObjectID, bool allProjects) {
    std::string sql;
    if (criteria.projectAnalysis) {
        sql += AnalysisRangeCondition(OrlanShared::modReport::GetProjectAnalysisRange(component, callingObjectID,
                                                                                     Variant(), "PROJECT", ""));
    } else if (!allProjects) {
        sql += " AND PROJECT.\"Project Code\" = " + support::TextLiteral(component, criteria.projectCode.value_or(""));
    }
    if (criteria.profitCentre)
        sql += " AND PROJECT.\"Profit Centre\" = " + support::TextLiteral(component, *criteria.profitCentre);
    if (criteria.projectCategory)
        sql += " AND PROJECT.Category = " + support::TextLiteral(component, *criteria.projectCategory);
    if (criteria.lineOfBusiness)
        sql += " AND PROJECT.LineOfBusinessCode = " + support::TextLiteral(component, *criteria.lineOfBusiness);
    return sql;
}

}  // namespace orderreport

void clsCUSFC020::LoadReportPeriods(const std::string& fromYear, const std::string& toYear,
                                    const std::string& fromPeriod, const std::string& toPeriod) {
    mstrPeriodKeys = {};
    mdblFromPeriodKey = orderkeys::PeriodKey(orlan::Trim(fromYear), orlan::Trim(fromPeriod));
    mdblToPeriodKey = orderkeys::PeriodKey(orlan::Trim(toYear), orlan::Trim(toPeriod));
    long long year = mdblFromPeriodKey / 100;
    long long period = mdblFromPeriodKey % 100;
    for (std::size_t n = 0; n < orderreport::kPeriodColumns; ++n) {
        const long long key = year * 100 + period;
        if (key > mdblToPeriodKey) break;
        char yearText[24];
        std::snprintf(yearText, sizeof yearText, "%04lld", year);
        // Periods never run on past the year's last one: a year the calendar
        // lacks would give keys that match nothing.
        const int lastPeriod = GetPeriodsInYear(yearText);
        if (lastPeriod <= 0)
            orlan::Raise(5, std::string(messages::kOrderYearNotInCalendar) + yearText + ".");
        if (period > lastPeriod)
            orlan::Raise(5, std::string(messages::kOrderPeriodNotInYear) + yearText + "/" + std::to_string(period) + ".");
        char keyText[48];
        std::snprintf(keyText, sizeof keyText, "%s%02lld", yearText, period);
        mstrPeriodKeys[n] = keyText;
        if (period >= lastPeriod) {
            ++year;
            period = 1;
        } else {
            ++period;
        }
    }
}

std::string clsCUSFC020::BuildOrderSelectionSQL(bool vbooOrdersOnly) {
    Component& component = ThisComponent();
    const orderreport::OrderCriteria& criteria = *mCriteria;
    std::string sql =
        "SELECT QuoteHeader.QuoteNumber, QuoteHeader.QuoteOrderTypeID, QuoteHeader.QuoteOrderTypeStatusID, "
        "QuoteHeader.QuoteDate, QuoteHeader.CustomerCode, CUSTOMER.\"Customer Name\", QuoteHeader.Reference, "
        "QuoteHeader.QuoteDescription, QuoteHeader.SaleDate, QuoteHeader.DefaultTaxRate, "
        "QuoteHeader.PricesIncludeGST, QuoteHeader.TMServiceBasedOnActual, QuoteOrderTypesStatus.IsStageOpen "
        "FROM ((QuoteHeader INNER JOIN CUSTOMER ON QuoteHeader.CustomerCode = CUSTOMER.\"Customer Code\" "
        "AND QuoteHeader.CompanyID = CUSTOMER.CompanyID) "
        "INNER JOIN QuoteOrderTypes ON QuoteHeader.QuoteOrderTypeID = QuoteOrderTypes.QuoteOrderTypeID) "
        "INNER JOIN QuoteOrderTypesStatus ON QuoteHeader.QuoteOrderTypeStatusID = "
        "QuoteOrderTypesStatus.QuoteOrderTypeStatusID AND QuoteOrderTypes.QuoteOrderTypeID = "
        "QuoteOrderTypesStatus.QuoteOrderTypeID WHERE QuoteHeader.CompanyID = " +
        std::to_string(component.vlngCompanyID);
    sql += orderreport::QuoteConditions(component, criteria, mstrCallingObjectID, mbooAllQuotesOrders,
                                        vbooOrdersOnly ? orderreport::TypeCondition::OrdersOnly
                                                       : orderreport::TypeCondition::FromCriteria);
    return sql + " ORDER BY QuoteHeader.QuoteNumber";
}

std::string clsCUSFC020::ProjectConditions() {
    return orderreport::ProjectConditions(ThisComponent(), *mCriteria, mstrCallingObjectID, mbooAllProjects);
}

std::string clsCUSFC020::BuildOrderPeriodValuesSQL(const std::string& quoteCondition, bool vbooInRangeOnly) {
    Component& component = ThisComponent();
    // Projects are numbered per company: the quote's own company's project.
    std::string sql =
        "SELECT PROJECT.\"Project Title\", QuoteProjectPeriodValues.* FROM QuoteProjectPeriodValues "
        "LEFT JOIN PROJECT ON QuoteProjectPeriodValues.qppvProjectCode = PROJECT.\"Project Code\" "
        "AND PROJECT.CompanyID = " + std::to_string(component.vlngCompanyID) +
        " WHERE " + quoteCondition;
    if (vbooInRangeOnly) {
        const std::string key = orderkeys::PeriodKeyExpression("QuoteProjectPeriodValues.qppvFinancialYear",
                                                             "QuoteProjectPeriodValues.qppvFinancialPeriod");
        sql += " AND " + key + " >= " + std::to_string(mdblFromPeriodKey) + " AND " + key +
               " <= " + std::to_string(mdblToPeriodKey);
    }
    sql += ProjectConditions();
    sql += " AND (";
    const char* separator = "";
    for (const char* column : {"qppvTMServiceAmountIncTax", "qppvServiceAmountIncTax", "qppvProductAmountIncTax",
                               "qppvSoftwareAmountIncTax", "qppvMiscAmountIncTax", "qppvTMServiceAmountExTax",
                               "qppvServiceAmountExTax", "qppvProductAmountExTax", "qppvSoftwareAmountExTax",
                               "qppvMiscAmountExTax"}) {
        sql += std::string(separator) + "QuoteProjectPeriodValues." + column + " <> 0";
        separator = " OR ";
    }
    return sql + ")";
}

std::string clsCUSFC020::BuildOrderPeriodRevenueSQL(const std::string& quoteCondition, bool vbooInRangeOnly) {
    Component& component = ThisComponent();
    std::string sql =
        "SELECT ProjectPeriodOrderSales.QuoteNumber, ProjectPeriodOrderSales.AdjustedSalesAmount, "
        "ProjectPeriodOrderSales.ProjectCode, PROJECT.\"Project Title\", ProjectPeriodOrderSales.FinancialYear, "
        "ProjectPeriodOrderSales.FinancialPeriod "
        "FROM ProjectPeriodOrderSales LEFT JOIN PROJECT ON ProjectPeriodOrderSales.ProjectCode = "
        "PROJECT.\"Project Code\" AND PROJECT.CompanyID = " + std::to_string(component.vlngCompanyID) +
        " WHERE " + quoteCondition;
    if (vbooInRangeOnly) {
        const std::string key = orderkeys::PeriodKeyExpression("ProjectPeriodOrderSales.FinancialYear",
                                                             "ProjectPeriodOrderSales.FinancialPeriod");
        sql += " AND " + key + " >= " + std::to_string(mdblFromPeriodKey) + " AND " + key +
               " <= " + std::to_string(mdblToPeriodKey);
    }
    sql += ProjectConditions();
    if (mCriteria->itemType != "!!")
        sql += " AND ProjectPeriodOrderSales.ItemType = " + support::TextLiteral(component, mCriteria->itemType);
    return sql + " AND ProjectPeriodOrderSales.AdjustedSalesAmount <> 0";
}

int clsCUSFC020::GetPeriodsInYear(const std::string& year) {
    Component& component = ThisComponent();
    try {
        mstrSQL = "SELECT MAX(CAST(FinancialCalendar.FinancialPeriod AS INTEGER)) FROM FinancialCalendar "
                  "WHERE FinancialCalendar.FinancialYear = " + support::TextLiteral(component, year) +
                  " AND FinancialCalendar.CalendarType = " +
                  support::TextLiteral(component, OrlanShared::modCalendarHandling::GetDefaultFinancialCalendarType(component));
        support::ScopedRecordset rows(component);
        rows.OpenReadOnly(mstrSQL);
        return rows.Empty() ? 0 : static_cast<int>(OrlanShared::modStringHandler::NzLong(rows->Fields(0L).Value()));
    } catch (...) {
        ReportFailure("-018", messages::kErrorDeterminingPeriodsInYear);
        return 0;
    }
}

bool clsCUSFC020::ClearWorkfiles() {
    Component& component = ThisComponent();
    const std::string user = support::TextLiteral(component, component.vstrSystemUserID);
    const std::string pid = std::to_string(component.vlngPID);
    const bool ordersCleared = OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(
        component, std::string("DELETE FROM ") + orderreport::kOrderRowsTable + " WHERE wkfbSystemUserID = " + user +
                       " AND wkfbSystemPID = " + pid);
    const bool projectsCleared = OrlanShared::modDataAccessHandler::ExecuteSQLViaSP(
        component, std::string("DELETE FROM ") + orderreport::kProjectRowsTable + " WHERE wkgrSystemUserID = " +
                       user + " AND wkgrSystemPID = " + pid);
    return ordersCleared && projectsCleared;
}

}  // namespace AnalyticsBuilder
