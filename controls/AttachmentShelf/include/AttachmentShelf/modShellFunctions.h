#pragma once

#include <string>
#include <vector>

#include "AttachmentShelf/ModGeneral.h"

namespace AttachmentShelf::modShellFunctions {

// The folder browser, opening on the process's current folder: the folder
// picked, or an empty text when the user cancels.
std::string BrowseForFolder(const std::string& prompt);
// Puts the paths on the clipboard as a file list; false, with the
// clipboard as it was, when it cannot be opened or refuses the list.
bool CopyFilesToClipboard(const std::vector<std::string>& paths);
// The clipboard's file list, paths whole and in order; Empty when it holds
// none, an empty one, or cannot be opened.
ModGeneral::FileList GetClipboardFiles();

}  // namespace AttachmentShelf::modShellFunctions
