#include "HiveStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include <fmt/format.h>

#include "HiveFormat.h"
#include "orlan/registry/HiveFiles.h"
#include "orlan/value/UserFolders.h"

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

// What tells one version of a file from another: files are replaced whole,
// so a new version is a new file, and a hand edit changes size or times.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};

std::int64_t Nanoseconds(const timespec& time) { return std::int64_t{time.tv_sec} * 1000000000 + time.tv_nsec; }

FileStamp StampOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

std::atomic<std::size_t> parseCount{0};

ParsedHive Parse(std::string_view text, Hive hive) {
    ++parseCount;
    return ParseHive(text, hive);
}

struct FileText {
    long result = ERROR_SUCCESS;
    bool exists = false;
    FileStamp stamp;
    std::string text;
    std::string problem;
};

// The file's text and the stamp of the very file read; a missing file reads as empty.
FileText ReadFileText(const fs::path& file) {
    FileText read;
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) {
        if (errno != ENOENT) read.result = ResultOfErrno(errno);
        return read;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        read.result = ResultOfErrno(errno);
        return read;
    }
    read.exists = true;
    read.stamp = StampOf(status);
    if (static_cast<std::size_t>(status.st_size) > kMaxHiveFileBytes) {
        read.result = ERROR_BADDB;
        read.problem = fmt::format("the file is larger than {} bytes", kMaxHiveFileBytes);
        return read;
    }
    char buffer[65536];
    while (true) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) return read;
        if (count < 0) {
            if (errno == EINTR) continue;
            read.result = ResultOfErrno(errno);
            return read;
        }
        read.text.append(buffer, static_cast<std::size_t>(count));
        if (read.text.size() > kMaxHiveFileBytes) {
            read.result = ERROR_BADDB;
            read.problem = fmt::format("the file is larger than {} bytes", kMaxHiveFileBytes);
            return read;
        }
    }
}

// The last version of each hive file read, shared by every reader. The text
// is kept too: a file rewritten in place within the clock's resolution, at
// the same size, has the same stamp, and only its text tells.
struct CachedHive {
    FileStamp stamp;
    std::string text;
    LoadedHive loaded;
};

std::mutex cacheMutex;
std::map<std::string, CachedHive>& Cache() {
    static std::map<std::string, CachedHive> cache;
    return cache;
}

std::optional<LoadedHive> Cached(const fs::path& file, const FileText& read) {
    const std::lock_guard lock(cacheMutex);
    const auto found = Cache().find(file.string());
    if (found == Cache().end() || !(found->second.stamp == read.stamp) || found->second.text != read.text)
        return std::nullopt;
    return found->second.loaded;
}

// A process reads three hives; one that moves its hives about (tests do) must
// not keep every folder's hives for ever.
constexpr std::size_t kMostCachedFiles = 16;

void Remember(const fs::path& file, const FileStamp& stamp, std::string text, LoadedHive loaded) {
    const std::lock_guard lock(cacheMutex);
    if (Cache().size() >= kMostCachedFiles && !Cache().contains(file.string())) Cache().clear();
    Cache()[file.string()] = CachedHive{stamp, std::move(text), std::move(loaded)};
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

// ".machine.reg.<pid>-<serial>.tmp" beside machine.reg.
std::string TemporaryPrefix(const fs::path& file) { return "." + file.filename().string() + "."; }

// Under the folder's lock no write is under way: a temporary file of this
// hive is what a write that was cut short left behind.
void RemoveStrayTemporaries(const fs::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".tmp")) fs::remove(entry.path(), error);
    }
}

// The file is for its owner alone: the machine hive may hold the database password.
long ReplaceFile(int folder, const fs::path& file, const std::string& text) {
    static std::atomic<unsigned> serial{0};
    const fs::path temporary = file.parent_path() / fmt::format("{}{}-{}.tmp", TemporaryPrefix(file), ::getpid(), serial++);
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.Valid()) return ResultOfErrno(errno);
    bool ok = ::fchmod(fd.Get(), 0600) == 0 && WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    // The rename is made lasting by syncing the folder that holds the name.
    if (ok && ::rename(temporary.c_str(), file.c_str()) == 0)
        return ::fsync(folder) == 0 ? ERROR_SUCCESS : ERROR_REGISTRY_IO_FAILED;
    const int error = errno;
    ::unlink(temporary.c_str());
    return ResultOfErrno(error);
}

LoadedHive Loaded(const FileText& read, Hive hive) {
    LoadedHive loaded;
    loaded.result = read.result;
    loaded.problem = read.problem;
    if (loaded.result != ERROR_SUCCESS) return loaded;
    ParsedHive parsed = Parse(read.text, hive);
    if (!parsed.root) {
        loaded.result = ERROR_BADDB;
        loaded.problem = std::move(parsed.error);
        return loaded;
    }
    loaded.root = std::move(parsed.root);
    return loaded;
}

}  // namespace

std::size_t HiveParseCount() { return parseCount; }

LoadedHive LoadHive(Hive hive) {
    const fs::path file = HiveFilePath(hive);
    FileText read = ReadFileText(file);
    if (!read.exists) {
        LoadedHive empty;
        empty.result = read.result;
        if (read.result == ERROR_SUCCESS) empty.root = std::make_shared<const KeyNode>("");
        return empty;
    }
    if (std::optional<LoadedHive> cached = Cached(file, read)) return std::move(*cached);
    LoadedHive loaded = Loaded(read, hive);
    Remember(file, read.stamp, std::move(read.text), loaded);
    return loaded;
}

long ChangeHive(Hive hive, const HiveChange& change) {
    if (!HiveIsWritable(hive)) return ERROR_ACCESS_DENIED;
    const fs::path file = HiveFilePath(hive);
    // Its folders are made as needed, though never a home that is not there.
    if (!MakeUserFolder(file.parent_path()).empty()) return ERROR_REGISTRY_IO_FAILED;

    // One writer at a time per folder; readers need no lock since files are replaced whole.
    FileDescriptor folder(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return ResultOfErrno(errno);
    while (::flock(folder.Get(), LOCK_EX) != 0)
        if (errno != EINTR) return ERROR_REGISTRY_IO_FAILED;
    RemoveStrayTemporaries(file);

    // A tree of its own to change: the shared one stays as readers saw it.
    const FileText read = ReadFileText(file);
    if (read.result != ERROR_SUCCESS) return read.result;
    ParsedHive parsed = Parse(read.text, hive);
    if (!parsed.root) return ERROR_BADDB;
    bool changed = false;
    const long result = change(*parsed.root, changed);
    if (result != ERROR_SUCCESS || !changed) return result;
    const std::string text = FormatHive(*parsed.root, hive);
    if (text.size() > kMaxHiveFileBytes) return ERROR_NOT_ENOUGH_QUOTA;
    const long stored = ReplaceFile(folder.Get(), file, text);
    // The next read finds the tree written, without parsing it again.
    struct stat status {};
    if (stored == ERROR_SUCCESS && ::stat(file.c_str(), &status) == 0)
        Remember(file, StampOf(status), text, LoadedHive{ERROR_SUCCESS, std::move(parsed.root), {}});
    return stored;
}

}  // namespace orlan::registry
