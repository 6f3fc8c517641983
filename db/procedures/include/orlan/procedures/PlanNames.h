#pragma once

#include <string>

namespace orlan::procedures {

// The key of a plan in the mirrored plan tables: the name Microsoft Project
// reports, with ".mpp" added unless it already ends in ".mpp" or ".mpt"
// (exact case).
std::string PlanKeyName(const std::string& planName);

}  // namespace orlan::procedures
