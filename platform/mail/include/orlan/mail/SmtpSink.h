#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orlan::mail {

// A message as the sink received it: the envelope and the data, with the
// dot-stuffing undone and the ending dot removed.
struct ReceivedMail {
    std::string mailFrom;                 // the envelope sender, without angle brackets
    std::vector<std::string> recipients;  // the envelope recipients, in order
    std::string data;
};

// How the sink answers the connections that come after the change.
enum class SinkBehaviour {
    Accept,           // takes every message
    RefuseSender,     // 550 to MAIL FROM
    RefuseRecipient,  // 550 to RCPT TO (to every one, or to the one address given)
    RefuseData,       // reads the data, then answers 554 and keeps nothing
    DropConnection,   // closes every connection as soon as it is accepted
    NeverAnswer,      // accepts connections and sends nothing
};

// A loopback SMTP server of our own for tests and for trying the mail sender:
// it listens on 127.0.0.1 on a port the system picks, serves one connection
// at a time on a thread of its own and keeps every message it accepts. Every
// wait of its own has a time-out; it stops when destroyed.
class SmtpSink {
public:
    SmtpSink();
    // Listens on the given port (0: the system picks one).
    explicit SmtpSink(unsigned short port);
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    unsigned short Port() const;
    // "127.0.0.1:PORT", as a sender is given it.
    std::string Server() const;

    void SetBehaviour(SinkBehaviour behaviour, std::string refusedAddress = {});
    // Called on the sink's thread for each message kept, after it is kept.
    void OnMessage(std::function<void(const ReceivedMail&)> handler);

    std::vector<ReceivedMail> Messages() const;
    // Waits until the sink holds at least `count` messages; false when the
    // time-out passed first.
    bool WaitForMessages(std::size_t count, std::chrono::milliseconds timeout) const;
    // Connections accepted so far, whatever became of them.
    std::size_t Connections() const;

    // Stops listening and ends the connection being served; idempotent.
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orlan::mail
