#include "orlan/mail/SmtpSink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "orlan/value/Text.h"

namespace orlan::mail {
namespace {

// A client that stays silent this long is let go, so that no wait is endless.
constexpr int kIdleMilliseconds = 60'000;
constexpr std::size_t kLongestCommand = 4096;
constexpr std::size_t kLargestMessage = 64u << 20;

enum class Read { Line, Closed, TooLong, Stopped };

// The address of "MAIL FROM:<a@b> PARAMS" or "RCPT TO:a@b": in the angle
// brackets, or the first word after the colon.
std::string AddressOf(const std::string& command) {
    const auto colon = command.find(':');
    const std::string rest = LTrim(colon == std::string::npos ? std::string() : command.substr(colon + 1));
    if (rest.empty() || rest.front() != '<') return rest.substr(0, rest.find(' '));
    const auto close = rest.find('>');
    return rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

}  // namespace

struct SmtpSink::State {
    int listenFd = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    unsigned short port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;

    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::vector<ReceivedMail> messages;
    SinkBehaviour behaviour = SinkBehaviour::Accept;
    std::string refusedAddress;
    std::function<void(const ReceivedMail&)> handler;
    std::size_t connections = 0;

    ~State() {
        for (const int fd : {listenFd, wakeRead, wakeWrite})
            if (fd >= 0) ::close(fd);
    }
    void Run();
    void Serve(int fd);
    // Waits for the client or the stop signal; false when the sink stops or the client stays silent.
    bool WaitReadable(int fd) const;
    Read ReadLine(int fd, std::string& buffer, std::string& line, std::size_t limit) const;
    static void Write(int fd, std::string_view text);
};

bool SmtpSink::State::WaitReadable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, kIdleMilliseconds);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (fds[1].revents & POLLIN) != 0) return false;
        return true;
    }
}

