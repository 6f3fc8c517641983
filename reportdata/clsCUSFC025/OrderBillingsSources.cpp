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
    source.statement = BuildActualBillingsSQL(vbooUnallocated);
    source.step = "-002";
    source.text = messages::kErrorGeneratingActualRevenue;
    source.nullNumberIsUnallocated = true;
    return RunPass(source);
}

bool clsCUSFC025::GenerateForecastBillings() {
    PassSource source;
    source.caption = messages::kCaptionGeneratingForecast;
    source.statement = mbooReportingByFinancialPeriod ? BuildForecastBillingsSQLByPeriod()
                                                      : BuildForecastBillingsSQLByWeekEndDate();
    source.step = "-003";
    source.side = Side::Forecast;
    source.text = messages::kErrorGeneratingForecastRevenue;
    source.openOrAddRows = mbooOptActual;
    source.refreshQuotes = true;
    return RunPass(source);
}

clsCUSFC025::Statement clsCUSFC025::BuildActualBillingsSQL(bool vbooUnallocated) {
    try {
        Statement criteria{" AND ", {}};
        criteria.Add(CompanyCondition("InvoiceHeader.CompanyID")).Add(" AND ").Add(DateInRange("InvoiceHeader.InvoiceDate"));
        if (!vbooUnallocated) criteria.Add(QuoteConditions());
        criteria.Add(ProjectConditions());
        // Invoices of a quote or order reach it through their reference.
        const std::string invoices =
            vbooUnallocated ? std::string("InvoiceHeader")
                            : QuoteTables() + " INNER JOIN InvoiceHeader ON InvoiceHeader.Reference = QuoteHeader.QuoteNumber";
        const std::string reference =
            vbooUnallocated ? "InvoiceHeader.Reference IS NULL" : "InvoiceHeader.Reference IS NOT NULL";
        // Service items count through their revenue allocations, once per project.
        mStatement = {"SELECT DISTINCT InvoiceHeader.Reference AS QuoteNumber, InvoiceItem.ProjectCode, "
                      "PROJECT.\"Project Title\" FROM " + invoices + " INNER JOIN InvoiceItem ON "
                          "InvoiceHeader.CompanyID = InvoiceItem.CompanyID AND InvoiceHeader.InvoiceNumber = "
                          "InvoiceItem.InvoiceNumber" +
                          ProjectJoin("InvoiceItem.ProjectCode") + " WHERE " + reference +
                          " AND COALESCE(InvoiceItem.ItemType, '') <> 'SE' AND " + kBilledInvoice,
                      {}};
        mStatement.Add(criteria);
        if (mbooIncludeItemTypeServices || mbooIncludeTimeMaterials)
            mStatement
                .Add(" UNION SELECT DISTINCT InvoiceHeader.Reference AS QuoteNumber, "
                     "InvoiceProjectServiceRevAlloc.israProjectCode AS ProjectCode, PROJECT.\"Project Title\" "
                     "FROM " + invoices + " INNER JOIN InvoiceProjectServiceRevAlloc ON InvoiceHeader.CompanyID = "
                     "InvoiceProjectServiceRevAlloc.CompanyID AND InvoiceHeader.InvoiceNumber = "
                     "InvoiceProjectServiceRevAlloc.israInvoiceNumber" +
                     ProjectJoin("InvoiceProjectServiceRevAlloc.israProjectCode") + " WHERE " + kBilledInvoice +
                     " AND " + reference)
                .Add(criteria);
        return mStatement;
    } catch (...) {
        ReportFailure("-006", messages::kErrorSelectingInvoiceProjects);
        return {};
    }
}

clsCUSFC025::Statement clsCUSFC025::ForecastCriteria() {
    Statement criteria{" AND ", {}};
    return criteria.Add(CompanyCondition("QuoteHeader.CompanyID")).Add(QuoteConditions()).Add(ProjectConditions());
}

clsCUSFC025::Statement clsCUSFC025::BuildForecastBillingsSQLByPeriod() {
    try {
        const Statement criteria = ForecastCriteria();
        const auto billingValues = [&](const char* table, bool useSaleDate) {
            const std::string t(table);
            Statement part{"SELECT DISTINCT " + t + ".qppvQuoteNumber AS QuoteNumber, " + t +
                               ".qppvProjectCode AS ProjectCode, PROJECT.\"Project Title\" FROM " + QuoteTables() +
                               " INNER JOIN " + t + " ON " + t + ".qppvQuoteNumber = QuoteHeader.QuoteNumber"
                               " INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = "
                               "QuoteBillingTerms.pbteQuoteNumber" +
                               ProjectJoin(t + ".qppvProjectCode") +
                               " WHERE COALESCE(QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, 0) " +
                               (useSaleDate ? "<> 0" : "= 0") + " AND ",
                           {}};
            return part.Add(PeriodInRange(t + ".qppvFinancialYear", t + ".qppvFinancialPeriod")).Add(criteria);
        };
        const Statement forecastTime = ForecastTimeSource("ForecastTimesheetDetail.BillingDateOverride", criteria);
        const Statement quoteValues = QuoteTMValuesSource(criteria);
        // In quote order, so that each quote is brought up to date once.
        mStatement = billingValues("QuoteProjectPeriodBDValues", true);
        mStatement.Add(" UNION ")
            .Add(billingValues("QuoteProjectPeriodBillingScheduleBDValues", false))
            .Add(" UNION ")
            .Add(forecastTime)
            .Add(" UNION ")
            .Add(quoteValues)
            .Add(" ORDER BY QuoteNumber");
        return mStatement;
    } catch (...) {
        ReportFailure("-007", messages::kErrorSelectingOrdersByPeriod);
        return {};
    }
}

clsCUSFC025::Statement clsCUSFC025::BuildForecastBillingsSQLByWeekEndDate() {
    try {
        const Statement criteria = ForecastCriteria();
        const auto billingValues = [&](const char* table, bool useSaleDate) {
            const std::string t(table);
            Statement part{"SELECT DISTINCT " + t + ".qpwvQuoteNumber AS QuoteNumber, " + t +
                               ".qpwvProjectCode AS ProjectCode, PROJECT.\"Project Title\" FROM " + QuoteTables() +
                               " INNER JOIN " + t + " ON " + t + ".qpwvQuoteNumber = QuoteHeader.QuoteNumber"
                               " INNER JOIN QuoteBillingTerms ON QuoteHeader.QuoteNumber = "
                               "QuoteBillingTerms.pbteQuoteNumber" +
                               ProjectJoin(t + ".qpwvProjectCode") +
                               " WHERE COALESCE(QuoteBillingTerms.pbteUseCurrentQuoteSaleDate, 0) " +
                               (useSaleDate ? "<> 0" : "= 0") + " AND " + t + ".qpwvWeekEndDate >= ? AND " + t +
                               ".qpwvWeekEndDate <= ?",
                           {mdatFromWeekendDate.DatePart(), mdatToWeekendDate.DatePart()}};
            return part.Add(criteria);
        };
        mStatement = billingValues("QuoteProjectWeekBDValues", true);
        mStatement.Add(" UNION ").Add(billingValues("QuoteProjectWeekBillingScheduleBDValues", false)).Add(" ORDER BY QuoteNumber");
        return mStatement;
    } catch (...) {
        ReportFailure("-008", messages::kErrorSelectingOrdersByWeek);
        return {};
    }
}

}  // namespace AnalyticsBuilder
