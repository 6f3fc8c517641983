#pragma once

#include <filesystem>

namespace orlan::files {

// How a writer meets its target. A regular file, or none yet, is replaced:
// the new file is made in the folder of the file the target names (links
// followed, as LinkedFile.h follows them) and takes that file's place whole.
// Anything else that stands there, links followed (a device, a FIFO, a
// terminal, /dev/stdout), is written in place as a shell's redirection
// writes it, and never replaced: a node of the system's is no file to swap.
struct TargetPlace {
    bool inPlace = false;
    // In place: the target itself. Replaced: the file the target names.
    std::filesystem::path file;
};

// Raises std::filesystem::filesystem_error when the target's chain of links
// does not end or a link cannot be read.
TargetPlace PlaceOf(const std::filesystem::path& target);

}  // namespace orlan::files
