#include "orlan/testkit/SystemNodes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace orlan::testkit {

std::optional<std::filesystem::path> DeviceLike(const std::filesystem::path& folder,
                                                const std::filesystem::path& device) {
    struct stat system {};
    if (::stat(device.c_str(), &system) != 0 || !S_ISCHR(system.st_mode)) return std::nullopt;
    const std::filesystem::path copy = folder / device.filename();
    if (::mknod(copy.c_str(), S_IFCHR | 0666, system.st_rdev) == 0) return copy;
    if (::geteuid() != 0 && ::access(device.parent_path().c_str(), W_OK) != 0) return device;
    return std::nullopt;
}

mode_t NodeType(const std::filesystem::path& node) {
    struct stat status {};
    return ::lstat(node.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

}  // namespace orlan::testkit
