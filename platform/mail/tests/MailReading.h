#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/mail/MimeMessage.h"
#include "orlan/mail/SmtpSink.h"

namespace orlan::mail::testing {

// The tests' own base64 reader, strict where the library's is lenient: a
// character outside the alphabet (line breaks aside) fails the test.
std::string DecodeBase64Strictly(std::string_view text);

struct ReadAttachment {
    std::string name;
    std::string mediaType;
    std::string bytes;
};

// A received message read back with the tests' own decoder.
struct ReadMessage {
    MimeEntity entity;       // the whole message, parts split
    std::string headerBlock;  // the message's headers as sent, up to the blank line
    std::string body;        // the text part, decoded
    std::string bodyType;    // its Content-Type
    std::vector<ReadAttachment> attachments;

    std::string Header(std::string_view name) const { return entity.Header(name); }
};

ReadMessage ReadBack(const ReceivedMail& mail);

}  // namespace orlan::mail::testing
