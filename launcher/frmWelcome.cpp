#include "Bootrunner/frmWelcome.h"

#include "Bootrunner/Screen.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/system/ShellOpen.h"
#include "TextLines.h"
#include "orlan/ui/MsgBox.h"

namespace Bootrunner {
namespace {

// "Welcome to the Orlansuite System.", broken before the display name's last word.
std::string SystemLines(const std::string& displayName) {
    const std::string text = messages::kWelcomeToThe + displayName + ".";
    const long lastBlank = orlan::InStrRev(displayName, " ");
    if (lastBlank == 0) return text;
    const std::size_t at = std::string(messages::kWelcomeToThe).size() + static_cast<std::size_t>(lastBlank) - 1;
    return text.substr(0, at) + orlan::vbCrLf + text.substr(at + 1);
}

}  // namespace

bool frmWelcome::ShowForm() {
    Screen::SetMousePointer(MousePointer::Default);
    result_ = false;
    Form_Load();
    Visible = true;
    const orlan::ui::MsgBoxResult answer = orlan::ui::MsgBox(lblSystem + orlan::vbCrLf + orlan::vbCrLf + lblWelcome,
                                                             orlan::ui::vbOKCancel + orlan::ui::vbDefaultButton1, Caption);
    if (answer == orlan::ui::vbOK) cmdContinue_Click();
    else cmdExit_Click();
    Screen::SetMousePointer(MousePointer::Hourglass);
    return result_;
}

void frmWelcome::Form_Load() {
    Caption = messages::kWelcomeCaption;
    lblSystem = SystemLines(settings_.displayName);
    lblWelcome = JoinLineRange(messages::kWelcomeLines) + orlan::vbCrLf + "'" + settings_.databasesFolder + "'" +
                 orlan::vbCrLf + orlan::vbCrLf + JoinLineRange(messages::kWelcomeLoginLines) + orlan::vbCrLf +
                 messages::kWelcomePassword + settings_.AppDemoAdministratorPassword + orlan::vbCrLf + orlan::vbCrLf +
                 messages::kWelcomeHelp;
}

void frmWelcome::cmdContinue_Click() {
    result_ = true;
    Visible = false;
}

void frmWelcome::cmdExit_Click() { Visible = false; }
void frmWelcome::cmdContact_Click() { OpenAddress(messages::kContactPage); }
void frmWelcome::cmdSales_Click() { OpenAddress(messages::kSalesPage); }
void frmWelcome::cmdSupport_Click() { OpenAddress(messages::kSupportPage); }

}  // namespace Bootrunner
