// The order revenue report, forecast against actual: options, the run and
// the amount of a column.
#include "AnalyticsBuilder/clsCUSFC024.h"

#include "../clsCUSFC020/OrderReportWork.h"
#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

namespace money = OrlanShared::modQuoteOrderProcessing;
namespace support = OrlanShared::support;

namespace {
// The entries fill the frame's ErrorPoints by position, so two swapped step codes would still
// build and then name the wrong step. The passes and selections of this class report -002 to -005,
// -010 to -012 and -018, none of which appears here; a new step needs a code outside both sets.
const ForecastActualFrame::ErrorPoints kRevenuePoints{
    messages::kOrderRevenueForecastCode, "-001", messages::kErrorGeneratingOrderWorkfile024, "-006", "-007", "-008",
    "-009", "-015", "-016", messages::kErrorPeriodDescription024, "-017", "-013"};
}  // namespace

clsCUSFC024::clsCUSFC024() : ForecastActualFrame(kRevenuePoints) {}
clsCUSFC024::~clsCUSFC024() = default;

void clsCUSFC024::pInitializeCUSFC024(const OrlanShared::CallerContext& context) { InitializeFrame(context); }
void clsCUSFC024::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    SetProgressBar(std::move(progressBar));
}
// The setters from here on only store a choice. Nothing is selected before pGenerateWorkfile is
// called, so a choice changed afterwards shows only after another run.
void clsCUSFC024::pAllQuotesOrders(bool value) { mbooAllQuotesOrders = value; }
void clsCUSFC024::pAllProjects(bool value) { mbooAllProjects = value; }
void clsCUSFC024::poptForecast(bool value) { mbooOptForecast = value; }
void clsCUSFC024::poptActual(bool value) { mbooOptActual = value; }
void clsCUSFC024::pIncludeVariance(bool value) { mbooIncludeVariance = value; }
void clsCUSFC024::pIncludeProvisional(bool value) { mbooIncludeProvisional = value; }
void clsCUSFC024::pIncludeUnallocatedOrder(bool value) { mbooIncludeUnallocatedOrder = value; }
void clsCUSFC024::pPricesIncludeTax(bool value) { mbooPricesIncludeTax = value; }
void clsCUSFC024::pbooCancelProcessing(bool value) { SetCancel(value); }

// Any exception from the run becomes a reported failure and a false result. False is also what a
// cancelled run returns, so the result alone does not tell a caller which of the two happened.
bool clsCUSFC024::pGenerateWorkfile(const std::string& strFromFinancialYear, const std::string& strToFinancialYear,
                                    const std::string& strFromFinancialPeriod,
                                    const std::string& strToFinancialPeriod) {
    bool result = false;
    try {
        result = RunReport(strFromFinancialYear, strToFinancialYear, strFromFinancialPeriod, strToFinancialPeriod);
    } catch (...) {
        ReportFailure(mPoints.generate, mPoints.generateText);
        result = false;
    }
    // Reached after success, failure and cancellation alike, since both the early returns and the
    // exceptions of RunReport end up here; this is why RunReport itself never closes the criteria.
    CloseCriteria();
    return result;
}

// The order of the steps matters. The frame fills the columns through ForecastAmount and
// ActualAmount, which read the item kinds, the collected pairs and the sales map, so all of these
// have to be ready before the first pass starts. False means that a step failed or the run was
// cancelled.
bool clsCUSFC024::RunReport(const std::string& fromYear, const std::string& toYear, const std::string& fromPeriod,
                            const std::string& toPeriod) {
    OrlanShared::Component& component = ThisComponent();
    // The calendar does not change while the columns are worked out.
    const OrlanShared::modCalendarHandling::CalendarAnswersKeptForRun keptCalendar(component);
    // Nor do a quote's terms and type, asked for every column of its rows.
    const orlan::data::AnswersKeptForRun lookUps(*component.connection);
    StartRun();
    // Results of an earlier run of the same object are dropped first. CollectSalesPeriods adds
    // into mSalesByPeriod, so without the clearing a pair with sales of 100 in a period would show
    // 200 on the second run.
    mbooItemTypeServices = mbooItemTypeProducts = mbooItemTypeSoftware = mbooItemTypeMisc = false;
    mSalesByPeriod.clear();
    mbooSalesPeriodsKnown = false;
    mTimeAndMaterialsPairs.clear();
    mAgreedChargePairs.clear();
    if (!ClearWorkfiles()) return false;
    OpenCriteria();
    // Needs the open criteria, because the item type is read from the menu row; the selections and
    // both amount methods depend on the kinds set here.
    SetItemTypeCriteria();
    SetPeriodRange(fromYear, toYear, fromPeriod, toPeriod);
    LoadReportPeriods(fromYear, fromPeriod);
    SetColumnCaptions();
    // Each collection is made only when the layout has the matching caption. Without it the
    // amounts can still be worked out, by asking for each quote, project and period separately.
    if (LayoutHas(messages::kCaptionForecast)) CollectForecastPairs();
    if (LayoutHas(messages::kCaptionActual)) CollectSalesPeriods();
    if (mbooOptActual) {
        if (!GenerateActualRevenue(false) || mbooCancelProcessing) return false;
        // Placed after the test above, so that a failed or cancelled pass never marks the actual
        // pairs as completely known.
        PairsKnown(Side::Actual);
        if (mbooIncludeUnallocatedOrder && !GenerateActualRevenue(true)) return false;
        if (mbooCancelProcessing) return false;
    }
    if (mbooOptForecast && (!GenerateForecastRevenue() || mbooCancelProcessing)) return false;
    // The roll-ups run only once every chosen pass has ended without failure or cancellation; the
    // early returns above skip them.
    if (!RollUpWorkfile()) return false;
    if (mbooIncludeUnallocatedOrder && !RollUpUnallocatedWorkfile()) return false;
    return true;
}

