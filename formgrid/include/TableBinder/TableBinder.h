#pragma once

#include "OrlanShared/Component.h"

namespace TableBinder {

// TableBinder's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

}  // namespace TableBinder
