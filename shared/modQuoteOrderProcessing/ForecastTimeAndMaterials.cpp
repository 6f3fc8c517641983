// Forecast time-and-materials revenue and billing of a quote or order: the
// planned amounts of a type 1 quote, the forecast timesheet rows of a type 2.
#include <functional>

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

using support::ScopedRecordset;


// What the three members differ in.
struct ForecastTMKind {
    const char* placingDateColumn;  // of ForecastTimesheetDetail, as SQL writes it
    const char* placingDateField;   // the same as a field name
    // The point and the message under which a failure of this member is reported.
    const char* step;
    const char* text;
};

// Does the shared work of the three public members below. It looks up the quote's type, then
// either returns plannedAmount or sums the forecast timesheet rows whose placing date lies in the
// span. The two callbacks are run on demand, so a quote of planned amounts costs no date lookup
// here, and one with timesheet rows does not touch the planned tables.
orlan::Currency ForecastTM(Component& component, const std::string& quoteNumber, const ForecastTMKind& kind,
                           bool includesTax, bool restrictByProject, const std::string& projectCode,
                           const std::function<orlan::Currency()>& plannedAmount,
                           const std::function<void(orlan::Date&, orlan::Date&)>& span) {
    // Reused for both statements, so a report shows the one that was being worked on when the
    // failure came.
    orlan::data::Statement sql;
    try {
        sql = {"SELECT QuoteHeader.QuoteOrderTypeID FROM QuoteHeader WHERE QuoteHeader.QuoteNumber = ?", {quoteNumber}};
        orlan::Variant type;
        {
            // The inner block releases the look-up recordset before the planned amount or the
            // timesheet rows are read.
            ScopedRecordset quote(component);
            quote.OpenLookUp(sql);
            // An unknown quote gives zero without a report, and so does a quote without a type.
            if (quote->IsEOF()) return orlan::Currency();
            type = (*quote)["QuoteOrderTypeID"].Value();
        }
        if (type.IsNull()) return orlan::Currency();
        const long typeId = orlan::CLng(type);
        // Run inside the try block, so an exception that leaves the callback is reported under
        // this member's own point. The statement shown is then the type look-up.
        if (typeId == rules::kPlannedAmountsType) return plannedAmount();
        // Other types have no time-and-materials forecast, and the span is not asked for.
        if (typeId != rules::kForecastTimesheetsType) return orlan::Currency();

        orlan::Date first, last;
        span(first, last);
        const std::string placing = std::string("ForecastTimesheetDetail.") + kind.placingDateColumn;
        // The placing date is selected as well as tested, because rules::ForecastRowValue is given
        // its field name.
        sql = rules::ForecastRowsOfQuote(placing, quoteNumber);
        // AppendBound adds the text and its value together, which keeps the values in step with
        // the question marks. Both ends are cut to midnight, and both days are included.
        support::AppendBound(sql, " AND " + placing + " >= ", first.DatePart());
        support::AppendBound(sql, " AND " + placing + " <= ", last.DatePart());
        // Applies to timesheet rows alone; for planned amounts the callback passes the restriction
        // on itself.
        if (restrictByProject) support::AppendBound(sql, " AND ForecastTimesheetDetail.\"Project Code\" = ", projectCode);
        ScopedRecordset rows(component);
        rows.OpenReadOnly(sql);
        orlan::Currency total;
        for (; !rows->IsEOF(); rows->MoveNext())
            total += rules::ForecastRowValue(component, *rows, includesTax, kind.placingDateField);
        return total;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, QuoteOrderPoint(kind.step), kind.text,
                                            orlan::data::ShownStatement(sql));
        // A failure gives zero, the same as a quote without forecast; the report makes the
        // difference.
        return orlan::Currency();
    }
}

}  // namespace

