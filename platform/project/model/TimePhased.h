#pragma once

#include <vector>

#include "model/PlanData.h"
#include "orlan/value/Variant.h"

namespace orlan::project::model {

// The periods a time-scaled value request covers, from the period that holds
// its start to the one that holds its end (both included): days, or weeks that begin on the
// plan's first day of the week, `count` units each.
enum class TimeUnit { Weeks = 3, Days = 4 };
struct Period {
    long firstDay = 0;
    long lastDay = 0;
};
std::vector<Period> PeriodsOf(const PlanData& plan, Date start, Date end, TimeUnit unit, int count);

// Who owns a series: a task, resource or assignment by its unique id.
struct SeriesOwnerRef {
    SeriesOwner kind = SeriesOwner::Task;
    long uid = 0;
};

// A period's value: the sum of its days, Empty when no day of it holds one.
Variant ReadPeriod(const PlanData& plan, SeriesOwnerRef owner, SeriesId series, Period period);
// Sets a period's value. A period of several days takes the change over its
// working days, in proportion to their working minutes. Planned work of an
// assignment cannot go on a period without working time for its resource;
// an Empty value clears the period.
void WritePeriod(PlanData& plan, SeriesOwnerRef owner, SeriesId series, Period period, const Variant& value);

}  // namespace orlan::project::model
