// The billing value and billing status of a quote or order in a financial
// period or a week, from the billing value tables and the agreed-charge items.
#include <functional>
#include <optional>

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "modQuoteOrderProcessing/ErrorPoint.h"
#include "modQuoteOrderProcessing/FigureRules.h"
#include "modQuoteOrderProcessing/OrderFigures.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modQuoteOrderProcessing {
namespace {

using orlan::data::ShownStatement;
using orlan::data::Statement;
using support::ScopedRecordset;

// Whether the quote's figures follow its billing dates (True) or its billing
// schedule; none when it has no billing terms.
std::optional<bool> ReadUsesBillingDates(Component& component, const std::string& quoteNumber, Statement& sql) {
    sql = {"SELECT QuoteHeader.QuoteNumber, QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, "
           "QuoteBillingTerms.pbteUseAgreedChargeBillingSchedule "
           "FROM QuoteHeader INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber "
           "WHERE QuoteHeader.QuoteNumber = ?",
           {quoteNumber}};
    ScopedRecordset terms(component);
    terms.OpenLookUp(sql);
    if (terms->IsEOF()) return std::nullopt;
    const orlan::Variant flag = (*terms)["pbteUseCurrentQuoteSaleDate"].Value();
    return !flag.IsNull() && orlan::CBool(flag);
}

// What the period and the week members of a family differ in.
struct BillingSpan {
    const char* billingDateTable;
    const char* scheduleTable;
    const char* prefix;
    Statement condition;  // over the table's period columns, starting " AND "
    const char* step;
    const char* text;
};

orlan::Currency BillingValues(Component& component, const std::string& quoteNumber, const BillingSpan& span,
                              const bool (&kinds)[4], bool includeTM, bool includesTax,
                              std::string& statusIndicator, bool restrictByProject, bool includeProvisional,
                              std::string& projectCode,
                              const std::function<std::string(const std::string&)>& status /* none: no status */) {
    orlan::Currency result;
    orlan::Currency provisionalTotal;
    statusIndicator.clear();
    Statement sql;
    try {
        const std::optional<bool> usesBillingDates = ReadUsesBillingDates(component, quoteNumber, sql);
        if (usesBillingDates) {
            const std::string prefix = span.prefix;
            sql = {"SELECT " + rules::BillingValueColumns(prefix) + " FROM " +
                       (*usesBillingDates ? span.billingDateTable : span.scheduleTable) + " WHERE " + prefix +
                       "QuoteNumber = ?" + span.condition.sql,
                   {quoteNumber}};
            sql.parameters.insert(sql.parameters.end(), span.condition.parameters.begin(),
                                  span.condition.parameters.end());
            if (restrictByProject) {
                projectCode = figures::RestrictedProjectCode(projectCode);
                figures::AppendProjectCodeCondition(sql, prefix + "ProjectCode", projectCode);
            }
            ScopedRecordset values(component);
            values.OpenReadOnly(sql);
            for (; !values->IsEOF(); values->MoveNext())
                rules::AddBillingValueRow(*values, prefix, kinds, includeTM, includesTax, includeProvisional, result,
                                          provisionalTotal);
        }
        if (status && figures::AnyChosen(kinds[0], kinds[1], kinds[2], kinds[3])) {
            // The status reports its own failures and gives what it found.
            statusIndicator = rules::WithProvisional(status(projectCode), provisionalTotal);
        }
        return result;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint(span.step), span.text, ShownStatement(sql));
        return result;
    }
}

