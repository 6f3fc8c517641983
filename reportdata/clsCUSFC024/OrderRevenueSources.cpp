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

// Gives a condition to append to an existing WHERE clause, or an empty statement for "!!". For
// "SE" it yields " AND ", the column and " = ?", with "SE" as the bound value. The column name
// goes into the SQL text as it is, so callers pass fixed names.
clsCUSFC024::Statement clsCUSFC024::ItemTypeCondition(const std::string& column) {
    const std::string& itemType = Criteria().itemType;
    if (itemType == "!!") return {};
    return {" AND " + column + " = ?", {itemType}};
}

// One pass serves both cases and only the selection differs. RunReport calls it with false first,
// and with true only when unallocated orders are to be included.
bool clsCUSFC024::GenerateActualRevenue(bool booUnallocated) {
    PassSource source;
    source.caption = messages::kCaptionGeneratingActual;
    source.statement = booUnallocated ? SelectUnallocatedActualRevenue() : SelectActualOrderRevenue();
    source.step = "-002";
    source.text = messages::kErrorGeneratingActualRevenue;
    return RunPass(source);
}

// Time and materials run before agreed charge, and only for "SE" or "!!", the same test
// CollectForecastPairs makes; the two must stay alike, or pairs would be collected for a pass that
// does not run. Failure and cancellation both return false.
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

// Builds its selection anew instead of reusing the one from CollectForecastPairs, because
// mStatement has been overwritten by other selections since then.
bool clsCUSFC024::GenerateForecastTMRevenue() {
    PassSource source;
    source.statement = SelectForecastTMRevenue();
    source.step = "-004";
    source.side = Side::Forecast;
    source.alsoRecordedIn = &mTimeAndMaterialsPairs;
    source.text = messages::kErrorGeneratingForecastTMRevenue;
    // Follows the actual option: with it on, the actual passes have come before this one, and
    // otherwise this is the first pass of the run.
    source.openOrAddRows = mbooOptActual;
    // Relies on the selection being sorted by quote number, which brings all rows of a quote
    // together. The agreed-charge selection has no such order and does not set this.
    source.refreshQuotes = true;
    source.nullProjectIsUnallocated = true;
    return RunPass(source);
}

bool clsCUSFC024::GenerateForecastACRevenue() {
    PassSource source;
    source.statement = SelectForecastACRevenue();
    source.step = "-005";
    source.side = Side::Forecast;
    source.alsoRecordedIn = &mAgreedChargePairs;
    source.text = messages::kErrorGeneratingForecastACRevenue;
    // Set whatever the options are, because the actual passes, the time and materials pass or both
    // may have come before this one.
    source.openOrAddRows = true;
    source.nullProjectIsUnallocated = true;
    return RunPass(source);
}

// Lists each quote and project pair once, without amounts; those come from ActualAmount, column by
// column. A failure is reported here and gives an empty statement, which callers recognise by its
// empty SQL text.
clsCUSFC024::Statement clsCUSFC024::SelectActualOrderRevenue() {
    try {
        // A sales row without a project counts as no project, as in the forecast passes.
        mStatement = {"SELECT DISTINCT QuoteHeader.QuoteNumber, COALESCE(ProjectPeriodOrderSales.ProjectCode, "
                      "?) AS ProjectCode, PROJECT.\"Project Title\" FROM " + QuoteTables() +
                          " INNER JOIN ProjectPeriodOrderSales ON QuoteHeader.QuoteNumber = "
                          "ProjectPeriodOrderSales.QuoteNumber" +
                          ProjectJoin("ProjectPeriodOrderSales.ProjectCode") + " WHERE ",
                      {orderreport::kUnallocated}};
        // The placeholder in the SELECT list comes first in the text, so its value is already in
        // the statement before these conditions append theirs. Placeholders and values are matched
        // by order, so text and values must always be added together.
        mStatement.Add(PeriodInRange(kSalesPeriodYear, kSalesPeriod))
            .Add(" AND ")
            .Add(CompanyCondition("QuoteHeader.CompanyID"))
            .Add(QuoteConditions())
            .Add(ProjectConditions())
            .Add(ItemTypeCondition("ProjectPeriodOrderSales.ItemType"))
            .Add(" AND ProjectPeriodOrderSales.AdjustedSalesAmount <> 0");
        return mStatement;
    } catch (...) {
        ReportFailure("-010", messages::kErrorSelectingActualOrderRevenue);
        return {};
    }
}

