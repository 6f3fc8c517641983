// A quote is reconciled only when its own date and the dates of its
// agreed-charge items and billing schedule lie in the financial calendar; a
// check that cannot be made (a read or a calendar look-up failed) fails it.
#include <tuple>

#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "SalesDesk/clsReconcileQuotesOrders.h"
#include "SalesDesk/messages.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace SalesDesk {

using namespace OrlanShared;
using namespace reconcile;

bool clsReconcileQuotesOrders::YearPeriodOf(orlan::Date date, std::string& year, std::string& period) {
    if (mRunCalendarDays) {
        const auto& kept = mRunCalendarDays->yearsAndPeriods;
        if (const auto found = kept.find(date.Serial()); found != kept.end()) {
            std::tie(year, period) = found->second;
            return true;
        }
    }
    std::string foundYear;
    std::string foundPeriod;
    const bool answer =
        modCalendarHandling::GetFinancialYearPeriodFromDate(ThisComponent(), date, foundYear, foundPeriod);
    // Only answers: a failure is reported again each time it happens.
    if (answer && mRunCalendarDays)
        mRunCalendarDays->yearsAndPeriods.emplace(date.Serial(), std::pair(foundYear, foundPeriod));
    year = std::move(foundYear);
    period = std::move(foundPeriod);
    return answer;
}

bool clsReconcileQuotesOrders::WeekEndOf(orlan::Date date, orlan::Date& weekEnd) {
    if (mRunCalendarDays) {
        const auto& kept = mRunCalendarDays->weekEnds;
        if (const auto found = kept.find(date.Serial()); found != kept.end()) {
            weekEnd = found->second;
            return true;
        }
    }
    orlan::Date found;
    const bool answer = modCalendarHandling::GetWeekEndDateFromDate(ThisComponent(), date, found);
    if (answer && mRunCalendarDays) mRunCalendarDays->weekEnds.emplace(date.Serial(), found);
    weekEnd = found;
    return answer;
}

bool clsReconcileQuotesOrders::IsDateInFinancialCalendar(const orlan::Variant& date) {
    std::string year;
    std::string period;
    if (!YearPeriodOf(orlan::CDate(date), year, period)) return false;
    // A day no period covers comes back as success with nothing filled in.
    return !modStringHandler::IsNullOrEmpty(orlan::Variant(year)) &&
           !modStringHandler::IsNullOrEmpty(orlan::Variant(period));
}

Statement clsReconcileQuotesOrders::ItemDatesSelect() const {
    // One read for every table, each table's rows after the one's before it.
    Statement statement;
    for (const char* table : {"QuoteItemAC", "QuoteBillingScheduleAC"})
        statement += (statement.sql.empty() ? "SELECT " : " UNION ALL SELECT ") + std::string(table) +
                     ".QuoteOrderDate, " + table + ".RevenueDateFrom FROM " + table + " WHERE " + table +
                     ".QuoteNumber = " + Bound(QuoteField("QuoteNumber"));
    return statement;
}

bool clsReconcileQuotesOrders::ItemDatesInFinancialCalendar() {
    RecordsetPtr dates;
    ClosedAtEnd closed(dates);
    mstatement = ItemDatesSelect();
    OpenReadOnly(mstatement, dates);
    for (; !dates->IsEOF(); dates->MoveNext())
        if (!IsDateInFinancialCalendar((*dates)["QuoteOrderDate"].Value()) ||
            !IsDateInFinancialCalendar((*dates)["RevenueDateFrom"].Value()))
            return false;
    return true;
}

clsReconcileQuotesOrders::DatesCheck clsReconcileQuotesOrders::CheckQuoteOrderDatesValid(
    const orlan::Date& quoteDate) {
    mstatement = {};
    try {
        // A calendar look-up that fails reports itself and answers as for a
        // day off the calendar: only the watch tells the two apart.
        const FailureWatch calendar(ThisComponent());
        const bool onCalendar = IsDateInFinancialCalendar(orlan::Variant(quoteDate)) && ItemDatesInFinancialCalendar();
        calendar.RaiseIfFailed();
        return onCalendar ? DatesCheck::OnCalendar : DatesCheck::OffCalendar;
    } catch (...) {
        // Dates not known to lie in the calendar are not reconciled, nor set aside as off it.
        modErrorHandler::ReportCurrentError(ThisComponent(), Point("-002"), messages::kErrorCheckingDates,
                                            orlan::data::ShownStatement(mstatement));
        return DatesCheck::NotMade;
    }
}

}  // namespace SalesDesk
