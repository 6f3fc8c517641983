#pragma once

#include <sys/types.h>

#include <filesystem>

namespace orlan::files {

// The mode a new file gets: 0666 less the process's umask.
mode_t NewFileMode();

// Gives the open file, which replaces `replaced`, the replaced file's
// permission bits, and its owner and group where the process may: as root
// both are kept; otherwise the file stays the writer's and keeps the group
// when the writer belongs to it, else the group's rights are cut to those of
// everyone else, so that no group reads what the old one could not. A
// replaced path that holds no regular file gives `newFileMode`.
// Answers 0, or the errno of the step that failed.
int TakeModeOf(const std::filesystem::path& replaced, int fd, mode_t newFileMode);

}  // namespace orlan::files
