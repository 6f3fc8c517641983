#pragma once

// The financial calendar's answers that a run keeps (modCalendarHandling):
// what each look-up answered and wrote, by the day's literal, so that a
// question asked again gets the same answer without a statement.

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "orlan/value/Date.h"

namespace OrlanShared {

struct CalendarAnswers {
    struct YearAndPeriod {
        bool answer = false;
        bool written = false;  // whether the year and period were handed back
        std::string year;
        std::string period;
    };
    struct WeekEnd {
        bool answer = false;
        bool written = false;
        orlan::Date weekEndDate;
    };

    struct PeriodSpan {
        bool answer = false;
        bool written = false;  // whether the dates were handed back
        orlan::Date startDate;
        orlan::Date endDate;
    };

    std::optional<std::string> defaultCalendarType;
    // By year and period.
    std::map<std::pair<std::string, std::string>, PeriodSpan> periodSpans;
    std::map<std::string, YearAndPeriod> yearsAndPeriods;
    std::map<std::string, WeekEnd> weekEnds;
};

}  // namespace OrlanShared
