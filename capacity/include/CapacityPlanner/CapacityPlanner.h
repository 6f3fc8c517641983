#pragma once

#include "OrlanShared/Component.h"

namespace CapacityPlanner {

// CapacityPlanner's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

}  // namespace CapacityPlanner
