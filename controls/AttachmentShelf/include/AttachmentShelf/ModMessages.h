#pragma once

#include <string>

namespace AttachmentShelf::ModMessages {

// The first error number of the range that COM leaves to objects, as the
// host sees it (a signed 32-bit number).
inline constexpr long kObjectErrorBase = -2147221504;  // 0x80040000
// A folder that does not exist and may not be created.
inline constexpr long kErrorPathDoesNotExist = 1006;

// Yes/No box with the question icon, No the default; true for Yes.
bool AskYesNo(const std::string& prompt);
// OK box with the exclamation icon; always true.
bool ShowWarning(const std::string& message);
// OK box with the stop icon: the number, a space and the description, then
// the context on a second line when there is one; always true.
bool ShowErrorMessage(long number, const std::string& description, const std::string& context);
// Inside a catch block: shows what was caught through ShowErrorMessage with
// the context (its number, else 5 and its text).
void ShowCaughtError(const std::string& context);
// Raises to the host the error kObjectErrorBase + code with the control's source.
[[noreturn]] void RaiseControlError(long code, const std::string& description);

}  // namespace AttachmentShelf::ModMessages
