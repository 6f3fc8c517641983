#pragma once

#include <string>
#include <vector>

#include "Addresses.h"
#include "orlan/mail/Mail.h"

namespace orlan::mail {

struct AttachmentFile {
    std::string name;  // the file name alone
    std::string mediaType;
    std::string bytes;
};

// A message checked and read whole, ready to go: nothing in it can still fail
// except the conversation with the server.
struct PreparedMessage {
    AddressEntry from;
    std::vector<AddressEntry> to;
    std::vector<AddressEntry> cc;
    std::vector<AddressEntry> bcc;
    std::string subject;
    std::string body;  // lines end in CR LF
    std::vector<AttachmentFile> attachments;

    // Every envelope recipient: To, Cc and Bcc, in that order.
    std::vector<std::string> Recipients() const;
    // The message's own headers (the MIME ones are added by the builder).
    std::vector<std::string> Headers() const;
};

// Checks every field and reads every attachment; raises RuntimeError
// (Failure::BadMessage or Failure::Attachment) before anything is sent.
PreparedMessage PrepareMessage(const OutgoingMessage& message);

// "text/plain" for ".txt" and the like, "application/octet-stream" when the
// extension says nothing we know.
std::string MediaTypeOf(const std::string& fileName);

}  // namespace orlan::mail
