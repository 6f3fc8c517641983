// A message's fields as callers hand them over (sender, To, Cc, Bcc,
// subject, body and an attachment's name, separated by the byte 0x1E): a
// message that is not refused has headers that no field can add a line to,
// envelope addresses without blanks or breaks, and a subject that decodes
// back to itself. The input is also read whole as a received message.
#include <vector>

#include "HeaderText.h"
#include "MessageParts.h"
#include "orlan/fuzz/FuzzTarget.h"
#include "orlan/mail/MimeMessage.h"

namespace {

std::vector<std::string> Fields(std::string_view text) {
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find('\x1e', at);
        fields.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    fields.resize(7);
    return fields;
}

// Each line break of a header is a fold: CR LF and a blank.
bool FoldedOnly(const std::string& header) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] != '\r' && header[i] != '\n') continue;
        if (header.compare(i, 2, "\r\n") != 0 || i + 2 >= header.size() || (header[i + 2] != ' ' && header[i + 2] != '\t'))
            return false;
        ++i;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orlan::mail;
    const std::string_view text = orlan::fuzz::TextOf(data, size);
    const MimeEntity received = ParseMimeMessage(text);
    received.FileName();
    received.DecodedContent();
    for (const MimeEntity& part : received.parts) part.DecodedContent();
    DecodeHeaderText(received.Header("Subject"));

    const std::vector<std::string> fields = Fields(text);
    OutgoingMessage message;
    message.from = fields[0];
    message.to = fields[1];
    message.cc = fields[2];
    message.bcc = fields[3];
    message.subject = fields[4];
    message.body = fields[5];
    message.contents.push_back({fields[6], "bytes"});
    PreparedMessage prepared;
    if (!orlan::fuzz::Refusable([&] { prepared = PrepareMessage(message); })) return 0;
    for (const std::string& header : prepared.Headers())
        orlan::fuzz::Require(FoldedOnly(header), "no field adds a line to the headers");
    for (const std::string& address : prepared.Recipients())
        orlan::fuzz::Require(address.find_first_of(" \t\r\n<>") == std::string::npos && !address.empty(),
                             "an envelope address is one word");
    // As a reader sees it: the folds undone.
    orlan::fuzz::Require(DecodeHeaderText(EncodeHeaderText(prepared.subject, " ")) == prepared.subject,
                         "a subject decodes as it was written");
    return 0;
}
