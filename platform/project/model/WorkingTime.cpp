#include "model/WorkingTime.h"

#include <algorithm>
#include <cmath>

namespace orlan::project::model {
namespace {

const BaseCalendar& Standard() {
    static const BaseCalendar standard = StandardCalendar("Standard");
    return standard;
}

int WeekdayIndex(long day) {
    // Day 0 (30 December 1899) was a Saturday.
    return static_cast<int>(((day % 7) + 7 + 6) % 7);  // 0 Sunday .. 6 Saturday
}

}  // namespace

Moment MomentOf(Date date) {
    const double serial = date.Serial();
    const double day = std::floor(serial);
    double minute = std::round((serial - day) * 1440.0 * 1000.0) / 1000.0;
    return {static_cast<long>(day), minute};
}

Date DateOf(Moment moment) { return Date(static_cast<double>(moment.day) + moment.minute / 1440.0); }

Moment AddElapsed(Moment moment, double minutes) {
    const double total = static_cast<double>(moment.day) * kMinutesPerDay + moment.minute + minutes;
    const double day = std::floor(total / kMinutesPerDay);
    return {static_cast<long>(day), total - day * kMinutesPerDay};
}

const DayWork& WorkingTime::On(long day) const {
    if (own_ != nullptr)
        if (const DayWork* work = own_->Find(day)) return *work;
    const BaseCalendar& base = base_ ? *base_ : Standard();
    if (const DayWork* work = base.exceptions.Find(day)) return *work;
    return base.week[static_cast<std::size_t>(WeekdayIndex(day))].Work();
}

long WorkingTime::NextWorkingDay(long day, long lastDay) const {
    const BaseCalendar& base = base_ ? *base_ : Standard();
    bool weekWorks = false;
    for (const WeekDay& w : base.week) weekWorks = weekWorks || w.Working();
    for (long d = day; d <= lastDay;) {
        if (On(d).Working()) return d;
        // Long non-working exceptions are passed over whole.
        const ExceptionRanges::Range* range = own_ ? own_->RangeOf(d) : nullptr;
        if (range == nullptr) range = base.exceptions.RangeOf(d);
        if (range != nullptr && !range->work.Working()) {
            d = range->last + 1;
            continue;
        }
        if (range == nullptr && !weekWorks) {
            // Only an exception can bring working time: go to the next one.
            long next = -1;
            for (const ExceptionRanges* ranges : {own_, &base.exceptions}) {
                if (ranges == nullptr) continue;
                if (const auto* after = ranges->NextAfter(d)) next = next < 0 ? after->first : std::min(next, after->first);
            }
            if (next < 0) return -1;
            d = next;
            continue;
        }
        ++d;
    }
    return -1;
}

long WorkingTime::PreviousWorkingDay(long day, long firstDay) const {
    const BaseCalendar& base = base_ ? *base_ : Standard();
    for (long d = day; d >= firstDay;) {
        if (On(d).Working()) return d;
        const ExceptionRanges::Range* range = own_ ? own_->RangeOf(d) : nullptr;
        if (range == nullptr) range = base.exceptions.RangeOf(d);
        if (range != nullptr && !range->work.Working()) {
            d = range->first - 1;
            continue;
        }
        --d;
    }
    return -1;
}

Moment WorkingTime::NextWorking(Moment from) const { return NextWorkingUntil(from, from.day + kWalkDays).value_or(from); }

std::optional<Moment> WorkingTime::NextWorkingUntil(Moment from, long lastDay) const {
    if (from.day > lastDay) return std::nullopt;
    if (const auto minute = On(from.day).NextWorkingMinute(static_cast<int>(std::floor(from.minute)))) {
        return Moment{from.day, std::max<double>(*minute, from.minute)};
    }
    const long day = NextWorkingDay(from.day + 1, lastDay);
    if (day < 0) return std::nullopt;
    return Moment{day, static_cast<double>(On(day).shifts.front().from)};
}

Moment WorkingTime::Advance(Moment from, double minutes) const {
    const long lastDay = from.day + kWalkDays;
    Moment at = from;
    double left = minutes;
    while (left > 1e-9) {
        const DayWork& work = On(at.day);
        for (const Shift& s : work.shifts) {
            if (s.to <= at.minute) continue;
            const double begin = std::max<double>(s.from, at.minute);
            const double available = s.to - begin;
            if (available >= left) return {at.day, begin + left};
            left -= available;
            at.minute = s.to;
        }
        const long next = NextWorkingDay(at.day + 1, lastDay);
        if (next < 0) return at;
        at = {next, 0};
    }
    return at;
}

Moment WorkingTime::Retreat(Moment from, double minutes) const {
    const long firstDay = from.day - kWalkDays;
    Moment at = from;
    double left = minutes;
    while (left > 1e-9) {
        const DayWork& work = On(at.day);
        for (auto s = work.shifts.rbegin(); s != work.shifts.rend(); ++s) {
            if (s->from >= at.minute) continue;
            const double end = std::min<double>(s->to, at.minute);
            const double available = end - s->from;
            if (available >= left) return {at.day, end - left};
            left -= available;
            at.minute = s->from;
        }
        const long previous = PreviousWorkingDay(at.day - 1, firstDay);
        if (previous < 0) return at;
        at = {previous, static_cast<double>(kMinutesPerDay)};
    }
    return at;
}

double WorkingTime::MinutesBetween(Moment from, Moment to) const {
    if (to <= from) return 0;
    double total = 0;
    const long lastDay = std::min(to.day, from.day + kWalkDays);
    for (long day = from.day; day <= lastDay; ++day) {
        const double begin = day == from.day ? from.minute : 0;
        const double end = day == to.day ? to.minute : kMinutesPerDay;
        for (const Shift& s : On(day).shifts) {
            const double a = std::max<double>(s.from, begin);
            const double b = std::min<double>(s.to, end);
            if (b > a) total += b - a;
        }
    }
    return total;
}

int WorkingTime::DayEnd(long day) const {
    const DayWork& work = On(day);
    return work.Working() ? work.shifts.back().to : 0;
}

const BaseCalendar& CalendarOrStandard(const PlanData& plan, std::string_view name) {
    if (const BaseCalendar* c = plan.FindCalendar(name)) return *c;
    if (const BaseCalendar* c = plan.FindCalendar(plan.calendarName)) return *c;
    if (!plan.calendars.empty()) return plan.calendars.front();
    return Standard();
}

WorkingTime PlanWorkingTime(const PlanData& plan) { return WorkingTime(&CalendarOrStandard(plan, plan.calendarName)); }

WorkingTime ResourceWorkingTime(const PlanData& plan, const ResourceData& resource) {
    return WorkingTime(&CalendarOrStandard(plan, resource.baseCalendar), &resource.exceptions);
}

}  // namespace orlan::project::model
