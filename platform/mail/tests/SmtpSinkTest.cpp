// The sink as any client meets it: the conversation by hand, commands out of
// order, and waits that end.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "orlan/mail/SmtpSink.h"

namespace orlan::mail {
namespace {

using ::testing::ElementsAre;

// A client that writes lines and reads the sink's answers, each wait bounded.
class RawClient {
public:
    // A failed connect is recorded with EXPECT_EQ, because the fatal ASSERT macros return from the
    // function and cannot be used in a constructor.
    explicit RawClient(unsigned short port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port and address are stored in network byte order.
        address.sin_port = htons(port);
        EXPECT_EQ(::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~RawClient() { ::close(fd_); }

    // With MSG_NOSIGNAL a send on a closed connection fails with an error instead of ending the
    // test program with SIGPIPE.
    void Write(const std::string& text) {
        EXPECT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
    }

    // The next complete answer (every line up to one whose fourth character is a space).
    std::string Answer() {
        for (;;) {
            // The buffer is searched before the socket is read, since one recv may bring more than
            // one answer.
            const auto end = FinalLineEnd();
            if (end != std::string::npos) {
                std::string answer = buffer_.substr(0, end);
                // Drops the answer and its CR LF; whatever follows stays for the next call.
                buffer_.erase(0, end + 2);
                return answer;
            }
            pollfd p{fd_, POLLIN, 0};
            // The five seconds bound each wait for more bytes, not the answer as a whole.
            if (::poll(&p, 1, 5000) <= 0) return "(no answer)";
            char chunk[1024];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            // Zero is an orderly close and a negative result an error such as a reset; both read
            // as closed.
            if (n <= 0) return "(closed)";
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    std::string Say(const std::string& line) {
        Write(line + "\r\n");
        return Answer();
    }

private:
    // With "250-a" and "250 b" buffered, the first line has "-" as its fourth character, so the
    // search moves on to 7. The second has a space there, and its end, 12, is returned.
    std::size_t FinalLineEnd() const {
        for (std::size_t start = 0; start < buffer_.size();) {
            const auto end = buffer_.find("\r\n", start);
            if (end == std::string::npos) return end;
            // A line shorter than four characters, such as a bare "250", counts as final. The test
            // also keeps the index within the line.
            if (end - start < 4 || buffer_[start + 3] == ' ') return end;
            start = end + 2;
        }
        return std::string::npos;
    }

    int fd_;
    std::string buffer_;
};

TEST(SmtpSink, KeepsWhatAClientSaysInOrderAndAnswersCommandsOutOfOrder) {
    SmtpSink sink;
    RawClient client(sink.Port());
    EXPECT_EQ(client.Answer().substr(0, 4), "220 ");
    EXPECT_EQ(client.Say("EHLO client").substr(0, 4), "250-");
    // RCPT before MAIL and DATA before a recipient get 503, and the connection stays usable.
    EXPECT_EQ(client.Say("RCPT TO:<b@example.com>").substr(0, 3), "503");
    EXPECT_EQ(client.Say("DATA").substr(0, 3), "503");
    EXPECT_EQ(client.Say("VRFY b").substr(0, 3), "502");
    EXPECT_EQ(client.Say("MAIL FROM:<dropped@example.com>").substr(0, 3), "250");
    EXPECT_EQ(client.Say("RSET").substr(0, 3), "250");
    // The command is in lower case and has a parameter, which must not end up in the kept address.
    EXPECT_EQ(client.Say("mail from:<a@example.com> BODY=8BITMIME").substr(0, 3), "250");
    EXPECT_EQ(client.Say("DATA").substr(0, 3), "503");
    EXPECT_EQ(client.Say("RCPT TO:<b@example.com> NOTIFY=NEVER").substr(0, 3), "250");
    EXPECT_EQ(client.Say("RCPT TO:c@example.com").substr(0, 3), "250");
    EXPECT_EQ(client.Say("DATA").substr(0, 3), "354");
    // The doubled dot loses one dot on arrival, and the lone dot ends the data without being part
    // of it.
    client.Write("Subject: x\r\n\r\n..leading dot\r\n.\r\n");
    EXPECT_EQ(client.Answer().substr(0, 3), "250");
    EXPECT_EQ(client.Say("QUIT").substr(0, 3), "221");
    ASSERT_TRUE(sink.WaitForMessages(1, std::chrono::seconds(5)));
    const ReceivedMail mail = sink.Messages().at(0);
    EXPECT_EQ(mail.mailFrom, "a@example.com");
    EXPECT_THAT(mail.recipients, ElementsAre("b@example.com", "c@example.com"));
    EXPECT_EQ(mail.data, "Subject: x\r\n\r\n.leading dot\r\n");
}

TEST(SmtpSink, WaitsEndAndStoppingEndsTheConnectionBeingServed) {
    SmtpSink sink;
    EXPECT_FALSE(sink.WaitForMessages(1, std::chrono::milliseconds(50)));
    sink.SetBehaviour(SinkBehaviour::NeverAnswer);
    RawClient silent(sink.Port());
    silent.Write("EHLO client\r\n");
    // The sink takes the connection on its own thread.
    for (int tries = 0; sink.Connections() == 0 && tries < 200; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The timing below only means something while the sink is serving a connection, so the test
    // stops here if none was taken within about two seconds.
    ASSERT_EQ(sink.Connections(), 1u);
    const auto start = std::chrono::steady_clock::now();
    sink.Stop();
    // The client keeps its socket open and silent, so Stop has to end the connection itself
    // instead of waiting for the client.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(silent.Answer(), "(closed)");
}

}  // namespace
}  // namespace orlan::mail
