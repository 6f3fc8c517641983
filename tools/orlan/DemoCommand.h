#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orlan::host {

// Drives the system's main road on the sample firm, as far as it is built,
// writing its documents under the demo folder, which it holds for the run.
// The database is the folder's own SQLite file, made afresh; or the one the
// connection text names, on any back end, which must hold no firm yet (no
// schema, or the schema without a company, as `orlan db init` leaves it).
// Today is the system's, or the day (and time) `today` gives (one
// DemoTodayRefusal takes): the demo's clock starts there and runs on. A
// system's today the firm cannot be built on is refused (UsageError).
// 0 when the road went through; 1 when the folder is in use by another run,
// the database is not one the demo may fill, or a step failed.
int RunDemo(const std::filesystem::path& demoFolder, const std::optional<std::string>& database = std::nullopt,
            const std::optional<std::string>& today = std::nullopt);

}  // namespace orlan::host
