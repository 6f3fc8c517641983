#include "Bootrunner/frmConfigurationInProgress.h"

#include "Bootrunner/frmMsgBox.h"
#include "Bootrunner/messages.h"
#include "Bootrunner/modTimerFunctions.h"
#include "TextLines.h"

namespace Bootrunner {
namespace {

constexpr long kNoticeSeconds = 5;
constexpr std::int16_t kFirstTimeUse = 1;
constexpr std::int16_t kReconfiguration = 2;

}  // namespace

std::int16_t frmConfigurationInProgress::ShowForm(std::int16_t vintConfigurationScreenRequired) {
    mode_ = vintConfigurationScreenRequired;
    Form_Load();
    Visible = true;
    Form_Activate();
    Visible = false;
    return 0;
}

void frmConfigurationInProgress::Form_Load() {
    Caption = messages::kConfigurationCaption;
    lblConnect = messages::kConfigurationLabel;
    if (mode_ == kFirstTimeUse) {
        Caption = messages::kFirstTimeCaption;
        lblConnect = messages::kFirstTimeLabel;
    } else if (mode_ == kReconfiguration) {
        Caption = messages::kReconfigurationCaption;
        lblConnect = messages::kReconfigurationLabel;
    }
}

void frmConfigurationInProgress::Form_Activate() {
    modTimerFunctions::WaitSeconds(kNoticeSeconds);
    std::string message;
    if (mode_ == kFirstTimeUse) message = JoinLineRange(messages::kFirstTimeLines);
    else if (mode_ == kReconfiguration) message = JoinLineRange(messages::kReconfigurationLines);
    frmMsgBox box;
    box.ShowForm(messages::kMessageTitle,
                 mode_ == kFirstTimeUse ? messages::kFirstTimeHeading : messages::kReconfigurationHeading, message);
}

}  // namespace Bootrunner
