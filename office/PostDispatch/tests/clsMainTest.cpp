// clsMain as the front-end calls it: logon to a profile of the profiles file
// or to a server mailbox, the three recipient lists, and a message composed
// in the Outbox and sent to the loopback sink.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MailReading.h"
#include "PostDispatch/clsMain.h"
#include "PostDispatch/messages.h"
#include "orlan/mail/MailSession.h"
#include "orlan/mail/MimeMessage.h"
#include "orlan/mail/SmtpSink.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/testkit/TemporaryRegistry.h"
#include "orlan/ui/ScriptedUserInterface.h"

namespace PostDispatch {
namespace {

using orlan::Variant;
using orlan::mail::SinkBehaviour;
using orlan::mail::SmtpSink;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Longest wait for a message that is expected; the check that nothing arrives uses a much shorter
// one.
constexpr std::chrono::milliseconds kMessageWait{5000};

// Gives each test its own profiles file, registry value, sink and scripted user interface. The
// tests create their clsMain objects themselves, since several need a fresh one for each case.
class MailSessionTest : public ::testing::Test {
protected:
    MailSessionTest() {
        // Members are initialised before the constructor body runs, so the sink already has an
        // address to write into the Office profile. The folder tree holds two folders named
        // Clients: the one nested under Sales comes first in the file, the other sits one level
        // higher. The address book holds two names that differ only in case. The NoInbox profile
        // has a store without folders.
        WriteProfiles(R"(<profiles>
  <profile name="Office" mailbox="ann@example.com" smtp=")" + sink.Server() + R"(">
    <store name="Mailbox - Ann" default="true">
      <folder name="Inbox"/><folder name="Outbox"/><folder name="Sent Items"/>
    </store>
    <store name="Public Folders">
      <folder name="All Public Folders">
        <folder name="Sales" id="PF-SALES"><field name="Email">sales@example.com</field>
          <folder name="Clients" id="PF-DEEP"><field name="Email">deep@example.com</field></folder>
        </folder>
        <folder name="Archive"><folder name="Old"/></folder>
        <folder name="Clients" id="PF-CLIENTS"><field name="Email">clients@example.com</field><field name="Phone">555 0100</field></folder>
        <folder name="Photos" id="PF-PHOTOS"><field name="Photo" binary="true"/></folder>
      </folder>
    </store>
    <addressBook>
      <entry name="Bob Jones" address="bob@example.com"/>
      <entry name="Cy Young" address="cy@example.com"/>
      <entry name="Dee Twice" address="dee1@example.com"/>
      <entry name="dee twice" address="dee2@example.com"/>
    </addressBook>
    <addressList name="Sales Team">
      <entry name="Eve" address="eve@example.com"/><entry name="Fay" address="fay@example.com"/>
    </addressList>
  </profile>
  <profile name="NoInbox" mailbox="x@example.com" smtp="127.0.0.1:1"><store name="Empty"/></profile>
</profiles>)");
        // The session finds its profiles through this registry value, so it has to be set before a
        // test logs on.
        registry.SetText(orlan::registry::HKEY_CURRENT_USER, orlan::registry::kProductKey, "MailProfiles",
                         (folder.Path() / "profiles.xml").string());
    }

    // Replaces the whole file when called again, which the logon test uses to swap in a broken
    // one. The temporary stream closes at the end of the statement, so the next logon reads the
    // complete text.
    void WriteProfiles(const std::string& xml) { std::ofstream(folder.Path() / "profiles.xml") << xml; }
    // Written in binary so that the CR LF pairs in the test data come back byte for byte.
    std::string File(const std::string& name, const std::string& bytes) {
        std::ofstream(folder.Path() / name, std::ios::binary) << bytes;
        return (folder.Path() / name).string();
    }

