#pragma once

#include <optional>

#include "model/PlanData.h"

namespace orlan::project::model {

// A moment as the schedule walks: a day number and a minute of that day
// (fractions allowed; 1440 is the end of the day).
struct Moment {
    long day = 0;
    double minute = 0;
    auto operator<=>(const Moment&) const = default;
};
Moment MomentOf(Date date);
Date DateOf(Moment moment);
// A moment some minutes of clock time later (or earlier, for minutes below 0).
Moment AddElapsed(Moment moment, double minutes);

// No walk over working time goes further than this from where it starts:
// the years any plan covers. What would only be reached beyond it (working
// time after a calendar's long exceptions, the rest of an endless figure) is
// taken as not there, so that no figure in a file makes a walk run on.
inline constexpr long kWalkDays = 100 * 366;

// The working time of a calendar: a base calendar's week and exceptions,
// with a resource's own exceptions over them when there are any.
class WorkingTime {
public:
    WorkingTime(const BaseCalendar* base, const ExceptionRanges* own = nullptr) : base_(base), own_(own) {}

    const DayWork& On(long day) const;
    // The first working moment at or after a moment; the moment itself when
    // no working time follows within the walk's reach.
    Moment NextWorking(Moment from) const;
    // The first working moment at or after a moment and no later than a
    // day, if there is one.
    std::optional<Moment> NextWorkingUntil(Moment from, long lastDay) const;
    // The moment at which the given working minutes, counted from a moment,
    // are used up, or where the walk's reach ends.
    Moment Advance(Moment from, double minutes) const;
    // The moment the given working minutes before a moment begin.
    Moment Retreat(Moment from, double minutes) const;
    // Working minutes between two moments (within the walk's reach of the first).
    double MinutesBetween(Moment from, Moment to) const;
    // The end of the last working minute on a day, or 0 when the day has none.
    int DayEnd(long day) const;

private:
    // The next day from a day to the last day that has working time, or -1.
    long NextWorkingDay(long day, long lastDay) const;
    // The last day back from a day to the first day that has working time, or -1.
    long PreviousWorkingDay(long day, long firstDay) const;

    const BaseCalendar* base_;
    const ExceptionRanges* own_;
};

// The calendar of a plan by name, the plan's own one, or the standard week
// when the plan has no calendar of that name.
const BaseCalendar& CalendarOrStandard(const PlanData& plan, std::string_view name);
WorkingTime PlanWorkingTime(const PlanData& plan);
WorkingTime ResourceWorkingTime(const PlanData& plan, const ResourceData& resource);

}  // namespace orlan::project::model
