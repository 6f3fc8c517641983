// orlan mail send and orlan mail sink as a user runs them, and the demo's
// summary mailed to its own sink.
#include <stdio.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "RunOrlan.h"
#include "orlan/mail/Mail.h"
#include "orlan/mail/SmtpSink.h"
#include "orlan/testkit/TemporaryFolder.h"

namespace orlan::host {
namespace {

using ::testing::HasSubstr;

TEST(MailCommand, SendDeliversThroughTheMailSenderOrSaysWhyNot) {
    const testkit::TemporaryFolder folder("orlan-mail-send");
    std::ofstream(folder.Path() / "week.csv") << "day,hours\nMon,8\n";
    mail::SmtpSink sink;
    const Finished sent = RunOrlan({"mail", "send", "--server", sink.Server(), "--from", "ann@example.com", "--to",
                                    "bob@example.com", "--bcc", "eve@example.com", "--subject", "Week", "--body",
                                    "Hours attached.", "--attach", (folder.Path() / "week.csv").string()});
    EXPECT_EQ(sent.exitCode, 0) << sent.output;
    EXPECT_EQ(sent.output, "sent to " + sink.Server() + "\n");
    ASSERT_TRUE(sink.WaitForMessages(1, std::chrono::seconds(5)));
    EXPECT_THAT(sink.Messages()[0].recipients, ::testing::ElementsAre("bob@example.com", "eve@example.com"));
    EXPECT_THAT(sink.Messages()[0].data, HasSubstr("filename=\"week.csv\""));

}

// The mail sender's answer keeps its own first line and goes on, on the same
// line, with what failed: the cause is never left on a line of its own.
TEST(MailCommand, ASendThatFailsSaysTheMailSendersTextAndItsCause) {
    mail::SmtpSink sink;
    const struct {
        mail::SinkBehaviour behaviour;
        std::vector<std::string> more;
        std::string cause;
    } cases[] = {
        {mail::SinkBehaviour::RefuseRecipient, {}, "The mail server " + sink.Server() + " refused the recipient bob@example.com"},
        {mail::SinkBehaviour::RefuseSender, {}, "The mail server " + sink.Server() + " refused the sender ann@example.com"},
    };
    for (const auto& c : cases) {
        sink.SetBehaviour(c.behaviour);
        std::vector<std::string> arguments{"mail", "send", "--server", sink.Server(), "--from", "ann@example.com", "--to",
                                           "bob@example.com", "--subject", "Week"};
        arguments.insert(arguments.end(), c.more.begin(), c.more.end());
        const Finished refused = RunOrlan(arguments);
        EXPECT_EQ(refused.exitCode, 1) << refused.output;
        EXPECT_THAT(refused.output, ::testing::StartsWith("orlan: the message was not sent: CDOSYS SMTP Connection Error: " +
                                                          c.cause));
        EXPECT_EQ(refused.output.find('\r'), std::string::npos) << refused.output;
    }
    EXPECT_TRUE(sink.Messages().empty());
}

TEST(MailCommand, SendRefusesABlankAttachmentAndSendsNothing) {
    const testkit::TemporaryFolder folder("orlan-mail-blank");
    std::ofstream(folder.Path() / "week.csv") << "day,hours\n";
    mail::SmtpSink sink;
    for (const char* blank : {"", "  "}) {
        const Finished refused =
            RunOrlan({"mail", "send", "--server", sink.Server(), "--from", "ann@example.com", "--to", "bob@example.com",
                      "--attach", (folder.Path() / "week.csv").string(), "--attach", blank, "--attach",
                      (folder.Path() / "week.csv").string()});
        EXPECT_EQ(refused.exitCode, 2) << refused.output;
        EXPECT_THAT(refused.output, HasSubstr("orlan: --attach takes a file path; attachment 2 of 3 is blank, so "
                                              "nothing was sent\n"));
    }
    EXPECT_FALSE(sink.WaitForMessages(1, std::chrono::milliseconds(200)));
}

TEST(MailCommand, SinkPrintsEachMessageItReceives) {
    const testkit::TemporaryFolder folder("orlan-mail-sink");
    std::ofstream(folder.Path() / "notes.txt") << "twelve bytes";
    // Stops by itself after one message, or after 20 seconds should the send fail.
    FILE* pipe = ::popen((std::string("'") + ORLAN_PROGRAM + "' mail sink --count 1 --seconds 20 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    std::smatch match;
    const std::string first = line;
    ASSERT_TRUE(std::regex_search(first, match, std::regex("listening on (127\\.0\\.0\\.1:[0-9]+)"))) << first;

    mail::OutgoingMessage message;
    message.from = "Ann <ann@example.com>";
    message.to = "bob@example.com";
    message.subject = "Grüße";
    message.body = "Line one\nLine two";
    message.attachments = {(folder.Path() / "notes.txt").string()};
    mail::SmtpTransport().Send(match[1], message, std::chrono::seconds(5));

    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << output;
    EXPECT_THAT(output, HasSubstr("message from ann@example.com to bob@example.com\n"));
    EXPECT_THAT(output, HasSubstr("  From: Ann <ann@example.com>\n  To: bob@example.com\n  Subject: Grüße\n"));
    EXPECT_THAT(output, HasSubstr("  body (text/plain):\n    Line one\n    Line two\n"));
    EXPECT_THAT(output, HasSubstr("  attachment notes.txt (text/plain, 12 bytes)\n"));
    EXPECT_THAT(output, HasSubstr("mail sink stopped after 1 message\n"));
}

}  // namespace
}  // namespace orlan::host
