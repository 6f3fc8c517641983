#pragma once

#include <filesystem>

namespace orlan {

// The user's home folder: $HOME, else the user database's entry, else "/".
std::filesystem::path HomeFolder();

// A base folder of the XDG layout: the variable's value when it is an
// absolute path (the layout asks that a relative one be ignored), else the
// home folder with the usual place under it (".config", ".local/state").
std::filesystem::path XdgBaseFolder(const char* variable, const std::filesystem::path& underHome);

// The folder every temporary file of the system goes in: $TMPDIR when it is
// set, else /tmp. One that is not there, is no folder or may not be written
// raises (err::PathFileAccessError) naming the folder and the variable, so
// that the user learns which setting to mend rather than a library's words.
std::filesystem::path TemporaryFilesFolder();

}  // namespace orlan
