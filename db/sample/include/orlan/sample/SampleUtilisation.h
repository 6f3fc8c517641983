#pragma once

namespace orlan::sample {

// The sample firm's second company, to which one employee is seconded for
// the week of history that the current period's posting posts.
inline constexpr long kSampleSecondCompanyID = 2;
// The employee seconded (by index, from 0).
inline constexpr int kSampleSecondedEmployee = 2;

// The capacity option of employee `index`'s availability periods: most count
// their available hours (3); every sixth from the second counts available
// hours or worked hours on days without (1), from the third worked hours (2),
// from the fifth no capacity (4). Every employee's own value is 3.
int SampleCapacityOptionOf(int index);

// Every employee's utilisation budget: this percentage from the calendar's
// first day on, five points more from the first day of this month.
double SampleUtilisationBudgetOf(int index);

// The hours a weekday every employee forecasts for the coming periods, from
// the sixth week ahead to the end of the third period after this one (while
// still employed).
inline constexpr int kSampleForecastPeriodsAhead = 3;
inline constexpr double kSampleForecastBillableHoursADay = 6;
inline constexpr double kSampleForecastInternalHoursADay = 2;

}  // namespace orlan::sample
