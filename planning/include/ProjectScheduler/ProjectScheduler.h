#pragma once

#include "OrlanShared/Component.h"

namespace ProjectScheduler {

// ProjectScheduler's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

}  // namespace ProjectScheduler
