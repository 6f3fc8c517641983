#include "PlanDayWindow.h"

#include "OrlanShared/ModuleSupport.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler::plandays {

namespace {
const orlan::Date kNullPlanDay = orlan::DateSerial(1900, 1, 1);
}  // namespace

std::string DayOnOrAfter(const OrlanShared::Component& component, std::string_view column, orlan::Date vdteDay) {
    const orlan::Date day = vdteDay.DatePart();
    std::string test = "(" + std::string(column) + " >= " + OrlanShared::support::DateLiteral(component, day);
    if (kNullPlanDay >= day) test += " OR " + std::string(column) + " IS NULL";
    return test + ")";
}

std::string DayOnOrBefore(const OrlanShared::Component& component, std::string_view column, orlan::Date vdteDay) {
    const orlan::Date day = vdteDay.DatePart();
    // Before the next day's midnight, so that any time of the day itself counts.
    std::string test =
        "(" + std::string(column) + " < " + OrlanShared::support::DateLiteral(component, orlan::DateAdd("d", 1, day));
    if (kNullPlanDay <= day) test += " OR " + std::string(column) + " IS NULL";
    return test + ")";
}

std::string SpanMeetsWindow(const OrlanShared::Component& component, std::string_view startColumn,
                            std::string_view finishColumn, orlan::Date vdteFrom, orlan::Date vdteTo) {
    const std::string startFrom = DayOnOrAfter(component, startColumn, vdteFrom);
    const std::string startTo = DayOnOrBefore(component, startColumn, vdteTo);
    const std::string finishFrom = DayOnOrAfter(component, finishColumn, vdteFrom);
    const std::string finishTo = DayOnOrBefore(component, finishColumn, vdteTo);
    return "((" + startFrom + " AND " + startTo + ") OR (" + finishFrom + " AND " + finishTo + ") OR (" + startFrom +
           " AND " + finishTo + ") OR (" + DayOnOrBefore(component, startColumn, vdteFrom) + " AND " +
           DayOnOrAfter(component, finishColumn, vdteTo) + "))";
}

std::string DateWithinWindowDays(const OrlanShared::Component& component, std::string_view column,
                                 orlan::Date vdteFrom, orlan::Date vdteTo) {
    const orlan::Date from = vdteFrom.DatePart();
    const orlan::Date to = vdteTo.DatePart();
    if (from > to) return {};
    const std::string name(column);
    return name + " >= " + OrlanShared::support::DateLiteral(component, from) + " AND " + name + " < " +
           OrlanShared::support::DateLiteral(component, orlan::DateAdd("d", 1, to));
}

}  // namespace ProjectScheduler::plandays
