#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orlan/mail/MailProfiles.h"

namespace orlan::mail {

class Transport;

// The numbers a session's failures carry (source kSessionErrorSource), as the
// messaging interface the front-end was written for numbers them.
namespace session_error {
inline constexpr long kLogonFailed = -2147482375;       // no such profile
inline constexpr long kCallFailed = -2147467259;        // the profiles file, a delivery
inline constexpr long kNotFound = -2147221233;          // a folder, list or name not found
inline constexpr long kUserCancel = -2147221229;        // a dialog cancelled
inline constexpr long kAmbiguousRecipient = -2147219712;
inline constexpr long kNotLoggedOn = -2147219963;
inline constexpr long kInvalidParameter = -2147024809;
}  // namespace session_error

// Recipient types.
inline constexpr int kRecipientTo = 1;
inline constexpr int kRecipientCc = 2;
inline constexpr int kRecipientBcc = 3;
// Attachment types: the file's data, a link to the file, an object (its data).
inline constexpr int kAttachmentFileData = 1;
inline constexpr int kAttachmentFileLink = 2;
inline constexpr int kAttachmentObject = 3;

struct MessageRecipient {
    std::string name;
    std::string address;  // as given or resolved; "SMTP:" kept when given so
    int type = kRecipientTo;
    bool resolved = false;
};

struct MessageAttachment {
    long position = 0;
    std::string name;
    std::optional<int> type;
    std::string source;  // a file link's path
    std::optional<std::string> data;

    // Reads the file's contents into the attachment; raises when it cannot.
    void ReadFromFile(const std::string& path);
};

// A message in a folder of the session (the Outbox while it is composed).
struct MailMessage {
    std::string subject;
    std::string text;
    std::vector<MessageRecipient> recipients;
    std::vector<MessageAttachment> attachments;
    bool submitted = false;  // sent, and waiting in the Outbox for delivery
    bool keepCopy = false;   // a copy goes to Sent Items once delivered
    long updates = 0;        // changes saved

    MessageRecipient& AddRecipient();
    MessageAttachment& AddAttachment();
    void Update() { ++updates; }
};

// One logon to a mail profile. Sending hands a message at once to SMTP as the
// profile's mailbox; it receives no mail, keeps no folders beyond the profile
// file, and draws no send dialog. Every failure raises RuntimeError with
// source kSessionErrorSource and a number of session_error.
class MailSession {
public:
    MailSession();
    // Sends through the given transport in place of SMTP.
    explicit MailSession(std::shared_ptr<Transport> transport);
    ~MailSession();
    MailSession(const MailSession&) = delete;
    MailSession& operator=(const MailSession&) = delete;

    // The messaging logon's seven arguments. With profile information
    // ("server, line feed, mailbox") a temporary profile is made; otherwise
    // the profile of that name (without regard to case) is read from the
    // profiles file, and an unknown one fails with kLogonFailed. The password
    // is accepted and neither checked, kept nor logged.
    void Logon(const std::string& profileName, const std::string& profilePassword, bool showDialog, bool newSession,
               bool noMail, const std::string& profileInfo);
    void Logoff();
    bool LoggedOn() const { return profile_.has_value(); }
    const MailProfile& Profile() const;

    // The default store's folder of that name; none when the profile has none.
    const MailFolder* Inbox() const;
    const MailFolder* Outbox() const;
    const MailFolder* SentItems() const;
    const std::vector<InfoStore>& InfoStores() const;
    const MailFolder& GetFolder(const std::string& id) const;

    // The address book as a pick list: the entries picked, in the order picked.
    // A cancel raises kUserCancel.
    std::vector<AddressBookEntry> ShowAddressBook(const std::string& title) const;
    // The named address list (without regard to case); kNotFound when none.
    const NamedAddressList& AddressList(const std::string& name) const;

    // A new message in the Outbox.
    std::shared_ptr<MailMessage> AddOutboxMessage();
    std::vector<std::shared_ptr<MailMessage>> OutboxMessages() const { return outbox_; }
    std::vector<std::shared_ptr<MailMessage>> SentMessages() const { return sent_; }

    // A recipient holding "SMTP:" is its address; any other is looked up by
    // name in the address book without regard to case: missing raises
    // kNotFound, two entries kAmbiguousRecipient.
    void Resolve(MessageRecipient& recipient) const;

    // Sends at once as the profile's mailbox; a failed delivery is raised and
    // the message stays in the Outbox, marked for delivery. A copy goes to
    // Sent Items when asked. The message must be in this session's Outbox.
    void Send(const std::shared_ptr<MailMessage>& message, bool saveCopy, bool showDialog);
    // Delivers every message the Outbox holds for delivery; raises after the
    // attempt when one of them failed again.
    void DeliverNow();

private:
    void RequireLoggedOn() const;
    const MailFolder* DefaultFolder(const char* name) const;
    void Deliver(const MailMessage& message);
    void Delivered(const std::shared_ptr<MailMessage>& message);

    std::shared_ptr<Transport> transport_;
    std::optional<MailProfile> profile_;
    std::vector<std::shared_ptr<MailMessage>> outbox_;
    std::vector<std::shared_ptr<MailMessage>> sent_;
};

}  // namespace orlan::mail
