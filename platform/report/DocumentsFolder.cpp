#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "orlan/report/SaveFileDialog.h"

namespace orlan::report {
namespace {

namespace fs = std::filesystem;

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

fs::path ConfigFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && fs::path(config).is_absolute()) return config;
    return HomeFolder() / ".config";
}

// The value of XDG_DOCUMENTS_DIR in user-dirs.dirs: "$HOME/Documents" or an
// absolute path, in double quotes.
std::optional<fs::path> ConfiguredDocuments() {
    std::ifstream in(ConfigFolder() / "user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_DOCUMENTS_DIR=\"";
        if (!line.starts_with(key) || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.starts_with("$HOME")) return HomeFolder() / fs::path(value.substr(5)).relative_path();
        if (fs::path(value).is_absolute()) return fs::path(value);
    }
    return std::nullopt;
}

}  // namespace

fs::path DocumentsFolder() {
    fs::path folder = ConfiguredDocuments().value_or(HomeFolder());
    // No closing separator, as callers add their own.
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace orlan::report
