#pragma once

#include <optional>

#include "model/PlanData.h"

namespace orlan::project::xml {

// The layout's numbers for what the plans keep.

// Time-phased data types: assignments 1 (remaining work), 2 (actual work),
// 4 and 5 (baseline work and cost), tasks 9 and 10, resources 7 and 8;
// baseline k (1 to 10) of assignments 16 + 6(k-1) and 17 + 6(k-1), of tasks
// 18 + 6(k-1) and 19 + 6(k-1), of resources 20 + 6(k-1) and 21 + 6(k-1).
int TimephasedType(model::SeriesOwner owner, model::SeriesId series);
std::optional<model::SeriesId> SeriesOfTimephasedType(model::SeriesOwner owner, int type);
inline constexpr int kRemainingWorkType = 1;

// Resource types: the layout has 0 material, 1 work, 2 cost.
int LayoutResourceType(int type);
int ResourceTypeOfLayout(int type);

// Rate formats: 1 minute, 2 hour, 3 day, 4 week, 5 month, 7 year.
int RateFormat(model::RateUnit unit);
model::RateUnit RateUnitOfFormat(long format);

// Custom field types: 0 cost, 1 date, 4 flag, 5 number, 7 text.
int CustomFieldType(const Variant& value);

}  // namespace orlan::project::xml
