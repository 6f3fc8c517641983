#include "InPlaceTarget.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace orlan::files {
namespace {

sigset_t SigpipeAlone() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

}  // namespace

int OpenInPlace(const std::filesystem::path& target, std::string& why) {
    // O_NONBLOCK: a FIFO with no reader fails at once (ENXIO) instead of
    // waiting for one for ever. O_NOCTTY: a terminal stays no controlling one.
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat status {};
        if (error == ENXIO && ::stat(target.c_str(), &status) == 0 && S_ISFIFO(status.st_mode))
            why = "nothing reads from the FIFO";
        else if (error == ENXIO && ::stat(target.c_str(), &status) == 0 && S_ISSOCK(status.st_mode))
            why = "it is a socket, which is opened as no file";
        else
            why = std::strerror(error);
        return -1;
    }
    struct stat status {};
    int error = ::fstat(fd, &status) != 0 ? errno : 0;
    // Swapped for a file between the look and the open: written at its start, it would be garbled.
    if (error == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
        ::close(fd);
        why = "it was replaced by a file while it was opened";
        return -1;
    }
    // Waiting again once open: a slow reader holds the writes up, as a shell's would.
    const int flags = error == 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (error == 0 && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
    if (error != 0) {
        ::close(fd);
        why = std::strerror(error);
        return -1;
    }
    return fd;
}

int WriteWhole(int fd, std::string_view bytes, const std::function<bool()>& goOn) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            if (!goOn()) return EINTR;
            continue;
        }
        if (written < 0) return errno;
        // A device that takes nothing and tells no error would be written for ever.
        if (written == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::string WhyNotWritten(int error) {
    if (error == EPIPE) return "nothing reads from it any more: the document was cut short";
    return std::strerror(error);
}

SigpipeHeld::SigpipeHeld() {
    const sigset_t pipe = SigpipeAlone();
    sigset_t pending;
    sigemptyset(&pending);
    ::sigpending(&pending);
    pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &pipe, &before_);
}

SigpipeHeld::~SigpipeHeld() {
    const sigset_t pipe = SigpipeAlone();
    if (!pendingBefore_) {
        const timespec none{};
        while (::sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace orlan::files
