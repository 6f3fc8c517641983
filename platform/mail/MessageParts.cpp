#include "MessageParts.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "HeaderText.h"
#include "orlan/value/Clock.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::mail {
namespace {

[[noreturn]] void RefuseMessage(const std::string& why) {
    Raise(static_cast<long>(Failure::BadMessage), why, kErrorSource);
}


// Text lines end in CR LF in a message, whatever the caller's text used.
std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (text[i] == '\n') {
            out += "\r\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Domain(const std::string& address) {
    const auto at = address.rfind('@');
    return at == std::string::npos ? std::string() : address.substr(at + 1);
}

}  // namespace

std::string ReadAttachment(const std::string& path) {
    const auto fail = [&path](int error) {
        Raise(static_cast<long>(Failure::Attachment),
              fmt::format("The attachment \"{}\" could not be read: {}", path, std::strerror(error)), kErrorSource);
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(errno);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            fail(error);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::vector<std::string> PreparedMessage::Recipients() const {
    std::vector<std::string> recipients;
    for (const auto* list : {&to, &cc, &bcc})
        for (const AddressEntry& entry : *list) recipients.push_back(entry.address);
    return recipients;
}

std::vector<std::string> PreparedMessage::Headers() const {
    std::vector<std::string> headers;
    headers.push_back("Date: " + MailDate(CurrentClock().UtcNow()));
    headers.push_back("From: " + AddressHeaderValue({from}));
    headers.push_back("To: " + AddressHeaderValue(to));
    if (!cc.empty()) headers.push_back("Cc: " + AddressHeaderValue(cc));
    headers.push_back("Subject: " + EncodeHeaderText(subject));
    headers.push_back("Message-ID: " + NewMessageId(Domain(from.address)));
    return headers;
}

PreparedMessage PrepareMessage(const OutgoingMessage& message) {
    PreparedMessage prepared;
    const std::vector<AddressEntry> from = ParseAddressList(message.from, "sender");
    if (from.size() != 1) RefuseMessage(from.empty() ? "The message has no sender" : "The message has more than one sender");
    prepared.from = from.front();
    prepared.to = ParseAddressList(message.to, "To");
    prepared.cc = ParseAddressList(message.cc, "Cc");
    prepared.bcc = ParseAddressList(message.bcc, "Bcc");
    if (prepared.to.empty() && prepared.cc.empty() && prepared.bcc.empty()) RefuseMessage("The message has no recipient");
    RefuseLineBreaks(message.subject, "subject");
    prepared.subject = message.subject;
    prepared.body = WithCrLf(message.body);
    for (const std::string& path : message.attachments) {
        RefuseLineBreaks(path, "attachment path");
        AttachmentFile file;
        file.name = std::filesystem::path(path).filename().string();
        file.mediaType = MediaTypeOf(file.name);
        file.bytes = ReadAttachment(path);
        prepared.attachments.push_back(std::move(file));
    }
    for (const AttachedContent& content : message.contents) {
        RefuseLineBreaks(content.name, "attachment name");
        AttachmentFile file;
        file.name = content.name.empty() ? "attachment" : content.name;
        file.mediaType = MediaTypeOf(file.name);
        file.bytes = content.bytes;
        prepared.attachments.push_back(std::move(file));
    }
    return prepared;
}

std::string MediaTypeOf(const std::string& fileName) {
    static constexpr std::pair<const char*, const char*> kTypes[] = {
        {".txt", "text/plain"},       {".csv", "text/csv"},          {".htm", "text/html"},
        {".html", "text/html"},       {".xml", "application/xml"},   {".mpp", "application/xml"},
        {".pdf", "application/pdf"},  {".rtf", "application/rtf"},   {".zip", "application/zip"},
        {".png", "image/png"},        {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
        {".xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    };
    const std::string extension = LCase(std::filesystem::path(fileName).extension().string());
    for (const auto& [suffix, type] : kTypes)
        if (extension == suffix) return type;
    return "application/octet-stream";
}

}  // namespace orlan::mail
