#pragma once

#include "OrlanShared/Component.h"

namespace WorkbookCrossTab {

// The component's caller context and connection, one per thread.
OrlanShared::Component& ThisComponent();

// How many pivot handlers of this thread are alive: the last one released
// closes the connection they share.
int& LiveHandlerCount();

}  // namespace WorkbookCrossTab
