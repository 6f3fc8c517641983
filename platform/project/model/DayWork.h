#pragma once

#include <array>
#include <optional>
#include <vector>

namespace orlan::project::model {

inline constexpr int kMinutesPerDay = 1440;

// One stretch of working time within a day, in minutes after midnight; a
// shift that ends at midnight ends at 1440.
struct Shift {
    int from = 0;
    int to = 0;
    bool operator==(const Shift&) const = default;
};

// The working time of one day: no shift is a non-working day.
struct DayWork {
    std::vector<Shift> shifts;

    bool Working() const { return !shifts.empty(); }
    int Minutes() const;
    // Working minutes of the day from a minute of it on.
    int MinutesFrom(int minute) const;
    // The first working minute at or after a minute of the day, if any.
    std::optional<int> NextWorkingMinute(int minute) const;
    bool operator==(const DayWork&) const = default;
};

DayWork NonWorkingDay();

// One of the five shift slots of a week day as the calendar edits set them:
// start and finish are set one at a time, so either may still be missing.
struct ShiftSlot {
    std::optional<int> start;
    std::optional<int> finish;
    bool operator==(const ShiftSlot&) const = default;
};

// A day of the working week: five slots, of which those with both times
// make the day's working time.
class WeekDay {
public:
    WeekDay() = default;
    explicit WeekDay(const DayWork& work);

    const ShiftSlot& Slot(int shift) const { return slots_.at(static_cast<std::size_t>(shift - 1)); }
    void SetStart(int shift, int minute);
    void SetFinish(int shift, int minute);
    void ClearShift(int shift);
    // False clears every shift; True gives a non-working day the default shifts.
    void SetWorking(bool working);
    bool Working() const { return work_.Working(); }
    const DayWork& Work() const { return work_; }

    bool operator==(const WeekDay& other) const { return slots_ == other.slots_; }

private:
    void Refresh();

    std::array<ShiftSlot, 5> slots_{};
    DayWork work_;
};

// 08:00 to 12:00 and 13:00 to 17:00.
DayWork DefaultWorkingDay();

// The shifts of the slots that hold both times, in order of their start; a
// finish at midnight (0) ends the day, a shift that would end before it
// starts is no working time.
DayWork WorkOfSlots(const std::array<ShiftSlot, 5>& slots);

}  // namespace orlan::project::model
