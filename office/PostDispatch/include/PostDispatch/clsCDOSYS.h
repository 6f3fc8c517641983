#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orlan/mail/Mail.h"
#include "orlan/value/Variant.h"

namespace PostDispatch {

// What the front-end hands in after the body: a list of attachment paths,
// read up to its first empty element. Anything else is not a list.
using FileAttachmentList = std::vector<orlan::Variant>;
using FileAttachmentArgument = std::variant<orlan::Variant, FileAttachmentList>;

// How long the server has to accept the connection and to answer each step.
inline constexpr std::chrono::seconds kSmtpConnectionTimeout{30};

// Sends one plain-text message per call straight to an SMTP server. Each
// method answers the empty text when the message was sent and otherwise
// "CDOSYS SMTP Connection Error", CR LF and what failed; it never raises.
// Nothing is kept between calls.
class clsCDOSYS {
public:
    clsCDOSYS();
    // Sends through the given transport in place of SMTP.
    explicit clsCDOSYS(std::shared_ptr<orlan::mail::Transport> transport);

    std::string SendMessage(const std::string& strMailServerName, const std::string& strFROMEmailAddress,
                            const std::string& strTOEmailAddress, const std::string& strEmailSubject,
                            const std::string& strEmailBodyOfMessage);
    // Cc and Bcc are left out when blank. With no list of paths, or a value
    // that is not a list, nothing is sent and the answer says so.
    std::string pSendMessageWithAttachment(const std::string& strMailServerName,
                                           const std::string& strFROMEmailAddress,
                                           const std::string& strTOEmailAddress,
                                           const std::string& strCCEmailAddress,
                                           const std::string& strBCCEmailAddress,
                                           const std::string& strEmailSubject,
                                           const std::string& strEmailBodyOfMessage,
                                           const std::optional<FileAttachmentArgument>& varFileAttachments = std::nullopt);

private:
    // Null, Empty, or blank after trimming spaces; a value with no text form
    // is not empty. The class's own test: the component links no shared module.
    static bool IsNullOrEmpty(const orlan::Variant& value);
    static std::vector<std::string> AttachmentPaths(const std::optional<FileAttachmentArgument>& varFileAttachments);

    std::shared_ptr<orlan::mail::Transport> transport_;
};

}  // namespace PostDispatch
