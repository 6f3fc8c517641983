#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace orlan::mail {

// An attachment carried in memory, sent under its name with the media type
// its extension gives.
struct AttachedContent {
    std::string name;
    std::string bytes;
};

// One plain-text message as a caller hands it over: the address fields hold
// one or more addresses separated by "," or ";", each an address or a name
// and an address in angle brackets. Blank Cc and Bcc are left out; Bcc
// addresses go in the envelope only. Attachments are file paths, sent under
// their file names.
struct OutgoingMessage {
    std::string from;
    std::string to;
    std::string cc;
    std::string bcc;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;
    // Sent after the files.
    std::vector<AttachedContent> contents;
};

// Reads a file to attach, whole; a folder, a missing file or one that cannot
// be read raises Failure::Attachment naming the path and the system's reason.
std::string ReadAttachment(const std::string& path);

// What failed, as the number of the RuntimeError that Send raises (its source
// is kErrorSource, its description says what failed and what the server said).
enum class Failure : long {
    BadMessage = 1,   // a field refused before anything was sent (line breaks, no address, bad server text)
    Attachment = 2,   // an attachment could not be read; nothing was sent
    Unreachable = 3,  // the server could not be found or connected to
    NoAnswer = 4,     // the server did not answer within the time-out
    Refused = 5,      // the server refused the connection, the sender, a recipient or the message
    Dropped = 6,      // the server closed the connection part-way
    Other = 7,
};
inline constexpr const char* kErrorSource = "orlan mail";

// Sends messages to an SMTP server. The server text is "host" or
// "host:port" (port 25 when none; an IPv6 address in brackets). The time-out
// bounds the connection and every wait for the server's answer.
class Transport {
public:
    virtual ~Transport() = default;
    virtual void Send(const std::string& server, const OutgoingMessage& message, std::chrono::seconds timeout) = 0;
};

// SMTP without authentication or TLS: every attachment is read first, then
// the message goes in one connection. Raises RuntimeError on any failure.
class SmtpTransport final : public Transport {
public:
    void Send(const std::string& server, const OutgoingMessage& message, std::chrono::seconds timeout) override;
};

}  // namespace orlan::mail
