#include "AppState.h"
#include "PlanAccess.h"
#include "model/ValueText.h"
#include "model/WorkingTime.h"
#include "orlan/project/Calendar.h"

namespace orlan::project {

using detail::ArgumentText;
using detail::Call;
using detail::Live;
using detail::NoArguments;

namespace {

model::BaseCalendar& CalendarOf(detail::OpenPlan& open, const std::string& name) {
    model::BaseCalendar* calendar = open.data.FindCalendar(name);
    if (calendar == nullptr) RaiseProjectError(err::MethodFailed, "The plan has no base calendar \"" + name + "\".");
    return *calendar;
}

model::WeekDay& WeekDayOf(detail::OpenPlan& open, const std::string& calendar, int weekDay) {
    return CalendarOf(open, calendar).week.at(static_cast<std::size_t>(weekDay - 1));
}

void CheckWeekDay(int weekDay) {
    if (weekDay < 1 || weekDay > 7) RaiseProjectError(err::InvalidArgument, "Week days run from 1 (Sunday) to 7 (Saturday).");
}

void CheckShift(int shift) {
    if (shift < 1 || shift > 5) RaiseProjectError(err::InvalidArgument, "Shifts run from 1 to 5.");
}

// The working time of the day a period stands for.
const model::DayWork& DayOfPeriod(detail::OpenPlan& open, const std::string& calendar, long resourceUid, long day) {
    if (resourceUid != 0) return model::ResourceWorkingTime(open.data, detail::ResourceOf(open, resourceUid)).On(day);
    return model::WorkingTime(&CalendarOf(open, calendar)).On(day);
}

}  // namespace

std::string BaseCalendar::Name() const {
    return Call("BaseCalendar.Name", 0, NoArguments(), [&] { return CalendarOf(Live(OpenPlanOf()), name_).name; });
}

CalendarWeekDay BaseCalendar::WeekDay(int weekDay) const {
    return Call("BaseCalendar.WeekDays", 0, [&] { return std::to_string(weekDay); }, [&] {
        CalendarOf(Live(OpenPlanOf()), name_);
        CheckWeekDay(weekDay);
        return CalendarWeekDay(OpenPlanOf(), name_, weekDay);
    });
}

CalendarPeriod BaseCalendar::Period(const Variant& first, const Variant& last) const {
    return Call("BaseCalendar.Period", 0, [&] { return ArgumentText(first) + ", " + ArgumentText(last); }, [&] {
        CalendarOf(Live(OpenPlanOf()), name_);
        const long day = model::DayOf(model::DateOf(first));
        if (model::DayOf(model::DateOf(last)) != day)
            RaiseProjectError(err::InvalidArgument, "A calendar period here is one day: its first and last day must be the same.");
        return CalendarPeriod(OpenPlanOf(), name_, 0, day);
    });
}

bool CalendarWeekDay::Working() const {
    return Call("WeekDay.Working", 0, NoArguments(), [&] { return WeekDayOf(Live(OpenPlanOf()), calendar_, weekDay_).Working(); });
}

void CalendarWeekDay::SetWorking(bool working) {
    Call("WeekDay.SetWorking", 0, [&] { return std::string(working ? "True" : "False"); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        WeekDayOf(open, calendar_, weekDay_).SetWorking(working);
        open.data.Touch();
    });
}

CalendarShift CalendarWeekDay::Shift(int shift) const {
    return Call("WeekDay.Shift", 0, [&] { return std::to_string(shift); }, [&] {
        WeekDayOf(Live(OpenPlanOf()), calendar_, weekDay_);
        CheckShift(shift);
        return CalendarShift(OpenPlanOf(), calendar_, weekDay_, shift);
    });
}

Variant CalendarShift::Start() const {
    return Call("Shift.Start", 0, NoArguments(), [&] {
        const auto& slot = WeekDayOf(Live(OpenPlanOf()), calendar_, weekDay_).Slot(shift_);
        return slot.start ? model::TimeValue(*slot.start) : Variant();
    });
}

Variant CalendarShift::Finish() const {
    return Call("Shift.Finish", 0, NoArguments(), [&] {
        const auto& slot = WeekDayOf(Live(OpenPlanOf()), calendar_, weekDay_).Slot(shift_);
        return slot.finish ? model::TimeValue(*slot.finish) : Variant();
    });
}

void CalendarShift::SetStart(const std::string& time) {
    Call("Shift.SetStart", 0, [&] { return ArgumentText(time); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        model::WeekDay& day = WeekDayOf(open, calendar_, weekDay_);
        day.SetStart(shift_, model::MinuteOfTimeText(time));
        open.data.Touch();
    });
}

void CalendarShift::SetFinish(const std::string& time) {
    Call("Shift.SetFinish", 0, [&] { return ArgumentText(time); }, [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        model::WeekDay& day = WeekDayOf(open, calendar_, weekDay_);
        day.SetFinish(shift_, model::MinuteOfTimeText(time));
        open.data.Touch();
    });
}

void CalendarShift::Clear() {
    Call("Shift.Clear", 0, NoArguments(), [&] {
        detail::OpenPlan& open = Live(OpenPlanOf());
        WeekDayOf(open, calendar_, weekDay_).ClearShift(shift_);
        open.data.Touch();
    });
}

bool CalendarPeriod::Working() const {
    return Call("Period.Working", 0, NoArguments(), [&] {
        return DayOfPeriod(Live(OpenPlanOf()), calendar_, resourceUid_, day_).Working();
    });
}

Variant CalendarPeriod::ShiftStart(int shift) const {
    return Call("Period.ShiftStart", 0, [&] { return std::to_string(shift); }, [&] {
        CheckShift(shift);
        const auto& work = DayOfPeriod(Live(OpenPlanOf()), calendar_, resourceUid_, day_);
        if (static_cast<std::size_t>(shift) > work.shifts.size()) return Variant();
        return model::TimeValue(work.shifts[static_cast<std::size_t>(shift - 1)].from);
    });
}

Variant CalendarPeriod::ShiftFinish(int shift) const {
    return Call("Period.ShiftFinish", 0, [&] { return std::to_string(shift); }, [&] {
        CheckShift(shift);
        const auto& work = DayOfPeriod(Live(OpenPlanOf()), calendar_, resourceUid_, day_);
        if (static_cast<std::size_t>(shift) > work.shifts.size()) return Variant();
        return model::TimeValue(work.shifts[static_cast<std::size_t>(shift - 1)].to);
    });
}

double CalendarPeriod::WorkingMinutes() const {
    return Call("Period.WorkingMinutes", 0, NoArguments(), [&] {
        return static_cast<double>(DayOfPeriod(Live(OpenPlanOf()), calendar_, resourceUid_, day_).Minutes());
    });
}

}  // namespace orlan::project
