#pragma once

#include <string>

#include "Bootrunner/system/FileSystemObject.h"

namespace Bootrunner::modFindFile {

// Whether a file can be made and removed in the folder: the empty text when
// it can (or when there is no file-system object), "Read Only Permissions
// on Directory", "File Create/Delete could not be completed", or "General
// Scripting Problem" for any other failure (a folder that does not exist).
std::string CheckFolderWriteAccess(const FileSystemObject* fso, const std::string& folderPath);

}  // namespace Bootrunner::modFindFile
