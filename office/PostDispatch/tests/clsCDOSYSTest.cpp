// clsCDOSYS as the front-end calls it, against the loopback sink: what
// arrives, the attachment list, and the answers on failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "MailReading.h"
#include "PostDispatch/clsCDOSYS.h"
#include "orlan/mail/SmtpSink.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/RuntimeError.h"

namespace PostDispatch {
namespace {

using orlan::Variant;
using orlan::mail::SinkBehaviour;
using orlan::mail::SmtpSink;
using orlan::mail::testing::ReadBack;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Upper bound on each wait for the sink. WaitForMessages sits inside ASSERT_TRUE, so a message
// that fails to arrive ends the test before anything indexes into the list.
constexpr std::chrono::milliseconds kWait{5000};
// The CR LF belongs to the constant, so a test appends just the description and compares the whole
// answer.
const std::string kErrorLine = "CDOSYS SMTP Connection Error\r\n";

// GoogleTest builds a new fixture for each test, so message and connection counts start from zero.
// The default-constructed cdosys really speaks SMTP to the sink, which lets the tests check the
// envelope and the raw data.
class CDOSYSTest : public ::testing::Test {
protected:
    // A file of the test's own; its bytes run through every value.
    std::string Attachment(const std::string& name, int rounds = 2) {
        std::string bytes;
        // Each round adds 256 bytes, and the XOR with the round number only reorders them: round 0
        // gives 255, 254, ... 0 and round 1 gives 254, 255, 252, ... Two rounds make 512 bytes and
        // three make 768. Null, CR and LF are all among them, so any text conversion on the way
        // would show.
        for (int round = 0; round < rounds; ++round)
            for (int b = 255; b >= 0; --b) bytes += static_cast<char>(b ^ round);
        // Binary mode keeps LF bytes from being translated on Windows. The stream is a temporary,
        // so the file is flushed and closed at the end of this statement, before its path is
        // handed out.
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
        // Keyed by the bare name, because that is the name a received attachment carries.
        files[name] = bytes;
        return (folder.Path() / name).string();
    }

    // Varies the attachment argument, Cc and Bcc while everything else stays fixed. A missing
    // list, an empty list and a single value can therefore all be passed through the same helper.
    std::string SendWith(const std::optional<FileAttachmentArgument>& list, const std::string& cc = "",
                         const std::string& bcc = "") {
        return cdosys.pSendMessageWithAttachment(sink.Server(), "accounts@example.com", "bob@example.com", cc, bcc,
                                                 "Your invoice", "Please find it attached.", list);
    }

