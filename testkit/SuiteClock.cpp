#include "orlan/testkit/SuiteClock.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "orlan/value/DateText.h"

namespace orlan::testkit {
namespace {

// The suite's own moment: a Wednesday in the middle of a month and of a
// financial year, far from either end; the sweeps try the hard days.
constexpr DateParts kSuiteMoment{2026, 11, 18, 10, 0, 0};
constexpr std::size_t kIsoDayLength = 10;  // yyyy-mm-dd

}  // namespace

Date SuiteClockStart() {
    const char* named = std::getenv("ORLAN_TEST_TODAY");
    if (named == nullptr || *named == '\0') return JoinDate(kSuiteMoment);
    const std::string text = named;
    Date start;
    if (!TryParseIsoMoment(text, start))
        throw std::invalid_argument("ORLAN_TEST_TODAY is \"" + text +
                                    "\": give a day as yyyy-mm-dd, or yyyy-mm-dd hh:mm for a time of it too");
    if (text.size() == kIsoDayLength) {
        // A day alone starts where the zone's clocks start it, not always at midnight.
        if (const std::optional<Date> first = FirstMomentOfDay(start)) return *first;
        throw std::invalid_argument("ORLAN_TEST_TODAY is \"" + text + "\", a day this zone's clocks skip");
    }
    if (!ZoneHas(start))
        throw std::invalid_argument("ORLAN_TEST_TODAY is \"" + text + "\", a time this zone's clocks skip");
    return start;
}

void InstallSuiteClock() { SetClock(std::make_shared<ShiftedClock>(SuiteClockStart())); }

}  // namespace orlan::testkit
