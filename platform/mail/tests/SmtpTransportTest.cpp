// Messages sent through the SMTP transport to the loopback sink: what
// arrives, and what each failure says.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "MailReading.h"
#include "orlan/mail/Mail.h"
#include "orlan/mail/SmtpSink.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::mail {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing::ReadBack;

// kTimeout is handed to the transport for sending; kWait bounds how long a test waits for the sink
// to hold the message.
constexpr std::chrono::seconds kTimeout{5};
constexpr std::chrono::milliseconds kWait{5000};

OutgoingMessage PlainMessage() {
    OutgoingMessage message;
    message.from = "Ann Smith <ann@example.com>";
    message.to = "bob@example.com";
    message.subject = "Invoice 00010003";
    // A line with a lone dot is SMTP's end-of-data mark, so this body arrives whole only if the
    // dot is doubled on the wire.
    message.body = "Dear Bob,\r\nyour invoice is attached.\r\n.\r\nAnn";
    return message;
}

// Sends and answers the failure raised, or fails the test when none was.
RuntimeError SendFailure(SmtpSink& sink, const OutgoingMessage& message, std::chrono::seconds timeout = kTimeout) {
    try {
        SmtpTransport().Send(sink.Server(), message, timeout);
    } catch (const RuntimeError& e) {
        // Checked here for each failure, so the tests that call this look only at number and
        // description.
        EXPECT_EQ(e.Source(), kErrorSource);
        return e;
    }
    // The fatal FAIL cannot be used in a function that returns a value, so the failure is recorded
    // and an empty error is returned in its place.
    ADD_FAILURE() << "the message was sent";
    return RuntimeError(0, "", "");
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are on file
    // before the transport opens it. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SmtpTransport, APlainMessageArrivesWithItsHeadersAndBodyAsGiven) {
    SmtpSink sink;
    SmtpTransport().Send(sink.Server(), PlainMessage(), kTimeout);
    // The sink works on its own thread, so its messages are read only after this wait. ASSERT
    // stops the test before at(0) could throw on an empty list.
    ASSERT_TRUE(sink.WaitForMessages(1, kWait));
    const ReceivedMail mail = sink.Messages().at(0);
    // The envelope holds the bare address, while the From header below keeps the display name.
    EXPECT_EQ(mail.mailFrom, "ann@example.com");
    EXPECT_THAT(mail.recipients, ElementsAre("bob@example.com"));

    const auto read = ReadBack(mail);
    EXPECT_EQ(read.Header("From"), "Ann Smith <ann@example.com>");
    EXPECT_EQ(read.Header("To"), "bob@example.com");
    EXPECT_EQ(read.Header("Subject"), "Invoice 00010003");
    EXPECT_EQ(read.Header("Cc"), "");
    EXPECT_EQ(read.Header("MIME-Version"), "1.0");
    // Date and Message-ID differ from one message to the next, so only their form is compared. The
    // pattern must match the whole value, and the zone has to be +0000 whatever the machine's own
    // zone is.
    EXPECT_THAT(read.Header("Date"), MatchesRegex("[A-Z][a-z]{2}, [0-9]{1,2} [A-Z][a-z]{2} [0-9]{4} "
                                                  "[0-9]{2}:[0-9]{2}:[0-9]{2} \\+0000"));
    EXPECT_THAT(read.Header("Message-ID"), MatchesRegex("<[0-9a-f]+\\.[0-9]+@example\\.com>"));
    EXPECT_EQ(read.bodyType, "text/plain; charset=utf-8");
    // The lone dot line went through the dot-stuffing and came back.
    EXPECT_EQ(read.body, "Dear Bob,\r\nyour invoice is attached.\r\n.\r\nAnn");
    EXPECT_TRUE(read.attachments.empty());
}

