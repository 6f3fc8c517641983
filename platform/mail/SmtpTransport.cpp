// The SMTP conversation through libcurl: one connection per message, no
// authentication, no TLS.
#include <curl/curl.h>
#include <fmt/core.h>

#include <memory>
#include <mutex>

#include "HeaderText.h"
#include "MessageParts.h"
#include "orlan/mail/Mail.h"
#include "orlan/mail/ServerAddress.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::mail {
namespace {

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

[[noreturn]] void Fail(Failure failure, const std::string& description) {
    Raise(static_cast<long>(failure), description, kErrorSource);
}

void Append(List& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) Fail(Failure::Other, "Out of memory while building the message");
    list.release();
    list.reset(grown);
}

void Check(CURLcode code, const char* what) {
    if (code != CURLE_OK)
        Fail(Failure::Other, fmt::format("The message could not be built ({}): {}", what, curl_easy_strerror(code)));
}

// What the server and we said, from libcurl's trace: the last command, and
// the first one the server refused with its answer (libcurl says QUIT after
// a refusal, which must not hide it).
struct Conversation {
    std::string lastCommand;
    std::string refusedCommand;
    std::string refusal;
    bool answered = false;

    static int Trace(CURL*, curl_infotype type, char* data, size_t size, void* self) {
        auto* conversation = static_cast<Conversation*>(self);
        std::string text(data, size);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (type == CURLINFO_HEADER_OUT && text != "QUIT") {
            conversation->lastCommand = text;
        } else if (type == CURLINFO_HEADER_IN) {
            conversation->answered = true;
            const auto lastLine = text.rfind('\n');
            const std::string reply = lastLine == std::string::npos ? text : text.substr(lastLine + 1);
            const bool refused = !reply.empty() && (reply[0] == '4' || reply[0] == '5');
            // A refused EHLO is retried as HELO.
            const bool retried = conversation->lastCommand.rfind("EHLO", 0) == 0;
            if (refused && !retried && conversation->refusal.empty()) {
                conversation->refusedCommand = conversation->lastCommand;
                conversation->refusal = reply;
            }
        }
        return 0;
    }
};

std::string AddressIn(const std::string& command) {
    const auto open = command.find('<');
    const auto close = command.find('>', open);
    return open == std::string::npos || close == std::string::npos ? command : command.substr(open + 1, close - open - 1);
}

std::string Seconds(std::chrono::seconds timeout) {
    return fmt::format("{} second{}", timeout.count(), timeout.count() == 1 ? "" : "s");
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Turns libcurl's result into the failure and the description we report.
[[noreturn]] void Report(CURLcode code, const Conversation& talk, const std::string& server, const char* detail,
                         std::chrono::seconds timeout) {
    const std::string cause = *detail ? detail : curl_easy_strerror(code);
    if (code == CURLE_COULDNT_RESOLVE_HOST)
        Fail(Failure::Unreachable, fmt::format("The mail server {} could not be found: {}", server, cause));
    if (code == CURLE_COULDNT_CONNECT)
        Fail(Failure::Unreachable, fmt::format("The mail server {} could not be reached: {}", server, cause));
    if (code == CURLE_OPERATION_TIMEDOUT) {
        if (!talk.answered)
            Fail(Failure::NoAnswer,
                 fmt::format("The mail server {} did not answer within {}", server, Seconds(timeout)));
        Fail(Failure::NoAnswer, fmt::format("The mail server {} stopped answering after \"{}\" (waited {})", server,
                                            talk.lastCommand.empty() ? "connecting" : talk.lastCommand, Seconds(timeout)));
    }
    if (!talk.refusal.empty()) {
        const std::string& command = talk.refusedCommand;
        std::string step;
        if (command.empty()) step = "refused the connection";
        else if (StartsWith(command, "EHLO") || StartsWith(command, "HELO")) step = "refused the greeting";
        else if (StartsWith(command, "MAIL FROM")) step = fmt::format("refused the sender {}", AddressIn(command));
        else if (StartsWith(command, "RCPT TO")) step = fmt::format("refused the recipient {}", AddressIn(command));
        else if (StartsWith(command, "DATA")) step = "refused the message";
        else step = fmt::format("refused \"{}\"", command);
        Fail(Failure::Refused, fmt::format("The mail server {} {}: {}", server, step, talk.refusal));
    }
    if (code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_GOT_NOTHING ||
        code == CURLE_WEIRD_SERVER_REPLY)
        Fail(Failure::Dropped, fmt::format("The mail server {} closed the connection {}: {}", server,
                                           talk.lastCommand.empty() ? std::string("before its greeting")
                                                                    : "after \"" + talk.lastCommand + "\"",
                                           cause));
    Fail(Failure::Other, fmt::format("Sending to the mail server {} failed: {}", server, cause));
}

void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The body part: 7-bit as it stands when it is short-lined ASCII, else base64.
void AddBody(curl_mime* mime, const std::string& body) {
    bool plain = true;
    std::size_t lineLength = 0;
    for (const char c : body) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0') plain = false;
        lineLength = c == '\n' ? 0 : lineLength + 1;
        if (lineLength > 998) plain = false;
    }
    curl_mimepart* part = curl_mime_addpart(mime);
    Check(curl_mime_data(part, body.data(), body.size()), "body");
    Check(curl_mime_type(part, "text/plain; charset=utf-8"), "body type");
    Check(curl_mime_encoder(part, plain ? "7bit" : "base64"), "body encoding");
}