std::string BillingStatus(Component& component, const std::string& quoteNumber, orlan::Date first, orlan::Date last,
                          bool products, bool software, bool misc, bool services, bool restrictByProject,
                          const std::string& projectCode, const char* step, const char* text) {
    std::string result;
    Statement sql;
    try {
        const std::optional<bool> usesBillingDates = ReadUsesBillingDates(component, quoteNumber, sql);
        if (!usesBillingDates) return result;
        const std::string table = *usesBillingDates ? "QuoteItemAC" : "QuoteBillingScheduleAC";
        sql = {"SELECT QuoteItemStageSequence FROM " + table +
                   " WHERE QuoteNumber = ? AND RevenueDateFrom >= ? AND RevenueDateFrom <= ? AND ItemType IN " +
                   figures::AgreedChargeKindList(products, software, misc, services),
               {quoteNumber, first.DatePart(), last.DatePart()}};
        if (restrictByProject) figures::AppendItemProjectCondition(sql, "ProjectCode", projectCode);
        ScopedRecordset items(component);
        items.OpenReadOnly(sql);
        long billed = 0, unbilled = 0;
        for (; !items->IsEOF(); items->MoveNext())
            rules::CountBillingStage((*items)["QuoteItemStageSequence"].Value(), billed, unbilled);
        result = rules::BillingStatusOfCounts(billed, unbilled);
        return result;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint(step), text, ShownStatement(sql));
        return result;
    }
}

BillingSpan PeriodSpan(const std::string& financialYear, const std::string& financialPeriod) {
    return {"QuoteProjectPeriodBDValues", "QuoteProjectPeriodBillingScheduleBDValues", "qppv",
            {" AND qppvFinancialYear = ? AND qppvFinancialPeriod = ?", {financialYear, financialPeriod}}, "-101",
            messages::kBillingValuesByPeriodError};
}

BillingSpan WeekSpan(orlan::Date weekEndDate) {
    return {"QuoteProjectWeekBDValues", "QuoteProjectWeekBillingScheduleBDValues", "qpwv",
            {" AND qpwvWeekEndDate = ?", {weekEndDate.DatePart()}}, "-104", messages::kBillingValuesByWeekError};
}

}  // namespace

orlan::Currency GetQuoteOrderBillingValuesByPeriod(
    Component& component, const std::string& vstrQuoteOrderNumber, const std::string& vstrFinancialYear,
    const std::string& vstrFinancialPeriod, bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc,
    bool vbooIncludeServices, bool vbooIncludeTMServices, bool vbooAmountIncludesTax,
    std::string& rstrBillingStatusIndicator, bool vbooRestrictByProjectCode, bool vbooIncludeProvisional,
    std::string vstrProjectCode) {
    const BillingSpan span = PeriodSpan(vstrFinancialYear, vstrFinancialPeriod);
    const bool kinds[4] = {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices};
    return BillingValues(component, vstrQuoteOrderNumber, span, kinds, vbooIncludeTMServices, vbooAmountIncludesTax,
                         rstrBillingStatusIndicator, vbooRestrictByProjectCode, vbooIncludeProvisional,
                         vstrProjectCode, [&](const std::string& projectCode) {
                             return GetQuoteOrderBillingStatusByPeriod(
                                 component, vstrQuoteOrderNumber, vstrFinancialYear, vstrFinancialPeriod,
                                 vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                                 vbooRestrictByProjectCode, projectCode);
                         });
}

orlan::Currency GetQuoteOrderBillingValuesByWeekEndDate(
    Component& component, const std::string& vstrQuoteOrderNumber, orlan::Date vdatWeekEndDate,
    bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc, bool vbooIncludeServices,
    bool vbooIncludeTMServices, bool vbooAmountIncludesTax, std::string& rstrBillingStatusIndicator,
    bool vbooRestrictByProjectCode, bool vbooIncludeProvisional, std::string vstrProjectCode) {
    const BillingSpan span = WeekSpan(vdatWeekEndDate);
    const bool kinds[4] = {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices};
    return BillingValues(component, vstrQuoteOrderNumber, span, kinds, vbooIncludeTMServices, vbooAmountIncludesTax,
                         rstrBillingStatusIndicator, vbooRestrictByProjectCode, vbooIncludeProvisional,
                         vstrProjectCode, [&](const std::string& projectCode) {
                             return GetQuoteOrderBillingStatusByWeekEndDate(
                                 component, vstrQuoteOrderNumber, vdatWeekEndDate, vbooIncludeProducts,
                                 vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                                 vbooRestrictByProjectCode, projectCode);
                         });
}

