#pragma once

#include <filesystem>

namespace orlan::host::demo {

// A plan's outline, under its file's name. Assignments that a plan update
// made show 0 % units, as it makes them (their hours are actual work
// written into them); the outline says so below when it shows one.
void ShowPlanOutline(const std::filesystem::path& file);

}  // namespace orlan::host::demo
