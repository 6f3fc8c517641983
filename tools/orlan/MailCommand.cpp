#include "MailCommand.h"

#include <fmt/core.h>

#include <chrono>
#include <mutex>

#include "ExitCodes.h"
#include "HostFolders.h"
#include "HostMessages.h"
#include "PostDispatch/clsCDOSYS.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/mail/MimeMessage.h"
#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

// The mail sender's answer on one line: its first line is the system's own
// text for every failure, the rest what failed, which is the cause to read.
std::string AnswerTold(const std::string& answer) {
    const std::size_t lineEnd = answer.find_first_of("\r\n");
    if (lineEnd == std::string::npos) return answer;
    std::string cause = answer.substr(lineEnd);
    for (char& c : cause)
        if (c == '\r' || c == '\n') c = ' ';
    cause = Trim(cause);
    return cause.empty() ? answer.substr(0, lineEnd) : answer.substr(0, lineEnd) + ": " + cause;
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The leaves of the message: text parts without a name are the body, the rest attachments.
void Leaves(const mail::MimeEntity& entity, std::vector<const mail::MimeEntity*>& leaves) {
    if (entity.parts.empty()) leaves.push_back(&entity);
    for (const mail::MimeEntity& part : entity.parts) Leaves(part, leaves);
}

void PrintLines(const std::string& text, std::ostream& out, const std::string& indent) {
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << (line.empty() ? "" : indent + line) << '\n';
        start = end + 1;
    }
}

}  // namespace

void PrintReceivedMail(const mail::ReceivedMail& received, std::ostream& out, const std::string& indent) {
    const mail::MimeEntity message = mail::ParseMimeMessage(received.data);
    out << indent << "message from " << received.mailFrom << " to " << Joined(received.recipients) << '\n';
    for (const auto& [name, value] : message.headers)
        out << indent << "  " << name << ": " << mail::DecodeHeaderText(value) << '\n';
    std::vector<const mail::MimeEntity*> leaves;
    Leaves(message, leaves);
    bool bodyShown = false;
    for (const mail::MimeEntity* leaf : leaves) {
        const std::string name = leaf->FileName();
        if (name.empty() && !bodyShown && leaf->MediaType().rfind("text/", 0) == 0) {
            out << indent << "  body (" << leaf->MediaType() << "):\n";
            PrintLines(leaf->DecodedContent(), out, indent + "    ");
            bodyShown = true;
        } else {
            out << indent << fmt::format("  attachment {} ({}, {} bytes)\n", name.empty() ? "without a name" : name,
                                         leaf->MediaType(), leaf->DecodedContent().size());
        }
    }
}

int RunMailSink(unsigned short port, long count, long seconds, std::ostream& out) {
    // SIGINT or SIGTERM is how a sink is stopped: its end, not a failure. The
    // request stands all the same, so that an end the sink cannot reach in
    // time (its output blocked) ends it at once as a stop.
    TakeTheStopAsTheEnd();
    mail::SmtpSink sink(port);
    std::mutex printing;
    long printed = 0;
    sink.OnMessage([&](const mail::ReceivedMail& received) {
        const std::lock_guard lock(printing);
        PrintReceivedMail(received, out);
        out.flush();
        ++printed;
    });
    out << "mail sink listening on " << sink.Server() << '\n';
    out.flush();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        if (interruption::StopRequested() || (seconds > 0 && std::chrono::steady_clock::now() >= deadline)) break;
        sink.WaitForMessages(count > 0 ? static_cast<std::size_t>(count) : SIZE_MAX, std::chrono::milliseconds(200));
        const std::lock_guard lock(printing);
        if (count > 0 && printed >= count) break;
    }
    sink.Stop();
    out << fmt::format("mail sink stopped after {} message{}\n", printed, printed == 1 ? "" : "s");
    return 0;
}

int SendMail(const MailToSend& mail, std::ostream& out, std::ostream& err) {
    // The mail sender stops at the first blank attachment and sends without it
    // and all after it: a blank here is a mistake, refused before anything goes.
    for (std::size_t i = 0; i < mail.attachments.size(); ++i)
        if (mail.attachments[i].find_first_not_of(" \t\r\n") == std::string::npos)
            throw UsageError(fmt::format("--attach takes a file path; attachment {} of {} is blank, so nothing was sent",
                                         i + 1, mail.attachments.size()));
    // Each attachment is an input the command names: one that is not there is refused as any such input is.
    for (const std::string& path : mail.attachments) RequireFileToRead(path, "attachment");
    PostDispatch::FileAttachmentList paths;
    for (const std::string& path : mail.attachments) paths.emplace_back(path);
    PostDispatch::clsCDOSYS cdosys;
    const std::string answer = cdosys.pSendMessageWithAttachment(mail.server, mail.from, mail.to, mail.cc, mail.bcc,
                                                                 mail.subject, mail.body, paths);
    if (!answer.empty()) {
        Tell(err, "the message was not sent: " + AnswerTold(answer));
        return kExitFailed;
    }
    out << "sent to " << mail.server << '\n';
    return 0;
}

}  // namespace orlan::host
