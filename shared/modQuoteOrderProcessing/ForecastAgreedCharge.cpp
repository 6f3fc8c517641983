// Forecast agreed-charge revenue of a quote or order in a financial period:
// items in the period of their order date, services spread over their
// service span by days.
#include <cmath>
#include <limits>

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modQuoteOrderProcessing.h"
#include "OrlanShared/modStringHandler.h"
#include "modQuoteOrderProcessing/ErrorPoint.h"
#include "modQuoteOrderProcessing/FigureRules.h"
#include "modQuoteOrderProcessing/OrderFigures.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modQuoteOrderProcessing {
namespace {

using orlan::data::Statement;

// Sums the agreed-charge items of one quote that touch one financial period.
// GetQuoteOrderForecastACRevenueByPeriod finds the period's dates, lets
// SelectForecastACRevenueItems build the bound statement and adds each row through
// rules::AddForecastACItem. GetPeriodPercentage gives the share of a service span's days that fall
// in a period. Both it and the sum report a failure and answer with a value, not a number for the
// share and zero for the sum.
constexpr long kSpanWithoutDays = 11;  // division by zero

// The calendar days from one date to another, both counted.
double DaysFromTo(orlan::Date from, orlan::Date to) {
    // Dropping the time of day first makes whole days. 1 March to 31 March gives 31, one day to
    // itself gives 1, and a date to the day before it gives 0.
    return std::floor(to.Serial()) - std::floor(from.Serial()) + 1;
}

}  // namespace

// Returns a fraction from 0 to 1, not a figure out of a hundred. For the period 1 to 31 March and
// a service of 14 days that ends on 7 March, 7 days lie in the period and the result is 7 / 14 =
// 0.5.
double GetPeriodPercentage(Component& component, orlan::Date vdatPeriodStartDate, orlan::Date vdatPeriodEndDate,
                           orlan::Date vdatServiceDateFrom, orlan::Date vdatServiceDateTo) {
    const orlan::Date s = vdatPeriodStartDate, e = vdatPeriodEndDate;
    const orlan::Date f = vdatServiceDateFrom, t = vdatServiceDateTo;
    try {
        const double spanDays = DaysFromTo(f, t);
        // Stays zero when no case below fits, that is when the span lies wholly before or after
        // the period. Spans that share an end with the period are caught by the middle cases: one
        // that starts earlier and ends on the last day counts from the period's start to its own
        // end, which is the whole period.
        double daysInPeriod = 0;
        if (f < s && t > e)
            daysInPeriod = DaysFromTo(s, e);
        else if (f < s && t >= s && t <= e)
            daysInPeriod = DaysFromTo(s, t);
        else if (f >= s && f <= e && t <= e)
            daysInPeriod = spanDays;
        else if (f >= s && f <= e && t > e)
            daysInPeriod = DaysFromTo(f, e);
        // A span that ends before it starts has no days to share.
        if (spanDays <= 0) orlan::Raise(kSpanWithoutDays, "Division by zero");
        return daysInPeriod / spanDays;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint("-126"), messages::kPeriodPercentageError);
        // Not a number keeps a failure apart from a true share of zero. It has to be tested with
        // std::isnan, as it compares unequal even to itself.
        return std::numeric_limits<double>::quiet_NaN();
    }
}

