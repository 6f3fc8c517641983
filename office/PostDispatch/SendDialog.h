#pragma once

namespace orlan::mail {
struct MailMessage;
}

namespace PostDispatch {

// The send dialog: the message as it will go (recipients by kind, subject,
// text and attachments) for the user to send or cancel. True when the user
// sends it; where nobody can answer, Send (the default button) stands.
bool ConfirmSend(const orlan::mail::MailMessage& message);

}  // namespace PostDispatch
