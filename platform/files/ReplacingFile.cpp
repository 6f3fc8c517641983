#include "orlan/files/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include "FileMode.h"
#include "LinkedFile.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::files {
namespace {

constexpr std::string_view kMark = ".part";
constexpr int kNameTries = 100;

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
    try {
        replaced_ = FileNamedBy(target_);
    } catch (const std::filesystem::filesystem_error& e) {
        Fail(e.code().message() + " (" + e.path1().string() + ")");
    }
    // O_EXCL: a name that is taken is never opened, so no file that was there
    // is harmed. Private while it is written; the mode comes with Commit.
    for (int tries = 0; fd_ < 0 && tries < kNameTries; ++tries) {
        std::filesystem::path name = TemporaryName(replaced_, suffix);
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
    if (pending_.Pending()) pending_.Settle([&] { return ::unlink(temporary_.c_str()) == 0 || errno == ENOENT; });
}

void ReplacingFile::Write(std::string_view bytes) {
    FailIfStopRequested();
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                FailIfStopRequested();
                continue;
            }
            FailWith(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void ReplacingFile::CloseForOtherWriter() {
    if (fd_ < 0) return;
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0) FailWith(errno);
}

void ReplacingFile::Sync() {
    if (fd_ >= 0 && ::fsync(fd_) != 0) FailWith(errno);
}

void ReplacingFile::TakeReplacedMode() {
    // Opened again by its name, which another writer may have written under:
    // what stands there now must still be this writer's own file, no link.
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) FailWith(errno);
    struct stat status {};
    int error = ::fstat(fd, &status) != 0 ? errno : 0;
    if (error == 0 && (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())) error = EPERM;
    if (error == 0) error = TakeModeOf(replaced_, fd, newFile_ == NewFileReaders::OwnerAlone ? 0600 : NewFileMode());
    ::close(fd);
    if (error != 0) FailWith(error);
}

void ReplacingFile::Commit() {
    CloseForOtherWriter();
    FailIfStopRequested();
    TakeReplacedMode();
    int error = 0;
    const bool renamed = pending_.Settle([&] {
        if (::rename(temporary_.c_str(), replaced_.c_str()) == 0) return true;
        error = errno;
        return false;
    });
    if (!renamed) FailWith(error);
}

void ReplacingFile::Fail(const std::string& why) const {
    throw RuntimeError(failure_.number, failure_.source, failure_.words + ": " + why);
}

void ReplacingFile::FailWith(int error) const { Fail(std::strerror(error)); }

void ReplacingFile::FailIfStopRequested() const {
    if (interruption::StopRequested()) Fail(interruption::StopReason());
}

void WriteWholeFile(const std::filesystem::path& target, std::string_view bytes, FileFailure failure) {
    ReplacingFile file(target, std::move(failure));
    file.Write(bytes);
    file.Commit();
}

}  // namespace orlan::files
