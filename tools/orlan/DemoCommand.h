#pragma once

#include <filesystem>

namespace orlan::host {

// Drives the system's main road on the sample firm, as far as it is built,
// writing the database and documents under the demo folder.
int RunDemo(const std::filesystem::path& demoFolder);

}  // namespace orlan::host