Read SmtpSink::State::ReadLine(int fd, std::string& buffer, std::string& line, std::size_t limit) const {
    for (;;) {
        const auto end = buffer.find("\r\n");
        if (end != std::string::npos) {
            line = buffer.substr(0, end);
            buffer.erase(0, end + 2);
            return Read::Line;
        }
        if (buffer.size() > limit) return Read::TooLong;
        if (stopping || !WaitReadable(fd)) return Read::Stopped;
        char chunk[16384];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Read::Closed;
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

void SmtpSink::State::Write(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void SmtpSink::State::Run() {
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    while (!stopping) {
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (fds[1].revents & POLLIN) != 0) return;
        const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        {
            const std::lock_guard lock(mutex);
            ++connections;
        }
        Serve(client);
        ::close(client);
    }
}

void SmtpSink::State::Serve(int fd) {
    SinkBehaviour mode;
    std::string refused;
    {
        const std::lock_guard lock(mutex);
        mode = behaviour;
        refused = refusedAddress;
    }
    std::string buffer;
    std::string line;
    if (mode == SinkBehaviour::DropConnection) return;
    if (mode == SinkBehaviour::NeverAnswer) {
        while (ReadLine(fd, buffer, line, kLargestMessage) == Read::Line) {
        }
        return;
    }
    Write(fd, "220 127.0.0.1 orlan mail sink ready\r\n");
    ReceivedMail mail;
    bool haveSender = false;
    for (;;) {
        const Read read = ReadLine(fd, buffer, line, kLongestCommand);
        if (read == Read::TooLong) Write(fd, "500 5.5.2 Line too long\r\n");
        if (read != Read::Line) return;
        const std::string verb = UCase(line.substr(0, 4));
        if (verb == "EHLO") {
            Write(fd, "250-127.0.0.1 greets you\r\n250 8BITMIME\r\n");
        } else if (verb == "HELO") {
            Write(fd, "250 127.0.0.1 greets you\r\n");
        } else if (verb == "MAIL") {
            if (mode == SinkBehaviour::RefuseSender) {
                Write(fd, "550 5.7.1 Sender refused by the sink\r\n");
                continue;
            }
            mail = ReceivedMail{AddressOf(line), {}, {}};
            haveSender = true;
            Write(fd, "250 2.1.0 Sender OK\r\n");
        } else if (verb == "RCPT") {
            const std::string address = AddressOf(line);
            if (!haveSender) Write(fd, "503 5.5.1 MAIL first\r\n");
            else if (mode == SinkBehaviour::RefuseRecipient && (refused.empty() || EqualsNoCase(refused, address)))
                Write(fd, "550 5.1.1 Recipient refused by the sink\r\n");
            else {
                mail.recipients.push_back(address);
                Write(fd, "250 2.1.5 Recipient OK\r\n");
            }
        } else if (verb == "DATA") {
            if (mail.recipients.empty()) {
                Write(fd, "503 5.5.1 RCPT first\r\n");
                continue;
            }
            Write(fd, "354 End data with <CR><LF>.<CR><LF>\r\n");
            for (;;) {
                const Read dataRead = ReadLine(fd, buffer, line, kLargestMessage);
                if (dataRead == Read::TooLong || mail.data.size() > kLargestMessage) {
                    Write(fd, "552 5.3.4 Message too large\r\n");
                    return;
                }
                if (dataRead != Read::Line) return;
                if (line == ".") break;
                mail.data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
            }
            haveSender = false;
            if (mode == SinkBehaviour::RefuseData) {
                Write(fd, "554 5.6.0 Message refused by the sink\r\n");
                continue;
            }
            std::function<void(const ReceivedMail&)> notify;
            {
                const std::lock_guard lock(mutex);
                messages.push_back(mail);
                notify = handler;
            }
            arrived.notify_all();
            Write(fd, "250 2.0.0 Message kept\r\n");
            if (notify) notify(mail);
        } else if (verb == "RSET") {
            haveSender = false;
            Write(fd, "250 2.0.0 Reset\r\n");
        } else if (verb == "NOOP") {
            Write(fd, "250 2.0.0 OK\r\n");
        } else if (verb == "QUIT") {
            Write(fd, "221 2.0.0 Bye\r\n");
            return;
        } else {
            Write(fd, "502 5.5.2 Command not recognised\r\n");
        }
    }
}

SmtpSink::SmtpSink() : SmtpSink(0) {}

SmtpSink::SmtpSink(unsigned short port) : state_(std::make_unique<State>()) {
    const auto fail = [](const char* what) {
        throw std::runtime_error(std::string("The mail sink could not ") + what + ": " + std::strerror(errno));
    };
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0) fail("start");
    state_->wakeRead = wake[0];
    state_->wakeWrite = wake[1];
    state_->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (state_->listenFd < 0) fail("open a socket");
    const int yes = 1;
    ::setsockopt(state_->listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(state_->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail("listen on its port");
    if (::listen(state_->listenFd, 16) != 0) fail("listen");
    socklen_t length = sizeof address;
    ::getsockname(state_->listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    state_->port = ntohs(address.sin_port);
    state_->thread = std::thread([state = state_.get()] { state->Run(); });
}

SmtpSink::~SmtpSink() { Stop(); }

void SmtpSink::Stop() {
    if (state_->stopping.exchange(true)) return;
    const char signal = 1;
    [[maybe_unused]] const ssize_t written = ::write(state_->wakeWrite, &signal, 1);
    if (state_->thread.joinable()) state_->thread.join();
    ::close(state_->listenFd);
    state_->listenFd = -1;
}

unsigned short SmtpSink::Port() const { return state_->port; }

std::string SmtpSink::Server() const { return "127.0.0.1:" + std::to_string(state_->port); }

void SmtpSink::SetBehaviour(SinkBehaviour behaviour, std::string refusedAddress) {
    const std::lock_guard lock(state_->mutex);
    state_->behaviour = behaviour;
    state_->refusedAddress = std::move(refusedAddress);
}

void SmtpSink::OnMessage(std::function<void(const ReceivedMail&)> handler) {
    const std::lock_guard lock(state_->mutex);
    state_->handler = std::move(handler);
}

std::vector<ReceivedMail> SmtpSink::Messages() const {
    const std::lock_guard lock(state_->mutex);
    return state_->messages;
}

bool SmtpSink::WaitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(state_->mutex);
    return state_->arrived.wait_for(lock, timeout, [&] { return state_->messages.size() >= count; });
}

std::size_t SmtpSink::Connections() const {
    const std::lock_guard lock(state_->mutex);
    return state_->connections;
}

}  // namespace orlan::mail
