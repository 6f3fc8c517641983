#include "HostFolders.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "ExitCodes.h"
#include "orlan/files/TargetPlace.h"
#include "orlan/project/PlanPaths.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

std::string Named(const std::filesystem::path& folder, const std::string& purpose) {
    return "The folder " + folder.string() + " " + purpose;
}

void RequireWritable(const std::filesystem::path& folder, const std::string& purpose) {
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error(Named(folder, purpose) + " cannot be written: " + std::strerror(errno));
}

}  // namespace

std::filesystem::path FromTheRoot(const std::filesystem::path& path, const std::string& what) {
    if (path.is_absolute()) return path.lexically_normal();
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
        throw std::runtime_error("the current folder is gone (" + error.message() + "), and " + what + " " +
                                 path.string() + " is named from it: name it from the root, or run orlan in a "
                                 "folder that exists");
    return (current / path).lexically_normal();
}

std::vector<std::filesystem::path> MakeWritableFolder(const std::filesystem::path& folder, const std::string& purpose) {
    const std::filesystem::path whole = FromTheRoot(folder, "the folder");
    std::vector<std::filesystem::path> made;
    std::filesystem::path step;
    for (const std::filesystem::path& part : whole) {
        if (part.empty()) continue;
        step /= part;
        std::error_code error;
        if (std::filesystem::is_directory(step, error)) continue;
        if (std::filesystem::exists(step, error))
            throw std::runtime_error(Named(whole, purpose) + " cannot be made: " + step.string() + " is a file");
        if (!std::filesystem::create_directory(step, error) && error)
            throw std::runtime_error(Named(whole, purpose) + " cannot be made: " + step.string() + ": " + error.message());
        made.push_back(step);
    }
    RequireWritable(whole, purpose);
    return made;
}

void RequireFolderToWriteFileIn(const std::filesystem::path& file, const std::string& option) {
    if (file.empty()) throw UsageError(option + " takes the path of a file, and the one given is empty");
    const std::filesystem::path whole = FromTheRoot(file, option);
    const std::string named = option + " " + whole.string();
    std::error_code error;
    if (std::filesystem::is_directory(whole, error)) throw UsageError(named + " is a folder, not a file");
    // Checked where the writer writes (files/TargetPlace.h): a device or a
    // FIFO itself, else the folder of the file a link names.
    files::TargetPlace place;
    try {
        place = files::PlaceOf(whole);
    } catch (const std::filesystem::filesystem_error& e) {
        throw std::runtime_error(named + ": " + e.code().message());
    }
    if (place.inPlace) {
        if (::access(whole.c_str(), W_OK) != 0)
            throw std::runtime_error(named + " cannot be written: " + std::strerror(errno));
        return;
    }
    std::filesystem::path folder = place.file.parent_path();
    // A link's folder is told as the one it comes to, not by the way there.
    if (place.file != whole) {
        std::filesystem::path reached = std::filesystem::weakly_canonical(folder, error);
        if (!error) folder = std::move(reached);
    }
    if (!std::filesystem::exists(folder, error))
        throw UsageError(named + ": the folder " + folder.string() + " does not exist");
    if (!std::filesystem::is_directory(folder, error))
        throw UsageError(named + ": " + folder.string() + " is a file, not a folder");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error(named + ": the folder " + folder.string() + " cannot be written: " + std::strerror(errno));
}

void RequireFileToRead(const std::filesystem::path& file, const std::string& kind) {
    if (file.empty()) throw UsageError("the " + kind + " named is an empty path");
    const std::string named = "the " + kind + " " + file.string();
    FromTheRoot(file, "the " + kind);
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) throw UsageError(named + " is a folder, not a file");
    if (!std::filesystem::exists(file, error) && !error) throw UsageError(named + " does not exist");
    if (::access(file.c_str(), R_OK) != 0) throw std::runtime_error(named + " cannot be read: " + std::strerror(errno));
}

void RequirePlanPath(const std::filesystem::path& path, const std::string& what) {
    if (const std::optional<std::string> refused = project::CharacterNoPlanPathHolds(FromTheRoot(path, what).string()))
        throw UsageError(what + " " + OneLineText(path.string()) + " holds " + *refused);
}

void RequireFolderToRead(const std::filesystem::path& folder) {
    if (folder.empty()) throw UsageError("the folder named is an empty path");
    FromTheRoot(folder, "the folder");
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        // A folder that cannot be looked at (one above it without access) is the reader's to name.
        if (!error) throw UsageError("the folder " + folder.string() + " does not exist");
        return;
    }
    if (!std::filesystem::is_directory(folder, error)) throw UsageError(folder.string() + " is a file, not a folder");
}

}  // namespace orlan::host
