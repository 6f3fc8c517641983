#pragma once

#include <cstddef>
#include <string>

#include "orlan/value/Date.h"

namespace orlan::host {

// A day alone, "yyyy-mm-dd"; a time follows it as " hh:mm".
inline constexpr std::size_t kIsoDayLength = 10;

// The moment the demo's clock starts at for `--today`: the day given, at the
// time given or at the time it is now (at the day's first moment when the
// zone's clocks skip that time of it). The text must be one DemoTodayRefusal
// takes.
Date DemoStart(const std::string& today);

// Why the text is no day the demo can take for today ("yyyy-mm-dd" or
// "yyyy-mm-dd hh:mm"): not such a day, one the sample firm cannot be built
// on, or a time (a day) the zone's clocks skip; empty when it is one.
std::string DemoTodayRefusal(const std::string& today);

// Why the demo cannot run as of the clock's today without --today (a clock
// past the days the firm can be built on); empty when it can.
std::string DemoClockRefusal();

}  // namespace orlan::host