TEST(SmtpTransport, BodyLineEndsBecomeCrLfAndAnEmptyBodyStaysEmpty) {
    SmtpSink sink;
    OutgoingMessage message = PlainMessage();
    // One line end of each kind: LF, a lone CR, and a CR LF that must not be doubled.
    message.body = "one\ntwo\rthree\r\n";
    SmtpTransport().Send(sink.Server(), message, kTimeout);
    message.body = "";
    SmtpTransport().Send(sink.Server(), message, kTimeout);
    ASSERT_TRUE(sink.WaitForMessages(2, kWait));
    // The sink lists messages in the order they came, so the empty body is the second one.
    EXPECT_EQ(ReadBack(sink.Messages()[0]).body, "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(ReadBack(sink.Messages()[1]).body, "");
}

TEST(SmtpTransport, EveryAddressIsAnEnvelopeRecipientAndBccAppearsInNoHeader) {
    SmtpSink sink;
    OutgoingMessage message = PlainMessage();
    // The comma inside the quoted name separates nothing, the semicolon separates like a comma,
    // and the trailing comma adds no recipient. In the header the separator becomes a comma and a
    // space.
    message.to = "a@example.com; \"Smith, Bob\" <b@example.com>,";
    message.cc = " Carol <c@example.com> ";
    message.bcc = "d@example.com;e@example.com";
    SmtpTransport().Send(sink.Server(), message, kTimeout);
    ASSERT_TRUE(sink.WaitForMessages(1, kWait));
    const ReceivedMail mail = sink.Messages().at(0);
    // ElementsAre also fixes the order: To first, then Cc, then Bcc.
    EXPECT_THAT(mail.recipients,
                ElementsAre("a@example.com", "b@example.com", "c@example.com", "d@example.com", "e@example.com"));
    const auto read = ReadBack(mail);
    EXPECT_EQ(read.Header("To"), "a@example.com, \"Smith, Bob\" <b@example.com>");
    EXPECT_EQ(read.Header("Cc"), "Carol <c@example.com>");
    EXPECT_EQ(read.Header("Bcc"), "");
    // An empty Bcc header alone would not show that the addresses are missing from the other
    // headers or the body, so the raw data is searched as well.
    EXPECT_THAT(mail.data, ::testing::Not(HasSubstr("d@example.com")));
    EXPECT_THAT(mail.data, ::testing::Not(HasSubstr("e@example.com")));
}

TEST(SmtpTransport, TextBeyondAsciiIsEncodedInHeadersAndBody) {
    SmtpSink sink;
    OutgoingMessage message = PlainMessage();
    message.from = "Jürgen Groß <jg@example.com>";
    // Too long for a single encoded word, which may have at most 75 characters, so the subject has
    // to be split over several without damaging a character.
    message.subject = "Rechnung für März – Übersicht der Leistungen ✓ und mehr Text, der umbricht";
    message.body = "Grüße\r\n";
    SmtpTransport().Send(sink.Server(), message, kTimeout);
    ASSERT_TRUE(sink.WaitForMessages(1, kWait));
    const auto read = ReadBack(sink.Messages().at(0));
    // Where char is signed, a byte from 0x80 up is negative and would pass the comparison without
    // the cast.
    for (const char c : read.headerBlock) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << read.headerBlock;
    EXPECT_THAT(read.headerBlock, HasSubstr("Subject: =?UTF-8?B?"));
    // Each encoded word, decoded by the tests' own reader, and joined.
    std::string subject;
    std::string rest = read.Header("Subject");
    // The marker "=?UTF-8?B?" is 10 characters long, hence the offsets. Each round removes the
    // text up to the end of one word, so the loop ends when no marker is left.
    for (std::size_t at; (at = rest.find("=?UTF-8?B?")) != std::string::npos;) {
        // Base64 text has no question mark, so the first "?=" after the marker ends the word, even
        // when padding stands before it.
        const std::size_t end = rest.find("?=", at + 10);
        subject += testing::DecodeBase64Strictly(rest.substr(at + 10, end - at - 10));
        rest = rest.substr(end + 2);
    }
    // Compared through the tests' own base64 reader first. A mistake shared by the library's
    // encoder and decoder would cancel out in the next check but shows up here.
    EXPECT_EQ(subject, message.subject);
    EXPECT_EQ(DecodeHeaderText(read.Header("Subject")), message.subject);
    EXPECT_EQ(DecodeHeaderText(read.Header("From")), "Jürgen Groß <jg@example.com>");
    EXPECT_EQ(read.body, "Grüße\r\n");
}

TEST(SmtpTransport, ASubjectThatLooksEncodedArrivesAsTyped) {
    SmtpSink sink;
    OutgoingMessage message = PlainMessage();
    // The subject is plain ASCII, yet sent as it stands a reader would decode the middle part and
    // show other text. It has to be encoded to survive.
    message.subject = "Re: =?UTF-8?B?w6k=?= as typed";
    SmtpTransport().Send(sink.Server(), message, kTimeout);
    ASSERT_TRUE(sink.WaitForMessages(1, kWait));
    EXPECT_EQ(DecodeHeaderText(ReadBack(sink.Messages().at(0)).Header("Subject")), message.subject);
}

TEST(SmtpTransport, AttachmentsArriveUnderTheirNamesByteForByte) {
    const testkit::TemporaryFolder folder("orlan-mail");
    std::string binary;
    // Three rounds of all 256 byte values make 768 bytes, with zeros, CR, LF and dots among them.
    // As base64 that is 1024 characters, more than one line.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    WriteFile(folder.Path() / "data.bin", binary);
    // Unlike a message body, a text attachment keeps its bare LF and gains no line end at its
    // close.
    WriteFile(folder.Path() / "notes.txt", "first line\nsecond line without an end");
    // An empty file is still sent as an attachment, with its name and no bytes.
    WriteFile(folder.Path() / "empty.pdf", "");
    WriteFile(folder.Path() / "Übersicht März.txt", "ß");
    SmtpSink sink;
    OutgoingMessage message = PlainMessage();
    message.attachments = {(folder.Path() / "data.bin").string(), (folder.Path() / "notes.txt").string(),
                           (folder.Path() / "empty.pdf").string(), (folder.Path() / "Übersicht März.txt").string()};
    SmtpTransport().Send(sink.Server(), message, kTimeout);
    ASSERT_TRUE(sink.WaitForMessages(1, kWait));
    const auto read = ReadBack(sink.Messages().at(0));
    EXPECT_EQ(read.body, message.body);
    // The checks below go by index, so the attachments must arrive in the order they were listed.
    ASSERT_EQ(read.attachments.size(), 4u);
    EXPECT_EQ(read.attachments[0].name, "data.bin");
    EXPECT_EQ(read.attachments[0].mediaType, "application/octet-stream");
    // EXPECT_EQ would print both binary strings on a failure.
    EXPECT_TRUE(read.attachments[0].bytes == binary) << "the binary attachment changed on its way";
    EXPECT_EQ(read.attachments[1].name, "notes.txt");
    EXPECT_EQ(read.attachments[1].mediaType, "text/plain");
    EXPECT_EQ(read.attachments[1].bytes, "first line\nsecond line without an end");
    EXPECT_EQ(read.attachments[2].name, "empty.pdf");
    EXPECT_EQ(read.attachments[2].bytes, "");
    // A name beyond ASCII travels as an encoded word and reads back whole.
    EXPECT_EQ(read.attachments[3].name, "Übersicht März.txt");
    EXPECT_EQ(read.attachments[3].bytes, "ß");
    const std::string data = sink.Messages()[0].data;
    // Covers the whole message, body and attachments included, so it can pass a server that takes
    // only 7-bit data.
    for (const char c : data) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(SmtpTransport, AnAttachmentThatCannotBeReadStopsTheMessageBeforeAnyConnection) {
    const testkit::TemporaryFolder folder("orlan-mail");
    WriteFile(folder.Path() / "good.txt", "fine");
    SmtpSink sink;
    // One path does not exist; the other exists but is a folder, which cannot be read as a file.
    for (const std::filesystem::path& bad : {folder.Path() / "missing.txt", folder.Path()}) {
        OutgoingMessage message = PlainMessage();
        // The readable file comes first, so the failure arises after one attachment has already
        // been accepted.
        message.attachments = {(folder.Path() / "good.txt").string(), bad.string()};
        const RuntimeError e = SendFailure(sink, message);
        EXPECT_EQ(e.Number(), static_cast<long>(Failure::Attachment));
        // The system's reason follows the colon and is left out of the comparison.
        EXPECT_THAT(e.Description(), HasSubstr("The attachment \"" + bad.string() + "\" could not be read: "));
    }
    // One sink serves both cases, so zero shows that neither of them connected.
    EXPECT_EQ(sink.Connections(), 0u);
}

TEST(SmtpTransport, EachRefusalNamesTheStepAndTheServersAnswerAndNothingIsKept) {
    struct Case {
        SinkBehaviour behaviour;
        // The address to refuse, given only for RefuseRecipient and empty for the other
        // behaviours.
        const char* refused;
        Failure failure;
        const char* says;
    };
    // The three refusals quote the sink's reply with its codes. The dropped connection ends before
    // any reply, so it has its own failure number and no code to quote.
    for (const Case& c :
         {Case{SinkBehaviour::RefuseSender, "", Failure::Refused,
               "refused the sender ann@example.com: 550 5.7.1 Sender refused by the sink"},
          Case{SinkBehaviour::RefuseRecipient, "c@example.com", Failure::Refused,
               "refused the recipient c@example.com: 550 5.1.1 Recipient refused by the sink"},
          Case{SinkBehaviour::RefuseData, "", Failure::Refused,
               "refused the message: 554 5.6.0 Message refused by the sink"},
          Case{SinkBehaviour::DropConnection, "", Failure::Dropped, "closed the connection before its greeting"}}) {
        // A new sink for each case keeps behaviour and messages from carrying over.
        SmtpSink sink;
        sink.SetBehaviour(c.behaviour, c.refused);
        OutgoingMessage message = PlainMessage();
        message.to = "b@example.com, c@example.com";
        const RuntimeError e = SendFailure(sink, message);
        EXPECT_EQ(e.Number(), static_cast<long>(c.failure)) << e.Description();
        EXPECT_THAT(e.Description(), HasSubstr("The mail server " + sink.Server() + " " + c.says));
        EXPECT_TRUE(sink.Messages().empty());
    }
}

TEST(SmtpTransport, ASilentServerFailsAfterTheTimeOut) {
    SmtpSink sink;
    sink.SetBehaviour(SinkBehaviour::NeverAnswer);
    const auto start = std::chrono::steady_clock::now();
    const RuntimeError e = SendFailure(sink, PlainMessage(), std::chrono::seconds(1));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(e.Number(), static_cast<long>(Failure::NoAnswer));
    // The description repeats the timeout passed in, with "second" in the singular for 1.
    EXPECT_EQ(e.Description(), "The mail server " + sink.Server() + " did not answer within 1 second");
    // The lower bound shows that the transport really waited, with 100 ms of slack for clocks and
    // rounding; the upper one shows that it gave up soon after the timeout.
    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LT(took, std::chrono::seconds(4));
}

TEST(SmtpTransport, AClosedPortIsUnreachable) {
    std::string server;
    {
        // The sink gets a port and gives it up at the end of this block, which leaves an address
        // where nothing listens.
        SmtpSink closed;
        server = closed.Server();
    }
    try {
        SmtpTransport().Send(server, PlainMessage(), kTimeout);
        ADD_FAILURE() << "sent to a closed port";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), static_cast<long>(Failure::Unreachable));
        EXPECT_THAT(e.Description(), HasSubstr("The mail server " + server + " could not be reached"));
    }
}