// Reads the sales table without QuoteHeader, since these rows carry the marker for no order
// instead of a real quote number. The company is therefore tested on the sales row, and the
// conditions on quotes are left out.
clsCUSFC024::Statement clsCUSFC024::SelectUnallocatedActualRevenue() {
    try {
        mStatement = {"SELECT DISTINCT ProjectPeriodOrderSales.QuoteNumber, COALESCE(ProjectPeriodOrderSales.ProjectCode, "
                      "?) AS ProjectCode, PROJECT.\"Project Title\" FROM ProjectPeriodOrderSales" +
                          ProjectJoin("ProjectPeriodOrderSales.ProjectCode") + " WHERE ",
                      {orderreport::kUnallocated}};
        mStatement.Add(PeriodInRange(kSalesPeriodYear, kSalesPeriod))
            .Add(" AND ")
            .Add(CompanyCondition("ProjectPeriodOrderSales.CompanyID"))
            .Add(" AND ProjectPeriodOrderSales.QuoteNumber = ?", {orderreport::kUnallocated})
            .Add(ProjectConditions())
            .Add(ItemTypeCondition("ProjectPeriodOrderSales.ItemType"))
            .Add(" AND ProjectPeriodOrderSales.AdjustedSalesAmount <> 0");
        return mStatement;
    } catch (...) {
        ReportFailure("-011", messages::kErrorSelectingUnallocatedRevenue);
        return {};
    }
}

// Joins two sources of time and materials pairs: forecast timesheets and the values held for
// quotes. UNION removes a row that both return alike, and the sort applies to the joined result.
clsCUSFC024::Statement clsCUSFC024::SelectForecastTMRevenue() {
    try {
        // Starts with " AND " because it is appended to conditions the sources already have. Both
        // halves receive the same criteria, so the values appear twice in the final statement,
        // once for each half.
        Statement criteria{" AND ", {}};
        criteria.Add(CompanyCondition("QuoteHeader.CompanyID")).Add(QuoteConditions()).Add(ProjectConditions());
        const Statement forecastTime = ForecastTimeSource("ForecastTimesheetDetail.\"Todays Date\"", criteria);
        const Statement quoteValues = QuoteTMValuesSource(criteria);
        // In quote order, so that each quote is brought up to date once.
        mStatement = forecastTime;
        mStatement.Add(" UNION ").Add(quoteValues).Add(" ORDER BY QuoteNumber");
        return mStatement;
    } catch (...) {
        ReportFailure("-012", messages::kErrorSelectingForecastRevenue);
        return {};
    }
}

// Selects pairs with a non-zero agreed-charge item in the report's date range. An item without a
// project keeps its Null project code here; the passes mark it as unallocated through
// nullProjectIsUnallocated.
clsCUSFC024::Statement clsCUSFC024::SelectForecastACRevenue() {
    try {
        // The two dates fill nine placeholders, so their order in the value list follows the four
        // date tests. For a range of 1 to 31 March, a service from 15 February to 10 March passes
        // the third test: it starts by 1 March and ends between 1 and 31 March.
        const orlan::Variant from = mdatReportStartDate.DatePart();
        const orlan::Variant to = mdatReportEndDate.DatePart();
        const std::string service = "QuoteItemAC.ItemType = 'SE'";
        // In the range by its order date, or a service whose span covers
        // the range, ends in it or starts in it.
        mStatement = {"SELECT DISTINCT QuoteHeader.QuoteNumber, QuoteItemAC.ProjectCode, PROJECT.\"Project Title\" FROM " +
                          QuoteTables() + " INNER JOIN QuoteItemAC ON QuoteHeader.QuoteNumber = QuoteItemAC.QuoteNumber" +
                          ProjectJoin("QuoteItemAC.ProjectCode") +
                          " WHERE ((QuoteItemAC.QuoteOrderDate >= ? AND QuoteItemAC.QuoteOrderDate <= ?) OR (" + service +
                          " AND QuoteItemAC.ServiceDateFrom <= ? AND QuoteItemAC.ServiceDateTo >= ?) OR (" + service +
                          " AND QuoteItemAC.ServiceDateFrom <= ? AND QuoteItemAC.ServiceDateTo >= ? AND "
                          "QuoteItemAC.ServiceDateTo <= ?) OR (" + service +
                          " AND QuoteItemAC.ServiceDateFrom >= ? AND QuoteItemAC.ServiceDateFrom <= ?)) AND ",
                      {from, to, from, to, from, from, to, from, to}};
        mStatement.Add(CompanyCondition("QuoteHeader.CompanyID"))
            .Add(QuoteConditions())
            .Add(ProjectConditions())
            .Add(ItemTypeCondition("QuoteItemAC.ItemType"))
            .Add(" AND QuoteItemAC.ItemNettAmount <> 0");
        // A Null provisional amount counts as zero, so such an item stays in when provisional
        // items are left out; a plain comparison with Null would drop it.
        if (!mbooIncludeProvisionalItems) mStatement.Add(" AND COALESCE(QuoteItemAC.ProvisionalAmount, 0) = 0");
        return mStatement;
    } catch (...) {
        ReportFailure("-018", messages::kErrorSelectingForecastRevenue);
        return {};
    }
}

}  // namespace AnalyticsBuilder
