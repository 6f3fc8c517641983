#include "OrlanShared/WeekEndDateArray.h"

#include <algorithm>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "orlan/value/Value.h"

namespace OrlanShared::modCalendarHandling {
namespace {
constexpr long kSubscriptOutOfRange = 9;
}

void BuildWeekEndDateArray(Component& component, orlan::Date vdteWeekEndDate, std::span<orlan::Date> rdteDays) {
    std::fill(rdteDays.begin(), rdteDays.end(), orlan::Date());
    const orlan::data::Statement sql{
        "SELECT WEEKENDDAYS.Days FROM WEEKENDDAYS WHERE WEEKENDDAYS.\"Week End Date\" = ? ORDER BY Days",
        {vdteWeekEndDate.DatePart()}};
    support::ScopedRecordset days(component);
    try {
        days.OpenReadOnly(sql);
        std::size_t next = 0;
        for (; !days->IsEOF(); days->MoveNext(), ++next) {
            if (next >= rdteDays.size()) orlan::Raise(kSubscriptOutOfRange, "Subscript out of range");
            rdteDays[next] = orlan::CDate((*days)["Days"].Value());
        }
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kCalendarCode, "-008"),
                                            messages::kBuildWeekEndDateArrayError, orlan::data::ShownStatement(sql));
    }
}

}  // namespace OrlanShared::modCalendarHandling
