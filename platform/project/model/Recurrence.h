#pragma once

#include <utility>
#include <vector>

namespace orlan::project::model {

// A calendar exception as plan files give it: a period of days and the
// pattern of days within it that the exception holds.
struct ExceptionPattern {
    long first = 0;  // day numbers of the period
    long last = 0;
    // 1 daily, 2 yearly on a day of a month, 3 yearly on a position in a
    // month, 4 monthly on a day, 5 monthly on a position, 6 weekly, 7 daily
    // by count, 8 weekly by count.
    int type = 1;
    int period = 1;         // every so many days, weeks or months
    int daysOfWeek = 0;     // 1 Sunday, 2 Monday, 4 Tuesday, ... 64 Saturday, added up
    int month = 0;          // 0 January to 11 December
    int monthDay = 1;
    int monthItem = 0;      // 0 day, 1 weekday, 2 weekend day, 3 Sunday ... 9 Saturday
    int monthPosition = 0;  // 0 first ... 3 fourth, 4 last
    bool byOccurrences = false;
    long occurrences = 0;   // with byOccurrences, how many times it comes
};

// The days an exception holds, as ranges of whole days in order. The days
// never reach past its period; a pattern that does not read holds none.
std::vector<std::pair<long, long>> DaysOfException(const ExceptionPattern& pattern);

}  // namespace orlan::project::model
