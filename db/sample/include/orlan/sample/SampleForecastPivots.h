#pragma once

namespace orlan::sample {

// The accepted order whose agreed charges and forecast weeks fill the
// forecast revenue and billings pivots over the next quarter: the first
// project's customer's, without tax in its prices (tax at 10 per cent).
inline constexpr const char* kSampleForecastOrder = "O000001";
// Its support retainer covers every day of the quarter at this much a day,
// its go-live support every day from the 15th of the quarter's second
// period to the 14th of its third.
inline constexpr double kSampleRetainerPerDay = 100;
inline constexpr double kSampleGoLivePerDay = 100;
// The rate of the second employee's forecast billable hours on the order.
inline constexpr double kSampleForecastRate = 150;

}  // namespace orlan::sample
