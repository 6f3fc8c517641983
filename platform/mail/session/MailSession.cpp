#include "orlan/mail/MailSession.h"

#include <algorithm>
#include <filesystem>

#include "SessionErrors.h"
#include "orlan/mail/Mail.h"
#include "orlan/ui/UserInterface.h"
#include "orlan/value/Text.h"

namespace orlan::mail {
namespace {

constexpr std::chrono::seconds kDeliveryTimeout{30};
constexpr const char* kSmtpPrefix = "SMTP:";

const MailFolder* FindFolderById(const MailFolder& folder, const std::string& id) {
    if (folder.id == id) return &folder;
    for (const MailFolder& child : folder.folders)
        if (const MailFolder* found = FindFolderById(child, id)) return found;
    return nullptr;
}

std::string JoinAddresses(const std::vector<std::string>& addresses) {
    std::string joined;
    for (const std::string& address : addresses) joined += (joined.empty() ? "" : ", ") + address;
    return joined;
}

}  // namespace

void MessageAttachment::ReadFromFile(const std::string& path) { data = ReadAttachment(path); }

MessageRecipient& MailMessage::AddRecipient() { return recipients.emplace_back(); }
MessageAttachment& MailMessage::AddAttachment() { return attachments.emplace_back(); }

MailSession::MailSession() : MailSession(std::make_shared<SmtpTransport>()) {}
MailSession::MailSession(std::shared_ptr<Transport> transport) : transport_(std::move(transport)) {}
MailSession::~MailSession() = default;

void MailSession::Logon(const std::string& profileName, const std::string&, bool, bool, bool,
                        const std::string& profileInfo) {
    if (!profileInfo.empty()) {
        const std::size_t feed = profileInfo.find('\n');
        const std::string server = Trim(profileInfo.substr(0, feed));
        const std::string mailbox = feed == std::string::npos ? std::string() : Trim(profileInfo.substr(feed + 1));
        if (server.empty() || mailbox.empty())
            RaiseSession(session_error::kInvalidParameter,
                         "The profile information is not a server and a mailbox on two lines");
        profile_ = TemporaryMailProfile(server, mailbox);
        return;
    }
    const std::vector<MailProfile> profiles = ReadMailProfiles(MailProfilesFile());
    for (const MailProfile& profile : profiles)
        if (!profileName.empty() && EqualsNoCase(profile.name, profileName)) {
            profile_ = profile;
            return;
        }
    RaiseSession(session_error::kLogonFailed, "The logon failed: there is no mail profile named \"" + profileName + "\"");
}

void MailSession::Logoff() {
    profile_.reset();
}

void MailSession::RequireLoggedOn() const {
    if (!profile_) RaiseSession(session_error::kNotLoggedOn, "The mail session is not logged on");
}

const MailProfile& MailSession::Profile() const {
    RequireLoggedOn();
    return *profile_;
}

const MailFolder* MailSession::DefaultFolder(const char* name) const {
    const MailProfile& profile = Profile();
    if (profile.stores.empty()) return nullptr;
    for (const MailFolder& folder : profile.stores[profile.defaultStore].root.folders)
        if (folder.name == name) return &folder;
    return nullptr;
}

const MailFolder* MailSession::Inbox() const { return DefaultFolder("Inbox"); }
const MailFolder* MailSession::Outbox() const { return DefaultFolder("Outbox"); }
const MailFolder* MailSession::SentItems() const { return DefaultFolder("Sent Items"); }

const std::vector<InfoStore>& MailSession::InfoStores() const { return Profile().stores; }

const MailFolder& MailSession::GetFolder(const std::string& id) const {
    for (const InfoStore& store : InfoStores())
        if (const MailFolder* found = FindFolderById(store.root, id)) return *found;
    RaiseSession(session_error::kNotFound, "There is no folder of id \"" + id + "\"");
}

std::vector<AddressBookEntry> MailSession::ShowAddressBook(const std::string& title) const {
    const std::vector<AddressBookEntry>& book = Profile().addressBook;
    std::vector<std::string> shown;
    for (const AddressBookEntry& entry : book) shown.push_back(entry.name + " <" + entry.address + ">");
    const std::optional<std::vector<std::size_t>> picks = ui::CurrentUserInterface()->PickSeveral(title, shown);
    if (!picks) RaiseSession(session_error::kUserCancel, "The address book was cancelled");
    std::vector<AddressBookEntry> picked;
    for (const std::size_t pick : *picks) picked.push_back(book.at(pick));
    return picked;
}

const NamedAddressList& MailSession::AddressList(const std::string& name) const {
    for (const NamedAddressList& list : Profile().addressLists)
        if (EqualsNoCase(list.name, name)) return list;
    RaiseSession(session_error::kNotFound, "There is no address list named \"" + name + "\"");
}

std::shared_ptr<MailMessage> MailSession::AddOutboxMessage() {
    if (!Outbox()) RaiseSession(session_error::kNotFound, "The profile has no Outbox");
    return outbox_.emplace_back(std::make_shared<MailMessage>());
}

void MailSession::Resolve(MessageRecipient& recipient) const {
    RequireLoggedOn();
    if (recipient.address.find(kSmtpPrefix) != std::string::npos) {
        recipient.resolved = true;
        return;
    }
    const AddressBookEntry* match = nullptr;
    for (const AddressBookEntry& entry : profile_->addressBook) {
        if (!EqualsNoCase(entry.name, recipient.name)) continue;
        if (match) RaiseSession(session_error::kAmbiguousRecipient, "The name \"" + recipient.name + "\" is ambiguous");
        match = &entry;
    }
    if (!match) RaiseSession(session_error::kNotFound, "The name \"" + recipient.name + "\" is not in the address book");
    recipient.name = match->name;
    recipient.address = match->address;
    recipient.resolved = true;
}

void MailSession::Deliver(const MailMessage& message) {
    OutgoingMessage outgoing;
    outgoing.from = profile_->mailbox;
    std::vector<std::string> to, cc, bcc;
    for (MessageRecipient recipient : message.recipients) {
        if (!recipient.resolved) Resolve(recipient);
        // "SMTP:" stays in the recipient's address; what follows it is where it goes.
        const std::size_t prefix = recipient.address.find(kSmtpPrefix);
        const std::string address =
            prefix == std::string::npos ? recipient.address : Trim(recipient.address.substr(prefix + 5));
        (recipient.type == kRecipientCc ? cc : recipient.type == kRecipientBcc ? bcc : to).push_back(address);
    }
    outgoing.to = JoinAddresses(to);
    outgoing.cc = JoinAddresses(cc);
    outgoing.bcc = JoinAddresses(bcc);
    outgoing.subject = message.subject;
    outgoing.body = message.text;
    for (const MessageAttachment& attachment : message.attachments) {
        const std::string name = std::filesystem::path(attachment.name).filename().string();
        if (attachment.type == kAttachmentFileLink)
            outgoing.contents.push_back({name + ".txt", "Link to the file " + attachment.source + "\r\n"});
        else
            outgoing.contents.push_back({name, attachment.data.value_or("")});
    }
    transport_->Send(profile_->smtpServer, outgoing, kDeliveryTimeout);
}

void MailSession::Send(const std::shared_ptr<MailMessage>& message, bool saveCopy, bool) {
    RequireLoggedOn();
    const auto held = std::find(outbox_.begin(), outbox_.end(), message);
    if (!message || held == outbox_.end())
        RaiseSession(session_error::kNotFound, "The message is not in this session's Outbox");
    message->submitted = true;
    message->keepCopy = saveCopy;
    Deliver(*message);
    Delivered(message);
}

void MailSession::Delivered(const std::shared_ptr<MailMessage>& message) {
    outbox_.erase(std::find(outbox_.begin(), outbox_.end(), message));
    if (message->keepCopy && SentItems()) sent_.push_back(std::make_shared<MailMessage>(*message));
}

void MailSession::DeliverNow() {
    RequireLoggedOn();
    std::vector<std::shared_ptr<MailMessage>> waiting;
    for (const auto& message : outbox_)
        if (message->submitted) waiting.push_back(message);
    long failed = 0;
    std::string firstFailure;
    for (const auto& message : waiting) {
        try {
            Deliver(*message);
            Delivered(message);
        } catch (const RuntimeError& e) {
            if (failed++ == 0) firstFailure = e.Description();
        }
    }
    if (failed > 0)
        RaiseSession(session_error::kCallFailed,
                     std::to_string(failed) + " message(s) in the Outbox could not be delivered: " + firstFailure);
}

}  // namespace orlan::mail
