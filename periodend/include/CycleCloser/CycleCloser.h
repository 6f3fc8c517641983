#pragma once

#include "OrlanShared/Component.h"

namespace CycleCloser {

// CycleCloser's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

}  // namespace CycleCloser
