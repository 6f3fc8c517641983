#include "orlan/ui/MsgBoxStyle.h"

namespace orlan::ui {
namespace {

constexpr int kButtonSetMask = 0x0F;
constexpr int kIconMask = 0xF0;
constexpr int kDefaultButtonMask = 0xF00;
constexpr int kDefaultButtonShift = 8;

}  // namespace

std::vector<MsgBoxResult> MsgBoxButtons(int style) {
    switch (style & kButtonSetMask) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

MsgBoxIcon MsgBoxIconOf(int style) {
    switch (style & kIconMask) {
        case vbCritical: return MsgBoxIcon::Critical;
        case vbQuestion: return MsgBoxIcon::Question;
        case vbExclamation: return MsgBoxIcon::Exclamation;
        case vbInformation: return MsgBoxIcon::Information;
        default: return MsgBoxIcon::None;
    }
}

MsgBoxResult MsgBoxDefaultAnswer(int style) {
    const auto buttons = MsgBoxButtons(style);
    const auto index = static_cast<std::size_t>((style & kDefaultButtonMask) >> kDefaultButtonShift);
    return index < buttons.size() ? buttons[index] : buttons.front();
}

std::string_view ButtonCaption(MsgBoxResult button) {
    switch (button) {
        case vbOK: return "OK";
        case vbCancel: return "Cancel";
        case vbAbort: return "Abort";
        case vbRetry: return "Retry";
        case vbIgnore: return "Ignore";
        case vbYes: return "Yes";
        case vbNo: return "No";
    }
    return "?";
}

}  // namespace orlan::ui
