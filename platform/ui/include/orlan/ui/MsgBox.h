#pragma once

#include <string>

#include "orlan/ui/MsgBoxStyle.h"

namespace orlan::ui {

// Shows a message box through the installed user interface and answers the
// button pressed: MsgBox(prompt, vbYesNo + vbQuestion, "Orlan") == vbYes.
MsgBoxResult MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");

}  // namespace orlan::ui
