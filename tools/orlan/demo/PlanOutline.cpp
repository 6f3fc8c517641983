#include "PlanOutline.h"

#include <fmt/core.h>

#include <iostream>
#include <sstream>

#include "../PlanCommand.h"

namespace orlan::host::demo {

void ShowPlanOutline(const std::filesystem::path& file) {
    fmt::print("  outline of {}\n", file.filename().string());
    std::ostringstream outline;
    ShowPlan(file.string(), outline);
    fmt::print("{}", outline.str());
    if (outline.str().find("[0%]") != std::string::npos)
        fmt::print("  [0%]: an assignment the plan update made, with no units of its own; its hours are the actual "
                   "work written into it\n");
}

}  // namespace orlan::host::demo
