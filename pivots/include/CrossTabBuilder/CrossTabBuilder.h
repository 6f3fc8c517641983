#pragma once

#include "OrlanShared/Component.h"

namespace CrossTabBuilder {

// CrossTabBuilder's component-wide state, one per thread: the caller context
// of the last initialise of any pivot class, the connection and the
// statement executor.
OrlanShared::Component& ThisComponent();

}  // namespace CrossTabBuilder
