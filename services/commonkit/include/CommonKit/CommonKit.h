#pragma once

#include "OrlanShared/Component.h"

namespace CommonKit {

// CommonKit's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

// Makes CommonKit's statement executor the one the shared modules create.
// Components that send statements through it call this when they load.
void InstallStatementExecutor();

}  // namespace CommonKit
