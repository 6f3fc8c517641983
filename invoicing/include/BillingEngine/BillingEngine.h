#pragma once

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/Component.h"

namespace BillingEngine {

// BillingEngine's component-wide state, one per thread.
OrlanShared::Component& ThisComponent();

// The component's caller context with its open connection, as a class of the
// component hands it to another class of the component it creates.
OrlanShared::CallerContext ComponentContext();

}  // namespace BillingEngine
