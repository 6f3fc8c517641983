#pragma once

#include <string>
#include <string_view>

#include "orlan/value/Date.h"

namespace orlan::mail {

// True when the text holds a byte beyond ASCII.
bool HasNonAscii(std::string_view text);
// Raises RuntimeError (Failure::BadMessage) naming the field when the text
// holds a carriage return, a line feed or a null character: it would end the
// header and let the text add headers of its own.
void RefuseLineBreaks(std::string_view text, std::string_view fieldName);
// A header value as RFC 2047 encoded words in UTF-8 (base64), folded between
// words (or joined by the separator given); each word whole characters.
// Plain ASCII that fits one line is kept as it is, unless it holds "=?",
// which a reader would take for the start of an encoded word.
std::string EncodeHeaderText(std::string_view text, std::string_view separator = "\r\n ");
// "Thu, 17 Dec 2026 10:42:29 +0000", from a UTC date and time.
std::string MailDate(Date utc);
// "<random.number@domain>", unique for every call.
std::string NewMessageId(std::string_view domain);

}  // namespace orlan::mail
