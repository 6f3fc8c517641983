#include "orlan/value/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "orlan/value/RuntimeError.h"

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

std::string MakeUserFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return {};
    std::filesystem::path home = HomeFolder().lexically_normal();
    if (!home.has_filename()) home = home.parent_path();  // "/home/ann/"
    const bool underHome = std::mismatch(home.begin(), home.end(), folder.begin(), folder.end()).first == home.end();
    if (underHome && !std::filesystem::is_directory(home, error)) {
        const char* variable = std::getenv("HOME");
        const bool named = variable != nullptr && *variable != '\0';
        return "the home folder " + home.string() + (named ? ", which HOME names," : "") + " does not exist";
    }
    std::filesystem::create_directories(folder, error);
    return error ? error.message() : std::string();
}

std::filesystem::path TemporaryFilesFolder() {
    const char* variable = std::getenv("TMPDIR");
    const bool set = variable != nullptr && *variable != '\0';
    const std::filesystem::path folder = set ? variable : "/tmp";
    const std::string named = "The temporary folder " + folder.string() +
                              (set ? " (which TMPDIR names)" : " (TMPDIR is not set)");
    constexpr const char* kMend = "; set TMPDIR to a folder this user may write";
    std::error_code error;
    const bool there = std::filesystem::exists(folder, error);
    if (error) Raise(err::PathFileAccessError, named + " cannot be reached (" + error.message() + ")" + kMend);
    if (!there) Raise(err::PathFileAccessError, named + " does not exist" + kMend);
    if (!std::filesystem::is_directory(folder, error)) Raise(err::PathFileAccessError, named + " is no folder" + kMend);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        const std::string reason = std::strerror(errno);
        Raise(err::PathFileAccessError, named + " cannot be written (" + reason + ")" + kMend);
    }
    return folder;
}

}  // namespace orlan
