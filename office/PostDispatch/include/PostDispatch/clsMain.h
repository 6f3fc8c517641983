#pragma once

#include <memory>
#include <optional>
#include <string>

#include "orlan/value/Variant.h"

namespace orlan::mail {
class MailSession;
struct MailMessage;
struct MailFolder;
}  // namespace orlan::mail

namespace PostDispatch {

// One mail session for the front-end: logon to a profile or to a server
// mailbox, recipient lists from the address book, a public contacts folder
// or a named list, and one message at a time composed in the Outbox and sent.
// Logon, test logon and the lists answer texts; adding a recipient or an
// attachment sets the error flag on failure; the other members raise.
class clsMain {
public:
    clsMain();
    ~clsMain();
    clsMain(const clsMain&) = delete;
    clsMain& operator=(const clsMain&) = delete;

    std::string MAPILogon(bool bolUseExistingProfile, const std::string& strProfileName = {},
                          const std::string& strPassword = {}, const std::string& strServer = {},
                          const std::string& strMailbox = {});
    void MAPILogoff();
    std::string MAPITestLogon(bool bolUseExistingProfile, const std::string& strProfileName = {},
                              const std::string& strPassword = {}, const std::string& strServer = {},
                              const std::string& strMailbox = {});

    std::string MAPIDistribution();
    std::string MAPIContactsFolderDistribution(const std::string& strFolderName);
    std::string MAPIAddressListDistribution(const std::string& strName);

    void MAPIAddMessage();
    void MAPIUpdateMessage();
    void MAPISetMessageBody(const std::string& strBodyText);
    void MAPISetMessageSubject(const std::string& strSubject);
    bool MAPIIsError() const { return errorFlag_; }
    // 32 bits: the count does not overflow on a long list.
    long MAPIRecipientCount() const;
    void MAPIAddAttachment(const std::string& strFile, int intAttatchmentType,
                           const orlan::Variant& strLabel = orlan::Variant::Missing());
    void MAPIAddRecipient(const std::string& strPerson, int intAddressType);
    void MAPISendMessage(const orlan::Variant& bolSaveCopy = orlan::Variant::Missing(),
                         const orlan::Variant& bolShowDialog = orlan::Variant::Missing());
    void MAPISendSessionMessages();

private:
    void LogOn(bool bolUseExistingProfile, const std::string& strProfileName, const std::string& strPassword,
               const std::string& strServer, const std::string& strMailbox, bool newSession);
    std::string FindPublicFolderID(const std::string& strFolderName) const;
    orlan::mail::MailSession& Session() const;
    orlan::mail::MailMessage& Message() const;

    std::unique_ptr<orlan::mail::MailSession> session_;
    std::optional<std::string> folderId_;
    std::shared_ptr<orlan::mail::MailMessage> message_;
    bool errorFlag_ = false;
    std::string resultText_;
};

}  // namespace PostDispatch
