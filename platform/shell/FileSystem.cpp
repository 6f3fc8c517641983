#include "orlan/shell/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>

#include "orlan/value/RuntimeError.h"

namespace orlan::shell {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileSystemSource = "Scripting.FileSystemObject";

[[noreturn]] void RaiseFileError(long number, const std::string& what, const std::string& path) {
    throw RuntimeError(number, kFileSystemSource, what + ": " + path);
}

// The classic number for an errno of a failed call on a path.
[[noreturn]] void RaiseFromErrno(int code, const std::string& path) {
    switch (code) {
        case ENOENT: RaiseFileError(kErrorFileNotFound, "File not found", path);
        case ENOTDIR: RaiseFileError(kErrorPathNotFound, "Path not found", path);
        case EEXIST: RaiseFileError(kErrorFileExists, "File already exists", path);
        case EACCES:
        case EPERM:
        case EROFS: RaiseFileError(kErrorPermissionDenied, "Permission denied", path);
        default: RaiseFileError(kErrorPermissionDenied, std::strerror(code), path);
    }
}

Date LocalDateOf(std::int64_t seconds, std::uint32_t nanoseconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    DateParts parts;
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec;
    (void)nanoseconds;  // the classic dates keep whole seconds
    return JoinDate(parts);
}

// The file a path names; with `link`, the symbolic link itself.
FileInfo Describe(const std::string& path, const std::string& name, bool link = false) {
    struct statx status {};
    const int flags = link ? AT_SYMLINK_NOFOLLOW : 0;
    if (statx(AT_FDCWD, path.c_str(), flags, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) RaiseFromErrno(errno, path);
    if (S_ISDIR(status.stx_mode)) RaiseFileError(kErrorFileNotFound, "File not found", path);
    FileInfo info;
    info.path = path;
    info.name = name;
    info.size = status.stx_size;
    info.modified = LocalDateOf(status.stx_mtime.tv_sec, status.stx_mtime.tv_nsec);
    info.accessed = LocalDateOf(status.stx_atime.tv_sec, status.stx_atime.tv_nsec);
    info.created = (status.stx_mask & STATX_BTIME) != 0
                       ? LocalDateOf(status.stx_btime.tv_sec, status.stx_btime.tv_nsec)
                       : info.modified;
    if (access(path.c_str(), W_OK) != 0) info.attributes |= kAttributeReadOnly;
    if (!name.empty() && name.front() == '.') info.attributes |= kAttributeHidden;
    return info;
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string FolderPath(const std::string& folder) {
    if (folder.empty()) RaiseFileError(kErrorPathNotFound, "Path not found", folder);
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    if (error || !fs::is_directory(absolute, error)) RaiseFileError(kErrorPathNotFound, "Path not found", folder);
    return WithoutTrailingSlash(absolute.lexically_normal().string());
}

std::vector<FileInfo> FolderFiles(const std::string& folder) {
    const std::string path = FolderPath(folder);
    std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(path.c_str()), closedir);
    if (!directory) RaiseFromErrno(errno, path);
    std::vector<FileInfo> files;
    while (const dirent* entry = readdir(directory.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string full = BuildPath(path, name);
        try {
            struct stat status {};
            if (stat(full.c_str(), &status) == 0) {
                if (!S_ISDIR(status.st_mode)) files.push_back(Describe(full, name));
                continue;
            }
            const int failure = errno;
            if (BrokenLinkKind(full)) {
                FileInfo link = Describe(full, name, true);
                link.size = 0;  // it leads to nothing
                files.push_back(std::move(link));
                continue;
            }
            RaiseFromErrno(failure, full);
        } catch (const RuntimeError& error) {
            // Deleted by another process since the folder was read: not listed.
            if (error.Number() != kErrorFileNotFound) throw;
        }
    }
    return files;
}

std::optional<std::string> BrokenLinkKind(const std::string& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return std::nullopt;
    struct stat target {};
    if (stat(path.c_str(), &target) == 0) return std::nullopt;
    return errno == ELOOP ? "Looping link" : "Broken link";
}

FileInfo GetFile(const std::string& path) { return Describe(path, FileNameOf(path)); }

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::string FileNameOf(const std::string& path) {
    const std::string trimmed = WithoutTrailingSlash(path);
    const auto slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string ExtensionOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string BaseNameOf(const std::string& path) {
    const std::string name = FileNameOf(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ParentFolderOf(const std::string& path) {
    const std::string trimmed = WithoutTrailingSlash(path);
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return trimmed.size() > 1 ? "/" : std::string();
    return trimmed.substr(0, slash);
}

std::string BuildPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

void CreateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0) RaiseFromErrno(errno, path);
}

void CopyFile(const std::string& source, const std::string& target, bool overwrite) {
    if (!FileExists(source)) RaiseFileError(kErrorFileNotFound, "File not found", source);
    std::error_code error;
    const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    if (!fs::copy_file(source, target, options, error)) RaiseFromErrno(error ? error.value() : EEXIST, target);
}

void MoveFile(const std::string& source, const std::string& target) { RenameFile(source, target); }

void DeleteFile(const std::string& path) {
    // Deleting needs write access to the folder, not the file: a read-only
    // file goes like any other.
    if (!FileExists(path)) RaiseFileError(kErrorFileNotFound, "File not found", path);
    if (::unlink(path.c_str()) != 0) RaiseFromErrno(errno, path);
}

void RenameFile(const std::string& source, const std::string& target) {
    if (!FileExists(source)) RaiseFileError(kErrorFileNotFound, "File not found", source);
    // Link then unlink: a target that exists makes the link fail, with no
    // window in which a second process could slip a file in between.
    if (::link(source.c_str(), target.c_str()) == 0) {
        if (::unlink(source.c_str()) != 0) RaiseFromErrno(errno, source);
        return;
    }
    const int linkError = errno;
    if (linkError == EEXIST) RaiseFileError(kErrorFileExists, "File already exists", target);
    if (linkError != EXDEV && linkError != EPERM) RaiseFromErrno(linkError, target);
    // Across file systems (or where links are not allowed): copy, then delete.
    CopyFile(source, target, false);
    DeleteFile(source);
}

void ReplaceByMove(const std::string& source, const std::string& target) {
    if (!FileExists(source)) RaiseFileError(kErrorFileNotFound, "File not found", source);
    // rename() puts the source in the target's place in one step; the old
    // target stays until then, so a failure leaves it.
    if (::rename(source.c_str(), target.c_str()) == 0) return;
    const int renameError = errno;
    if (renameError != EXDEV) RaiseFromErrno(renameError, target);
    // Across file systems: a copy beside the target, renamed over it.
    std::string temporary = target + ".moving-XXXXXX";
    const int handle = ::mkstemp(temporary.data());
    if (handle < 0) RaiseFromErrno(errno, target);
    ::close(handle);
    try {
        CopyFile(source, temporary, true);
        if (::rename(temporary.c_str(), target.c_str()) != 0) RaiseFromErrno(errno, target);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    DeleteFile(source);
}

}  // namespace orlan::shell
