#include "Bootrunner/system/FileSystemObject.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "orlan/value/RuntimeError.h"

namespace Bootrunner {
namespace {

namespace fs = std::filesystem;

constexpr long kFileNotFound = 53;
constexpr long kPermissionDenied = 70;
constexpr long kPathNotFound = 76;

bool& Unavailable() {
    static bool unavailable = false;
    return unavailable;
}

}  // namespace

bool FileSystemObject::FileExists(const std::string& path) const {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool FileSystemObject::FolderIsReadOnly(const std::string& path) const {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) orlan::Raise(kPathNotFound, "Path not found");
    // Like the read-only attribute: no write permission for anyone, whoever asks.
    return (status.st_mode & 0222) == 0;
}

void FileSystemObject::CreateTextFile(const std::string& path) const {
    std::ofstream file(path, std::ios::out | std::ios::trunc);
    if (!file) orlan::Raise(kPermissionDenied, "Permission denied");
}

void FileSystemObject::DeleteFile(const std::string& path) const {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) orlan::Raise(kFileNotFound, "File not found");
    if (!fs::remove(path, error) || error) orlan::Raise(kPermissionDenied, "Permission denied");
}

std::unique_ptr<FileSystemObject> CreateFileSystemObject() {
    if (Unavailable()) return nullptr;
    return std::make_unique<FileSystemObject>();
}

ScopedFileSystemUnavailable::ScopedFileSystemUnavailable() : saved_(Unavailable()) { Unavailable() = true; }
ScopedFileSystemUnavailable::~ScopedFileSystemUnavailable() { Unavailable() = saved_; }

}  // namespace Bootrunner