orlan::Currency GetQuoteOrderBillingValuesWithoutStatusByPeriod(
    Component& component, const std::string& vstrQuoteOrderNumber, const std::string& vstrFinancialYear,
    const std::string& vstrFinancialPeriod, bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc,
    bool vbooIncludeServices, bool vbooIncludeTMServices, bool vbooAmountIncludesTax, bool vbooRestrictByProjectCode,
    bool vbooIncludeProvisional, std::string vstrProjectCode) {
    const bool kinds[4] = {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices};
    std::string noStatus;
    return BillingValues(component, vstrQuoteOrderNumber, PeriodSpan(vstrFinancialYear, vstrFinancialPeriod),
                         kinds, vbooIncludeTMServices, vbooAmountIncludesTax, noStatus, vbooRestrictByProjectCode,
                         vbooIncludeProvisional, vstrProjectCode, {});
}

orlan::Currency GetQuoteOrderBillingValuesWithoutStatusByWeekEndDate(
    Component& component, const std::string& vstrQuoteOrderNumber, orlan::Date vdatWeekEndDate,
    bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc, bool vbooIncludeServices,
    bool vbooIncludeTMServices, bool vbooAmountIncludesTax, bool vbooRestrictByProjectCode,
    bool vbooIncludeProvisional, std::string vstrProjectCode) {
    const bool kinds[4] = {vbooIncludeProducts, vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices};
    std::string noStatus;
    return BillingValues(component, vstrQuoteOrderNumber, WeekSpan(vdatWeekEndDate), kinds,
                         vbooIncludeTMServices, vbooAmountIncludesTax, noStatus, vbooRestrictByProjectCode,
                         vbooIncludeProvisional, vstrProjectCode, {});
}

std::string GetQuoteOrderBillingStatusByPeriod(Component& component, const std::string& vstrQuoteOrderNumber,
                                               const std::string& vstrFinancialYear,
                                               const std::string& vstrFinancialPeriod, bool vbooIncludeProducts,
                                               bool vbooIncludeSoftware, bool vbooIncludeMisc,
                                               bool vbooIncludeServices, bool vbooRestrictByProjectCode,
                                               const std::string& vstrProjectCode) {
    orlan::Date first, last;
    modCalendarHandling::GetFinancialPeriodDates(component, vstrFinancialYear, vstrFinancialPeriod, first, last);
    return BillingStatus(component, vstrQuoteOrderNumber, first, last, vbooIncludeProducts, vbooIncludeSoftware,
                         vbooIncludeMisc, vbooIncludeServices, vbooRestrictByProjectCode, vstrProjectCode, "-102",
                         messages::kBillingStatusByPeriodError);
}

std::string GetQuoteOrderBillingStatusByWeekEndDate(Component& component, const std::string& vstrQuoteOrderNumber,
                                                    orlan::Date vdatWeekEndDate, bool vbooIncludeProducts,
                                                    bool vbooIncludeSoftware, bool vbooIncludeMisc,
                                                    bool vbooIncludeServices, bool vbooRestrictByProjectCode,
                                                    const std::string& vstrProjectCode) {
    orlan::Date first, last;
    modCalendarHandling::GetWeekEndDateStartEndDates(component, vdatWeekEndDate, first, last);
    return BillingStatus(component, vstrQuoteOrderNumber, first, last, vbooIncludeProducts, vbooIncludeSoftware,
                         vbooIncludeMisc, vbooIncludeServices, vbooRestrictByProjectCode, vstrProjectCode, "-105",
                         messages::kBillingStatusByWeekError);
}

}  // namespace OrlanShared::modQuoteOrderProcessing
