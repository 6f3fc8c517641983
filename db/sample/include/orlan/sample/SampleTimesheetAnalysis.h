#pragma once

#include "orlan/value/Date.h"

namespace orlan::sample {

// The week the sample firm's timesheet analysis shows: the week before the
// one holding today, with posted and draft actual time and forecast time.
Date SampleAnalysisWeek();

// In that week, every fourth employee from the first is forecast beyond its
// available hours (overcommitted), every fourth from the third below them
// (undercommitted); every third from the third has draft time, not yet
// posted, beside its posted time.
bool SampleOvercommittedEmployee(int index);
bool SampleUndercommittedEmployee(int index);
bool SampleDraftTimeEmployee(int index);

}  // namespace orlan::sample
