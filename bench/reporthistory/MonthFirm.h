#pragma once

// The firm the reports and pivots run on: the main road's firm of a
// thousand employees over the four weeks ending 28 January 2024, of whom a
// hundred enter the month's time through the road's own calls (entered,
// submitted and approved), with what else the reports and pivots read of
// the month: a financial calendar of months (2023 and 2024), every
// employee's availability, and a forecast line a weekday of those who enter
// time. Built with a history, the same firm holds that many lines of their
// last year's finished time under the month.
#include "BenchDatabase.h"
#include "orlan/data/Connection.h"

namespace orlan::bench::reporthistory {

struct MonthFirmSize {
    int monthLines = 1000;
    long historyLines = 0;
};

// Builds the firm on a fresh database of the target, its statistics taken
// and its log checkpointed as a firm's are when its month begins; answers
// the connection, which the caller closes before others use the database.
data::ConnectionPtr BuildMonthFirm(const Target& target, const MonthFirmSize& size);

// The month's days, weeks and period as the reports take them.
inline constexpr const char* kFirstDay = "2024-01-01";
inline constexpr const char* kLastDay = "2024-01-28";
inline constexpr const char* kFirstWeek = "2024-01-07";
inline constexpr const char* kLastWeek = "2024-01-28";
inline constexpr const char* kPeriod = "2024/01";
// The order every line of the firm is charged to.
inline constexpr const char* kOrderNumber = "O0000001";

}  // namespace orlan::bench::reporthistory
