#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orlan::access::detail {

// A local stream socket that closes itself; one line of text each way.
class LocalSocket {
public:
    LocalSocket() = default;
    explicit LocalSocket(int fd) : fd_(fd) {}
    LocalSocket(LocalSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    LocalSocket& operator=(LocalSocket&& other) noexcept;
    LocalSocket(const LocalSocket&) = delete;
    LocalSocket& operator=(const LocalSocket&) = delete;
    ~LocalSocket();

    bool IsValid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    int Release();

    // Sends and receives give up after the time given.
    void SetTimeouts(long milliseconds) const;
    bool SendLine(std::string_view line) const;
    // The next line without its line feed; nothing on a time-out or a closed peer.
    std::optional<std::string> ReadLine() const;

private:
    int fd_ = -1;
};

// Whether the path fits a local socket address.
bool FitsSocketAddress(const std::filesystem::path& path);
// Connects to the socket at the path; an invalid socket when nobody listens there.
LocalSocket Connect(const std::filesystem::path& path);
// A socket listening at the path (which must not exist); invalid on failure.
LocalSocket Listen(const std::filesystem::path& path);

}  // namespace orlan::access::detail
