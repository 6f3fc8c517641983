#include "AttachmentShelf/frmConfirmReplace.h"

#include "AttachmentShelf/ModGeneral.h"
#include "AttachmentShelf/messages.h"
#include "orlan/ui/Dialogs.h"

namespace AttachmentShelf {

namespace {

// The answer of each button, by its position in the window.
constexpr long kReplaceAnswers[] = {1, 3, 2, 4, 5};

}  // namespace

long frmConfirmReplace::Confirm(const std::string& SrcFile, const std::string& DstFile) {
    resultCode_ = 0;
    lblFileDest_ = ModGeneral::GetFileDescription(DstFile);
    lblFileSrc_ = ModGeneral::GetFileDescription(SrcFile);
    orlan::ui::ButtonChoice window;
    window.title = messages::kConfirmReplaceCaption;
    window.lines = {messages::kReplaceLabel, lblFileDest_, messages::kWithLabel, lblFileSrc_};
    window.buttons = {messages::kButtonYes, messages::kButtonYesToAll, messages::kButtonNo, messages::kButtonNoToAll,
                      messages::kButtonCancel};
    window.defaultButton = 0;
    window.cancelButton = 4;
    const int pressed = orlan::ui::ChooseButton(window);
    if (pressed >= 1 && pressed <= 5) resultCode_ = kReplaceAnswers[pressed - 1];
    return resultCode_;
}

}  // namespace AttachmentShelf
