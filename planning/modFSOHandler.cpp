#include "ProjectScheduler/modFSOHandler.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/messages.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/ui/EventLog.h"

namespace ProjectScheduler::modFSOHandler {
namespace fs = std::filesystem;

namespace {

// The file-system errors with their classic numbers.
constexpr long kFileNotFound = 53;
constexpr long kFileAlreadyExists = 58;
constexpr long kPermissionDenied = 70;
constexpr long kPathNotFound = 76;
// How many other names the write test tries when its name is taken.
constexpr int kTestNameTries = 100;

[[noreturn]] void RaiseFor(const std::error_code& error, const std::string& path) {
    long number = kPermissionDenied;
    if (error == std::errc::no_such_file_or_directory)
        number = kFileNotFound;
    else if (error == std::errc::file_exists)
        number = kFileAlreadyExists;
    else if (error == std::errc::not_a_directory || error == std::errc::filename_too_long)
        number = kPathNotFound;
    orlan::Raise(number, error.message() + ": " + path);
}

void Report(const char* step, const char* text, const std::string& path) {
    OrlanShared::modErrorHandler::ReportCurrentError(ThisComponent(),
                                                     OrlanShared::support::Point(messages::kFileHandlerCode, step),
                                                     std::string(text) + "\r\n" + path, path);
}

bool IsReadOnly(const fs::path& path) {
    const fs::perms perms = fs::status(path).permissions();
    return (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

// Creates the file only when no file of the name is there; False when one is.
bool CreateNewFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        RaiseFor(std::error_code(errno, std::generic_category()), path.string());
    }
    ::close(fd);
    return true;
}

// Moves the file unless the destination is taken, in one step where the file
// system allows it, so that a file arriving meanwhile is never replaced.
void MoveWithoutReplacing(const fs::path& source, const fs::path& destination) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0) return;
    const int renameError = errno;
    if (renameError != EINVAL && renameError != ENOSYS && renameError != EXDEV)
        RaiseFor(std::error_code(renameError, std::generic_category()), source.string());
    std::error_code error;
    if (!fs::is_regular_file(source, error))
        RaiseFor(std::make_error_code(std::errc::no_such_file_or_directory), source.string());
    // Another file system: copy without overwriting, then remove the source.
    fs::copy_file(source, destination, fs::copy_options::none, error);
    if (error) RaiseFor(error, destination.string());
    fs::remove(source, error);
    if (error) {
        fs::remove(destination);
        RaiseFor(error, source.string());
    }
}

}  // namespace

bool FileExists(const std::string& filePath) {
    try {
        std::error_code error;
        const fs::file_status status = fs::status(filePath, error);
        if (error && error != std::errc::no_such_file_or_directory) RaiseFor(error, filePath);
        return fs::is_regular_file(status);
    } catch (...) {
        Report("-001", messages::kErrorFindingFile, filePath);
        return false;
    }
}

bool FolderExists(const std::string& folderPath) {
    std::error_code error;
    const fs::file_status status = fs::status(folderPath, error);
    if (error && error != std::errc::no_such_file_or_directory) RaiseFor(error, folderPath);
    return fs::is_directory(status);
}

std::string CheckFolderWriteAccess(const std::string& folderPath, const std::string& fileName) {
    std::error_code error;
    // The test file lies in the folder itself: a name that reaches elsewhere is refused.
    const bool plainName =
        !fileName.empty() && fs::path(fileName) == fs::path(fileName).filename() && fileName != "." && fileName != "..";
    if (folderPath.empty() || !plainName || !fs::is_directory(folderPath, error))
        return messages::kGeneralScriptingProblem;
    if (IsReadOnly(folderPath)) return messages::kReadOnlyDirectory;
    try {
        const fs::path folder(folderPath);
        const fs::path name(fileName);
        for (int attempt = 0; attempt <= kTestNameTries; ++attempt) {
            fs::path candidate = folder / name;
            if (attempt > 0)
                candidate = folder / (name.stem().string() + "-" + std::to_string(attempt) + name.extension().string());
            if (!CreateNewFile(candidate)) continue;
            if (!fs::remove(candidate, error) || error) return messages::kFileCreateDeleteFailed;
            return "";
        }
        return messages::kFileCreateDeleteFailed;
    } catch (...) {
        orlan::ui::WriteCaughtFailure("ProjectScheduler: the write test in " + folderPath + " failed");
        return messages::kFileCreateDeleteFailed;
    }
}

void DeleteFile(const std::string& filePath) {
    try {
        std::error_code error;
        const fs::file_status status = fs::status(filePath, error);
        if (error) RaiseFor(error, filePath);
        if (!fs::is_regular_file(status))
            RaiseFor(std::make_error_code(std::errc::no_such_file_or_directory), filePath);
        // As without force: a read-only file is kept.
        if (IsReadOnly(filePath)) RaiseFor(std::make_error_code(std::errc::permission_denied), filePath);
        if (!fs::remove(filePath, error) || error) RaiseFor(error, filePath);
    } catch (...) {
        Report("-005", messages::kErrorDeletingFile, filePath);
    }
}

bool RenameFile(const std::string& sourcePath, const std::string& destinationPath) {
    try {
        MoveWithoutReplacing(sourcePath, destinationPath);
        return true;
    } catch (...) {
        Report("-006", messages::kErrorRenamingFile, destinationPath);
        return false;
    }
}

}  // namespace ProjectScheduler::modFSOHandler
