#pragma once

#include <memory>
#include <string>

namespace Bootrunner {

// The file-system object the launcher's checks use. Its calls raise a
// RuntimeError with the classic numbers (53 file not found, 70 permission
// denied, 76 path not found) where the classic object raises.
class FileSystemObject {
public:
    // Whether a file (not a folder) exists at the path. Never raises: a
    // path that cannot be examined holds no file.
    bool FileExists(const std::string& path) const;
    // Whether the folder at the path is marked read-only (no write permission
    // at all); raises 76 when there is no such folder.
    bool FolderIsReadOnly(const std::string& path) const;
    // Creates an empty text file, overwriting one that is there.
    void CreateTextFile(const std::string& path) const;
    void DeleteFile(const std::string& path) const;
};

// A file-system object, or nullptr when none can be created.
std::unique_ptr<FileSystemObject> CreateFileSystemObject();

// For tests: while this lives, no file-system object can be created.
class ScopedFileSystemUnavailable {
public:
    ScopedFileSystemUnavailable();
    ~ScopedFileSystemUnavailable();
    ScopedFileSystemUnavailable(const ScopedFileSystemUnavailable&) = delete;
    ScopedFileSystemUnavailable& operator=(const ScopedFileSystemUnavailable&) = delete;

private:
    bool saved_;
};

}  // namespace Bootrunner
