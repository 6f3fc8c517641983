#include "OrlanShared/LineWeeks.h"

#include "orlan/value/Value.h"

namespace OrlanShared::support {

namespace {
constexpr double kWeekEndAfterItsFirstDay = 6;
}

orlan::data::Statement WeeksOfDays(const std::string& line, std::optional<orlan::Date> first,
                                   std::optional<orlan::Date> last) {
    return WeeksOfDaysIn(line + "\"Week End Date\"", first, last);
}

orlan::data::Statement WeeksOfDaysIn(const std::string& column, std::optional<orlan::Date> first,
                                     std::optional<orlan::Date> last) {
    orlan::data::Statement condition;
    if (first) condition.Add(column + " >= ?", {first->DatePart()});
    if (last) {
        const double weekEnd = last->DatePart().Serial() + kWeekEndAfterItsFirstDay;
        if (orlan::IsValidSerial(weekEnd)) {
            if (!condition.sql.empty()) condition += " AND ";
            condition.Add(column + " <= ?", {orlan::Date(weekEnd)});
        }
    }
    if (condition.sql.empty()) return condition;
    return "(" + condition + ")";
}

std::optional<orlan::Date> DayGiven(const orlan::Variant& value) {
    if (value.IsNull()) return std::nullopt;
    return orlan::CDate(value);
}

}  // namespace OrlanShared::support
