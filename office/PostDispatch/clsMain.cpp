/*
 * Drives a mail session for a caller that works step by step: log on, add a message, fill in its
 * subject, text, recipients and attachments, then send. The session and the current message are
 * held between calls, and Session() and Message() raise an error if a step comes too early. A
 * failed logon, recipient or attachment sets errorFlag_; from then on further recipients and
 * attachments are ignored and MAPISendMessage refuses to send. No method here sets the flag back.
 * The methods that return lists collect them in resultText_ and replace it with a fixed error text
 * on failure.
 */
#include "PostDispatch/clsMain.h"

#include <sys/stat.h>

#include <filesystem>

#include "PostDispatch/messages.h"
#include "SendDialog.h"
#include "orlan/mail/MailSession.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace PostDispatch {
namespace {

namespace mail = orlan::mail;
constexpr long kObjectNotSet = 91;

// An ordinary file, neither hidden (a name starting with a dot) nor a folder
// or a device: what the messaging layer can attach.
bool IsOrdinaryFile(const std::string& path) {
    // Looks at the name first, so a path ending in a slash or a name such as ".profile" is refused
    // without touching the disk. The error_code form does not throw: a file that cannot be
    // examined counts as not ordinary.
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    if (name.empty() || name.front() == '.') return false;
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// The breadth-then-depth search of a folder level: the folder of that name
// among the level's folders first, then in each one's sub-folders.
std::string SearchFolders(const std::string& name, const std::vector<mail::MailFolder>& folders) {
    // The whole level is compared before any sub-folder is entered, so a folder at this level wins
    // over one of the same name inside an earlier sibling. An empty id means not found.
    for (const mail::MailFolder& folder : folders)
        if (folder.name == name) return folder.id;
    for (const mail::MailFolder& folder : folders) {
        if (folder.folders.empty()) continue;
        const std::string found = SearchFolders(name, folder.folders);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace

clsMain::clsMain() = default;

clsMain::~clsMain() {
    // The terminate step: a failure goes on with the next step.
    folderId_.reset();
    if (session_) session_->Logoff();
    session_.reset();
}

// Gives the session by reference so that callers need no null check of their own; without a logon
// it raises error 91.
mail::MailSession& clsMain::Session() const {
    if (!session_) orlan::Raise(kObjectNotSet, messages::kNoSession, messages::kErrorSource);
    return *session_;
}

mail::MailMessage& clsMain::Message() const {
    if (!message_) orlan::Raise(kObjectNotSet, messages::kNoMessage, messages::kErrorSource);
    return *message_;
}

void clsMain::LogOn(bool bolUseExistingProfile, const std::string& strProfileName, const std::string& strPassword,
                    const std::string& strServer, const std::string& strMailbox, bool newSession) {
    // The new session replaces the one held, which is let go without a logoff.
    session_ = std::make_unique<mail::MailSession>();
    // With an existing profile its name and password are used. Otherwise both are blank and the
    // server and mailbox go in as one text, separated by a line feed.
    if (bolUseExistingProfile)
        session_->Logon(strProfileName, strPassword, false, newSession, true, "");
    else
        session_->Logon("", "", false, newSession, true, strServer + "\n" + strMailbox);
}

std::string clsMain::MAPILogon(bool bolUseExistingProfile, const std::string& strProfileName,
                               const std::string& strPassword, const std::string& strServer,
                               const std::string& strMailbox) {
    resultText_.clear();
    try {
        LogOn(bolUseExistingProfile, strProfileName, strPassword, strServer, strMailbox, false);
    } catch (const orlan::RuntimeError& e) {
        // Besides the returned text the flag is set, so a caller that ignores the text still
        // cannot send.
        errorFlag_ = true;
        resultText_ = e.Number() == mail::session_error::kLogonFailed ? messages::kLogonFailed : messages::kGeneralError;
        orlan::ui::WriteCaughtFailure("PostDispatch: the mail logon failed");
    }
    return resultText_;
}

// Tries the logon in a new session and looks for an Inbox, then lets the session go whether or not
// that worked. A session held from MAPILogon is replaced and gone afterwards. A missing Inbox is
// reported only as text, while a failed logon also sets errorFlag_ and returns the error's own
// description.
std::string clsMain::MAPITestLogon(bool bolUseExistingProfile, const std::string& strProfileName,
                                   const std::string& strPassword, const std::string& strServer,
                                   const std::string& strMailbox) {
    resultText_.clear();
    try {
        LogOn(bolUseExistingProfile, strProfileName, strPassword, strServer, strMailbox, true);
        resultText_ = session_->Inbox() ? "" : messages::kNoInbox;
        session_->Logoff();
    } catch (const orlan::RuntimeError& e) {
        errorFlag_ = true;
        resultText_ = e.Description();
    }
    session_.reset();
    return resultText_;
}

// Does nothing much without a session, so it may be called twice. The message is not let go here,
// but sending it needs a new logon.
void clsMain::MAPILogoff() {
    folderId_.reset();
    if (session_) session_->Logoff();
    session_.reset();
}

std::string clsMain::MAPIDistribution() {
    resultText_.clear();
    try {
        for (const mail::AddressBookEntry& entry : Session().ShowAddressBook(messages::kAddressBookTitle))
            resultText_ += entry.name + ";";
    } catch (const orlan::RuntimeError& e) {
        orlan::ui::WriteCaughtFailure("PostDispatch: the address book gave no list");
        // Assigned and not appended, so names collected before the failure are dropped and the
        // caller gets either a full list or the error text.
        resultText_ = messages::kListError;
    }
    return resultText_;
}

// Searches only the first store with the public folders' name. An empty answer can mean that the
// folder is not there or that the search failed, and only the latter is logged.
std::string clsMain::FindPublicFolderID(const std::string& strFolderName) const {
    try {
        for (const mail::InfoStore& store : Session().InfoStores())
            if (store.name == messages::kPublicFolders) return SearchFolders(strFolderName, store.root.folders);
    } catch (const orlan::RuntimeError& e) {
        orlan::ui::WriteCaughtFailure("PostDispatch: the public folders could not be searched");
    }
    return {};
}

std::string clsMain::MAPIContactsFolderDistribution(const std::string& strFolderName) {
    resultText_.clear();
    try {
        const std::string id = FindPublicFolderID(strFolderName);
        // A name found nowhere gives no list: the previous call's folder is
        // not the one asked for.
        if (id.empty()) orlan::Raise(mail::session_error::kNotFound, "No public folder is named " + strFolderName);
        const mail::MailFolder& folder = Session().GetFolder(id);
        // Remembered only after GetFolder has succeeded, so a failed call leaves the earlier
        // folder id in place.
        folderId_ = id;
        for (const auto& [name, value] : folder.fields) {
            // One field without a text form gives up the whole list, since the catch below
            // replaces what was collected.
            if (!value) orlan::Raise(13, "The field " + name + " has no text form", messages::kErrorSource);
            resultText_ += *value + ";";
        }
    } catch (const orlan::RuntimeError& e) {
        orlan::ui::WriteCaughtFailure("PostDispatch: the contacts folder gave no list");
        resultText_ = messages::kListError;
    }
    return resultText_;
}

std::string clsMain::MAPIAddressListDistribution(const std::string& strName) {
    resultText_.clear();
    try {
        // Name and address follow each other with no separator, and each entry ends with ";".
        for (const mail::AddressBookEntry& entry : Session().AddressList(strName).entries)
            resultText_ += entry.name + entry.address + ";";
    } catch (const orlan::RuntimeError& e) {
        orlan::ui::WriteCaughtFailure("PostDispatch: the address list gave no list");
        resultText_ = messages::kListError;
    }
    return resultText_;
}

// The new message takes the place of the current one, and the calls that follow work on it.
void clsMain::MAPIAddMessage() { message_ = Session().AddOutboxMessage(); }

void clsMain::MAPIUpdateMessage() { Message().Update(); }

void clsMain::MAPISetMessageBody(const std::string& strBodyText) {
    // Fetched before the text is looked at, so a missing message raises an error even for an empty
    // text. An empty text leaves the body as it was.
    mail::MailMessage& message = Message();
    if (!strBodyText.empty()) message.text = strBodyText;
}

void clsMain::MAPISetMessageSubject(const std::string& strSubject) {
    mail::MailMessage& message = Message();
    if (!strSubject.empty()) message.subject = strSubject;
}

// Without a message this raises an error and does not answer 0.
long clsMain::MAPIRecipientCount() const { return static_cast<long>(Message().recipients.size()); }

void clsMain::MAPIAddRecipient(const std::string& strPerson, int intAddressType) {
    if (errorFlag_) return;
    try {
        mail::MailMessage& message = Message();
        mail::MessageRecipient recipient;
        // "SMTP:" anywhere in the text makes it an address, and the marker stays in it. Other text
        // is taken as a name.
        if (strPerson.find("SMTP:") != std::string::npos) recipient.address = strPerson;
        else recipient.name = strPerson;
        recipient.type = intAddressType;
        // Comes before the recipient is added, so one that raises an error here never gets into
        // the message.
        Session().Resolve(recipient);
        message.recipients.push_back(std::move(recipient));
    } catch (const orlan::RuntimeError& e) {
        errorFlag_ = true;
        orlan::ui::WriteCaughtFailure("PostDispatch: the recipient " + strPerson + " was not added");
    }
}

void clsMain::MAPIAddAttachment(const std::string& strFile, int intAttatchmentType, const orlan::Variant& strLabel) {
    if (errorFlag_) return;
    // Tested before the message is touched. A refused file sets the flag but raises no error and
    // writes no log entry, so the caller learns of it when sending.
    if (!IsOrdinaryFile(strFile)) {
        errorFlag_ = true;
        return;
    }
    try {
        mail::MailMessage& message = Message();
        mail::MessageAttachment attachment;
        attachment.position = 0;
        // Without a label the full path as given becomes the name, not just its last part.
        attachment.name = strLabel.IsMissing() ? strFile : orlan::CStr(strLabel);
        switch (intAttatchmentType) {
        // File data and objects have their content read now, so the file must be readable at this
        // point; a link keeps only the path.
        case mail::kAttachmentFileData:
        case mail::kAttachmentObject: attachment.ReadFromFile(strFile); break;
        case mail::kAttachmentFileLink: attachment.source = strFile; break;
        default: break;
        }
        // A type outside the range leaves the attachment's own default type in place.
        if (intAttatchmentType >= mail::kAttachmentFileData && intAttatchmentType <= mail::kAttachmentObject)
            attachment.type = intAttatchmentType;
        // Each attachment puts one more space in front of the body, so two give two spaces.
        // Setting the body afterwards replaces the text together with these spaces.
        message.text = " " + message.text;
        message.attachments.push_back(std::move(attachment));
        message.Update();
    } catch (const orlan::RuntimeError& e) {
        errorFlag_ = true;
        orlan::ui::WriteCaughtFailure("PostDispatch: the attachment " + strFile + " was not added");
    }
}

void clsMain::MAPISendMessage(const orlan::Variant& bolSaveCopy, const orlan::Variant& bolShowDialog) {
    // A message never leaves without a recipient or attachment whose adding failed.
    if (errorFlag_)
        orlan::Raise(messages::kNotSentAfterErrorNumber, messages::kNotSentAfterError, messages::kErrorSource);
    // Left out, the arguments mean that a copy is saved and no dialog is shown.
    const bool saveCopy = bolSaveCopy.IsMissing() ? true : orlan::CBool(bolSaveCopy);
    const bool showDialog = bolShowDialog.IsMissing() ? false : orlan::CBool(bolShowDialog);
    const mail::MailMessage& message = Message();
    // Called only for its check: a missing session raises its error before the user is asked to
    // confirm anything.
    Session();
    // A cancelled dialog leaves the message unsent in the Outbox, as the messaging interface does.
    if (showDialog && !ConfirmSend(message))
        orlan::Raise(mail::session_error::kUserCancel, messages::kSendCancelled, messages::kErrorSource);
    Session().Send(message_, saveCopy, showDialog);
}

// Errors are not caught here, so a missing session or a failed delivery reaches the caller.
void clsMain::MAPISendSessionMessages() { Session().DeliverNow(); }

}  // namespace PostDispatch
