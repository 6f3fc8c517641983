#pragma once

#include <optional>
#include <string>

#include "model/PlanData.h"
#include "orlan/value/Variant.h"

namespace orlan::project::model {

// How the planning application reads the values it is given and writes the
// ones it hands back. A value it cannot read raises InvalidArgument.

// A date value or a date text; "NA" (or an empty value) is no date.
std::optional<Date> OptionalDateOf(const Variant& value);
Date DateOf(const Variant& value);
// An unset date reads as the text "NA".
Variant DateValue(const std::optional<Date>& date);

// Booleans, numbers, and the texts Yes/No and True/False.
bool FlagOf(const Variant& value);
double NumberOf(const Variant& value);
std::string TextOf(const Variant& value);

// A duration: minutes as a number, or a text with a unit ("2d", "7.5h",
// "30m", "1w", "3 days"), days and weeks by the plan's calendar options.
double DurationOf(const Variant& value, const CalendarOptions& options);

// Times of day as the calendar edits give them: "08:00 AM", "05:00 PM",
// "00:00 AM" and "12:00 AM" for midnight, or 24-hour "17:00".
int MinuteOfTimeText(const std::string& text);
// The time of a shift as read back: a date value on the zero day.
Variant TimeValue(int minute);

// Pay rates: "$85.00/h", "$.00/h", "120/d" (no unit is per hour), written
// and read in the workstation's conventions, which are the program's own
// (CurrentLocaleFormat: "$" and "." whatever the user's locale); "$" and "."
// are read too.
struct RateValue {
    double perHour = 0;
    RateUnit unit = RateUnit::Hour;
};
RateValue RateOf(const Variant& value, const CalendarOptions& options);
std::string RateText(double perHour, RateUnit unit, const CalendarOptions& options);
double PerHour(double amount, RateUnit unit, const CalendarOptions& options);

}  // namespace orlan::project::model
