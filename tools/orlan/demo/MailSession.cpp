#include <fmt/core.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "../MailCommand.h"
#include "../MailProfilesCommand.h"
#include "DemoSteps.h"
#include "PostDispatch/clsMain.h"
#include "orlan/mail/MailProfiles.h"
#include "orlan/mail/SmtpSink.h"
#include "orlan/registry/ProductKey.h"
#include "orlan/registry/Registry.h"

namespace orlan::host::demo {
namespace {

constexpr std::chrono::seconds kSessionArrival{10};

// The demo's mail profile: its mailbox sends through the sink, its address
// book names the firm's accounts desk.
std::filesystem::path WriteDemoProfiles(const DemoContext& demo, const std::string& server) {
    const std::filesystem::path file = std::filesystem::absolute(demo.outputFolder.parent_path() / "mail-profiles.xml");
    WriteDemoFile(file, R"(<profiles>
  <profile name="Orlan Demo" mailbox="demo@orlan.example" smtp=")" +
                            server + R"(">
    <store name="Mailbox - Orlan Demo" default="true">
      <folder name="Inbox"/><folder name="Outbox"/><folder name="Sent Items"/>
    </store>
    <store name="Public Folders">
      <folder name="All Public Folders"><folder name="Customers" id="PF-CUSTOMERS">
        <field name="Email">customers@orlan.example</field></folder></folder>
    </store>
    <addressBook>
      <entry name="Accounts" address="accounts@orlan.example"/>
      <entry name="Project Office" address="projects@orlan.example"/>
    </addressBook>
    <addressList name="Managers"><entry name="Pat Manager" address="pat@orlan.example"/></addressList>
  </profile>
</profiles>
)");
    registry::Key key;
    if (registry::RegCreateKeyEx(registry::HKEY_CURRENT_USER, registry::kProductKey, registry::KEY_ALL_ACCESS, key) !=
            registry::ERROR_SUCCESS ||
        registry::WriteText(key, mail::kMailProfilesSetting, file.string()) != registry::ERROR_SUCCESS)
        throw std::runtime_error("the demo's mail profiles setting cannot be written");
    return file;
}

}  // namespace

bool SendThroughMailSession(DemoContext& demo) {
    fmt::print("Mail session\n");
    mail::SmtpSink sink;
    WriteDemoProfiles(demo, sink.Server());
    std::cout.flush();
    ShowMailProfiles("", std::cout);

    PostDispatch::clsMain session;
    const std::string logon = session.MAPILogon(true, "Orlan Demo");
    if (!logon.empty()) {
        fmt::print(stderr, "orlan: the demo's mail logon failed: {}\n", logon);
        return false;
    }
    // The list's distribution text: each entry's name, straight after it its address, then ";".
    fmt::print("  the Managers list as a distribution text (name, address, \";\" for each): {}\n",
               session.MAPIAddressListDistribution("Managers"));
    session.MAPIAddMessage();
    session.MAPISetMessageSubject("Orlansuite demo: the plans are saved");
    session.MAPISetMessageBody("The demo saved the sample firm's plans; the customer note is attached.");
    session.MAPIAddRecipient("Accounts", 1);
    session.MAPIAddRecipient("SMTP:projects@orlan.example", 2);
    session.MAPIAddAttachment((demo.outputFolder / "customer-note.rtf").string(), 1);
    if (session.MAPIIsError()) {
        fmt::print(stderr, "orlan: a recipient or attachment of the demo's message could not be added\n");
        return false;
    }
    session.MAPISendMessage();
    session.MAPILogoff();
    if (!sink.WaitForMessages(1, kSessionArrival)) {
        fmt::print(stderr, "orlan: the mail sink received no message within {} seconds\n", kSessionArrival.count());
        return false;
    }
    fmt::print("  sent through a mail session; the sink received:\n");
    std::cout.flush();
    PrintReceivedMail(sink.Messages().front(), std::cout, "  ");
    std::cout.flush();
    return true;
}

}  // namespace orlan::host::demo
