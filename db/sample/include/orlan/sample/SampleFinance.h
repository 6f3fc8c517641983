#pragma once

#include <utility>

#include "orlan/value/Date.h"

namespace orlan::sample {

// The sample firm's company, as demos and tests address it.
inline constexpr long kSampleCompanyID = 1;
inline constexpr const char* kSampleCurrencyCode = "AUD";
// Its default financial calendar type: periods are calendar months, and the
// financial year runs from July to June under the name of the June year.
inline constexpr const char* kSampleCalendarType = "NORMAL";
// The financial year (its June year) and period of a day in that calendar,
// and the first day of a period (one past the twelfth falls in the next year).
std::pair<int, int> SampleYearAndPeriod(Date day);
Date SamplePeriodStart(int year, int period);
// Its invoice numbers: the range runs from this number on (the first drawn is one above it).
inline constexpr double kSampleInvoiceRangeStart = 10000;

}  // namespace orlan::sample
