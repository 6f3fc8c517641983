#pragma once

namespace orlan::sample {

// The sample firm's base work calendars.
inline constexpr const char* kSampleFiveDayWeek = "Five-day week";
inline constexpr const char* kSamplePartTimeWeek = "Part-time week";
inline constexpr const char* kSample24HourCalendar = "24-hour calendar";

// How a sample employee is available: the five-day week throughout; the
// five-day week until the end of last month, then the part-time week; the
// five-day week until leaving at the end of last month; or the 24-hour
// calendar throughout.
enum class SampleEmploymentKind { FiveDayWeek, ChangedToPartTime, Terminated, RoundTheClock };
SampleEmploymentKind SampleEmploymentOf(int index);

}  // namespace orlan::sample
