#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orlan/value/Date.h"

namespace orlan::shell {

// Attribute bits as the classic file-system object reports them. On this
// platform a file is read-only when the user may not write it and hidden
// when its name begins with "."; archive and system are never set.
inline constexpr int kAttributeReadOnly = 0x1;
inline constexpr int kAttributeHidden = 0x2;
inline constexpr int kAttributeSystem = 0x4;
inline constexpr int kAttributeArchive = 0x20;

// Classic error numbers of the file-system object.
inline constexpr long kErrorFileNotFound = 53;
inline constexpr long kErrorFileExists = 58;
inline constexpr long kErrorPermissionDenied = 70;
inline constexpr long kErrorPathNotFound = 76;

// One file as the file-system object reports it. Times are local dates; the
// created time is the birth time where the file system keeps one, else the
// modification time.
struct FileInfo {
    std::string path;  // full path
    std::string name;  // name with extension
    std::uint64_t size = 0;
    Date created;
    Date accessed;
    Date modified;
    int attributes = 0;
};

// Every call below that fails raises a RuntimeError with one of the numbers
// above and a description naming the path.

// A folder's files in the order the file system lists them, hidden ones
// included, sub-folders left out. A symbolic link that leads to no file is
// listed as the link itself, with size 0 (BrokenLinkKind says what it is);
// an entry that cannot be read otherwise raises, naming it.
std::vector<FileInfo> FolderFiles(const std::string& folder);
// What a symbolic link that leads to no file is: "Broken link" (what it
// names is missing or cannot be reached) or "Looping link" (its links lead
// round in a circle); nullopt for a path that is no such link.
std::optional<std::string> BrokenLinkKind(const std::string& path);
// The folder's path as the file system reports it (absolute, no trailing "/").
std::string FolderPath(const std::string& folder);
FileInfo GetFile(const std::string& path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

// Names: the parts after the last "/", the extension after the last "."
// of the name (empty when there is none), and the parent folder.
std::string FileNameOf(const std::string& path);
std::string BaseNameOf(const std::string& path);
std::string ExtensionOf(const std::string& path);
std::string ParentFolderOf(const std::string& path);
// Joins with one "/" between the folder and the name.
std::string BuildPath(const std::string& folder, const std::string& name);

// Creates one folder; its parent must exist.
void CreateFolder(const std::string& path);
// Copies a file, replacing an existing target only when overwrite is set.
void CopyFile(const std::string& source, const std::string& target, bool overwrite);
// Moves a file; fails when the target exists.
void MoveFile(const std::string& source, const std::string& target);
// Deletes a file, even a read-only one.
void DeleteFile(const std::string& path);
// Renames a file; fails when the target exists.
void RenameFile(const std::string& source, const std::string& target);
// Moves a file over the target in one step, replacing a target that exists;
// a failure leaves the target as it was.
void ReplaceByMove(const std::string& source, const std::string& target);

}  // namespace orlan::shell
