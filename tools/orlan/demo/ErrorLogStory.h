#pragma once

#include "DemoSteps.h"

namespace orlan::host::demo {

// Tells the rows the error log gained since it was last told (since the run
// began, the first time): each row's description, line by line, under
// "error log:". The demo's steps say what they left out or refused, and the
// error log says why; nothing in it goes untold.
void TellNewErrorLogRows(DemoContext& demo);

}  // namespace orlan::host::demo
