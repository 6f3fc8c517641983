#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "orlan/mail/SmtpSink.h"

namespace orlan::host {

// Runs a loopback SMTP sink and prints each message it receives, until it
// has `count` messages (0: no limit) or `seconds` have passed (0: until
// interrupted). Its first line names the server to send to.
int RunMailSink(unsigned short port, long count, long seconds, std::ostream& out);

struct MailToSend {
    std::string server;
    std::string from;
    std::string to;
    std::string cc;
    std::string bcc;
    std::string subject;
    std::string body;
    std::vector<std::string> attachments;
};
// Sends one message through the mail sender component; 1 with its error text
// when it was not sent, 2 without sending when an attachment is blank.
int SendMail(const MailToSend& mail, std::ostream& out, std::ostream& err);

// A received message as text: the envelope, the headers (encoded words
// decoded), the body's lines and each attachment's name, type and size.
void PrintReceivedMail(const mail::ReceivedMail& mail, std::ostream& out, const std::string& indent = "");

}  // namespace orlan::host
