#pragma once

// The error point of a step of this module, shared by its source files.
#include <string>

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"

namespace OrlanShared::modCalendarHandling {

inline std::string CalendarPoint(const char* step) { return support::Point(messages::kCalendarCode, step); }

}  // namespace OrlanShared::modCalendarHandling
