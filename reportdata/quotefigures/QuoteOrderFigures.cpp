/*
 * Works out the billing, invoicing and forecast figures of one quote or order, giving one row for
 * each financial period or for each week of the reported range. pGenerate reads the quote and the
 * tax choice from the criteria row, then the range's periods from the default calendar. By period,
 * one object answers for the whole list; by week, the span of those periods is turned into
 * week-end dates and each date is worked out by separate calls. The component must be initialised
 * first, as its calling object ID selects both the criteria and the range. A progress bar is
 * optional.
 */
#include "AnalyticsBuilder/QuoteOrderFigures.h"

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "CommonKit/clsProgressBar.h"
#include "OrlanShared/CalendarPeriodDatesForRun.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/QuoteOrderFiguresOverPeriods.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modMainMenu.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modReport.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/ui/ProgressPump.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace AnalyticsBuilder {

using namespace OrlanShared;
namespace figures = OrlanShared::modQuoteOrderProcessing;

namespace {
// Raised by ReadCriteria when the calling object has no criteria row; pGenerate does not catch it,
// so it ends the run and reaches the caller.
constexpr long kNoFiguresCriteriaRow = 91;

// The default calendar's periods, from the range filter over the calendar itself.
std::string RangePeriodsStatement(Component& component) {
    // The range filter stands in parentheses so that an OR inside it cannot get past the
    // default-calendar condition. The ORDER BY fixes the order of the periods and so of the rows
    // pGenerate returns.
    return "SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, FinancialCalendar.StartDate, "
           "FinancialCalendar.EndDate FROM FinancialCalendarTypes INNER JOIN FinancialCalendar "
           "ON FinancialCalendarTypes.CalendarType = FinancialCalendar.CalendarType "
           "WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0 AND (" +
           modReport::GetFinancialPeriodRangeFilter(component, component.vstrCallingObjectID, "FinancialCalendar",
                                                    "FinancialYear", "FinancialPeriod") +
           ") ORDER BY FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod";
}
}  // namespace

QuoteOrderFigures::QuoteOrderFigures() = default;

// Gives up this object's share of the bar, then releases data access while the component still
// exists. The bar itself lives on if another owner holds it.
QuoteOrderFigures::~QuoteOrderFigures() {
    mobjProgressBar.reset();
    modDataAccessHandler::ReleaseDataAccessViaSP(ThisComponent());
}

void QuoteOrderFigures::pInitialize(const CallerContext& context) { ThisComponent().Initialize(context); }

// May be left out or given null: pGenerate and Progress test the pointer before using it, and the
// figures are the same without it.
void QuoteOrderFigures::pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar) {
    mobjProgressBar = std::move(objProgressBar);
}

QuoteOrderFigures::Criteria QuoteOrderFigures::ReadCriteria() {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr row = modMainMenu::GetMainMenu(component, component.vstrCallingObjectID);
    // Covers both no recordset and an empty one. Only the empty one needs closing, and that has to
    // come before Raise, which leaves the function.
    if (!row || row->IsEOF()) {
        if (row) modDataAccessHandler::CloseRecordset(component, row);
        orlan::Raise(kNoFiguresCriteriaRow, "No criteria row for " + component.vstrCallingObjectID);
    }
    // Both values are taken out before the recordset is closed, because the fields can be read
    // only while it is open.
    Criteria criteria{modStringHandler::NzString((*row)["QuoteNumber"].Value()),
                      modStringHandler::VariantToBoolean((*row)["PricesIncludeTax"].Value())};
    modDataAccessHandler::CloseRecordset(component, row);
    return criteria;
}

