#include "orlan/value/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "orlan/value/Date.h"

namespace orlan {
namespace {

// A reading of the system clock: whole seconds since 1970 and the
// microseconds past them. Shifted readings add whole seconds to it, in
// time_t's range rather than the system clock's nanoseconds, which reach
// only 1677 to 2262.
struct SystemReading {
    std::time_t seconds = 0;
    long micros = 0;
};

SystemReading ReadSystemClock() {
    const long long micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const long long seconds = micros / 1000000 - (micros % 1000000 < 0 ? 1 : 0);
    return {static_cast<std::time_t>(seconds), static_cast<long>(micros - seconds * 1000000)};
}

std::tm BrokenDown(std::time_t seconds, bool utc) {
    std::tm tm{};
    if (utc) gmtime_r(&seconds, &tm);
    else localtime_r(&seconds, &tm);
    return tm;
}

// Dates carry whole seconds; a leap second is the minute's last.
DateParts PartsOf(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)};
}

Date DateAt(std::time_t seconds, bool utc) { return JoinDate(PartsOf(BrokenDown(seconds, utc))); }

double SecondsSinceMidnightAt(const SystemReading& reading, std::time_t shiftSeconds) {
    const std::tm tm = BrokenDown(reading.seconds + shiftSeconds, false);
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + static_cast<double>(reading.micros) / 1e6;
}

// A local time's reading counted in seconds as if it were UTC's.
std::time_t WallSeconds(Date local) {
    const DateParts parts = SplitDate(local);
    std::tm tm{};
    tm.tm_year = parts.year - 1900;
    tm.tm_mon = parts.month - 1;
    tm.tm_mday = parts.day;
    tm.tm_hour = parts.hour;
    tm.tm_min = parts.minute;
    tm.tm_sec = parts.second;
    return timegm(&tm);
}

long OffsetAt(std::time_t seconds) { return BrokenDown(seconds, false).tm_gmtoff; }

// The first second after `from` at which the zone's offset is no longer
// `offset`, or `until` when it keeps it that long. Offsets are looked at an
// hour apart, then the change is narrowed down to its second.
std::time_t NextOffsetChange(std::time_t from, long offset, std::time_t until) {
    constexpr std::time_t kStep = 3600;
    std::time_t kept = from, changed = from + kStep;
    while (changed < until && OffsetAt(changed) == offset) kept = changed, changed += kStep;
    if (changed >= until) {
        if (OffsetAt(until) == offset) return until;
        changed = until;
    }
    while (changed - kept > 1) {
        const std::time_t middle = kept + (changed - kept) / 2;
        (OffsetAt(middle) == offset ? kept : changed) = middle;
    }
    return changed;
}

// The seconds since 1970 at which the zone's clocks first read the local
// time or later: the time itself (its first reading where the clocks go back
// over it), or where they stand once they have skipped past it.
std::time_t LocalSeconds(Date local) {
    tzset();  // the zone as TZ names it now, as mktime would take it
    const std::time_t wall = WallSeconds(local);
    // No zone is a day from UTC: the moments that can read the time lie within a day of it.
    constexpr std::time_t kReach = 26 * 3600;
    const std::time_t until = wall + kReach;
    // Through the spans of one offset in turn: the first that reads past the time holds its moment.
    std::time_t from = wall - kReach;
    for (;;) {
        const long offset = OffsetAt(from);
        const std::time_t to = NextOffsetChange(from, offset, until);
        if (to + offset > wall || to >= until) return std::max(from, wall - offset);
        from = to;
    }
}

std::shared_ptr<Clock>& Installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

double Clock::SecondsSinceMidnight() const {
    return std::fabs(LocalNow().TimePart().Serial()) * 86400.0;
}

Date SystemClock::LocalNow() const { return DateAt(ReadSystemClock().seconds, false); }
Date SystemClock::UtcNow() const { return DateAt(ReadSystemClock().seconds, true); }

double SystemClock::SecondsSinceMidnight() const { return SecondsSinceMidnightAt(ReadSystemClock(), 0); }

void SystemClock::Sleep(long milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ShiftedClock::ShiftedClock(Date localStart) : shiftSeconds_(LocalSeconds(localStart) - ReadSystemClock().seconds) {}

Date ShiftedClock::LocalNow() const { return DateAt(ReadSystemClock().seconds + shiftSeconds_, false); }
Date ShiftedClock::UtcNow() const { return DateAt(ReadSystemClock().seconds + shiftSeconds_, true); }
double ShiftedClock::SecondsSinceMidnight() const { return SecondsSinceMidnightAt(ReadSystemClock(), shiftSeconds_); }

void ShiftedClock::Sleep(long milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::optional<Date> FirstMomentOfDay(Date day) {
    const Date first = DateAt(LocalSeconds(day.DatePart()), false);
    if (first.DatePart() != day.DatePart()) return std::nullopt;
    return first;
}

bool ZoneHas(Date local, bool dayAlone) {
    if (dayAlone) return FirstMomentOfDay(local).has_value();
    return DateAt(LocalSeconds(local), false) == local;
}

ManualClock::ManualClock(Date localNow, double utcOffsetMinutes)
    : local_(localNow), utcOffsetMinutes_(utcOffsetMinutes) {}

Date ManualClock::UtcNow() const { return FromForwardDays(ForwardDays(local_) - utcOffsetMinutes_ / 1440.0); }

void ManualClock::Sleep(long milliseconds) {
    ++sleeps_;
    sleptMs_ += milliseconds;
    Advance(milliseconds / 1000.0);
}

void ManualClock::Advance(double seconds) { local_ = FromForwardDays(ForwardDays(local_) + seconds / 86400.0); }

Clock& CurrentClock() { return *Installed(); }

void SetClock(std::shared_ptr<Clock> clock) {
    Installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

ScopedClock::ScopedClock(std::shared_ptr<Clock> clock) : saved_(Installed()) { SetClock(std::move(clock)); }
ScopedClock::~ScopedClock() { Installed() = saved_; }

Date Now() { return CurrentClock().LocalNow(); }
Date Today() { return Now().DatePart(); }
Date TimeOfDay() { return Now().TimePart(); }
double Timer() { return CurrentClock().SecondsSinceMidnight(); }

}  // namespace orlan
