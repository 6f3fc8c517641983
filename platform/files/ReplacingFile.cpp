#include "orlan/files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include "FileMode.h"
#include "InPlaceTarget.h"
#include "orlan/files/TargetPlace.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/UserFolders.h"

namespace orlan::files {
namespace {

constexpr std::string_view kMark = ".part";
constexpr int kNameTries = 100;
// What a target written in place is given at a time from the temporary file.
constexpr std::size_t kCopyBlock = 1 << 16;
// The longest path the kernel takes, its ending NUL left out.
constexpr std::size_t kLongestPath = PATH_MAX - 1;
// What a writer adds to our temporary file's path for one of its own beside it (libzip's ".XXXXXX").
constexpr std::size_t kWritersOwnTemporary = 16;

std::string RandomLetters(std::size_t count) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters(count, ' ');
    for (char& c : letters) c = kLetters[pick(random)];
    return letters;
}

// The target's name, the mark and six random letters, cut to fit a file
// name's length; the suffix stays whole.
std::filesystem::path TemporaryName(const std::filesystem::path& target, std::string_view suffix) {
    std::string name = target.filename().string();
    const std::size_t added = kMark.size() + 6 + suffix.size();
    if (name.size() + added > NAME_MAX) name.resize(NAME_MAX > added ? NAME_MAX - added : 0);
    name.append(kMark).append(RandomLetters(6)).append(suffix);
    return target.parent_path() / name;
}

}  // namespace

ReplacingFile::ReplacingFile(std::filesystem::path target, FileFailure failure, std::string_view suffix,
                             NewFileReaders newFile)
    : target_(std::move(target)), failure_(std::move(failure)), newFile_(newFile) {
    if (target_.filename().empty()) Fail("no file name is given");
    FailIfStopRequested();
    TargetPlace place;
    try {
        place = PlaceOf(target_);
    } catch (const std::filesystem::filesystem_error& e) {
        Fail(e.code().message() + " (" + e.path1().string() + ")");
    }
    // The temporary file's name is made from this one.
    std::filesystem::path beside;
    if (place.inPlace) {
        if (newFile_ == NewFileReaders::OwnerAlone) Fail("it is no regular file, which alone can be kept for its owner");
        try {
            beside = TemporaryFilesFolder() / target_.filename();
        } catch (const RuntimeError& e) {
            Fail(e.Description());
        }
        std::string why;
        inPlace_ = OpenInPlace(target_, why);
        if (inPlace_ < 0) Fail(why);
    } else {
        replaced_ = std::move(place.file);
        beside = replaced_;
    }
    try {
        MakeTemporary(beside, suffix);
    } catch (...) {
        // No destructor runs for a file never made: a FIFO's reader must still see its end.
        if (inPlace_ >= 0) ::close(inPlace_);
        if (folder_ >= 0) ::close(folder_);
        throw;
    }
}

void ReplacingFile::MakeTemporary(const std::filesystem::path& beside, std::string_view suffix) {
    // A target whose path is near the longest the kernel takes has a
    // temporary path longer still (and a writer may make its own temporary
    // file beside ours): that one goes by the folder's descriptor, a short
    // path to the same folder, on the same file system for the rename.
    std::filesystem::path folder = beside.parent_path();
    if (TemporaryName(beside, suffix).native().size() + kWritersOwnTemporary > kLongestPath) {
        folder_ = ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0) FailWith(errno);
        folder = "/proc/self/fd/" + std::to_string(folder_);
    }
    // O_EXCL: a name that is taken is never opened, so no file that was there
    // is harmed. Private while it is written; the mode comes with Commit.
    for (int tries = 0; fd_ < 0 && tries < kNameTries; ++tries) {
        std::filesystem::path name = folder / TemporaryName(beside, suffix).filename();
        int error = 0;
        pending_.Make(name, [&] {
            fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            error = errno;
            return fd_ >= 0;
        });
        if (fd_ >= 0) temporary_ = std::move(name);
        else if (error != EEXIST) FailWith(error);
    }
    if (fd_ < 0) FailWith(EEXIST);
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0) ::close(fd_);
    if (inPlace_ >= 0) ::close(inPlace_);
    if (pending_.Pending()) RemoveTemporary();
    if (folder_ >= 0) ::close(folder_);
}

