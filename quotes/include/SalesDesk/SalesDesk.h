#pragma once

#include "OrlanShared/Component.h"

namespace SalesDesk {

// SalesDesk's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

}  // namespace SalesDesk
