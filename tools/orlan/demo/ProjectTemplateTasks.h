#pragma once

namespace orlan::host::demo {

// The tasks of the installation's project template, by unique ID from 1: the
// sample firm books its time to them, and the demo's saved plans carry them too.
inline constexpr const char* kProjectTemplateTasks[] = {"Initiate", "Design", "Build", "Hand over"};

}  // namespace orlan::host::demo
