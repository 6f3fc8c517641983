#pragma once

// The texts PostDispatch answers with.
namespace PostDispatch::messages {

// clsCDOSYS: the first line of every failure's answer; the second is the
// description of what failed.
inline constexpr const char* kSmtpConnectionError = "CDOSYS SMTP Connection Error";
// The description when no list of attachment paths follows the body (error 9).
inline constexpr const char* kSubscriptOutOfRange = "Subscript out of range";

// clsMain: the answers of the logon, the test logon and the lists.
inline constexpr const char* kLogonFailed = "Logon Failed";
inline constexpr const char* kGeneralError = "General Error";
inline constexpr const char* kNoInbox = "Error Opening Microsoft Exchange Inbox";
inline constexpr const char* kListError = "Error;";
inline constexpr const char* kAddressBookTitle = "Orlan Address Book";
inline constexpr const char* kPublicFolders = "Public Folders";
// Raised by the members without their own recovery.
inline constexpr const char* kErrorSource = "PostDispatch";
inline constexpr const char* kNoSession = "The mail session is not logged on.";
inline constexpr const char* kNoMessage = "No message has been added.";
inline constexpr const char* kNotSentAfterError =
    "The message was not sent: a recipient or attachment could not be added to it.";
inline constexpr long kNotSentAfterErrorNumber = 5;
inline constexpr const char* kSendCancelled = "The message was not sent: the send dialog was cancelled.";

// clsMain: the send dialog.
inline constexpr const char* kSendDialogTitle = "Send Message";
inline constexpr const char* kSendDialogTo = "To: ";
inline constexpr const char* kSendDialogCc = "Cc: ";
inline constexpr const char* kSendDialogBcc = "Bcc: ";
inline constexpr const char* kSendDialogSubject = "Subject: ";
inline constexpr const char* kSendDialogAttachment = "Attachment: ";
inline constexpr const char* kSendButton = "Send";
inline constexpr const char* kCancelButton = "Cancel";

}  // namespace PostDispatch::messages
