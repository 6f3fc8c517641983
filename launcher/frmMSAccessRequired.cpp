#include "Bootrunner/frmMSAccessRequired.h"

#include "Bootrunner/Screen.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/system/ShellOpen.h"
#include "TextLines.h"
#include "orlan/ui/MsgBox.h"

namespace Bootrunner {
namespace {

std::string Link(const char* label, const char* address) { return std::string("- ") + label + ": " + address; }

std::string PictureText() {
    return JoinLines({messages::kAccessRequiredExplanation, "", Link(messages::kRuntime2010, messages::kDownload2010),
                      Link(messages::kRuntime2010SP2, messages::kDownload2010SP2),
                      Link(messages::kRuntime2013, messages::kDownload2013),
                      Link(messages::kRuntime2016, messages::kDownload2016), "",
                      Link(messages::kSupportMailLabel, messages::kSupportMail)});
}

}  // namespace

bool frmMSAccessRequired::ShowForm(const std::string& strAccessVersionsTitle, const std::string&, const std::string&) {
    Screen::SetMousePointer(MousePointer::Default);
    Caption = strAccessVersionsTitle;
    Picture1 = PictureText();
    Visible = true;
    orlan::ui::MsgBox(Picture1, orlan::ui::vbOKOnly, Caption);
    cmdContinue_Click();
    Screen::SetMousePointer(MousePointer::Hourglass);
    return false;
}

void frmMSAccessRequired::lbl2010Base_Click() { OpenAddress(messages::kDownload2010); }
void frmMSAccessRequired::lbl2010SP2_Click() { OpenAddress(messages::kDownload2010SP2); }
void frmMSAccessRequired::lbl2013_Click() { OpenAddress(messages::kDownload2013); }
void frmMSAccessRequired::lbl2016_Click() { OpenAddress(messages::kDownload2016); }
void frmMSAccessRequired::lblSupport_Click() { OpenAddress(messages::kSupportMail); }
void frmMSAccessRequired::cmdContinue_Click() { Visible = false; }
void frmMSAccessRequired::OpenSupportPage() { OpenAddress(messages::kSupportSitePage); }

}  // namespace Bootrunner
