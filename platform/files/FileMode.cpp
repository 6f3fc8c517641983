#include "FileMode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <fstream>
#include <optional>
#include <string>

namespace orlan::files {
namespace {

constexpr mode_t kPermissionBits = 0777;

// The umask read without setting it (umask() would change it for every thread a moment).
std::optional<mode_t> UmaskOfProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("Umask:")) continue;
        const std::size_t digits = line.find_first_not_of(" \t", 6);
        if (digits == std::string::npos) return std::nullopt;
        mode_t mask = 0;
        const char* end = line.data() + line.size();
        const auto [stop, error] = std::from_chars(line.data() + digits, end, mask, 8);
        if (error != std::errc() || stop != end || mask > 0777) return std::nullopt;
        return mask;
    }
    return std::nullopt;
}

// The group's rights no wider than everyone else's.
mode_t GroupCutToOthers(mode_t mode) {
    const mode_t others = mode & 07;
    return (mode & ~static_cast<mode_t>(070)) | (mode & 070 & (others << 3));
}

}  // namespace

mode_t NewFileMode() {
    if (const std::optional<mode_t> mask = UmaskOfProcess()) return 0666 & ~*mask;
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

int TakeModeOf(const std::filesystem::path& replaced, int fd, mode_t newFileMode) {
    struct stat old {};
    if (::stat(replaced.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return ::fchmod(fd, newFileMode) == 0 ? 0 : errno;
    mode_t mode = old.st_mode & kPermissionBits;
    // Owner and group first: a change of owner may clear bits the mode then sets.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
        mode = GroupCutToOthers(mode);
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

}  // namespace orlan::files
