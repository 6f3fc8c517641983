#pragma once

#include "OrlanShared/Component.h"

namespace HoursCapture {

// HoursCapture's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

}  // namespace HoursCapture
