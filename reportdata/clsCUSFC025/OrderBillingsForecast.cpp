// The order billings report, forecast against actual: options, the run and
// the amount of a column.
#include "AnalyticsBuilder/clsCUSFC025.h"

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/messages.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "orlan/data/KeptAnswers.h"

namespace AnalyticsBuilder {

namespace billing = OrlanShared::modQuoteOrderProcessing;

namespace {
// Filled by position, as in the order revenue report, but with the step codes and texts of this
// one. pGenerateWorkfile reports under the generate entries, and the rest belong to steps of the
// frame.
const ForecastActualFrame::ErrorPoints kBillingsPoints{
    messages::kOrderBillingsForecastCode, "-001", messages::kErrorGeneratingOrderWorkfile025, "-004", "-005", "-009",
    "-010", "-011", "-012", messages::kErrorPeriodDescription025, "-014", "-013"};
}  // namespace

clsCUSFC025::clsCUSFC025() : ForecastActualFrame(kBillingsPoints) {}
clsCUSFC025::~clsCUSFC025() = default;

void clsCUSFC025::pInitializeCUSFC025(const OrlanShared::CallerContext& context) { InitializeFrame(context); }
void clsCUSFC025::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) {
    SetProgressBar(std::move(progressBar));
}
// The four values of the financial range count only when reporting by financial period; a run by
// week does not read them in RunReport.
void clsCUSFC025::pFromFinancialYear(const std::string& value) { mstrFromFinancialYear = value; }
void clsCUSFC025::pFromFinancialPeriod(const std::string& value) { mstrFromFinancialPeriod = value; }
void clsCUSFC025::pToFinancialYear(const std::string& value) { mstrToFinancialYear = value; }
void clsCUSFC025::pToFinancialPeriod(const std::string& value) { mstrToFinancialPeriod = value; }
// The two week-end dates are the counterpart for a run by week. They name weeks, not the first and
// last day of the report, which RunReport works out from them.
void clsCUSFC025::pFromWeekendDate(orlan::Date value) { mdatFromWeekendDate = value; }
void clsCUSFC025::pToWeekendDate(orlan::Date value) { mdatToWeekendDate = value; }
// Decides which of the two ranges is used and which forecast selection is built, so it has to be
// set before the run together with the matching range.
void clsCUSFC025::pReportingByFinancialPeriod(bool value) { mbooReportingByFinancialPeriod = value; }
void clsCUSFC025::pPricesIncludeTax(bool value) { mbooPricesIncludeTax = value; }
void clsCUSFC025::pReportAmountByProject(bool value) { mbooReportAmountByProject = value; }
// The item kinds are set one by one by the caller here, whereas the order revenue report derives
// them from the item type of the menu row. Time and materials is a choice of its own, apart from
// services.
void clsCUSFC025::pIncludeItemTypeServices(bool value) { mbooIncludeItemTypeServices = value; }
void clsCUSFC025::pIncludeItemTypeProducts(bool value) { mbooIncludeItemTypeProducts = value; }
void clsCUSFC025::pIncludeItemTypeSoftware(bool value) { mbooIncludeItemTypeSoftware = value; }
void clsCUSFC025::pIncludeItemTypeMisc(bool value) { mbooIncludeItemTypeMisc = value; }
void clsCUSFC025::pIncludeTimeMaterials(bool value) { mbooIncludeTimeMaterials = value; }
void clsCUSFC025::poptForecast(bool value) { mbooOptForecast = value; }
void clsCUSFC025::poptActual(bool value) { mbooOptActual = value; }
void clsCUSFC025::pIncludeVariance(bool value) { mbooIncludeVariance = value; }
void clsCUSFC025::pIncludeProvisional(bool value) { mbooIncludeProvisional = value; }
void clsCUSFC025::pIncludeUnallocatedOrder(bool value) { mbooIncludeUnallocatedOrder = value; }
void clsCUSFC025::pAllQuotesOrders(bool value) { mbooAllQuotesOrders = value; }
void clsCUSFC025::pAllProjects(bool value) { mbooAllProjects = value; }
void clsCUSFC025::pbooCancelProcessing(bool value) { SetCancel(value); }

// Takes no arguments, so the range and all options must have been set beforehand. As in the order
// revenue report, false stands for failure and for cancellation, and an exception of the run is
// reported instead of passed on.
bool clsCUSFC025::pGenerateWorkfile() {
    bool result = false;
    try {
        result = RunReport();
    } catch (...) {
        ReportFailure(mPoints.generate, mPoints.generateText);
        result = false;
    }
    // Stands after the try block so that the criteria are closed however the run has ended.
    CloseCriteria();
    return result;
}

