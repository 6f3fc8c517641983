#pragma once

#include <string>

namespace orlan::report {
class SaveFileDialog;
}

namespace PrintLayouts::modBrowseFolder {

// The file name the user chose in the save dialog; empty when cancelled
// (the cancel message shown when given) or when the dialog failed (reported).
std::string GetSaveFilename(orlan::report::SaveFileDialog& dialog, const std::string& defaultFileName,
                            const std::string& filter, const std::string& cancelMessage);

// The user's documents folder without a closing "/"; empty after a reported failure.
std::string GetMyDocumentsFolder();

}  // namespace PrintLayouts::modBrowseFolder
