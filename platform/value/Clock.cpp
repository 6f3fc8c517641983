#include "orlan/value/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "orlan/value/Date.h"

namespace orlan {
namespace {

Date FromTm(const std::tm& tm, double fractionSeconds) {
    const long day = DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    const double seconds = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + fractionSeconds;
    return Date(static_cast<double>(day) + seconds / 86400.0);
}

Date SystemNow(bool utc) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    if (utc) gmtime_r(&t, &tm);
    else localtime_r(&t, &tm);
    // Dates carry whole seconds; the fraction is for Timer only.
    return FromTm(tm, 0.0);
}

std::shared_ptr<Clock>& Installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

double Clock::SecondsSinceMidnight() const {
    return std::fabs(LocalNow().TimePart().Serial()) * 86400.0;
}

Date SystemClock::LocalNow() const { return SystemNow(false); }
Date SystemClock::UtcNow() const { return SystemNow(true); }

double SystemClock::SecondsSinceMidnight() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    return tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec + static_cast<double>(micros) / 1e6;
}

void SystemClock::Sleep(long milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ManualClock::ManualClock(Date localNow, double utcOffsetMinutes)
    : local_(localNow), utcOffsetMinutes_(utcOffsetMinutes) {}

Date ManualClock::UtcNow() const { return Date(local_.Serial() - utcOffsetMinutes_ / 1440.0); }

void ManualClock::Sleep(long milliseconds) {
    ++sleeps_;
    sleptMs_ += milliseconds;
    Advance(milliseconds / 1000.0);
}

void ManualClock::Advance(double seconds) { local_ = Date(local_.Serial() + seconds / 86400.0); }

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
