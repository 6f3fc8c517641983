#pragma once

#include "OrlanShared/Component.h"

namespace ZoneClock {

// ZoneClock's component-wide state, one per thread. It has no caller
// context: only the connection, open during a look-up, and the error point
// and message of the failure being reported are used.
OrlanShared::Component& ThisComponent();

}  // namespace ZoneClock