orlan::Currency GetQuoteOrderForecastTMRevenueByPeriod(Component& component, const std::string& vstrQuoteOrderNumber,
                                                       const std::string& vstrFinancialYear,
                                                       const std::string& vstrFinancialPeriod,
                                                       bool vbooAmountIncludesTax, bool vbooRestrictByProjectCode,
                                                       const std::string& vstrProjectCode) {
    // The column name holds a space, so the SQL form carries quotation marks and the field form
    // does not. The callbacks capture by reference, which works because ForecastTM runs them
    // before it returns and does not keep them.
    return ForecastTM(
        component, vstrQuoteOrderNumber, {"\"Todays Date\"", "Todays Date", "-123", messages::kForecastTMRevenueError},
        vbooAmountIncludesTax, vbooRestrictByProjectCode, vstrProjectCode,
        [&] {
            // The four false flags and the true one limit the amount to the last of the five
            // kinds. QuoteOrderFiguresOverPeriods repeats this choice in kTMServicesOnly.
            return GetQuoteOrderPeriodAmount(component, vstrQuoteOrderNumber, vstrFinancialYear, vstrFinancialPeriod,
                                             false, false, false, false, true, vbooAmountIncludesTax,
                                             vbooRestrictByProjectCode, vstrProjectCode);
        },
        [&](orlan::Date& first, orlan::Date& last) {
            // Reached for quotes with forecast timesheet rows; planned amounts are found by year
            // and period instead.
            modCalendarHandling::GetFinancialPeriodDates(component, vstrFinancialYear, vstrFinancialPeriod, first,
                                                         last);
        });
}

orlan::Currency GetQuoteOrderForecastTMBillingByPeriod(Component& component, const std::string& vstrQuoteOrderNumber,
                                                       const std::string& vstrFinancialYear,
                                                       const std::string& vstrFinancialPeriod,
                                                       bool vbooAmountIncludesTax, bool vbooRestrictByProjectCode,
                                                       const std::string& vstrProjectCode) {
    // Differs from the revenue member in two ways: rows are placed by billing date, and planned
    // amounts come from the billing values. One row can therefore count in different periods for
    // revenue and for billing.
    return ForecastTM(
        component, vstrQuoteOrderNumber, {"BillingDateOverride", "BillingDateOverride", "-127", messages::kForecastTMBillingByPeriodError},
        vbooAmountIncludesTax, vbooRestrictByProjectCode, vstrProjectCode,
        [&] {
            // The billing function also hands back a status; this figure has no use for it, but
            // the parameter must be given a string.
            std::string unusedStatus;
            return GetQuoteOrderBillingValuesByPeriod(component, vstrQuoteOrderNumber, vstrFinancialYear,
                                                      vstrFinancialPeriod, false, false, false, false, true,
                                                      vbooAmountIncludesTax, unusedStatus, vbooRestrictByProjectCode,
                                                      true, vstrProjectCode);
        },
        [&](orlan::Date& first, orlan::Date& last) {
            modCalendarHandling::GetFinancialPeriodDates(component, vstrFinancialYear, vstrFinancialPeriod, first,
                                                         last);
        });
}

orlan::Currency GetQuoteOrderForecastTMBillingByWeekEndDate(Component& component,
                                                            const std::string& vstrQuoteOrderNumber,
                                                            orlan::Date vdatWeekEndDate, bool vbooAmountIncludesTax,
                                                            bool vbooRestrictByProjectCode,
                                                            const std::string& vstrProjectCode) {
    // The same billing figure for a week. Rows are placed by the same date column as in the
    // billing member above, so the two differ in the span and in the function that supplies
    // planned amounts.
    return ForecastTM(
        component, vstrQuoteOrderNumber, {"BillingDateOverride", "BillingDateOverride", "-128", messages::kForecastTMBillingByWeekError},
        vbooAmountIncludesTax, vbooRestrictByProjectCode, vstrProjectCode,
        [&] {
            std::string unusedStatus;
            // Takes the week-end date itself, so the start and end of the week are not worked out
            // here for planned amounts.
            return GetQuoteOrderBillingValuesByWeekEndDate(component, vstrQuoteOrderNumber, vdatWeekEndDate, false,
                                                           false, false, false, true, vbooAmountIncludesTax,
                                                           unusedStatus, vbooRestrictByProjectCode, true,
                                                           vstrProjectCode);
        },
        [&](orlan::Date& first, orlan::Date& last) {
            // Turns the week-end date into the first and last day that bound the timesheet rows.
            modCalendarHandling::GetWeekEndDateStartEndDates(component, vdatWeekEndDate, first, last);
        });
}

}  // namespace OrlanShared::modQuoteOrderProcessing
