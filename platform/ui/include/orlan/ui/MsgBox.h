#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "orlan/ui/MsgBoxStyle.h"

namespace orlan::ui {

// Shows a message box through the installed user interface and answers the
// button pressed: MsgBox(prompt, vbYesNo + vbQuestion, "Orlan") == vbYes.
MsgBoxResult MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");

// Asks the user through the installed user interface to pick one of the
// choices; answers the position picked, none when the user cancels.
std::optional<std::size_t> PickFromList(const std::string& prompt, const std::vector<std::string>& choices,
                                        std::size_t current = 0, const std::string& title = "");

}  // namespace orlan::ui
