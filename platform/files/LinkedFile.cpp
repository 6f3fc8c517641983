#include "LinkedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <system_error>

namespace orlan::files {
namespace {

// As the kernel follows links before it gives up (ELOOP).
constexpr int kMostLinksFollowed = 40;

[[noreturn]] void Refuse(const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error("the symbolic link cannot be followed", path,
                                            std::error_code(error, std::generic_category()));
}

}  // namespace

std::filesystem::path FileNamedBy(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    for (int followed = 0;; ++followed) {
        struct stat status {};
        // Whatever is not a link (nothing there, a file, a folder) is left for the writer to meet.
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        if (followed == kMostLinksFollowed) Refuse(path, ELOOP);
        std::string named(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), named.data(), named.size());
        if (length < 0) Refuse(current, errno);
        if (static_cast<std::size_t>(length) == named.size()) Refuse(current, ENAMETOOLONG);
        named.resize(static_cast<std::size_t>(length));
        // Joined, not worked out by name: "..", and links among the folders, go as the kernel takes them.
        current = std::filesystem::path(named).is_absolute() ? std::filesystem::path(named) : current.parent_path() / named;
    }
}

}  // namespace orlan::files
