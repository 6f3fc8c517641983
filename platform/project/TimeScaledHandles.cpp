/*
 * Turns a request for time-scaled data into handles that address day ranges of one series in an
 * open plan. TimeScaleRequest checks the codes and fixes the layout, the resulting
 * TimeScaledValues derives the days of a period from its position, and TimeScaledValue reads or
 * writes that period. The handles store the owner, series and day numbers but no amounts, so reads
 * and writes go to the plan's data at the time of the call.
 */
#include "TimeScaledRequest.h"

#include "PlanAccess.h"
#include "model/TimePhased.h"
#include "model/ValueText.h"

namespace orlan::project {

using detail::ArgumentText;
using detail::Call;
using detail::Live;
using detail::NoArguments;

namespace detail {

std::string TimeScaleArguments(const Variant& start, const Variant& end, int series, int unit, int count) {
    return ArgumentText(start) + ", " + ArgumentText(end) + ", " + std::to_string(series) + ", " + std::to_string(unit) +
           ", " + std::to_string(count);
}

TimeScaledValues TimeScaleRequest(const std::shared_ptr<OpenPlan>& plan, model::SeriesOwner owner, long uid,
                                  const Variant& start, const Variant& end, int series, int unit, int count) {
    // The owner takes part in the check because a code is looked up per owner. SeriesOf later
    // dereferences the same lookup without testing it, so an unknown code has to stop here.
    if (!model::SeriesOfCode(owner, series))
        RaiseProjectError(err::InvalidArgument, "There is no time-scaled series " + std::to_string(series) + " here.");
    if (unit != pjTimescaleDays && unit != pjTimescaleWeeks)
        RaiseProjectError(err::InvalidArgument, "Time-scaled values come by days (4) or weeks (3).");
    const auto periods = model::PeriodsOf(Live(plan).data, model::DateOf(start), model::DateOf(end),
                                          static_cast<model::TimeUnit>(unit), count);
    // Both day bounds are inclusive, hence the 1: days 100 to 106 give a length of 7. Only the
    // first period's length is kept, so the layout relies on adjacent periods of equal length.
    const int length = static_cast<int>(periods.front().lastDay - periods.front().firstDay + 1);
    return TimeScaledValues(plan, static_cast<int>(owner), uid, series, periods.front().firstDay,
                            static_cast<int>(periods.size()), length);
}

}  // namespace detail

namespace {

model::SeriesOwnerRef OwnerOf(int owner, long uid) { return {static_cast<model::SeriesOwner>(owner), uid}; }

model::SeriesId SeriesOf(int owner, int code) { return *model::SeriesOfCode(static_cast<model::SeriesOwner>(owner), code); }

}  // namespace

Date TimeScaledValue::StartDate() const {
    return Call("TimeScaledValue.StartDate", 0, NoArguments(), [&] {
        // The result is unused; the call is there so that a handle whose plan is closed raises an
        // error instead of answering from its stored days.
        Live(OpenPlanOf());
        return model::DateOfDay(firstDay_);
    });
}

Date TimeScaledValue::EndDate() const {
    return Call("TimeScaledValue.EndDate", 0, NoArguments(), [&] {
        Live(OpenPlanOf());
        // lastDay_ is inclusive, while the end reported is the start of the following day: a
        // period of days 100 to 106 ends at day 107.
        return model::DateOfDay(lastDay_ + 1);
    });
}

Variant TimeScaledValue::Value() const {
    return Call("TimeScaledValue.Value", 0, NoArguments(), [&] {
        return model::ReadPeriod(Live(OpenPlanOf()).data, OwnerOf(owner_, uid_), SeriesOf(owner_, series_),
                                 {firstDay_, lastDay_});
    });
}

void TimeScaledValue::SetValue(const Variant& value) {
    Call("TimeScaledValue.SetValue", 0, [&] { return ArgumentText(value); }, [&] {
        model::WritePeriod(Live(OpenPlanOf()).data, OwnerOf(owner_, uid_), SeriesOf(owner_, series_), {firstDay_, lastDay_},
                           value);
    });
}

int TimeScaledValues::Count() const {
    return Call("TimeScaledValues.Count", 0, NoArguments(), [&] {
        Live(OpenPlanOf());
        return periods_;
    });
}

TimeScaledValue TimeScaledValues::Item(int position) const {
    return Call("TimeScaledValues.Item", 0, [&] { return std::to_string(position); }, [&] {
        Live(OpenPlanOf());
        if (position < 1 || position > periods_)
            RaiseProjectError(err::InvalidArgument, "There is no period " + std::to_string(position) + ".");
        // Positions count from 1. With firstDay_ 100 and periodDays_ 7, position 3 starts at 100 +
        // 2 * 7 = 114 and ends at 120.
        const long first = firstDay_ + static_cast<long>(position - 1) * periodDays_;
        return TimeScaledValue(OpenPlanOf(), owner_, uid_, series_, first, first + periodDays_ - 1);
    });
}

// Writes into a period already laid out, like SetValue on the handle from Item; periods_ does not
// grow, and a position beyond it is an error.
void TimeScaledValues::Add(const Variant& value, int position) {
    Call("TimeScaledValues.Add", 0, [&] { return ArgumentText(value) + ", " + std::to_string(position); }, [&] {
        Live(OpenPlanOf());
        if (position < 1 || position > periods_)
            RaiseProjectError(err::InvalidArgument, "There is no period " + std::to_string(position) + ".");
        const long first = firstDay_ + static_cast<long>(position - 1) * periodDays_;
        model::WritePeriod(Live(OpenPlanOf()).data, OwnerOf(owner_, uid_), SeriesOf(owner_, series_),
                           {first, first + periodDays_ - 1}, value);
    });
}

}  // namespace orlan::project
