#pragma once

#include <string>
#include <vector>

#include "OrlanShared/Component.h"
#include "orlan/value/Date.h"

namespace CrossTabBuilder {

// A financial period of a forecast pivot's range: its year ("2024"), its
// two-digit period ("07") and, when the default calendar type holds it,
// its first and last day.
struct ForecastPeriod {
    std::string year;
    std::string period;
    bool held = false;
    orlan::Date start;
    orlan::Date end;
};

// The periods from one year and period to another, both included, as
// numbers (a one-digit period counts as its two-digit form), in order. Each
// year rolls over after its own last period of the default calendar type; a
// year the calendar does not hold, or a period past a year's last, is listed
// once, not held, and the range goes on at period 1 of the next year. A to
// bound before the from bound lists nothing. Raises when a bound is not a
// number or the calendar cannot be read.
std::vector<ForecastPeriod> BuildForecastPeriodList(OrlanShared::Component& component, const std::string& fromYear,
                                                    const std::string& fromPeriod, const std::string& toYear,
                                                    const std::string& toPeriod);

}  // namespace CrossTabBuilder
