#pragma once

#include <string_view>
#include <vector>

namespace orlan::ui {

// The classic message box flags: one button set, plus one icon, plus one
// default button, added or or-ed together (vbYesNo + vbQuestion + vbDefaultButton2).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbDefaultButton4 = 768,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};

// The button the user pressed.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

enum class MsgBoxIcon { None, Critical, Question, Exclamation, Information };

// The buttons of the style's set, in the order they are shown. An unknown
// set shows OK alone.
std::vector<MsgBoxResult> MsgBoxButtons(int style);

MsgBoxIcon MsgBoxIconOf(int style);

// The default button of the style; a default beyond the set's last button
// falls back to the first, as the classic message box does.
MsgBoxResult MsgBoxDefaultAnswer(int style);

// "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No".
std::string_view ButtonCaption(MsgBoxResult button);

}  // namespace orlan::ui
