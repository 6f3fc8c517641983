#pragma once

#include <memory>
#include <string>

#include "AppState.h"
#include "model/Series.h"
#include "orlan/project/TimeScaled.h"

namespace orlan::project::detail {

std::string TimeScaleArguments(const Variant& start, const Variant& end, int series, int unit, int count);
// Checks the series code and unit, reads the dates and lays out the periods.
TimeScaledValues TimeScaleRequest(const std::shared_ptr<OpenPlan>& plan, model::SeriesOwner owner, long uid,
                                  const Variant& start, const Variant& end, int series, int unit, int count);

}  // namespace orlan::project::detail
