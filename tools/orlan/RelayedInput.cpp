#include "RelayedInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <vector>

namespace orlan::host {
namespace {

constexpr std::size_t kBlock = 1 << 16;

[[noreturn]] void FailWith(int error) {
    throw std::system_error(error, std::generic_category(), "the sqlite3 shell's input cannot be passed on");
}

}  // namespace

bool RelayedInput::Needed() {
    struct stat input {};
    if (::fstat(STDIN_FILENO, &input) != 0) return false;
    return !S_ISREG(input.st_mode) && !::isatty(STDIN_FILENO);
}

RelayedInput::RelayedInput() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) FailWith(errno);
    childEnd_ = ends[0];
    ownEnd_ = ends[1];
    ended_ = ::eventfd(0, EFD_CLOEXEC);
    if (ended_ < 0) {
        const int error = errno;
        ::close(childEnd_);
        ::close(ownEnd_);
        FailWith(error);
    }
    // Never waited on in a write: a child that stops reading holds up no end.
    ::fcntl(ownEnd_, F_SETFL, O_NONBLOCK);
}

RelayedInput::~RelayedInput() {
    End();
    if (relay_.joinable()) relay_.join();
    else if (ownEnd_ >= 0) ::close(ownEnd_);
    if (childEnd_ >= 0) ::close(childEnd_);
    ::close(ended_);
}

void RelayedInput::Start() {
    ::close(childEnd_);
    childEnd_ = -1;
    relay_ = std::thread(&RelayedInput::Relay, this);
}

void RelayedInput::End() noexcept {
    const std::uint64_t once = 1;
    const ssize_t written = ::write(ended_, &once, sizeof once);
    (void)written;  // the counter cannot overflow at one a call
}

bool RelayedInput::Await(int fd, short events) const {
    pollfd both[2] = {{fd, events, 0}, {ended_, POLLIN, 0}};
    for (;;) {
        if (::poll(both, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (both[1].revents != 0) return false;
        // Whatever came (its end, a failure), the read or write that follows tells it.
        if (both[0].revents != 0) return true;
    }
}

bool RelayedInput::GiveWhole(const char* bytes, long count) const {
    while (count > 0) {
        const ssize_t written = ::write(ownEnd_, bytes, static_cast<std::size_t>(count));
        if (written > 0) {
            bytes += written;
            count -= written;
        } else if (errno == EAGAIN) {
            if (!Await(ownEnd_, POLLOUT)) return false;
        } else if (errno != EINTR) {
            return false;  // the child's end closed: it reads no more
        }
    }
    return true;
}

void RelayedInput::Relay() {
    std::vector<char> block(kBlock);
    while (Await(STDIN_FILENO, POLLIN)) {
        const ssize_t read = ::read(STDIN_FILENO, block.data(), block.size());
        if (read < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // A read that fails ends the input, as the shell itself takes it.
        if (read <= 0 || !GiveWhole(block.data(), read)) break;
    }
    // The child reads what it was given, then the end.
    ::close(ownEnd_);
}

}  // namespace orlan::host
