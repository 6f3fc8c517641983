#pragma once

#include <filesystem>
#include <string>

#include "PrintLayouts/Application.h"

namespace PrintLayouts {

// The printing application set up as the host's file printing runs it: the
// caller's user and process, the default formats and the company.
void SetUpFilePrinting(Application& app, const std::string& systemUserID, long pid, long companyID);

// The file the output call writes: it adds ".PDF" to a name that does not end so.
std::filesystem::path PdfFileWritten(const std::filesystem::path& file);

}  // namespace PrintLayouts
