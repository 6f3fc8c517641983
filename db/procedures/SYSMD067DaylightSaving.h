#pragma once

#include <optional>

#include "orlan/value/Date.h"

namespace orlan::procedures {

// A daylight-saving change as time-zone rules keep it: the month, the week
// of the month (1 to 4, 5 for the last), the day of the week (1 Sunday to
// 7 Saturday) and the time of day (a fraction of a day).
struct ChangeRule {
    int month = 0;
    int week = 0;
    int dayOfWeek = 0;
    double timeOfDay = 0.0;

    bool IsValid() const;
};

// A zone's offsets in minutes (UTC = the zone's time + offset) and, when it
// has daylight saving, its start (at a time of standard time) and its end
// (at a time of daylight time).
struct TimeZoneRules {
    long standardOffsetMinutes = 0;
    long daylightOffsetMinutes = 0;
    std::optional<ChangeRule> daylightStart;
    std::optional<ChangeRule> daylightEnd;
};

// The day on which a change falls in a year.
Date ChangeDay(int year, const ChangeRule& rule);

// The zone's offset at a UTC instant; the standard offset when daylight
// saving is not allowed for or the zone has no complete rule.
long OffsetAt(const TimeZoneRules& zone, bool allowForDaylightSaving, Date utc);

}  // namespace orlan::procedures
