// The order revenue report's passes and the selections behind them: actual
// revenue of orders and of no order, forecast time and materials, forecast
// agreed charge.
#include "../clsCUSFC020/OrderReportWork.h"
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsCUSFC024.h"
#include "AnalyticsBuilder/messages.h"

namespace AnalyticsBuilder {

namespace {
constexpr const char* kSalesPeriodYear = "ProjectPeriodOrderSales.FinancialYear";
constexpr const char* kSalesPeriod = "ProjectPeriodOrderSales.FinancialPeriod";
}  // namespace

std::string clsCUSFC024::ItemTypeCondition(const std::string& column) {
    const std::string& itemType = Criteria().itemType;
    return itemType == "!!" ? std::string() : " AND " + column + " = " + Text(itemType);
}

bool clsCUSFC024::GenerateActualRevenue(bool booUnallocated) {
    PassSource source;
    source.caption = messages::kCaptionGeneratingActual;
    source.sql = booUnallocated ? SelectUnallocatedActualRevenue() : SelectActualOrderRevenue();
    source.step = "-002";
    source.text = messages::kErrorGeneratingActualRevenue;
    return RunPass(source);
}

bool clsCUSFC024::GenerateForecastRevenue() {
    try {
        const std::string& itemType = Criteria().itemType;
        if (itemType == "SE" || itemType == "!!") {
            DisplayProgressText(messages::kCaptionGeneratingForecastTM);
            if (!GenerateForecastTMRevenue() || mbooCancelProcessing) return false;
        }
        DisplayProgressText(messages::kCaptionGeneratingForecastAC);
        return GenerateForecastACRevenue() && !mbooCancelProcessing;
    } catch (...) {
        ReportFailure("-003", messages::kErrorGeneratingForecastRevenue);
        return false;
    }
}

bool clsCUSFC024::GenerateForecastTMRevenue() {
    PassSource source;
    source.sql = SelectForecastTMRevenue();
    source.step = "-004";
    source.side = Side::Forecast;
    source.alsoRecordedIn = &mTimeAndMaterialsPairs;
    source.text = messages::kErrorGeneratingForecastTMRevenue;
    source.openOrAddRows = mbooOptActual;
    source.refreshQuotes = true;
    source.nullProjectIsUnallocated = true;
    return RunPass(source);
}

bool clsCUSFC024::GenerateForecastACRevenue() {
    PassSource source;
    source.sql = SelectForecastACRevenue();
    source.step = "-005";
    source.side = Side::Forecast;
    source.alsoRecordedIn = &mAgreedChargePairs;
    source.text = messages::kErrorGeneratingForecastACRevenue;
    source.openOrAddRows = true;
    source.nullProjectIsUnallocated = true;
    return RunPass(source);
}

std::string clsCUSFC024::SelectActualOrderRevenue() {
    try {
        // A sales row without a project counts as no project, as in the forecast passes.
        mstrSQL = "SELECT DISTINCT QuoteHeader.QuoteNumber, COALESCE(ProjectPeriodOrderSales.ProjectCode, " +
                  Text(orderreport::kUnallocated) + ") AS ProjectCode, PROJECT.\"Project Title\" FROM " +
                  QuoteTables() +
                  " INNER JOIN ProjectPeriodOrderSales ON QuoteHeader.QuoteNumber = ProjectPeriodOrderSales.QuoteNumber" +
                  ProjectJoin("ProjectPeriodOrderSales.ProjectCode") + " WHERE " +
                  PeriodInRange(kSalesPeriodYear, kSalesPeriod) + " AND " +
                  CompanyCondition("QuoteHeader.CompanyID") + QuoteConditions() + ProjectConditions() +
                  ItemTypeCondition("ProjectPeriodOrderSales.ItemType") +
                  " AND ProjectPeriodOrderSales.AdjustedSalesAmount <> 0";
        return mstrSQL;
    } catch (...) {
        ReportFailure("-010", messages::kErrorSelectingActualOrderRevenue);
        return {};
    }
}

std::string clsCUSFC024::SelectUnallocatedActualRevenue() {
    try {
        mstrSQL = "SELECT DISTINCT ProjectPeriodOrderSales.QuoteNumber, COALESCE(ProjectPeriodOrderSales.ProjectCode, " +
                  Text(orderreport::kUnallocated) + ") AS ProjectCode, PROJECT.\"Project Title\" "
                  "FROM ProjectPeriodOrderSales" + ProjectJoin("ProjectPeriodOrderSales.ProjectCode") + " WHERE " +
                  PeriodInRange(kSalesPeriodYear, kSalesPeriod) + " AND " +
                  CompanyCondition("ProjectPeriodOrderSales.CompanyID") +
                  " AND ProjectPeriodOrderSales.QuoteNumber = " + Text(orderreport::kUnallocated) +
                  ProjectConditions() + ItemTypeCondition("ProjectPeriodOrderSales.ItemType") +
                  " AND ProjectPeriodOrderSales.AdjustedSalesAmount <> 0";
        return mstrSQL;
    } catch (...) {
        ReportFailure("-011", messages::kErrorSelectingUnallocatedRevenue);
        return {};
    }
}

std::string clsCUSFC024::SelectForecastTMRevenue() {
    try {
        const std::string criteria =
            " AND " + CompanyCondition("QuoteHeader.CompanyID") + QuoteConditions() + ProjectConditions();
        const std::string forecastTime =
            "SELECT DISTINCT ForecastTimesheetDetail.CustomerQuoteNumber AS QuoteNumber, "
            "ForecastTimesheetDetail.\"Project Code\" AS ProjectCode, PROJECT.\"Project Title\" "
            "FROM " + QuoteTables() +
            " INNER JOIN ForecastTimesheetDetail ON ForecastTimesheetDetail.CustomerQuoteNumber = QuoteHeader.QuoteNumber"
            " INNER JOIN PROJECT ON ForecastTimesheetDetail.\"Project Code\" = PROJECT.\"Project Code\""
            " WHERE QuoteOrderTypes.QuoteOrderTypeID = 2 AND " +
            DateInRange("ForecastTimesheetDetail.\"Todays Date\"") + criteria;
        const std::string quoteValues =
            "SELECT DISTINCT QuoteHeader.QuoteNumber, QuoteProjectPeriodValues.qppvProjectCode AS ProjectCode, "
            "PROJECT.\"Project Title\" FROM " + QuoteTables() +
            " INNER JOIN QuoteProjectPeriodValues ON QuoteHeader.QuoteNumber = QuoteProjectPeriodValues.qppvQuoteNumber" +
            ProjectJoin("QuoteProjectPeriodValues.qppvProjectCode") +
            " WHERE QuoteOrderTypes.QuoteOrderTypeID = 1 AND " +
            PeriodInRange("QuoteProjectPeriodValues.qppvFinancialYear", "QuoteProjectPeriodValues.qppvFinancialPeriod") +
            " AND QuoteProjectPeriodValues.qppvTMServiceAmountIncTax <> 0" + criteria;
        // In quote order, so that each quote is brought up to date once.
        mstrSQL = forecastTime + " UNION " + quoteValues + " ORDER BY QuoteNumber";
        return mstrSQL;
    } catch (...) {
        ReportFailure("-012", messages::kErrorSelectingForecastRevenue);
        return {};
    }
}

std::string clsCUSFC024::SelectForecastACRevenue() {
    try {
        const std::string from = Date(mdatReportStartDate);
        const std::string to = Date(mdatReportEndDate);
        const std::string service = "QuoteItemAC.ItemType = 'SE'";
        // In the range by its order date, or a service whose span covers
        // the range, ends in it or starts in it.
        const std::string inRange =
            "((QuoteItemAC.QuoteOrderDate >= " + from + " AND QuoteItemAC.QuoteOrderDate <= " + to + ") OR (" +
            service + " AND QuoteItemAC.ServiceDateFrom <= " + from + " AND QuoteItemAC.ServiceDateTo >= " + to +
            ") OR (" + service + " AND QuoteItemAC.ServiceDateFrom <= " + from + " AND QuoteItemAC.ServiceDateTo >= " +
            from + " AND QuoteItemAC.ServiceDateTo <= " + to + ") OR (" + service +
            " AND QuoteItemAC.ServiceDateFrom >= " + from + " AND QuoteItemAC.ServiceDateFrom <= " + to + "))";
        mstrSQL = "SELECT DISTINCT QuoteHeader.QuoteNumber, QuoteItemAC.ProjectCode, PROJECT.\"Project Title\" FROM " +
                  QuoteTables() + " INNER JOIN QuoteItemAC ON QuoteHeader.QuoteNumber = QuoteItemAC.QuoteNumber" +
                  ProjectJoin("QuoteItemAC.ProjectCode") + " WHERE " + inRange + " AND " +
                  CompanyCondition("QuoteHeader.CompanyID") + QuoteConditions() + ProjectConditions() +
                  ItemTypeCondition("QuoteItemAC.ItemType") + " AND QuoteItemAC.ItemNettAmount <> 0";
        if (!mbooIncludeProvisionalItems) mstrSQL += " AND COALESCE(QuoteItemAC.ProvisionalAmount, 0) = 0";
        return mstrSQL;
    } catch (...) {
        ReportFailure("-018", messages::kErrorSelectingForecastRevenue);
        return {};
    }
}

}  // namespace AnalyticsBuilder
