/*
 * Wraps Unix-domain stream sockets for exchanges of single lines. Connect and Listen build the
 * address, open a descriptor and return it in an owning LocalSocket; on failure they return an
 * empty one, and a descriptor already opened is closed by its owner. SendLine and ReadLine then
 * block for as long as SetTimeouts allows.
 */
#include "LocalSocket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace orlan::access::detail {
namespace {

constexpr std::size_t kLongestLine = 64 * 1024;

bool Address(const std::filesystem::path& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // The path needs room for its closing null: where sun_path has 108 bytes, as on Linux, 107
    // characters fit and 108 do not.
    if (text.empty() || text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

LocalSocket& LocalSocket::operator=(LocalSocket&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

LocalSocket::~LocalSocket() {
    if (fd_ >= 0) ::close(fd_);
}

// From here on the caller has to close the descriptor; the destructor sees -1 and leaves it alone.
int LocalSocket::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void LocalSocket::SetTimeouts(long milliseconds) const {
    timeval limit{};
    limit.tv_sec = milliseconds / 1000;
    // 2500 ms becomes 2 seconds and 500000 microseconds. Zero in both fields means no time limit
    // at all.
    limit.tv_usec = (milliseconds % 1000) * 1000;
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool LocalSocket::SendLine(std::string_view line) const {
    std::string data(line);
    data += '\n';
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error here instead of a SIGPIPE that could end the process.
        const ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> LocalSocket::ReadLine() const {
    std::string line;
    char c = 0;
    while (line.size() < kLongestLine) {
        // Reading byte by byte leaves whatever follows the line feed in the socket for the next
        // call.
        const ssize_t n = ::recv(fd_, &c, 1, 0);
        if (n <= 0) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
    // A line that reaches the limit without a line feed is refused, not cut short.
    return std::nullopt;
}

bool FitsSocketAddress(const std::filesystem::path& path) {
    sockaddr_un address;
    return Address(path, address);
}

LocalSocket Connect(const std::filesystem::path& path) {
    sockaddr_un address;
    if (!Address(path, address)) return {};
    LocalSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.IsValid()) return {};
    if (::connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    return socket;
}

LocalSocket Listen(const std::filesystem::path& path) {
    sockaddr_un address;
    if (!Address(path, address)) return {};
    LocalSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!socket.IsValid()) return {};
    if (::bind(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
    // bind has created the socket file by now, so a failed listen has to remove it, or the next
    // bind at this path would fail.
    if (::listen(socket.Fd(), 8) != 0) {
        ::unlink(path.c_str());
        return {};
    }
    return socket;
}

}  // namespace orlan::access::detail
