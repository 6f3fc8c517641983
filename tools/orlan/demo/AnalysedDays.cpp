#include <algorithm>

#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// A plan holds the days from 1 January 1984 to 31 December 2049 (its calendars and pay rates).
const Date kFirstPlanDay = DateSerial(1984, 1, 1);
const Date kLastPlanDay = DateSerial(2049, 12, 31);

}  // namespace

AnalysedDays AnalysedDaysOfFirm(DemoContext& demo) {
    data::Recordset calendar;
    calendar.Open("SELECT MIN(FinancialCalendar.StartDate), MAX(FinancialCalendar.EndDate) FROM FinancialCalendar "
                  "INNER JOIN FinancialCalendarTypes ON FinancialCalendarTypes.CalendarType = "
                  "FinancialCalendar.CalendarType WHERE FinancialCalendarTypes.DefaultTypeFlag = 1",
                  demo.connection);
    // A firm without a calendar has no days of its own: the analysis looks at all a plan holds.
    AnalysedDays days{kFirstPlanDay, kLastPlanDay};
    if (!calendar.IsEOF() && !calendar.Fields(0L).Value().IsNull()) {
        days.from = std::max(CDate(calendar.Fields(0L).Value()).DatePart(), kFirstPlanDay);
        days.to = std::min(CDate(calendar.Fields(1L).Value()).DatePart(), kLastPlanDay);
    }
    return days;
}

}  // namespace orlan::host::demo
