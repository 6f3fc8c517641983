#pragma once

#include "orlan/value/PassOver.h"

namespace Bootrunner {

// The launcher's routines decide only on explicit tests after a step.
using orlan::PassOver;

}  // namespace Bootrunner
