#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orlan/value/Date.h"

namespace orlan::project::xml {

// 2015-06-15T08:00:00
std::string FormatDateTime(Date date);
// The same into a buffer of at least 32 characters, ended by a zero: no
// allocation for the many dates of time-phased records.
void FormatDateTimeTo(char* out, Date date);
std::optional<Date> ParseDateTime(std::string_view text);

// Durations as the interchange layout writes them: PT7H30M0S (minutes in,
// minutes out; seconds may carry a fraction).
std::string FormatDuration(double minutes);
void FormatDurationTo(char* out, double minutes);  // at least 64 characters
std::optional<double> ParseDuration(std::string_view text);

// 08:00:00 (minutes after midnight; 1440 is written 00:00:00)
std::string FormatTime(int minute);
std::optional<int> ParseTime(std::string_view text);

// Plain decimal text of a double, as short as reads back exactly.
std::string FormatNumber(double value);
std::optional<double> ParseNumber(std::string_view text);
std::optional<long> ParseInteger(std::string_view text);
std::optional<bool> ParseBoolean(std::string_view text);

}  // namespace orlan::project::xml
