#pragma once

#include <filesystem>

namespace orlan::files {

// The file a path names: a symbolic link followed to the end of its chain
// (a relative link from the link's own folder), the path itself when it is
// no link. A link that names nothing yet names the file to be made there.
// Raises std::filesystem::filesystem_error when the chain does not end (ELOOP)
// or a link cannot be read.
std::filesystem::path FileNamedBy(const std::filesystem::path& path);

}  // namespace orlan::files
