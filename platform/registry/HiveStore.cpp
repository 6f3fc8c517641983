#include "HiveStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include <fmt/format.h>

#include "HiveFormat.h"
#include "orlan/registry/HiveFiles.h"

namespace orlan::registry {
namespace {

namespace fs = std::filesystem;

long ResultOfErrno(int error) {
    return error == EACCES || error == EPERM || error == EROFS ? ERROR_ACCESS_DENIED : ERROR_REGISTRY_IO_FAILED;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const noexcept { return fd_; }
    bool Valid() const noexcept { return fd_ >= 0; }
    // Closes now, answering whether the close itself went well.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Answers ERROR_SUCCESS with the file's text, or an error code.
long ReadFileText(const fs::path& file, std::string& text) {
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) return errno == ENOENT ? ERROR_SUCCESS : ResultOfErrno(errno);
    char buffer[16384];
    while (true) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) return ERROR_SUCCESS;
        if (count < 0) {
            if (errno == EINTR) continue;
            return ResultOfErrno(errno);
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

long ReplaceFile(const fs::path& file, const std::string& text) {
    static std::atomic<unsigned> serial{0};
    const fs::path temporary =
        file.parent_path() / fmt::format(".{}.{}-{}.tmp", file.filename().string(), ::getpid(), serial++);
    struct stat old {};
    const bool hadFile = ::stat(file.c_str(), &old) == 0;
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.Valid()) return ResultOfErrno(errno);
    // Keep the permissions the file was given, hand-set or not.
    bool ok = (!hadFile || ::fchmod(fd.Get(), old.st_mode & 07777) == 0) && WriteAll(fd.Get(), text) &&
              ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    if (ok && ::rename(temporary.c_str(), file.c_str()) == 0) return ERROR_SUCCESS;
    const int error = errno;
    ::unlink(temporary.c_str());
    return ResultOfErrno(error);
}

}  // namespace

LoadedHive LoadHive(Hive hive) {
    LoadedHive loaded;
    std::string text;
    loaded.result = ReadFileText(HiveFilePath(hive), text);
    if (loaded.result != ERROR_SUCCESS) return loaded;
    ParsedHive parsed = ParseHive(text, hive);
    if (!parsed.root) {
        loaded.result = ERROR_BADDB;
        loaded.problem = std::move(parsed.error);
        return loaded;
    }
    loaded.root = std::move(parsed.root);
    return loaded;
}

long ChangeHive(Hive hive, const HiveChange& change) {
    if (!HiveIsWritable(hive)) return ERROR_ACCESS_DENIED;
    const fs::path file = HiveFilePath(hive);
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return ResultOfErrno(error.value());

    // One writer at a time per folder; readers need no lock since files are replaced whole.
    FileDescriptor folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return ResultOfErrno(errno);
    while (::flock(folder.Get(), LOCK_EX) != 0)
        if (errno != EINTR) return ERROR_REGISTRY_IO_FAILED;

    LoadedHive loaded = LoadHive(hive);
    if (loaded.result != ERROR_SUCCESS) return loaded.result;
    bool changed = false;
    const long result = change(*loaded.root, changed);
    if (result != ERROR_SUCCESS || !changed) return result;
    return ReplaceFile(file, FormatHive(*loaded.root, hive));
}

}  // namespace orlan::registry
