#pragma once

#include <string>

// File operations on the plan files and their folders (SYSMD037).
namespace ProjectScheduler::modFSOHandler {

// Whether a file (not a folder) is there; False, reported, when the path cannot be asked about.
bool FileExists(const std::string& filePath);
// Whether a folder is there; raises when the path cannot be asked about.
bool FolderExists(const std::string& folderPath);
// The empty text when the folder is writable and a file can be created and
// deleted in it, else the reason. The test file takes the name given, or,
// when a file of that name is there, a name not yet taken: no file of the
// folder is ever replaced or removed. The name is a plain file name.
std::string CheckFolderWriteAccess(const std::string& folderPath, const std::string& fileName);
// Deletes a file; a read-only or missing file is a failure, reported.
void DeleteFile(const std::string& filePath);
// Moves (renames) a file; an existing destination is a failure, reported,
// and both files stay as they were. True when the file was moved.
bool RenameFile(const std::string& sourcePath, const std::string& destinationPath);

}  // namespace ProjectScheduler::modFSOHandler