TEST(SmtpTransport, LineBreaksInAnAddressOrTheSubjectAreRefusedBeforeConnecting) {
    SmtpSink sink;
    using Field = std::string OutgoingMessage::*;
    // Pairs each header field with the name its error message uses for it.
    for (const auto& [field, name] : {std::pair<Field, const char*>{&OutgoingMessage::from, "sender field"},
                                      {&OutgoingMessage::to, "To field"},
                                      {&OutgoingMessage::cc, "Cc field"},
                                      {&OutgoingMessage::bcc, "Bcc field"},
                                      {&OutgoingMessage::subject, "subject"}}) {
        // The last text would add a header line of its own if it were written out. The first two
        // show that a lone CR or LF is refused as well.
        for (const char* breakText : {"\r", "\n", "\r\nBcc: eve@example.com"}) {
            OutgoingMessage message = PlainMessage();
            // Only the one field changes and the rest of the message stays valid, so the refusal
            // can come from nothing else. A break at the very end is refused too, not trimmed.
            message.*field = "x@example.com" + std::string(breakText);
            const RuntimeError e = SendFailure(sink, message);
            EXPECT_EQ(e.Number(), static_cast<long>(Failure::BadMessage));
            EXPECT_EQ(e.Description(),
                      fmt::format("The {} holds a line break or a null character, which a mail header cannot hold", name));
        }
    }
    // Checked after all fifteen sends, five fields with three breaks each.
    EXPECT_EQ(sink.Connections(), 0u);
}