void AddAttachment(curl_mime* mime, const AttachmentFile& file) {
    curl_mimepart* part = curl_mime_addpart(mime);
    Check(curl_mime_data(part, file.bytes.data(), file.bytes.size()), "attachment");
    // A name beyond ASCII goes as encoded words, which mail readers take in a file name too.
    const std::string name = EncodeHeaderText(file.name, " ");
    Check(curl_mime_filename(part, name.c_str()), "attachment name");
    Check(curl_mime_type(part, file.mediaType.c_str()), "attachment type");
    Check(curl_mime_encoder(part, "base64"), "attachment encoding");
}

}  // namespace

void SmtpTransport::Send(const std::string& server, const OutgoingMessage& message, std::chrono::seconds timeout) {
    const ServerAddress address = ParseServerAddress(server);
    const PreparedMessage prepared = PrepareMessage(message);

    EnsureCurl();
    const Easy curl(curl_easy_init());
    if (!curl) Fail(Failure::Other, "The mail library could not be started");
    CURL* handle = curl.get();
    const std::string url = fmt::format("smtp://{}:{}", address.UrlHost(), address.port);
    Check(curl_easy_setopt(handle, CURLOPT_URL, url.c_str()), "server");
    Check(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp"), "protocol");
    Check(curl_easy_setopt(handle, CURLOPT_PROXY, ""), "proxy");
    Check(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L), "signals");
    Check(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeout.count())), "time-out");
    Check(curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(timeout.count())), "time-out");
    // A server that stops reading the data in the middle counts as silent too.
    Check(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L), "time-out");
    Check(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(timeout.count())), "time-out");

    const std::string mailFrom = "<" + prepared.from.address + ">";
    Check(curl_easy_setopt(handle, CURLOPT_MAIL_FROM, mailFrom.c_str()), "sender");
    List recipients;
    for (const std::string& recipient : prepared.Recipients()) Append(recipients, "<" + recipient + ">");
    Check(curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get()), "recipients");

    List headers;
    for (const std::string& header : prepared.Headers()) Append(headers, header);
    Check(curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get()), "headers");
    const Mime mime(curl_mime_init(handle));
    if (!mime) Fail(Failure::Other, "Out of memory while building the message");
    AddBody(mime.get(), prepared.body);
    for (const AttachmentFile& file : prepared.attachments) AddAttachment(mime.get(), file);
    Check(curl_easy_setopt(handle, CURLOPT_MIMEPOST, mime.get()), "message");

    Conversation talk;
    char detail[CURL_ERROR_SIZE] = {};
    Check(curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail), "errors");
    Check(curl_easy_setopt(handle, CURLOPT_DEBUGFUNCTION, &Conversation::Trace), "trace");
    Check(curl_easy_setopt(handle, CURLOPT_DEBUGDATA, &talk), "trace");
    Check(curl_easy_setopt(handle, CURLOPT_VERBOSE, 1L), "trace");

    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) Report(result, talk, server, detail, timeout);
}

}  // namespace orlan::mail