// Runs both forecast selections ahead of the passes and notes which quote and project pairs each
// one returns. ForecastAmount uses the two separate sets to leave out the calculation that cannot
// apply to a pair.
void clsCUSFC024::CollectForecastPairs() {
    const std::string& itemType = Criteria().itemType;
    PassSource timeAndMaterials, agreedCharge;
    timeAndMaterials.side = agreedCharge.side = Side::Forecast;
    timeAndMaterials.nullProjectIsUnallocated = agreedCharge.nullProjectIsUnallocated = true;
    timeAndMaterials.alsoRecordedIn = &mTimeAndMaterialsPairs;
    agreedCharge.alsoRecordedIn = &mAgreedChargePairs;
    if (itemType == "SE" || itemType == "!!") timeAndMaterials.statement = SelectForecastTMRevenue();
    agreedCharge.statement = SelectForecastACRevenue();
    // A selection that failed (reported) leaves the forecast to be asked for.
    if (agreedCharge.statement.sql.empty() ||
        ((itemType == "SE" || itemType == "!!") && timeAndMaterials.statement.sql.empty()))
        return;
    // An empty statement here can only mean that the item type rules out time and materials, since
    // a failed selection has already returned above.
    if (!timeAndMaterials.statement.sql.empty()) CollectPairs(timeAndMaterials);
    CollectPairs(agreedCharge);
    // Marked only after both sets are filled. With a half-filled set, ForecastAmount would take a
    // missing pair for one without a forecast.
    PairsKnown(Side::Forecast);
}

namespace {
// Both the filling and the look-up of mSalesByPeriod must build their keys here. Folding the case
// lets "Q1" and "q1" share an entry, and the separator keeps quote "Q1" with project "23" apart
// from quote "Q12" with project "3".
std::string SalesPeriodKey(const std::string& number, const std::string& projectCode, const std::string& year,
                           const std::string& period) {
    return orlan::FoldCase(number) + '\x1f' + orlan::FoldCase(projectCode) + '\x1f' + year + period;
}
}  // namespace

// Reads the sales of the whole period range in one query, so that ActualAmount answers from memory
// instead of querying for every column of every row.
void clsCUSFC024::CollectSalesPeriods() {
    const bool everyKind = mbooItemTypeProducts && mbooItemTypeSoftware && mbooItemTypeMisc && mbooItemTypeServices;
    if (mbooItemTypeProducts || mbooItemTypeSoftware || mbooItemTypeMisc || mbooItemTypeServices) {
        // The groups the function sums for one pair and period, for all of
        // them at once; a Null quote or project code matches no pair.
        const std::string groups = "QuoteNumber, ProjectCode, FinancialYear, FinancialPeriod";
        mStatement = {"SELECT " + groups + ", SUM(AdjustedSalesAmount) AS SumOfAdjustedSalesAmount "
                      "FROM ProjectPeriodOrderSales WHERE ",
                      {}};
        // Unless all four kinds are chosen, the rows are grouped by item type as well, so the same
        // quote, project and period can come back more than once.
        mStatement.Add(PeriodInRange("FinancialYear", "FinancialPeriod"))
            .Add(" AND AdjustedSalesAmount <> 0 AND QuoteNumber IS NOT NULL AND ProjectCode IS NOT NULL"
                 " AND ItemType IN " +
                 money::figures::AgreedChargeKindList(mbooItemTypeProducts, mbooItemTypeSoftware, mbooItemTypeMisc,
                                                      mbooItemTypeServices) +
                 " GROUP BY " + groups + (everyKind ? "" : ", ItemType"));
        support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mStatement);
        using OrlanShared::modStringHandler::NzCurrency;
        using OrlanShared::modStringHandler::NzString;
        // Rows with the same key are added up: 100 for one item type and 50 for another give 150.
        // A plain assignment would keep only the last row.
        for (; !rows->IsEOF(); rows->MoveNext())
            mSalesByPeriod[SalesPeriodKey(NzString((*rows)["QuoteNumber"].Value()),
                                          NzString((*rows)["ProjectCode"].Value()),
                                          NzString((*rows)["FinancialYear"].Value()),
                                          NzString((*rows)["FinancialPeriod"].Value()))] +=
                NzCurrency((*rows)["SumOfAdjustedSalesAmount"].Value());
    }
    // Also set when no kind is chosen and no query has run. An exception from the query leaves it
    // false.
    mbooSalesPeriodsKnown = true;
}