TEST(SmtpTransport, SendersAndRecipientsThatAreNoAddressesAreRefused) {
    struct Case {
        const char* from;
        const char* to;
        // Part of the expected description; some cases give only its end, without the address
        // quoted before it.
        const char* says;
    };
    SmtpSink sink;
    for (const Case& c : {Case{"", "b@example.com", "The message has no sender"},
                          Case{"a@example.com, z@example.com", "b@example.com", "The message has more than one sender"},
                          Case{"a@example.com", " ; , ", "The message has no recipient"},
                          Case{"a@example.com", "Bob <>", "The To address \"Bob <>\" is no mail address"},
                          Case{"a@example.com", "bob smith@example.com", "is no mail address"},
                          Case{"a@example.com", "Bob <b@example.com", "has a \"<\" without \">\""},
                          Case{"a@example.com", "Bob <b@example.com> x", "has text after the \">\""},
                          Case{"a@example.com", "\"Bob <b@example.com>", "has a quote that is not closed"}}) {
        OutgoingMessage message = PlainMessage();
        message.from = c.from;
        message.to = c.to;
        const RuntimeError e = SendFailure(sink, message);
        EXPECT_EQ(e.Number(), static_cast<long>(Failure::BadMessage)) << c.to;
        EXPECT_THAT(e.Description(), HasSubstr(c.says));
    }
    // Addresses are checked before the transport connects, so none of the cases reached the sink.
    EXPECT_EQ(sink.Connections(), 0u);
}

}  // namespace
}  // namespace orlan::mail