    orlan::testkit::TemporaryFolder folder{"orlan-cdosys"};
    std::map<std::string, std::string> files;
    SmtpSink sink;
    clsCDOSYS cdosys;
};

TEST_F(CDOSYSTest, ASentMessageAnswersEmptyAndArrivesAsGiven) {
    // The second pass sends an empty body, which must still arrive as a message of its own; hence
    // the wait for two below.
    for (const std::string body : {"Dear Bob,\r\nthe hours are approved.\r\n", ""}) {
        EXPECT_EQ(cdosys.SendMessage(sink.Server(), "Ann <ann@example.com>", "bob@example.com", "Week 42", body), "");
    }
    ASSERT_TRUE(sink.WaitForMessages(2, kWait));
    const auto messages = sink.Messages();
    // The envelope takes the bare address, while the From header further down keeps the display
    // name.
    EXPECT_EQ(messages[0].mailFrom, "ann@example.com");
    EXPECT_THAT(messages[0].recipients, ElementsAre("bob@example.com"));
    const auto first = ReadBack(messages[0]);
    EXPECT_EQ(first.Header("From"), "Ann <ann@example.com>");
    EXPECT_EQ(first.Header("To"), "bob@example.com");
    EXPECT_EQ(first.Header("Subject"), "Week 42");
    EXPECT_EQ(first.Header("Cc"), "");
    EXPECT_EQ(first.body, "Dear Bob,\r\nthe hours are approved.\r\n");
    EXPECT_TRUE(first.attachments.empty());
    EXPECT_EQ(ReadBack(messages[1]).body, "");
}

TEST_F(CDOSYSTest, BlankCcAndBccAreLeftOutAndBccGoesOnlyInTheEnvelope) {
    EXPECT_EQ(SendWith(FileAttachmentList{}, "", ""), "");
    EXPECT_EQ(SendWith(FileAttachmentList{}, "   ", "   "), "");
    // Two Cc addresses separated by a semicolon, one with a display name, to check both the
    // splitting and the rewriting of the list.
    EXPECT_EQ(SendWith(FileAttachmentList{}, "carol@example.com; Dan <dan@example.com>", "eve@example.com"), "");
    ASSERT_TRUE(sink.WaitForMessages(3, kWait));
    const auto messages = sink.Messages();
    for (int blank : {0, 1}) {
        EXPECT_THAT(messages[blank].recipients, ElementsAre("bob@example.com"));
        EXPECT_EQ(ReadBack(messages[blank]).Header("Cc"), "");
    }
    // The envelope holds bare addresses in the order To, Cc, Bcc.
    EXPECT_THAT(messages[2].recipients,
                ElementsAre("bob@example.com", "carol@example.com", "dan@example.com", "eve@example.com"));
    const auto read = ReadBack(messages[2]);
    // The semicolon of the input has become the comma that separates addresses in a mail header.
    EXPECT_EQ(read.Header("Cc"), "carol@example.com, Dan <dan@example.com>");
    EXPECT_EQ(read.Header("Bcc"), "");
    // The raw data is searched as well, since an empty Bcc header alone would not show that the
    // address is absent from the rest of the message.
    EXPECT_THAT(messages[2].data, ::testing::Not(HasSubstr("eve@")));
}

TEST_F(CDOSYSTest, AttachmentsAreTakenUpToTheFirstEmptyElement) {
    const std::string a = Attachment("invoice.pdf");
    const std::string b = Attachment("hours.csv", 3);
    // This file exists and is readable, so its absence from the results can only come from the
    // empty element before it.
    const std::string c = Attachment("never.txt");
    struct Case {
        FileAttachmentList list;
        std::vector<std::string> names;
    };
    // An empty text, a Null and a text of spaces each end the list. In the third case the blank
    // comes first, so the readable file after it is not attached. The last case is a list without
    // elements, which sends a message without attachments, unlike no list at all.
    const std::vector<Case> cases = {
        {{Variant(a), Variant(b), Variant(""), Variant(c)}, {"invoice.pdf", "hours.csv"}},
        {{Variant(a), Variant(b), Variant::Null(), Variant(c)}, {"invoice.pdf", "hours.csv"}},
        {{Variant("  "), Variant(a)}, {}},
        {{Variant(b)}, {"hours.csv"}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SendWith(c.list), "");
    ASSERT_TRUE(sink.WaitForMessages(cases.size(), kWait));
    const auto messages = sink.Messages();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto read = ReadBack(messages[i]);
        EXPECT_EQ(read.body, "Please find it attached.");
        // Must be an ASSERT: the loop below indexes read.attachments by the expected count.
        ASSERT_EQ(read.attachments.size(), cases[i].names.size()) << "case " << i;
        for (std::size_t k = 0; k < cases[i].names.size(); ++k) {
            EXPECT_EQ(read.attachments[k].name, cases[i].names[k]);
            // Compared inside EXPECT_TRUE so that a mismatch reports the file name instead of
            // printing hundreds of binary bytes.
            EXPECT_TRUE(read.attachments[k].bytes == files[cases[i].names[k]]) << cases[i].names[k] << " changed";
        }
    }
}

TEST_F(CDOSYSTest, WhatCannotBeSentIsAnsweredWithTheErrorTextAndNothingReachesTheServer) {
    const std::string good = Attachment("invoice.pdf");
    const std::string missing = (folder.Path() / "missing.pdf").string();
    struct Case {
        std::string answer;
        std::string says;
    };
    // The five sends run here, in order, while the array is being filled. In the first, a readable
    // attachment precedes the missing one, which shows that one bad path holds back the whole
    // message. In the last two, the line break would otherwise start a header line of its own and
    // add a recipient.
    const Case cases[] = {
        {SendWith(FileAttachmentList{Variant(good), Variant(missing)}),
         "The attachment \"" + missing + "\" could not be read: No such file or directory"},
        {SendWith(std::nullopt), "Subscript out of range"},
        {SendWith(FileAttachmentArgument(Variant(good))), "Type mismatch"},
        {cdosys.SendMessage(sink.Server(), "ann@example.com", "bob@example.com", "Hi\r\nBcc: eve@example.com", "x"),
         "The subject holds a line break or a null character, which a mail header cannot hold"},
        {cdosys.SendMessage(sink.Server(), "ann@example.com", "bob@example.com\nBcc: eve@example.com", "Hi", "x"),
         "The To field holds a line break or a null character, which a mail header cannot hold"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.answer, kErrorLine + c.says);
    // Checked after all five calls: each of these failures is found before a connection is opened.
    EXPECT_EQ(sink.Connections(), 0u);
}

TEST_F(CDOSYSTest, ARefusedSenderOrRecipientIsAnsweredWithTheServersReply) {
    sink.SetBehaviour(SinkBehaviour::RefuseSender);
    EXPECT_EQ(SendWith(FileAttachmentList{}),
              kErrorLine + "The mail server " + sink.Server() +
                  " refused the sender accounts@example.com: 550 5.7.1 Sender refused by the sink");
    // Replaces the earlier behaviour, so the sender is accepted again. Only carol is refused, yet
    // bob gets no message either: one refused recipient stops the whole send.
    sink.SetBehaviour(SinkBehaviour::RefuseRecipient, "carol@example.com");
    EXPECT_EQ(SendWith(FileAttachmentList{}, "carol@example.com"),
              kErrorLine + "The mail server " + sink.Server() +
                  " refused the recipient carol@example.com: 550 5.1.1 Recipient refused by the sink");
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(CDOSYSTest, AClosedPortIsAnsweredWithTheErrorText) {
    // Read while the sink is still running, so that the call below goes to a port that has just
    // been closed.
    const std::string server = sink.Server();
    sink.Stop();
    const std::string answer = cdosys.SendMessage(server, "ann@example.com", "bob@example.com", "Hi", "x");
    EXPECT_THAT(answer, StartsWith(kErrorLine + "The mail server " + server + " could not be reached: "));
}

// Records what it is asked to send and fails as a silent server would.
class SilentTransport final : public orlan::mail::Transport {
public:
    // Records its arguments before throwing, so the test can read them although the send fails. It
    // throws at once, so checking the timeout costs no real waiting.
    void Send(const std::string& server, const orlan::mail::OutgoingMessage& message,
              std::chrono::seconds timeout) override {
        servers.push_back(server);
        timeouts.push_back(timeout);
        throw orlan::RuntimeError(static_cast<long>(orlan::mail::Failure::NoAnswer), orlan::mail::kErrorSource,
                                  "The mail server did not answer");
    }
    std::vector<std::string> servers;
    std::vector<std::chrono::seconds> timeouts;
};

TEST_F(CDOSYSTest, TheServerHasThirtySecondsToAnswer) {
    // The test keeps its own shared pointer, because it reads the recorded values after handing
    // the transport to clsCDOSYS.
    const auto transport = std::make_shared<SilentTransport>();
    clsCDOSYS silent(transport);
    EXPECT_EQ(silent.SendMessage("mail.example.com", "ann@example.com", "bob@example.com", "Hi", "x"),
              kErrorLine + "The mail server did not answer");
    EXPECT_EQ(silent.pSendMessageWithAttachment("mail.example.com:2525", "ann@example.com", "bob@example.com", "", "",
                                                "Hi", "x", FileAttachmentList{}),
              kErrorLine + "The mail server did not answer");
    // The server text reaches the transport unchanged, with its port where one was given.
    EXPECT_THAT(transport->servers, ElementsAre("mail.example.com", "mail.example.com:2525"));
    EXPECT_THAT(transport->timeouts, ElementsAre(std::chrono::seconds(30), std::chrono::seconds(30)));
}

// One object serves both calls, one through each method. A server remembered from the first call
// would leave the second sink empty and put two messages in the first.
TEST_F(CDOSYSTest, TwoCallsInARowUseEachItsOwnServer) {
    SmtpSink second;
    EXPECT_EQ(cdosys.SendMessage(sink.Server(), "ann@example.com", "bob@example.com", "To the first", "1"), "");
    EXPECT_EQ(cdosys.pSendMessageWithAttachment(second.Server(), "ann@example.com", "bob@example.com", "", "",
                                                "To the second", "2", FileAttachmentList{}),
              "");
    ASSERT_TRUE(sink.WaitForMessages(1, kWait));
    ASSERT_TRUE(second.WaitForMessages(1, kWait));
    EXPECT_EQ(sink.Messages().size(), 1u);
    EXPECT_EQ(second.Messages().size(), 1u);
    EXPECT_EQ(ReadBack(sink.Messages()[0]).Header("Subject"), "To the first");
    EXPECT_EQ(ReadBack(second.Messages()[0]).Header("Subject"), "To the second");
}

}  // namespace
}  // namespace PostDispatch
