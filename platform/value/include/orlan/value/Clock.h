#pragma once

#include <ctime>
#include <memory>
#include <optional>

#include "orlan/value/Date.h"

namespace orlan {

// Where the present time comes from. The host uses the system clock; tests
// install a ManualClock so that time-dependent rules can be checked.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date LocalNow() const = 0;
    virtual Date UtcNow() const = 0;
    // Seconds since local midnight, with fractions.
    virtual double SecondsSinceMidnight() const;
    // Waits; a manual clock advances instead.
    virtual void Sleep(long milliseconds) = 0;
};

class SystemClock final : public Clock {
public:
    Date LocalNow() const override;
    Date UtcNow() const override;
    double SecondsSinceMidnight() const override;
    void Sleep(long milliseconds) override;
};

// The system clock started at another moment of the process's local time,
// any of the valid dates: it runs and sleeps as the system clock does, and
// every reading, local and UTC, is moved by the same whole seconds (so the
// zone's daylight saving still holds).
class ShiftedClock final : public Clock {
public:
    explicit ShiftedClock(Date localStart);
    Date LocalNow() const override;
    Date UtcNow() const override;
    double SecondsSinceMidnight() const override;
    void Sleep(long milliseconds) override;

private:
    std::time_t shiftSeconds_;
};

// Whether the process's zone has the local moment, so that a ShiftedClock
// started at it reads it: not one its clocks skip at a change of offset (the
// clock then starts where they stand once past it). With dayAlone, whether it
// has any time of that day.
bool ZoneHas(Date local, bool dayAlone = false);
// The moment the zone's day starts: its midnight, or where its clocks stand
// once they have skipped past it (00:15 in Kathmandu on 1 January 1986); the
// first of two midnights where they go back over it. None when they skip
// the whole day.
std::optional<Date> FirstMomentOfDay(Date day);

// A clock that stands still until told to move; Sleep advances it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Date localNow, double utcOffsetMinutes = 0);
    Date LocalNow() const override { return local_; }
    Date UtcNow() const override;
    void Sleep(long milliseconds) override;

    void Set(Date localNow) { local_ = localNow; }
    void SetUtcOffsetMinutes(double minutes) { utcOffsetMinutes_ = minutes; }
    void Advance(double seconds);
    long SleepCount() const { return sleeps_; }
    long SleptMilliseconds() const { return sleptMs_; }

private:
    Date local_;
    double utcOffsetMinutes_;
    long sleeps_ = 0;
    long sleptMs_ = 0;
};

Clock& CurrentClock();
// Installs a clock for the process; nullptr puts the system clock back.
void SetClock(std::shared_ptr<Clock> clock);

// Installs a clock for a scope.
class ScopedClock {
public:
    explicit ScopedClock(std::shared_ptr<Clock> clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    std::shared_ptr<Clock> saved_;
};

// The classic Now, Date, Time and Timer, through the current clock.
Date Now();
Date Today();
Date TimeOfDay();
double Timer();

}  // namespace orlan
