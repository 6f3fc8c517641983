// The current period and the calendar's answers about a year's periods and
// a period's descriptions.
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "CycleCloser/messages.h"
#include "OrlanShared/FailureWatch.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modCalendarHandling.h"
#include "Support.h"
#include "orlan/value/Value.h"

namespace CycleCloser {

using namespace periodend;
using OrlanShared::support::ScopedRecordset;

bool clsPeriodEndProcessing::SetUpPostingPeriod(const std::string& year, const std::string& period) {
    OrlanShared::Component& component = ThisComponent();
    // The period and the one before it number and date what is written: a set-up that failed
    // (reported) goes no further, its outputs holding what they held before.
    if (!OrlanShared::modCalendarHandling::SetupCurrentYearPeriodViaSP(component, year, period, component.vlngCompanyID,
                                                                       mstrCurrentYear, mstrCurrentPeriod,
                                                                       mstrPeriodsInYear, mstrPreviousYear,
                                                                       mstrPreviousPeriod))
        return false;
    if (mstrCurrentPeriod != messages::kUndeterminedPeriod) return true;
    ShowRefusal(messages::kUnableToDetermineCurrentPeriod);
    return false;
}

bool clsPeriodEndProcessing::pSetupCurrentPeriodDetails() {
    const OrlanShared::FailureWatch lookUps(ThisComponent());
    const auto setUp = [this] {
        if (!pGetCurrentFinancialYearPeriod(mstrCurrentFinancialYear, mstrCurrentFinancialPeriod)) return false;
        if (!pGetStartEndDatesForYearPeriod(mstrCurrentFinancialYear, mstrCurrentFinancialPeriod,
                                            mdteCurrentFinancialPeriodStartDate, mdteCurrentFinancialPeriodEndDate))
            return false;
        mstrCurrentFinancialPeriodDescription =
            pGetPeriodLongDescription(mstrCurrentFinancialYear, mstrCurrentFinancialPeriod);
        mstrCurrentFinancialPeriodShortDescription =
            pGetPeriodShortDescription(mstrCurrentFinancialYear, mstrCurrentFinancialPeriod);
        mintNoPeriodsInCurrentFinancialYear = pGetPeriodsInYear(mstrCurrentFinancialYear);
        return true;
    };
    const bool found = setUp();
    if (!lookUps.Failed()) return found;
    // A current period read in a calendar type that could not be read is none: a rollback refuses a year
    // of no periods.
    mintNoPeriodsInCurrentFinancialYear = 0;
    return false;
}

std::int16_t clsPeriodEndProcessing::pGetPeriodsInYear(const std::string& strFinancialYear) {
    ScopedRecordset periods(ThisComponent());
    try {
        // Only the default type's periods count: another type's longer year
        // would let a period the default calendar lacks pass for one of it.
        const std::string calendarType = pGetDefaultFinancialCalendarType();
        mstatement = "SELECT FinancialCalendar.FinancialPeriod "
                     "FROM FinancialCalendar "
                     "WHERE FinancialCalendar.CalendarType = " + Bound(calendarType) + " "
                     "AND FinancialCalendar.FinancialYear = " + Bound(strFinancialYear) + " "
                     "ORDER BY FinancialCalendar.FinancialPeriod";
        periods.OpenReadOnly(mstatement);
        if (periods.Empty()) return std::int16_t{0};
        periods->MoveLast();
        return orlan::CInt((*periods)["FinancialPeriod"].Value());
    } catch (...) {
        ReportFailure("-065", messages::kErrorDeterminingPeriodsInYear);
        return std::int16_t{0};
    }
}

namespace {

// The period's row of the default calendar type.
Statement CalendarRowStatement(const char* column, const std::string& calendarType, const std::string& year,
                                 const std::string& period) {
    return std::string("SELECT FinancialCalendar.") + column + " "
           "FROM FinancialCalendar "
           "WHERE FinancialCalendar.CalendarType = " + Bound(calendarType) + " "
           "AND FinancialCalendar.FinancialYear = " + Bound(year) + " "
           "AND FinancialCalendar.FinancialPeriod = " + Bound(period);
}

}  // namespace

std::string clsPeriodEndProcessing::pGetPeriodLongDescription(const std::string& strFinancialYear,
                                                              const std::string& strFinancialPeriod) {
    ScopedRecordset period(ThisComponent());
    try {
        mstatement = CalendarRowStatement("CalendarText", pGetDefaultFinancialCalendarType(), strFinancialYear,
                                       strFinancialPeriod);
        period.OpenReadOnly(mstatement);
        if (period.Empty()) return "";
        const orlan::Variant text = (*period)["CalendarText"].Value();
        return text.IsNull() ? "" : orlan::CStr(text);
    } catch (...) {
        ReportFailure("-002", messages::kErrorGettingPeriodDescription);
        return "";
    }
}

std::string clsPeriodEndProcessing::pGetPeriodShortDescription(const std::string& strFinancialYear,
                                                               const std::string& strFinancialPeriod) {
    ScopedRecordset period(ThisComponent());
    try {
        mstatement = CalendarRowStatement("ShortCalendarText", pGetDefaultFinancialCalendarType(), strFinancialYear,
                                       strFinancialPeriod);
        period.OpenReadOnly(mstatement);
        if (period.Empty()) return "";
        const orlan::Variant text = (*period)["ShortCalendarText"].Value();
        return text.IsNull() ? "" : orlan::CStr(text);
    } catch (...) {
        ReportFailure("-003", messages::kErrorGettingShortPeriodText);
        return "";
    }
}

}  // namespace CycleCloser