// Sets the range and the columns, collects the forecast pairs where that is possible, and then
// runs the actual passes, the forecast and the roll-ups. Each failed step ends the run at once, so
// the roll-ups never work on a partly finished run.
bool clsCUSFC025::RunReport() {
    OrlanShared::Component& component = ThisComponent();
    // The calendar does not change while the columns are worked out.
    const OrlanShared::modCalendarHandling::CalendarAnswersKeptForRun keptCalendar(component);
    // Nor do a quote's terms and type, asked for every column of its rows.
    const orlan::data::AnswersKeptForRun lookUps(*component.connection);
    StartRun();
    if (!ClearWorkfiles()) return false;
    OpenCriteria();
    if (mbooReportingByFinancialPeriod) {
        SetPeriodRange(mstrFromFinancialYear, mstrToFinancialYear, mstrFromFinancialPeriod, mstrToFinancialPeriod);
        LoadReportPeriods(mstrFromFinancialYear, mstrFromFinancialPeriod);
    } else {
        // The report starts on the first day of the first week and ends on the last day of the
        // last week. If the week ending 14 June runs from 8 June and the last week ends on 28
        // June, the range is 8 to 28 June.
        orlan::Date first, last;
        OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, mdatFromWeekendDate, first, last);
        mdatReportStartDate = first;
        // Both dates are emptied so that the second call does not start with the days of the first
        // week.
        first = last = orlan::Date();
        OrlanShared::modCalendarHandling::GetWeekEndDateStartEndDates(component, mdatToWeekendDate, first, last);
        mdatReportEndDate = last;
        LoadReportWeeks(mdatFromWeekendDate, mdatToWeekendDate);
    }
    SetColumnCaptions();
    // By week the selection holds no forecast time, which the columns count
    // with time and materials: then every forecast is asked for.
    if (LayoutHas(messages::kCaptionForecast) && (mbooReportingByFinancialPeriod || !mbooIncludeTimeMaterials)) {
        // Reached for any run by period, and for a run by week only without time and materials.
        // Known pairs limit the forecast to what the selection returned, so a selection lacking
        // some of the forecast must not be used for this.
        PassSource forecast;
        forecast.side = Side::Forecast;
        forecast.statement = mbooReportingByFinancialPeriod ? BuildForecastBillingsSQLByPeriod()
                                                            : BuildForecastBillingsSQLByWeekEndDate();
        // An empty statement leaves the pairs unknown, so the forecast is then asked for every
        // pair instead of being taken as missing.
        if (!forecast.statement.sql.empty()) {
            CollectPairs(forecast);
            PairsKnown(Side::Forecast);
        }
    }
    if (mbooOptActual) {
        if (!GenerateActualBillings(false) || mbooCancelProcessing) return false;
        // Comes after the test above, so an actual pass that failed or was cancelled does not
        // count as a full list of pairs.
        PairsKnown(Side::Actual);
        if (mbooIncludeUnallocatedOrder && !GenerateActualBillings(true)) return false;
        if (mbooCancelProcessing) return false;
    }
    // Cancellation is tested again after the forecast, because a cancelled run must not go on to
    // the roll-ups even when the forecast itself returned true.
    if (mbooOptForecast && (!GenerateForecastBillings() || mbooCancelProcessing)) return false;
    if (!RollUpWorkfile()) return false;
    if (mbooIncludeUnallocatedOrder && !RollUpUnallocatedWorkfile()) return false;
    return true;
}

// The billing values for the chosen item kinds come first, and forecast time and materials is
// added on top when chosen: 800 and 200 give 1000. The result is always a value, never an empty
// optional.
std::optional<orlan::Currency> clsCUSFC025::ForecastAmount(const std::string& number, const std::string& projectCode,
                                                           const ColumnPeriod& period) {
    OrlanShared::Component& component = ThisComponent();
    // The report shows no billing status.
    orlan::Currency amount;
    // The column itself says whether it stands for a week or a financial period. Both branches
    // pass the same options in the same order, so a change to one needs the same change in the
    // other; the flags are plain booleans, and a swapped pair would still build.
    if (period.byWeek) {
        amount = billing::GetQuoteOrderBillingValuesWithoutStatusByWeekEndDate(
            component, number, period.weekEndDate, mbooIncludeItemTypeProducts, mbooIncludeItemTypeSoftware,
            mbooIncludeItemTypeMisc, mbooIncludeItemTypeServices, false, mbooPricesIncludeTax, true,
            mbooIncludeProvisional, projectCode);
        if (mbooIncludeTimeMaterials)
            amount = amount + billing::GetQuoteOrderForecastTMBillingByWeekEndDate(
                                  component, number, period.weekEndDate, mbooPricesIncludeTax, true, projectCode);
    } else {
        amount = billing::GetQuoteOrderBillingValuesWithoutStatusByPeriod(
            component, number, period.financialYear, period.financialPeriod, mbooIncludeItemTypeProducts,
            mbooIncludeItemTypeSoftware, mbooIncludeItemTypeMisc, mbooIncludeItemTypeServices, false,
            mbooPricesIncludeTax, true, mbooIncludeProvisional, projectCode);
        if (mbooIncludeTimeMaterials)
            amount = amount + billing::GetQuoteOrderForecastTMBillingByPeriod(component, number, period.financialYear,
                                                                             period.financialPeriod,
                                                                             mbooPricesIncludeTax, true, projectCode);
    }
    return amount;
}

// Unlike the forecast, time and materials is not a second call here but one more flag of the same
// call, so nothing is added up afterwards. The tax and provisional choices are not passed.
std::optional<orlan::Currency> clsCUSFC025::ActualAmount(const std::string& number, const std::string& projectCode,
                                                         const ColumnPeriod& period) {
    OrlanShared::Component& component = ThisComponent();
    // Week columns are identified by their week-end date, and the others by financial year and
    // period; apart from that, the two calls take the same arguments.
    if (period.byWeek)
        return billing::GetQuoteOrderActualBillingAmountByWeekEndDate(
            component, number, period.weekEndDate, mbooIncludeItemTypeProducts, mbooIncludeItemTypeSoftware,
            mbooIncludeItemTypeMisc, mbooIncludeItemTypeServices, mbooIncludeTimeMaterials, true, projectCode);
    return billing::GetQuoteOrderActualBillingAmountByPeriod(
        component, number, period.financialYear, period.financialPeriod, mbooIncludeItemTypeProducts,
        mbooIncludeItemTypeSoftware, mbooIncludeItemTypeMisc, mbooIncludeItemTypeServices, mbooIncludeTimeMaterials,
        true, projectCode);
}

}  // namespace AnalyticsBuilder
