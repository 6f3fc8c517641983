#pragma once

#include "OrlanShared/Component.h"

namespace RightsCalc {

// RightsCalc's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

}  // namespace RightsCalc
