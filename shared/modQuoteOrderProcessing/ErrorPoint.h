#pragma once

// The error point of a step of this module, shared by its source files.
#include <string>

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"

namespace OrlanShared::modQuoteOrderProcessing {

inline std::string QuoteOrderPoint(const char* step) { return support::Point(messages::kQuoteOrderCode, step); }

}  // namespace OrlanShared::modQuoteOrderProcessing
