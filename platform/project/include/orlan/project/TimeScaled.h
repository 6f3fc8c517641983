#pragma once

#include <string>

#include "orlan/project/Handles.h"
#include "orlan/value/Variant.h"

namespace orlan::project {

// Time units of time-scaled value requests.
enum TimeScaleUnit { pjTimescaleWeeks = 3, pjTimescaleDays = 4 };

// One period of time-scaled values: its days, and its value (work in
// minutes, costs in money). A period that holds nothing reads as Empty.
class TimeScaledValue : public PlanObject {
public:
    TimeScaledValue() = default;
    TimeScaledValue(std::shared_ptr<detail::OpenPlan> plan, int owner, long uid, int series, long firstDay, long lastDay)
        : PlanObject(std::move(plan)), owner_(owner), uid_(uid), series_(series), firstDay_(firstDay), lastDay_(lastDay) {}

    Date StartDate() const;
    Date EndDate() const;  // the start of the day after the period
    Variant Value() const;
    // Sets the period's value; Empty or a blank text clears it. Planned work
    // cannot go on a period without working time for the resource.
    void SetValue(const Variant& value);

private:
    int owner_ = 0;
    long uid_ = 0;
    int series_ = 0;
    long firstDay_ = 0;
    long lastDay_ = 0;
};

// The periods of one series of a task, resource or assignment from a start
// to an end (texts or dates), in days or weeks.
class TimeScaledValues : public PlanObject {
public:
    TimeScaledValues() = default;
    TimeScaledValues(std::shared_ptr<detail::OpenPlan> plan, int owner, long uid, int series, long firstDay, int periods,
                     int periodDays)
        : PlanObject(std::move(plan)), owner_(owner), uid_(uid), series_(series), firstDay_(firstDay), periods_(periods),
          periodDays_(periodDays) {}

    int Count() const;
    // Position 1 to Count.
    TimeScaledValue Item(int position) const;
    // Sets the value of the period at a position.
    void Add(const Variant& value, int position = 1);

private:
    int owner_ = 0;
    long uid_ = 0;
    int series_ = 0;
    long firstDay_ = 0;
    int periods_ = 0;
    int periodDays_ = 1;
};

}  // namespace orlan::project
