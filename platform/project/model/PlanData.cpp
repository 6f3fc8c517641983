#include "model/PlanData.h"

#include <cmath>

namespace orlan::project::model {

long DayOf(Date date) { return static_cast<long>(std::floor(date.Serial())); }
Date DateOfDay(long day) { return Date(static_cast<double>(day)); }

BaseCalendar StandardCalendar(std::string name) {
    BaseCalendar calendar;
    calendar.name = std::move(name);
    for (int day = 2; day <= 6; ++day) calendar.week[static_cast<std::size_t>(day - 1)] = WeekDay(DefaultWorkingDay());
    return calendar;
}

long FirstRateDay() { return DaysFromCivil(1984, 1, 1); }

CostRateTable DefaultRateTable() { return CostRateTable{{PayRate{FirstRateDay()}}}; }

const BaseCalendar* PlanData::FindCalendar(std::string_view calendarName) const {
    for (const BaseCalendar& c : calendars)
        if (c.name == calendarName) return &c;
    return nullptr;
}

BaseCalendar* PlanData::FindCalendar(std::string_view calendarName) {
    for (BaseCalendar& c : calendars)
        if (c.name == calendarName) return &c;
    return nullptr;
}

long PlanData::ResourceReadAs(long uid) const {
    if (resourceReadAs.empty()) return uid;
    if (const auto it = resourceReadAs.find(uid); it != resourceReadAs.end()) return it->second;
    for (const auto& [now, read] : resourceReadAs)
        if (read == uid) return 0;  // another resource was read under it
    return uid;
}

PlanData BlankPlan(Date today) {
    PlanData plan;
    plan.name = "Project1";
    plan.calendars.push_back(StandardCalendar("Standard"));
    plan.creationDate = today;
    plan.startDate = today.DatePart();
    plan.currentDate = today;
    return plan;
}

}  // namespace orlan::project::model
