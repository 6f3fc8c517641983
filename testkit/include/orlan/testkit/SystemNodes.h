#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace orlan::testkit {

// A copy of one of the system's character devices (/dev/null, /dev/full)
// made in the folder, which root may make, so that no test ever writes at
// the system's own; for a process that may not, the device itself, which
// such a process cannot replace either. None where neither holds.
std::optional<std::filesystem::path> DeviceLike(const std::filesystem::path& folder,
                                                const std::filesystem::path& device);

// The kind of what stands at the path, a link not followed (S_IFIFO, S_IFCHR, S_IFLNK...).
mode_t NodeType(const std::filesystem::path& node);

}  // namespace orlan::testkit