Statement SelectForecastACRevenueItems(Component&, const std::string& vstrQuoteOrderNumber,
                                       orlan::Date vdatPeriodStartDate, orlan::Date vdatPeriodEndDate,
                                       bool vbooIncludeProducts, bool vbooIncludeSoftware, bool vbooIncludeMisc,
                                       bool vbooIncludeServices, bool vbooRestrictByProjectCode,
                                       bool vbooIncludeProvisional, const std::string& vstrProjectCode) {
    // The bounds are cut to midnight; ItemTouchesPeriod compares in the same way.
    const orlan::Date s = vdatPeriodStartDate.DatePart();
    const orlan::Date e = vdatPeriodEndDate.DatePart();
    // The values are listed in the order of the question marks: two for the order date, two for a
    // span over the whole period, three for one that ends in it, two for one that starts in it,
    // then the quote. The brackets round the four alternatives keep the quote condition in force
    // for each of them.
    Statement sql{"SELECT QuoteHeader.QuoteNumber, QuoteItemAC.ProjectCode, QuoteItemAC.QuoteOrderDate, "
                  "QuoteItemAC.ServiceDateFrom, QuoteItemAC.ServiceDateTo, QuoteItemAC.ItemNettAmount, "
                  "QuoteItemAC.ItemTaxAmount, QuoteItemAC.ItemType, QuoteItemAC.ProvisionalAmount "
                  "FROM QuoteHeader INNER JOIN QuoteItemAC ON QuoteHeader.QuoteNumber = QuoteItemAC.QuoteNumber "
                  "WHERE ((QuoteItemAC.QuoteOrderDate >= ? AND QuoteItemAC.QuoteOrderDate <= ?) "
                  "OR (QuoteItemAC.ItemType = 'SE' AND QuoteItemAC.ServiceDateFrom <= ? AND QuoteItemAC.ServiceDateTo >= ?) "
                  "OR (QuoteItemAC.ItemType = 'SE' AND QuoteItemAC.ServiceDateFrom <= ? AND QuoteItemAC.ServiceDateTo >= ? "
                  "AND QuoteItemAC.ServiceDateTo <= ?) "
                  "OR (QuoteItemAC.ItemType = 'SE' AND QuoteItemAC.ServiceDateFrom >= ? AND QuoteItemAC.ServiceDateFrom <= ?)) "
                  "AND QuoteHeader.QuoteNumber = ?",
                  {s, e, s, e, s, s, e, s, e, vstrQuoteOrderNumber}};
    if (vbooRestrictByProjectCode) {
        // A Null project code cannot be found with an equals sign, so the marker for no project is
        // turned into IS NULL.
        if (vstrProjectCode == figures::kNoProjectCode) sql.sql += " AND QuoteItemAC.ProjectCode IS NULL";
        else support::AppendBound(sql, " AND QuoteItemAC.ProjectCode = ", vstrProjectCode);
    }
    sql.sql += " AND QuoteItemAC.ItemType IN " + figures::AgreedChargeKindList(vbooIncludeProducts, vbooIncludeSoftware,
                                                                               vbooIncludeMisc, vbooIncludeServices);
    // A Null provisional amount fails this test too, so such items are left out with the
    // provisional ones.
    if (!vbooIncludeProvisional) sql.sql += " AND QuoteItemAC.ProvisionalAmount = 0";
    return sql;
}

orlan::Currency GetQuoteOrderForecastACRevenueByPeriod(Component& component, const std::string& vstrQuoteOrderNumber,
                                                       const std::string& vstrFinancialYear,
                                                       const std::string& vstrFinancialPeriod,
                                                       bool vbooAmountIncludesTax, bool vbooIncludeProducts,
                                                       bool vbooIncludeSoftware, bool vbooIncludeMisc,
                                                       bool vbooIncludeServices, bool vbooRestrictByProjectCode,
                                                       bool vbooIncludeProvisional,
                                                       const std::string& vstrProjectCode) {
    // Declared outside the try block so that the report can show the statement; it is still empty
    // if finding the dates failed.
    Statement sql;
    try {
        orlan::Date first, last;
        modCalendarHandling::GetFinancialPeriodDates(component, vstrFinancialYear, vstrFinancialPeriod, first, last);
        sql = SelectForecastACRevenueItems(component, vstrQuoteOrderNumber, first, last, vbooIncludeProducts,
                                           vbooIncludeSoftware, vbooIncludeMisc, vbooIncludeServices,
                                           vbooRestrictByProjectCode, vbooIncludeProvisional, vstrProjectCode);
        support::ScopedRecordset items(component);
        items.OpenReadOnly(sql);
        orlan::Currency total;
        // A newly opened set stands on its first row, or at its end when empty, so no move to the
        // start is needed.
        for (; !items->IsEOF(); items->MoveNext())
            rules::AddForecastACItem(component, *items, first, last, vbooAmountIncludesTax, total);
        return total;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint("-124"), messages::kForecastACRevenueError,
                                            orlan::data::ShownStatement(sql));
        // The caller gets the same zero as for a period without items; the report is what tells
        // them apart.
        return orlan::Currency();
    }
}

}  // namespace OrlanShared::modQuoteOrderProcessing
