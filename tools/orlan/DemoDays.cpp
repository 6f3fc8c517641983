#include "DemoDays.h"

#include <fmt/core.h>

#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Clock.h"
#include "orlan/value/DateText.h"

namespace orlan::host {
namespace {

bool FirmCanBeBuiltOn(Date day) {
    return day.DatePart() >= sample::SampleEarliestToday() && day.DatePart() <= sample::SampleLatestToday();
}

std::string DaysTheFirmTakes() {
    return fmt::format("the demo builds its firm as of a day from {} to {} (the days its plans can hold)",
                       IsoDate(sample::SampleEarliestToday()), IsoDate(sample::SampleLatestToday()));
}

}  // namespace

Date DemoStart(const std::string& today) {
    Date start;
    TryParseIsoMoment(today, start);
    if (today.size() != kIsoDayLength) return start;
    DateParts parts = SplitDate(start);
    const DateParts now = SplitDate(Now());
    parts.hour = now.hour;
    parts.minute = now.minute;
    parts.second = now.second;
    const Date atNow = JoinDate(parts);
    // A time of the day its clocks skip (before they start it, say): the day from its first moment.
    if (ZoneHas(atNow)) return atNow;
    return FirstMomentOfDay(start).value_or(atNow);
}

std::string DemoTodayRefusal(const std::string& today) {
    Date start;
    if (!TryParseIsoMoment(today, start))
        return "\"" + today + "\" is no day: give yyyy-mm-dd, or yyyy-mm-dd hh:mm for its time too";
    if (!FirmCanBeBuiltOn(start)) return DaysTheFirmTakes() + ", not " + today;
    if (today.size() == kIsoDayLength) {
        if (!ZoneHas(start, true)) return "\"" + today + "\" is no day of this zone's: its clocks skip it whole";
    } else if (!ZoneHas(start)) {
        return "\"" + today + "\" is no time of this zone's: its clocks skip it";
    }
    return {};
}

std::string DemoClockRefusal() {
    if (FirmCanBeBuiltOn(Today())) return {};
    return DaysTheFirmTakes() + ", and today is " + IsoDate(Today()) + ": give one with --today";
}

}  // namespace orlan::host
