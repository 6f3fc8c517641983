#pragma once

#include <string>

#include "orlan/project/Handles.h"
#include "orlan/value/Variant.h"

namespace orlan::project {

// A shift of a base calendar's week day: its start and finish as times of
// day (Empty when the shift is not set), set from texts like "08:00 AM".
class CalendarShift : public PlanObject {
public:
    CalendarShift() = default;
    CalendarShift(std::shared_ptr<detail::OpenPlan> plan, std::string calendar, int weekDay, int shift)
        : PlanObject(std::move(plan)), calendar_(std::move(calendar)), weekDay_(weekDay), shift_(shift) {}

    Variant Start() const;
    Variant Finish() const;
    void SetStart(const std::string& time);
    void SetFinish(const std::string& time);
    void Clear();

private:
    std::string calendar_;
    int weekDay_ = 1;
    int shift_ = 1;
};

// A day of a base calendar's working week, 1 Sunday to 7 Saturday.
class CalendarWeekDay : public PlanObject {
public:
    CalendarWeekDay() = default;
    CalendarWeekDay(std::shared_ptr<detail::OpenPlan> plan, std::string calendar, int weekDay)
        : PlanObject(std::move(plan)), calendar_(std::move(calendar)), weekDay_(weekDay) {}

    bool Working() const;
    void SetWorking(bool working);
    // Shift 1 to 5.
    CalendarShift Shift(int shift) const;

private:
    std::string calendar_;
    int weekDay_ = 1;
};

// The working time of one day as a calendar has it: a base calendar's, or a
// resource's own (its exceptions over its base calendar). Shifts the day
// does not have read as Empty.
class CalendarPeriod : public PlanObject {
public:
    CalendarPeriod() = default;
    CalendarPeriod(std::shared_ptr<detail::OpenPlan> plan, std::string calendar, long resourceUid, long day)
        : PlanObject(std::move(plan)), calendar_(std::move(calendar)), resourceUid_(resourceUid), day_(day) {}

    bool Working() const;
    Variant ShiftStart(int shift) const;
    Variant ShiftFinish(int shift) const;
    // Working minutes of the day.
    double WorkingMinutes() const;

private:
    std::string calendar_;  // a base calendar, when resourceUid_ is 0
    long resourceUid_ = 0;
    long day_ = 0;
};

// A base calendar of a plan.
class BaseCalendar : public PlanObject {
public:
    BaseCalendar() = default;
    BaseCalendar(std::shared_ptr<detail::OpenPlan> plan, std::string name)
        : PlanObject(std::move(plan)), name_(std::move(name)) {}

    std::string Name() const;
    CalendarWeekDay WeekDay(int weekDay) const;
    // The working time of a day; first and last (texts or dates) must name one day.
    CalendarPeriod Period(const Variant& first, const Variant& last) const;

private:
    std::string name_;
};

}  // namespace orlan::project
