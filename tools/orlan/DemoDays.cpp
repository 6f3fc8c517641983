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
    return JoinDate(parts);
}

std::string DemoTodayRefusal(const std::string& today) {
    Date start;
    if (!TryParseIsoMoment(today, start))
        return "\"" + today + "\" is no day: give yyyy-mm-dd, or yyyy-mm-dd hh:mm for its time too";
    if (!FirmCanBeBuiltOn(start)) return DaysTheFirmTakes() + ", not " + today;
    // A day alone is taken at whatever time of it the zone has.
    if (!ZoneHas(DemoStart(today), today.size() == kIsoDayLength))
        return "\"" + today + "\" is no time of this zone's: its clocks skip it at a change to daylight saving";
    return {};
}

std::string DemoClockRefusal() {
    if (FirmCanBeBuiltOn(Today())) return {};
    return DaysTheFirmTakes() + ", and today is " + IsoDate(Today()) + ": give one with --today";
}

}  // namespace orlan::host