// An item type that KindsOf does not recognise leaves all four kinds off, and both the forecast
// and the actual amounts then come out as zero.
void clsCUSFC024::SetItemTypeCriteria() {
    // A Null item type counts as every kind, as in the order value report.
    const orderreport::ItemKinds kinds = orderreport::KindsOf(Criteria().itemType);
    mbooItemTypeServices = kinds.services;
    mbooItemTypeProducts = kinds.products;
    mbooItemTypeSoftware = kinds.software;
    mbooItemTypeMisc = kinds.misc;
    // Provisional items count unless the extended menu row says otherwise: no row, an empty
    // recordset and a Null or empty value all leave this true.
    mbooIncludeProvisionalItems = true;
    if (orlan::data::Recordset* extended = MainMenuExtended(); extended && !extended->IsEOF()) {
        const orlan::Variant value = (*extended)["IncludeProvisionalOrderItems"].Value();
        if (!value.IsNull() && !value.IsEmpty()) mbooIncludeProvisionalItems = orlan::CBool(value);
    }
}

// Adds up to two calculations and always returns a value, zero when neither applies. With services
// chosen and the pairs known, a pair found only by the agreed-charge selection gets one call,
// while a pair in both sets with 300 and 200 gives 500.
std::optional<orlan::Currency> clsCUSFC024::ForecastAmount(const std::string& number, const std::string& projectCode,
                                                           const ColumnPeriod& period) {
    OrlanShared::Component& component = ThisComponent();
    // The forecast is the time-and-materials forecast (of services) and the
    // agreed-charge forecast together, whichever passes reach the row.
    orlan::Currency amount;
    // The frame asks only for pairs a forecast selection returned once they
    // are known; each kind then only for the pairs of its own selection.
    const std::string key = PairKey(number, projectCode);
    // When the pairs are not known, the sets may be empty or incomplete, so they must not exclude
    // anything and every calculation for the chosen kinds is made.
    const bool pairsKnown = ArePairsKnown(Side::Forecast);
    if (mbooItemTypeServices && (!pairsKnown || mTimeAndMaterialsPairs.count(key)))
        amount = amount + money::GetQuoteOrderForecastTMRevenueByPeriod(component, number, period.financialYear,
                                                                        period.financialPeriod, mbooPricesIncludeTax,
                                                                        true, projectCode);
    if ((mbooItemTypeProducts || mbooItemTypeSoftware || mbooItemTypeMisc || mbooItemTypeServices) &&
        (!pairsKnown || mAgreedChargePairs.count(key)))
        amount = amount + money::GetQuoteOrderForecastACRevenueByPeriod(
                              component, number, period.financialYear, period.financialPeriod, mbooPricesIncludeTax,
                              mbooItemTypeProducts, mbooItemTypeSoftware, mbooItemTypeMisc, mbooItemTypeServices, true,
                              mbooIncludeProvisionalItems, projectCode);
    return amount;
}

std::optional<orlan::Currency> clsCUSFC024::ActualAmount(const std::string& number, const std::string& projectCode,
                                                         const ColumnPeriod& period) {
    // With no kind chosen, or no sales in the period, there is no revenue to ask for.
    if (!(mbooItemTypeProducts || mbooItemTypeSoftware || mbooItemTypeMisc || mbooItemTypeServices))
        return orlan::Currency();
    if (mbooSalesPeriodsKnown) {
        const auto sales =
            mSalesByPeriod.find(SalesPeriodKey(number, projectCode, period.financialYear, period.financialPeriod));
        // The map holds every group with sales in the range for the chosen kinds, so a missing key
        // is an answer in itself, zero, and not a reason to query again.
        return sales == mSalesByPeriod.end() ? orlan::Currency() : sales->second;
    }
    // Used when the sales were not collected beforehand; it asks for this one quote, project and
    // period with the same four kinds.
    return money::GetQuoteOrderActualRevenueByPeriod(ThisComponent(), number, period.financialYear,
                                                     period.financialPeriod, mbooItemTypeProducts,
                                                     mbooItemTypeSoftware, mbooItemTypeMisc, mbooItemTypeServices,
                                                     true, projectCode);
}

}  // namespace AnalyticsBuilder
