#pragma once

#include <string>

#include "orlan/ui/UserInterface.h"

namespace orlan::ui {

// The classic error a cancelled common dialog raises when told to.
inline constexpr long kErrorDialogCancelled = 32755;

// The dialogs, shown through the installed user interface.

// Answers the button pressed (its position plus one), or 0 when closed.
int ChooseButton(const ButtonChoice& choice);

// The open-file dialog's file-name text, as the classic dialog gives it: one
// file's full path; or, for several, the folder of the first, then each
// name, separated by NUL characters (a file outside that folder keeps its
// full path). Cancelling raises error 32755.
std::string ShowOpenFileDialog(const OpenFileRequest& request);

// The folder picked, or an empty text when the user cancels.
std::string BrowseForFolder(const std::string& prompt, const std::string& startFolder);

}  // namespace orlan::ui
