#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "PrintLayouts/Application.h"

namespace PrintLayouts {

// The printing application set up as the host's file printing runs it: the
// caller's user and process, the default formats and the company.
void SetUpFilePrinting(Application& app, const std::string& systemUserID, long pid, long companyID);

// The output call of a print to a file, given the folder and the file name to write.
using PrintToFile = std::function<bool(const std::string& folder, const std::string& fileName)>;

// Prints into the file: the output call adds ".PDF" to a name that does not
// end so, so it writes a file of the print's own beside the file, which
// takes the file's place once the document is whole. No other file is
// touched, and a print that fails leaves none of its own. The invoices it
// holds are stamped printed in one transaction with the file's taking its
// place (PrintedStamps.h): a print that fails or is stopped leaves them as
// they were.
bool PrintIntoFile(const std::filesystem::path& file, const PrintToFile& print);

}  // namespace PrintLayouts