    orlan::testkit::TemporaryFolder folder{"orlan-mapi"};
    orlan::testkit::TemporaryRegistry registry;
    SmtpSink sink;
    std::shared_ptr<orlan::ui::ScriptedUserInterface> ui = std::make_shared<orlan::ui::ScriptedUserInterface>();
    // Declared after ui because it is initialised from it; in reverse order it is also removed
    // before the fixture lets go of ui.
    orlan::ui::ScopedUserInterface installed{ui};
};

TEST_F(MailSessionTest, LogonAnswersByProfileAndByServerAndMailbox) {
    struct Case {
        bool useProfile;
        std::string profile, server, mailbox;
        std::string answer;
    };
    const Case cases[] = {
        {true, "office", "", "", ""},                              // the name without regard to case
        {true, "Office", "ignored", "ignored", ""},                // server and mailbox ignored
        {false, "Nobody", sink.Server(), "ann@example.com", ""},  // the profile name ignored
        {true, "Nobody", "", "", messages::kLogonFailed},
        {true, "", "", "", messages::kLogonFailed},
        {false, "", "", "", messages::kGeneralError},              // no server nor mailbox
    };
    // A new object for each case, so that the error flag of one case cannot colour the next.
    for (const Case& c : cases) {
        clsMain mapi;
        EXPECT_EQ(mapi.MAPILogon(c.useProfile, c.profile, "secret", c.server, c.mailbox), c.answer) << c.profile;
        // The flag must agree with the answer: set exactly when the answer is not empty.
        EXPECT_EQ(mapi.MAPIIsError(), !c.answer.empty()) << c.profile;
    }

    // A file that cannot be parsed is answered with the general error, whereas an unknown profile
    // in a readable file is answered with "Logon Failed".
    WriteProfiles("<profiles><profile name=\"Office\"");  // cut short
    clsMain broken;
    EXPECT_EQ(broken.MAPILogon(true, "Office"), messages::kGeneralError);
}

TEST_F(MailSessionTest, ATestLogonLeavesNoSession) {
    clsMain mapi;
    EXPECT_EQ(mapi.MAPITestLogon(true, "Office"), "");
    EXPECT_FALSE(mapi.MAPIIsError());
    // 91 is the number raised when there is no session; later tests expect the same number when no
    // message has been added.
    EXPECT_RAISES(mapi.MAPIAddMessage(), 91) << "no session after a test logon";

    ASSERT_EQ(mapi.MAPILogon(true, "Office"), "");
    // This profile is found but has no Inbox, so the test logon fails. Even then the session of
    // the successful logon before it is dropped.
    EXPECT_EQ(mapi.MAPITestLogon(true, "NoInbox"), messages::kNoInbox);
    EXPECT_RAISES(mapi.MAPIAddMessage(), 91) << "the earlier logon's session is gone too";

    // For an unknown profile the test logon answers with the description of the failure, where
    // MAPILogon gives just the fixed "Logon Failed".
    EXPECT_THAT(mapi.MAPITestLogon(true, "Nobody"), HasSubstr("no mail profile named \"Nobody\""));
    EXPECT_TRUE(mapi.MAPIIsError());
}

TEST_F(MailSessionTest, TheDistributionsListTheirEntries) {
    clsMain mapi;
    ASSERT_EQ(mapi.MAPILogon(true, "Office"), "");
    // Each QueuePicks call feeds one dialog, in order. Two are queued for three calls, so the
    // third finds none and counts as cancelled. Cy is picked before Bob, against the order of the
    // book, to show that the answer follows the picks.
    ui->QueuePicks({"Cy Young <cy@example.com>", "Bob Jones <bob@example.com>"});
    ui->QueuePicks({"Bob Jones <bob@example.com>"});
    EXPECT_EQ(mapi.MAPIDistribution(), "Cy Young;Bob Jones;");
    EXPECT_EQ(mapi.MAPIDistribution(), "Bob Jones;") << "each call only its own picks";
    EXPECT_EQ(mapi.MAPIDistribution(), messages::kListError) << "cancelled";
    EXPECT_EQ(ui->MultiPicks().at(0).title, messages::kAddressBookTitle);

    EXPECT_EQ(mapi.MAPIContactsFolderDistribution("Clients"), "clients@example.com;555 0100;")
        << "the whole level is compared before going deeper";
    // Only the folder's own field is listed, not that of the Clients folder inside it.
    EXPECT_EQ(mapi.MAPIContactsFolderDistribution("Sales"), "sales@example.com;");
    EXPECT_EQ(mapi.MAPIContactsFolderDistribution("Nowhere"), messages::kListError);
    EXPECT_EQ(mapi.MAPIContactsFolderDistribution("clients"), messages::kListError) << "names compare exactly";
    EXPECT_EQ(mapi.MAPIContactsFolderDistribution("Photos"), messages::kListError) << "a field without text";

    EXPECT_EQ(mapi.MAPIAddressListDistribution("Sales Team"), "Eveeve@example.com;Fayfay@example.com;");
    EXPECT_EQ(mapi.MAPIAddressListDistribution("Nobody"), messages::kListError);
    EXPECT_FALSE(mapi.MAPIIsError()) << "the lists answer their failures";
}

TEST_F(MailSessionTest, RecipientsAndAttachmentsSetTheFlagOnFailure) {
    clsMain mapi;
    ASSERT_EQ(mapi.MAPILogon(true, "Office"), "");
    EXPECT_RAISES(mapi.MAPIRecipientCount(), 91) << "before MAPIAddMessage";
    EXPECT_RAISES(mapi.MAPISetMessageSubject("x"), 91);
    mapi.MAPIAddMessage();
    // Found in the address book without regard to case.
    mapi.MAPIAddRecipient("bob jones", 1);
    // The upper-case SMTP: prefix marks a direct address, so gus is accepted without being in the
    // book.
    mapi.MAPIAddRecipient("SMTP:gus@example.com", 2);
    EXPECT_EQ(mapi.MAPIRecipientCount(), 2);
    EXPECT_FALSE(mapi.MAPIIsError());

    mapi.MAPIAddRecipient("smtp:gus@example.com", 1);  // by name: not in the book
    EXPECT_TRUE(mapi.MAPIIsError());
    mapi.MAPIAddRecipient("Cy Young", 1);
    // Cy Young is in the book and would raise the count to 3 if the flag were not set. The count
    // of 2 also shows that the failed recipient was not left on the message.
    EXPECT_EQ(mapi.MAPIRecipientCount(), 2) << "nothing is added once the flag is set";
    mapi.MAPIAddAttachment(File("a.txt", "A"), 1);
    // The flag blocks the send although two valid recipients remain, and it does so before any
    // connection is made.
    EXPECT_RAISES(mapi.MAPISendMessage(), messages::kNotSentAfterErrorNumber);
    EXPECT_EQ(sink.Connections(), 0u);

    clsMain ambiguous;
    ASSERT_EQ(ambiguous.MAPILogon(true, "Office"), "");
    ambiguous.MAPIAddMessage();
    // Matching ignores case, so this name fits both "Dee Twice" and "dee twice". Two matches count
    // as a failure; neither is chosen.
    ambiguous.MAPIAddRecipient("Dee Twice", 1);
    EXPECT_TRUE(ambiguous.MAPIIsError());

    // Three paths that cannot be attached: a file that does not exist, a folder, and an existing
    // file whose name starts with a dot.
    for (const std::string& missing : {(folder.Path() / "none.txt").string(), folder.Path().string(),
                                      File(".hidden", "h")}) {
        // A new object each time, because the flag set by one path would hide whether the next one
        // fails by itself.
        clsMain attaching;
        ASSERT_EQ(attaching.MAPILogon(true, "Office"), "");
        attaching.MAPIAddMessage();
        attaching.MAPIAddAttachment(missing, 1);
        EXPECT_TRUE(attaching.MAPIIsError()) << missing;
    }
}

TEST_F(MailSessionTest, AMessageSentThroughASessionReachesTheSink) {
    clsMain mapi;
    ASSERT_EQ(mapi.MAPILogon(false, "", "", sink.Server(), "ann@example.com"), "");
    mapi.MAPIAddMessage();
    mapi.MAPISetMessageSubject("Week 42");
    mapi.MAPISetMessageBody("The hours are approved.");
    mapi.MAPISetMessageBody("");  // keeps the body
    // The address types are 1 for To, 2 for Cc and 3 for Bcc. All three reach the envelope in that
    // order, while the Bcc header stays empty in the data.
    mapi.MAPIAddRecipient("SMTP:bob@example.com", 1);
    mapi.MAPIAddRecipient("SMTP:cc@example.com", 2);
    mapi.MAPIAddRecipient("SMTP:bcc@example.com", 3);
    const std::string data = File("hours.csv", "a,b\r\n1,2\r\n");
    // The same file is attached in three ways. Without a label, type 1 takes its name from the
    // path; type 2 arrives as a small text part that holds the path; type 3 arrives under its
    // label.
    mapi.MAPIAddAttachment(data, 1);
    mapi.MAPIAddAttachment(data, 2, Variant("link"));
    mapi.MAPIAddAttachment(data, 3, Variant("object.csv"));
    mapi.MAPIUpdateMessage();
    mapi.MAPISendMessage();
    ASSERT_TRUE(sink.WaitForMessages(1, kMessageWait));

    const auto received = sink.Messages().at(0);
    EXPECT_EQ(received.mailFrom, "ann@example.com");
    EXPECT_THAT(received.recipients, ElementsAre("bob@example.com", "cc@example.com", "bcc@example.com"));
    const orlan::mail::MimeEntity message = orlan::mail::ParseMimeMessage(received.data);
    EXPECT_EQ(orlan::mail::DecodeHeaderText(message.Header("Subject")), "Week 42");
    EXPECT_EQ(message.Header("Bcc"), "");
    // The body and three attachments. An ASSERT, because the parts are indexed below.
    ASSERT_EQ(message.parts.size(), 4u);
    // The spaces stand in front of the text, although the body was set before the attachments were
    // added: three attachments, three spaces.
    EXPECT_EQ(message.parts[0].DecodedContent(), "   The hours are approved.") << "a space per attachment";
    EXPECT_EQ(message.parts[1].FileName(), "hours.csv") << "named after the path";
    EXPECT_EQ(message.parts[1].DecodedContent(), "a,b\r\n1,2\r\n");
    EXPECT_EQ(message.parts[2].FileName(), "link.txt");
    EXPECT_THAT(message.parts[2].DecodedContent(), HasSubstr(data)) << "a link names the path";
    EXPECT_EQ(message.parts[3].FileName(), "object.csv");
}

TEST_F(MailSessionTest, TheSendDialogShowsTheMessageAndSendsOnlyWhenTheUserSendsIt) {
    clsMain mapi;
    ASSERT_EQ(mapi.MAPILogon(true, "Office"), "");
    mapi.MAPIAddMessage();
    mapi.MAPISetMessageSubject("Week 42");
    mapi.MAPISetMessageBody("Approved.\r\nThanks");
    mapi.MAPIAddRecipient("Bob Jones", 1);
    mapi.MAPIAddRecipient("SMTP:cc@example.com", 2);
    mapi.MAPIAddAttachment(File("hours.csv", "a,b\r\n"), 1, Variant("hours.csv"));

    // Answers have to be queued before the send, since the dialog opens and is answered inside
    // MAPISendMessage.
    ui->QueueButton("Cancel");
    EXPECT_RAISES(mapi.MAPISendMessage(Variant(true), Variant(true)), orlan::mail::session_error::kUserCancel);
    ASSERT_EQ(ui->Choices().size(), 1u);
    const orlan::ui::ButtonChoice shown = ui->Choices()[0].choice;
    // The body is split at its CR LF into two lines, after an empty line that separates it from
    // the headers. The space before "Approved." comes from the single attachment. A recipient from
    // the book is shown with name and address, a direct one as it was entered.
    EXPECT_THAT(shown.lines, ElementsAre("To: Bob Jones <bob@example.com>", "Cc: SMTP:cc@example.com",
                                         "Subject: Week 42", "", " Approved.", "Thanks", "Attachment: hours.csv"));
    EXPECT_THAT(shown.buttons, ElementsAre("Send", "Cancel"));
    // Proving that nothing arrives always takes the full wait, so it is kept to 200 milliseconds.
    EXPECT_FALSE(sink.WaitForMessages(1, std::chrono::milliseconds(200))) << "a cancelled message is not sent";

    // Closing the dialog raises the same error as pressing Cancel. The message survives both, so
    // the third attempt sends it without composing it again.
    ui->QueueClose();
    EXPECT_RAISES(mapi.MAPISendMessage(Variant(true), Variant(true)), orlan::mail::session_error::kUserCancel);
    ui->QueueButton("Send");
    mapi.MAPISendMessage(Variant(true), Variant(true));
    ASSERT_TRUE(sink.WaitForMessages(1, kMessageWait));
    EXPECT_THAT(sink.Messages().at(0).recipients, ElementsAre("bob@example.com", "cc@example.com"));

    mapi.MAPIAddMessage();
    mapi.MAPIAddRecipient("Cy Young", 1);
    mapi.MAPISendMessage();  // no dialog unless asked for
    ASSERT_TRUE(sink.WaitForMessages(2, kMessageWait));
    // The three dialogs are the cancelled, the closed and the sent one; the last send added none.
    EXPECT_EQ(ui->Choices().size(), 3u);
}

TEST_F(MailSessionTest, AFailedDeliveryIsRaisedAndDeliveredLater) {
    clsMain mapi;
    ASSERT_EQ(mapi.MAPILogon(true, "Office"), "");
    mapi.MAPIAddMessage();
    mapi.MAPIAddRecipient("Bob Jones", 1);
    sink.SetBehaviour(SinkBehaviour::RefuseRecipient);
    // The failed message is not lost: it stays with the session, and MAPISendSessionMessages tries
    // it again. That call raises too while the server still refuses.
    EXPECT_THROW(mapi.MAPISendMessage(Variant(false)), orlan::RuntimeError);
    EXPECT_THROW(mapi.MAPISendSessionMessages(), orlan::RuntimeError) << "still refused";
    sink.SetBehaviour(SinkBehaviour::Accept);
    mapi.MAPISendSessionMessages();
    ASSERT_TRUE(sink.WaitForMessages(1, kMessageWait));
    EXPECT_THAT(sink.Messages().at(0).recipients, ElementsAre("bob@example.com"));
    // Once delivered, the message is no longer pending, so a further call neither raises nor sends
    // it twice.
    mapi.MAPISendSessionMessages();  // nothing left to deliver
    EXPECT_EQ(sink.Messages().size(), 1u);

    mapi.MAPILogoff();
    EXPECT_EQ(mapi.MAPIRecipientCount(), 1) << "the message outlives the logoff";
    // The message is still there, so the error comes from the missing session.
    EXPECT_RAISES(mapi.MAPISendMessage(), 91);
}

}  // namespace
}  // namespace PostDispatch
