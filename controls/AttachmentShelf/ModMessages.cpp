#include "AttachmentShelf/ModMessages.h"

#include <exception>

#include "AttachmentShelf/messages.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/RuntimeError.h"

namespace AttachmentShelf::ModMessages {

using namespace orlan::ui;

bool AskYesNo(const std::string& prompt) {
    return MsgBox(prompt, vbYesNo + vbQuestion + vbDefaultButton2, messages::kMessageTitle) == vbYes;
}

bool ShowWarning(const std::string& message) {
    MsgBox(message, vbExclamation, messages::kMessageTitle);
    return true;
}

bool ShowErrorMessage(long number, const std::string& description, const std::string& context) {
    std::string text = std::to_string(number) + " " + description;
    if (!context.empty()) text += "\r\n" + context;
    MsgBox(text, vbCritical, messages::kMessageTitle);
    return true;
}

void ShowCaughtError(const std::string& context) {
    try {
        throw;
    } catch (const orlan::RuntimeError& error) {
        ShowErrorMessage(error.Number(), error.Description(), context);
    } catch (const std::exception& error) {
        ShowErrorMessage(orlan::err::InvalidProcedureCall, error.what(), context);
    }
}

void RaiseControlError(long code, const std::string& description) {
    throw orlan::RuntimeError(kObjectErrorBase + code, messages::kErrorSource, description);
}

}  // namespace AttachmentShelf::ModMessages
