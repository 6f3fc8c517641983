#include "orlan/value/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace orlan {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

std::filesystem::path XdgBaseFolder(const char* variable, const std::filesystem::path& underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && std::filesystem::path(value).is_absolute()) return value;
    return HomeFolder() / underHome;
}

}  // namespace orlan
