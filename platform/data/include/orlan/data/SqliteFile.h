#pragma once

#include <filesystem>

namespace orlan::data {

// A "sqlite:PATH" connection opens only a file that exists. This creates an
// empty database file, and its folder, unless the file is already there;
// answers whether it created it. Raises a RuntimeError when it cannot.
bool CreateSqliteFile(const std::filesystem::path& file);

}  // namespace orlan::data
