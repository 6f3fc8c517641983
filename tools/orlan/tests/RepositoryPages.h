#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orlan::host {

// The repository the tests were built from.
inline const std::filesystem::path kRepository = ORLAN_SOURCE_DIR;

// A file's whole text, or the empty text when it cannot be read.
std::string FileText(const std::filesystem::path& file);

// The README and every page under docs/, in order, by their full paths.
std::vector<std::filesystem::path> RepositoryPages();

}  // namespace orlan::host
