// The order billings report's passes and the selections behind them:
// invoices (of orders and of no order), and billing values and forecast time
// by period or by week.
#include "../clsCUSFC020/OrderReportWork.h"
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC025.h"
#include "AnalyticsBuilder/messages.h"

namespace AnalyticsBuilder {

namespace {
// Invoices in these statuses were never billed.
constexpr const char* kBilledInvoice = "InvoiceHeader.Status NOT IN ('90', '15', '10')";
}  // namespace

bool clsCUSFC025::GenerateActualBillings(bool vbooUnallocated) {
    PassSource source;
    source.caption = messages::kCaptionGeneratingActual;
    source.sql = BuildActualBillingsSQL(vbooUnallocated);
    source.step = "-002";
    source.text = messages::kErrorGeneratingActualRevenue;
    source.nullNumberIsUnallocated = true;
    return RunPass(source);
}

bool clsCUSFC025::GenerateForecastBillings() {
    PassSource source;
    source.caption = messages::kCaptionGeneratingForecast;
    source.sql = mbooReportingByFinancialPeriod ? BuildForecastBillingsSQLByPeriod()
                                                : BuildForecastBillingsSQLByWeekEndDate();
    source.step = "-003";
    source.side = Side::Forecast;
    source.text = messages::kErrorGeneratingForecastRevenue;
    source.openOrAddRows = mbooOptActual;
    source.refreshQuotes = true;
    return RunPass(source);
}

std::string clsCUSFC025::BuildActualBillingsSQL(bool vbooUnallocated) {
    try {
        std::string criteria = " AND " + CompanyCondition("InvoiceHeader.CompanyID") + " AND " +
                               DateInRange("InvoiceHeader.InvoiceDate");
        if (!vbooUnallocated) criteria += QuoteConditions();
        criteria += ProjectConditions();
        // Invoices of a quote or order reach it through their reference.
        const std::string invoices =
            vbooUnallocated ? std::string("InvoiceHeader")
                            : QuoteTables() + " INNER JOIN InvoiceHeader ON InvoiceHeader.Reference = QuoteHeader.QuoteNumber";
        const std::string reference =
            vbooUnallocated ? "InvoiceHeader.Reference IS NULL" : "InvoiceHeader.Reference IS NOT NULL";
        // Service items count through their revenue allocations, once per project.
        mstrSQL = "SELECT DISTINCT InvoiceHeader.Reference AS QuoteNumber, InvoiceItem.ProjectCode, "
                  "PROJECT.\"Project Title\" FROM " + invoices + " INNER JOIN InvoiceItem ON "
                  "InvoiceHeader.CompanyID = InvoiceItem.CompanyID AND InvoiceHeader.InvoiceNumber = InvoiceItem.InvoiceNumber" +
                  ProjectJoin("InvoiceItem.ProjectCode") + " WHERE " + reference +
                  " AND COALESCE(InvoiceItem.ItemType, '') <> 'SE' AND " + kBilledInvoice + criteria;
        if (mbooIncludeItemTypeServices || mbooIncludeTimeMaterials)
            mstrSQL += " UNION SELECT DISTINCT InvoiceHeader.Reference AS QuoteNumber, "
                       "InvoiceProjectServiceRevAlloc.israProjectCode AS ProjectCode, PROJECT.\"Project Title\" "
                       "FROM " + invoices + " INNER JOIN InvoiceProjectServiceRevAlloc ON InvoiceHeader.CompanyID = "
                       "InvoiceProjectServiceRevAlloc.CompanyID AND InvoiceHeader.InvoiceNumber = "
                       "InvoiceProjectServiceRevAlloc.israInvoiceNumber" +
                       ProjectJoin("InvoiceProjectServiceRevAlloc.israProjectCode") + " WHERE " +
                       kBilledInvoice + " AND " + reference + criteria;
        return mstrSQL;
    } catch (...) {
        ReportFailure("-006", messages::kErrorSelectingInvoiceProjects);
        return {};
    }
}

std::string clsCUSFC025::ForecastCriteria() {
    return " AND " + CompanyCondition("QuoteHeader.CompanyID") + QuoteConditions() + ProjectConditions();
}

std::string clsCUSFC025::BuildForecastBillingsSQLByPeriod() {
    try {
        const std::string criteria = ForecastCriteria();
        const auto billingValues = [&](const char* table, bool useSaleDate) {
            const std::string t(table);
            return "SELECT DISTINCT " + t + ".qppvQuoteNumber AS QuoteNumber, " + t +
                   ".qppvProjectCode AS ProjectCode, PROJECT.\"Project Title\" FROM " + QuoteTables() +
                   " INNER JOIN " + t + " ON " + t + ".qppvQuoteNumber = QuoteHeader.QuoteNumber"
                   " INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber" +
                   ProjectJoin(t + ".qppvProjectCode") + " WHERE COALESCE(QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, 0) " +
                   (useSaleDate ? "<> 0" : "= 0") + " AND " +
                   PeriodInRange(t + ".qppvFinancialYear", t + ".qppvFinancialPeriod") + criteria;
        };
        const std::string forecastTime =
            "SELECT DISTINCT ForecastTimesheetDetail.CustomerQuoteNumber AS QuoteNumber, "
            "ForecastTimesheetDetail.\"Project Code\" AS ProjectCode, PROJECT.\"Project Title\" FROM " +
            QuoteTables() +
            " INNER JOIN ForecastTimesheetDetail ON ForecastTimesheetDetail.CustomerQuoteNumber = QuoteHeader.QuoteNumber"
            " INNER JOIN PROJECT ON ForecastTimesheetDetail.\"Project Code\" = PROJECT.\"Project Code\""
            " WHERE QuoteOrderTypes.QuoteOrderTypeID = 2 AND " +
            DateInRange("ForecastTimesheetDetail.BillingDateOverride") + criteria;
        const std::string quoteValues =
            "SELECT DISTINCT QuoteHeader.QuoteNumber, QuoteProjectPeriodValues.qppvProjectCode AS ProjectCode, "
            "PROJECT.\"Project Title\" FROM " + QuoteTables() +
            " INNER JOIN QuoteProjectPeriodValues ON QuoteHeader.QuoteNumber = QuoteProjectPeriodValues.qppvQuoteNumber" +
            ProjectJoin("QuoteProjectPeriodValues.qppvProjectCode") +
            " WHERE QuoteOrderTypes.QuoteOrderTypeID = 1 AND " +
            PeriodInRange("QuoteProjectPeriodValues.qppvFinancialYear", "QuoteProjectPeriodValues.qppvFinancialPeriod") +
            " AND QuoteProjectPeriodValues.qppvTMServiceAmountIncTax <> 0" + criteria;
        // In quote order, so that each quote is brought up to date once.
        mstrSQL = billingValues("QuoteProjectPeriodBDValues", true) + " UNION " +
                  billingValues("QuoteProjectPeriodBillingScheduleBDValues", false) + " UNION " + forecastTime +
                  " UNION " + quoteValues + " ORDER BY QuoteNumber";
        return mstrSQL;
    } catch (...) {
        ReportFailure("-007", messages::kErrorSelectingOrdersByPeriod);
        return {};
    }
}

std::string clsCUSFC025::BuildForecastBillingsSQLByWeekEndDate() {
    try {
        const std::string criteria = ForecastCriteria();
        const auto billingValues = [&](const char* table, bool useSaleDate) {
            const std::string t(table);
            return "SELECT DISTINCT " + t + ".qpwvQuoteNumber AS QuoteNumber, " + t +
                   ".qpwvProjectCode AS ProjectCode, PROJECT.\"Project Title\" FROM " + QuoteTables() +
                   " INNER JOIN " + t + " ON " + t + ".qpwvQuoteNumber = QuoteHeader.QuoteNumber"
                   " INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = QuoteBillingTerms.pbteQuoteNumber" +
                   ProjectJoin(t + ".qpwvProjectCode") + " WHERE COALESCE(QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, 0) " +
                   (useSaleDate ? "<> 0" : "= 0") + " AND " + t + ".qpwvWeekEndDate >= " + Date(mdatFromWeekendDate) +
                   " AND " + t + ".qpwvWeekEndDate <= " + Date(mdatToWeekendDate) + criteria;
        };
        mstrSQL = billingValues("QuoteProjectWeekBDValues", true) + " UNION " +
                  billingValues("QuoteProjectWeekBillingScheduleBDValues", false) + " ORDER BY QuoteNumber";
        return mstrSQL;
    } catch (...) {
        ReportFailure("-008", messages::kErrorSelectingOrdersByWeek);
        return {};
    }
}

}  // namespace AnalyticsBuilder
