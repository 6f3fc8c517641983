#pragma once

#include "OrlanShared/modTimerFunctions.h"

namespace Bootrunner {

// The launcher waits with the shared modules' timer, which the components link too.
namespace modTimerFunctions = OrlanShared::modTimerFunctions;

}  // namespace Bootrunner
