/*
 * Sends mail through a Transport and reports the outcome as text instead of by exceptions. Both
 * send methods build an OutgoingMessage inside Answered, which gives back an empty string on
 * success and otherwise the error text. Checks on the attachments therefore raise errors freely,
 * since Answered turns them into text before the caller sees them.
 */
#include "PostDispatch/clsCDOSYS.h"

#include <stdexcept>

#include "PostDispatch/messages.h"
#include "orlan/value/Conversions.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/ui/EventLog.h"

namespace PostDispatch {
namespace {

constexpr long kSubscriptOutOfRange = 9;

std::string ErrorText(const std::string& description) {
    return std::string(messages::kSmtpConnectionError) + orlan::vbCrLf + description;
}

// Runs the call's work and answers as the methods do: empty, or the error
// text with the description of whatever failed. Nothing escapes to the caller.
template <typename Work>
std::string Answered(Work&& work) {
    // RuntimeError is caught first so that its own Description() reaches the text. Anything that
    // is no std::exception gets the description for error number 0.
    try {
        work();
        return {};
    } catch (const orlan::RuntimeError& e) {
        return ErrorText(e.Description());
    } catch (const std::exception& e) {
        return ErrorText(e.what());
    } catch (...) {
        return ErrorText(orlan::ClassicErrorDescription(0));
    }
}

}  // namespace

clsCDOSYS::clsCDOSYS() : clsCDOSYS(std::make_shared<orlan::mail::SmtpTransport>()) {}

// Lets the caller supply the transport, while the default constructor passes an SmtpTransport.
clsCDOSYS::clsCDOSYS(std::shared_ptr<orlan::mail::Transport> transport) : transport_(std::move(transport)) {}

// Null, Empty and text made up only of spaces all count as empty.
bool clsCDOSYS::IsNullOrEmpty(const orlan::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return true;
    try {
        return orlan::Trim(orlan::CStr(value)).empty();
    } catch (...) {
        // A value that is no text is not empty.
        orlan::ui::WriteCaughtFailure("PostDispatch: a value could not be read as text");
        return false;
    }
}

// An absent argument raises error 9 and one that is not a list raises a type mismatch; an empty
// list is accepted and gives no paths.
std::vector<std::string> clsCDOSYS::AttachmentPaths(const std::optional<FileAttachmentArgument>& varFileAttachments) {
    if (!varFileAttachments) orlan::Raise(kSubscriptOutOfRange, messages::kSubscriptOutOfRange);
    const auto* list = std::get_if<FileAttachmentList>(&*varFileAttachments);
    if (list == nullptr) orlan::Raise(orlan::err::TypeMismatch);
    std::vector<std::string> paths;
    for (const orlan::Variant& element : *list) {
        // The first blank element ends the list and is not just skipped: "a.pdf", "", "b.pdf"
        // gives only "a.pdf".
        if (IsNullOrEmpty(element)) break;
        paths.push_back(orlan::CStr(element));
    }
    return paths;
}

std::string clsCDOSYS::SendMessage(const std::string& strMailServerName, const std::string& strFROMEmailAddress,
                                   const std::string& strTOEmailAddress, const std::string& strEmailSubject,
                                   const std::string& strEmailBodyOfMessage) {
    return Answered([&] {
        orlan::mail::OutgoingMessage message;
        message.to = strTOEmailAddress;
        message.from = strFROMEmailAddress;
        message.subject = strEmailSubject;
        message.body = strEmailBodyOfMessage;
        transport_->Send(strMailServerName, message, kSmtpConnectionTimeout);
    });
}

std::string clsCDOSYS::pSendMessageWithAttachment(const std::string& strMailServerName,
                                                  const std::string& strFROMEmailAddress,
                                                  const std::string& strTOEmailAddress,
                                                  const std::string& strCCEmailAddress,
                                                  const std::string& strBCCEmailAddress,
                                                  const std::string& strEmailSubject,
                                                  const std::string& strEmailBodyOfMessage,
                                                  const std::optional<FileAttachmentArgument>& varFileAttachments) {
    return Answered([&] {
        orlan::mail::OutgoingMessage message;
        message.from = strFROMEmailAddress;
        message.to = strTOEmailAddress;
        // Blank copies are left unset in the message instead of being passed on as spaces.
        if (!IsNullOrEmpty(strCCEmailAddress)) message.cc = strCCEmailAddress;
        if (!IsNullOrEmpty(strBCCEmailAddress)) message.bcc = strBCCEmailAddress;
        message.subject = strEmailSubject;
        message.body = strEmailBodyOfMessage;
        // Runs before Send, so a bad attachment argument means that nothing is sent. A caller
        // without attachments must pass an empty list, because leaving the argument out ends in
        // the error text.
        message.attachments = AttachmentPaths(varFileAttachments);
        transport_->Send(strMailServerName, message, kSmtpConnectionTimeout);
    });
}

}  // namespace PostDispatch
