#include "orlan/registry/HiveFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "HiveStore.h"
#include "orlan/value/UserFolders.h"

namespace orlan::registry {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

const char* FileName(Hive hive) {
    switch (hive) {
        case Hive::LocalMachine: return "machine.reg";
        case Hive::CurrentUser: return "user.reg";
        case Hive::ClassesRoot: return "classes.reg";
    }
    return "machine.reg";
}

bool IsWritable(const fs::path& path, bool folder) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || (status.st_mode & 0222) == 0) return false;
    return ::access(path.c_str(), folder ? W_OK | X_OK : W_OK) == 0;
}

}  // namespace

fs::path HiveFilePath(Hive hive) {
    if (const std::string folder = Environment("ORLAN_REGISTRY_DIR"); !folder.empty())
        return fs::path(folder) / FileName(hive);
    if (hive == Hive::CurrentUser) return XdgBaseFolder("XDG_CONFIG_HOME", ".config") / "orlansuite" / FileName(hive);
    return fs::path("/etc/orlansuite") / FileName(hive);
}

const char* HiveName(Hive hive) {
    switch (hive) {
        case Hive::LocalMachine: return "HKEY_LOCAL_MACHINE";
        case Hive::CurrentUser: return "HKEY_CURRENT_USER";
        case Hive::ClassesRoot: return "HKEY_CLASSES_ROOT";
    }
    return "HKEY_LOCAL_MACHINE";
}

bool HiveIsWritable(Hive hive) {
    const fs::path file = HiveFilePath(hive);
    std::error_code error;
    if (fs::exists(file, error)) return IsWritable(file, false) && IsWritable(file.parent_path(), true);
    // The folders are made on the first write: the nearest one that exists decides.
    fs::path folder = file.parent_path();
    while (!fs::exists(folder, error) && folder.has_relative_path()) folder = folder.parent_path();
    return fs::is_directory(folder, error) && IsWritable(folder, true);
}

std::string HiveFileProblem(Hive hive) {
    LoadedHive loaded = LoadHive(hive);
    switch (loaded.result) {
        case ERROR_SUCCESS: return {};
        case ERROR_BADDB: return std::move(loaded.problem);
        case ERROR_ACCESS_DENIED: return "the file may not be read";
        default: return "the file could not be read";
    }
}

}  // namespace orlan::registry
