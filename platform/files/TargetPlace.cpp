#include "orlan/files/TargetPlace.h"

#include <sys/stat.h>

#include "LinkedFile.h"

namespace orlan::files {

TargetPlace PlaceOf(const std::filesystem::path& target) {
    struct stat status {};
    // Followed by the kernel, as open follows it: /proc's links among the
    // rest, so /dev/stdout is the pipe or terminal the program writes to.
    if (::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
        return {true, target};
    // A folder is left for the replacing to refuse, as before.
    return {false, FileNamedBy(target)};
}

}  // namespace orlan::files
