#pragma once

#include <filesystem>

namespace orlan::host {

// Drives the system's main road on the sample firm, as far as it is built,
// writing the database and documents under the demo folder, which it holds
// for the run. 0 when the road went through; 1 when the folder is in use by
// another run or a step failed.
int RunDemo(const std::filesystem::path& demoFolder);

}  // namespace orlan::host
