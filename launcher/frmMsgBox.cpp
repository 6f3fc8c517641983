#include "Bootrunner/frmMsgBox.h"

#include "Bootrunner/Screen.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/system/ShellOpen.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Text.h"

namespace Bootrunner {

bool frmMsgBox::ShowForm(const std::string& strMsgBoxTitle, const std::string& strMsgBoxCaption,
                         const std::string& strMsgbox) {
    Screen::SetMousePointer(MousePointer::Default);
    title_ = strMsgBoxTitle;
    heading_ = strMsgBoxCaption;
    message_ = strMsgbox;
    Caption = messages::kMsgBoxCaption;
    Form_Load();
    Visible = true;
    orlan::ui::MsgBox(lblHeading + orlan::vbCrLf + orlan::vbCrLf + lblMessage, orlan::ui::vbOKOnly, Caption);
    cmdContinue_Click();
    Screen::SetMousePointer(MousePointer::Hourglass);
    return false;
}

void frmMsgBox::Form_Load() {
    Caption = title_;
    lblHeading = heading_;
    lblMessage = message_;
}

void frmMsgBox::cmdSupport_Click() { OpenAddress(messages::kSupportSitePage); }

void frmMsgBox::cmdContinue_Click() { Visible = false; }

}  // namespace Bootrunner