std::vector<QuoteOrderFigureRow> QuoteOrderFigures::pGenerate(bool byWeek) {
    Component& component = ThisComponent();
    // The calendar does not change while the figures are worked out.
    const modCalendarHandling::CalendarAnswersKeptForRun keptCalendar(component);
    modCalendarHandling::KeepFinancialPeriodDatesForRun(component);
    const Criteria criteria = ReadCriteria();
    std::vector<std::pair<std::string, std::string>> periods;
    orlan::Date first, last;
    {
        support::ScopedRecordset calendar(component);
        calendar.OpenReadOnly(RangePeriodsStatement(component));
        for (; !calendar->IsEOF(); calendar->MoveNext()) {
            periods.emplace_back(orlan::CStr((*calendar)["FinancialYear"].Value()),
                                 orlan::CStr((*calendar)["FinancialPeriod"].Value()));
            const orlan::Date start = modStringHandler::NzDate((*calendar)["StartDate"].Value());
            const orlan::Date end = modStringHandler::NzDate((*calendar)["EndDate"].Value());
            // The IsZero test lets the first start date in; a zero date would otherwise stay the
            // smallest. Periods of 1-31 January and 1-29 February give first = 1 January and last
            // = 29 February.
            if (first.IsZero() || start < first) first = start;
            if (end > last) last = end;
        }
    }
    std::vector<QuoteOrderFigureRow> rows;
    if (!byWeek) {
        if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(periods.size()));
        // The quote's rows are read once for every period of the range.
        figures::QuoteOrderFiguresOverPeriods quoteFigures(component, criteria.quoteNumber, periods,
                                                           criteria.includesTax);
        // Index i ties a period to its figures, so the list must keep the order it had when
        // quoteFigures was built. Year "2024" and period "03" give the label "2024/03".
        for (std::size_t i = 0; i < periods.size(); ++i) {
            const auto& [year, period] = periods[i];
            Progress("Period", year + "/" + period);
            rows.push_back(PeriodFigures(year + "/" + period, quoteFigures.Figures(i)));
        }
        return rows;
    }
    std::vector<orlan::Date> weeks;
    {
        support::ScopedRecordset weekEnds(component);
        // DISTINCT yields one row per week-end date. A week counts by its end: for 1-31 January, a
        // week ending 3 January is included with its December days, and one ending 2 February is
        // left out. DatePart drops any time of day from the bounds.
        weekEnds.OpenReadOnly("SELECT DISTINCT \"Week End Date\" FROM WEEKENDDAYS WHERE \"Week End Date\" >= ? "
                              "AND \"Week End Date\" <= ? ORDER BY \"Week End Date\"",
                              {first.DatePart(), last.DatePart()});
        for (; !weekEnds->IsEOF(); weekEnds->MoveNext()) weeks.push_back(orlan::CDate(weekEnds->Fields(0L).Value()));
    }
    if (mobjProgressBar) mobjProgressBar->pInitialiseProgressBar(nullptr, static_cast<std::int32_t>(weeks.size()));
    for (orlan::Date week : weeks) {
        rows.push_back(WeekFigures(criteria, week));
        // Comes after the figures because the label is taken from the finished row; the period
        // branch knows its label beforehand and reports first.
        Progress("Week End Date", rows.back().label);
    }
    return rows;
}

QuoteOrderFigureRow QuoteOrderFigures::PeriodFigures(const std::string& label,
                                                     const figures::QuoteOrderPeriodFigures& figures) {
    QuoteOrderFigureRow row;
    row.label = label;
    row.billingValue = figures.billingValue;
    row.billingStatus = figures.billingStatus;
    row.invoiced = figures.invoiced;
    row.actualRevenue = figures.actualRevenue;
    row.forecastTMRevenue = figures.forecastTMRevenue;
    row.forecastTMBilling = figures.forecastTMBilling;
    row.forecastACRevenue = figures.forecastACRevenue;
    return row;
}

// Fills billing value, status, invoiced amount and time and materials billing. The three revenue
// fields that PeriodFigures sets are not assigned here and keep the defaults of the row type.
QuoteOrderFigureRow QuoteOrderFigures::WeekFigures(const Criteria& criteria, orlan::Date weekEndDate) {
    Component& component = ThisComponent();
    const std::string& quote = criteria.quoteNumber;
    const bool tax = criteria.includesTax;
    QuoteOrderFigureRow row;
    row.label = orlan::Format(orlan::Variant(weekEndDate), "yyyy-mm-dd");
    // One call supplies two fields: the value is returned and the status is written into
    // row.billingStatus.
    row.billingValue = figures::GetQuoteOrderBillingValuesByWeekEndDate(component, quote, weekEndDate, true, true, true,
                                                                        true, true, tax, row.billingStatus, false,
                                                                        true, "");
    // The tax choice is not passed here, unlike in the billing value and forecast calls, so it has
    // no influence on the invoiced amount.
    row.invoiced = figures::GetQuoteOrderActualBillingAmountByWeekEndDate(component, quote, weekEndDate, true, true,
                                                                          true, true, true, false, "");
    row.forecastTMBilling =
        figures::GetQuoteOrderForecastTMBillingByWeekEndDate(component, quote, weekEndDate, tax, false, "");
    return row;
}

// DoEvents lets waiting window events run, so the display is refreshed between rows. Other
// handlers can run at that point too. Without a bar nothing happens, not even DoEvents.
void QuoteOrderFigures::Progress(const std::string& label, const std::string& key) {
    if (!mobjProgressBar) return;
    mobjProgressBar->pDisplayProgressKeyField(label, key);
    mobjProgressBar->pIncrementProgressBar();
    orlan::ui::DoEvents();
}

}  // namespace AnalyticsBuilder
