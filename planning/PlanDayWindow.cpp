#include "PlanDayWindow.h"

#include "orlan/value/Value.h"

namespace ProjectScheduler::plandays {

namespace {
const orlan::Date kNullPlanDay = orlan::DateSerial(1900, 1, 1);
}  // namespace

orlan::data::Statement DayOnOrAfter(std::string_view column, orlan::Date vdteDay) {
    const orlan::Date day = vdteDay.DatePart();
    orlan::data::Statement test = "(" + std::string(column) + " >= " + orlan::data::BoundDay(day);
    if (kNullPlanDay >= day) test += " OR " + std::string(column) + " IS NULL";
    return test + ")";
}

orlan::data::Statement DayOnOrBefore(std::string_view column, orlan::Date vdteDay) {
    const orlan::Date day = vdteDay.DatePart();
    // Before the next day's midnight, so that any time of the day itself counts.
    orlan::data::Statement test =
        "(" + std::string(column) + " < " + orlan::data::BoundDay(orlan::DateAdd("d", 1, day));
    if (kNullPlanDay <= day) test += " OR " + std::string(column) + " IS NULL";
    return test + ")";
}

orlan::data::Statement SpanMeetsWindow(std::string_view startColumn, std::string_view finishColumn,
                                       orlan::Date vdteFrom, orlan::Date vdteTo) {
    const orlan::data::Statement startFrom = DayOnOrAfter(startColumn, vdteFrom);
    const orlan::data::Statement startTo = DayOnOrBefore(startColumn, vdteTo);
    const orlan::data::Statement finishFrom = DayOnOrAfter(finishColumn, vdteFrom);
    const orlan::data::Statement finishTo = DayOnOrBefore(finishColumn, vdteTo);
    return "((" + startFrom + " AND " + startTo + ") OR (" + finishFrom + " AND " + finishTo + ") OR (" + startFrom +
           " AND " + finishTo + ") OR (" + DayOnOrBefore(startColumn, vdteFrom) + " AND " +
           DayOnOrAfter(finishColumn, vdteTo) + "))";
}

orlan::data::Statement DateWithinWindowDays(std::string_view column, orlan::Date vdteFrom, orlan::Date vdteTo) {
    const orlan::Date from = vdteFrom.DatePart();
    const orlan::Date to = vdteTo.DatePart();
    if (from > to) return {};
    const std::string name(column);
    return name + " >= " + orlan::data::BoundDay(from) + " AND " + name + " < " +
           orlan::data::BoundDay(orlan::DateAdd("d", 1, to));
}

}  // namespace ProjectScheduler::plandays
