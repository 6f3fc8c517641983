/*
 * Builds the lines of a mail message for a button dialog and turns the user's choice into a yes or
 * no. Recipients are gathered into one line for each kind, then come the subject, the text and the
 * attachment names.
 */
#include "SendDialog.h"

#include <string>
#include <vector>

#include "PostDispatch/messages.h"
#include "orlan/mail/MailSession.h"
#include "orlan/ui/Dialogs.h"
#include "orlan/value/Text.h"

namespace PostDispatch {
namespace {

namespace mail = orlan::mail;

// Positions in dialog.buttons, which must be filled in this same order.
constexpr std::size_t kSendButton = 0;
constexpr std::size_t kCancelButton = 1;

// Gives "name <address>", or just the one part that is filled in.
std::string Shown(const mail::MessageRecipient& recipient) {
    if (recipient.name.empty()) return recipient.address;
    if (recipient.address.empty()) return recipient.name;
    return recipient.name + " <" + recipient.address + ">";
}

// "To: a; b" for the recipients of the type; nothing when it has none.
void AddRecipientLine(std::vector<std::string>& lines, const mail::MailMessage& message, int type,
                      const char* label) {
    // An empty line means no match so far, so the first match brings the label and later ones ";
    // ".
    std::string line;
    for (const mail::MessageRecipient& recipient : message.recipients) {
        if (recipient.type != type) continue;
        line += (line.empty() ? std::string(label) : std::string("; ")) + Shown(recipient);
    }
    if (!line.empty()) lines.push_back(line);
}

}  // namespace

bool ConfirmSend(const mail::MailMessage& message) {
    orlan::ui::ButtonChoice dialog;
    dialog.title = messages::kSendDialogTitle;
    AddRecipientLine(dialog.lines, message, mail::kRecipientTo, messages::kSendDialogTo);
    AddRecipientLine(dialog.lines, message, mail::kRecipientCc, messages::kSendDialogCc);
    AddRecipientLine(dialog.lines, message, mail::kRecipientBcc, messages::kSendDialogBcc);
    dialog.lines.push_back(messages::kSendDialogSubject + message.subject);
    dialog.lines.emplace_back();
    // Line ends are reduced to "\n" first, otherwise each piece would keep a "\r".
    for (const std::string& line : orlan::Split(orlan::Replace(message.text, "\r\n", "\n"), "\n"))
        dialog.lines.push_back(line);
    for (const mail::MessageAttachment& attachment : message.attachments)
        dialog.lines.push_back(messages::kSendDialogAttachment + attachment.name);
    dialog.buttons = {messages::kSendButton, messages::kCancelButton};
    dialog.defaultButton = kSendButton;
    dialog.cancelButton = kCancelButton;
    // ChooseButton counts from 1, so Send at position 0 is answer 1.
    return orlan::ui::ChooseButton(dialog) == static_cast<int>(kSendButton) + 1;
}

}  // namespace PostDispatch