void ReplacingFile::RemoveTemporary() {
    pending_.Settle([&] { return ::unlink(temporary_.c_str()) == 0 || errno == ENOENT; },
                    interruption::PendingFile::Settling::Removed);
}

void ReplacingFile::Write(std::string_view bytes) {
    FailIfStopRequested();
    const int error = WriteWhole(fd_, bytes, [&] {
        FailIfStopRequested();
        return true;
    });
    if (error != 0) FailWith(error);
}

void ReplacingFile::CloseForOtherWriter() {
    if (fd_ < 0) return;
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0) FailWith(errno);
}

void ReplacingFile::Sync() {
    // The temporary file of a target written in place goes nowhere: the target is synced.
    if (inPlace_ >= 0) return;
    if (fd_ >= 0 && ::fsync(fd_) != 0) FailWith(errno);
}

int ReplacingFile::OpenOwnTemporary() const {
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) FailWith(errno);
    struct stat status {};
    int error = ::fstat(fd, &status) != 0 ? errno : 0;
    if (error == 0 && (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())) error = EPERM;
    if (error != 0) {
        ::close(fd);
        FailWith(error);
    }
    return fd;
}

void ReplacingFile::TakeReplacedMode() {
    const int fd = OpenOwnTemporary();
    const int error = TakeModeOf(replaced_, fd, newFile_ == NewFileReaders::OwnerAlone ? 0600 : NewFileMode());
    ::close(fd);
    if (error != 0) FailWith(error);
}

void ReplacingFile::CommitInPlace() {
    const int from = OpenOwnTemporary();
    int error = 0;
    std::string block(kCopyBlock, '\0');
    {
        const SigpipeHeld held;
        while (error == 0) {
            const ssize_t read = ::read(from, block.data(), block.size());
            if (read < 0 && errno == EINTR) continue;
            if (read <= 0) {
                error = read < 0 ? errno : 0;
                break;
            }
            // Nothing more is given once a stop is asked for, though the reader keeps what it got.
            if (interruption::StopRequested()) break;
            error = WriteWhole(inPlace_, std::string_view(block.data(), static_cast<std::size_t>(read)),
                               [] { return !interruption::StopRequested(); });
        }
    }
    ::close(from);
    if (error == 0 && !interruption::StopRequested() && ::fsync(inPlace_) != 0 && errno != EINVAL &&
        errno != EROFS && errno != ENOTSUP)
        error = errno;  // a pipe, a terminal or /dev/null keeps nothing to sync
    const int target = inPlace_;
    inPlace_ = -1;
    if (::close(target) != 0 && error == 0) error = errno;
    RemoveTemporary();
    FailIfStopRequested();
    if (error != 0) Fail(WhyNotWritten(error));
}

void ReplacingFile::Commit() {
    CloseForOtherWriter();
    FailIfStopRequested();
    if (inPlace_ >= 0) {
        CommitInPlace();
        return;
    }
    TakeReplacedMode();
    int error = 0;
    const bool renamed = pending_.Settle(
        [&] {
            if (::rename(temporary_.c_str(), replaced_.c_str()) == 0) return true;
            error = errno;
            return false;
        },
        interruption::PendingFile::Settling::PutInPlace);
    if (!renamed) FailWith(error);
}

void ReplacingFile::Fail(const std::string& why) const {
    throw RuntimeError(failure_.number, failure_.source, failure_.words + ": " + why);
}

void ReplacingFile::FailWith(int error) const { Fail(std::strerror(error)); }

void ReplacingFile::FailIfStopRequested() const {
    if (!interruption::StopRequested()) return;
    // What this file held is not put in place: the stop undid it.
    interruption::NoteStopHeeded();
    Fail(interruption::StopReason());
}

void WriteWholeFile(const std::filesystem::path& target, std::string_view bytes, FileFailure failure) {
    ReplacingFile file(target, std::move(failure));
    file.Write(bytes);
    file.Commit();
}

}  // namespace orlan::files
