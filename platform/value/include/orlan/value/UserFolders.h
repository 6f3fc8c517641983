#pragma once

#include <filesystem>
#include <string>

namespace orlan {

// The user's home folder: $HOME, else the user database's entry, else "/".
std::filesystem::path HomeFolder();

// A base folder of the XDG layout: the variable's value when it is an
// absolute path (the layout asks that a relative one be ignored), else the
// home folder with the usual place under it (".config", ".local/state").
std::filesystem::path XdgBaseFolder(const char* variable, const std::filesystem::path& underHome);

// Makes a folder for the user's own files (the event log's, the user's
// settings) with the folders above it that are missing, but never the home
// folder itself: a home that is not there is an account set up wrong or a
// HOME mistyped, and is told rather than made. Answers why the folder could
// not be made, or nothing when it is there.
std::string MakeUserFolder(const std::filesystem::path& folder);

// The folder every temporary file of the system goes in: $TMPDIR when it is
// set, else /tmp. One that is not there, is no folder or may not be written
// raises (err::PathFileAccessError) naming the folder and the variable, so
// that the user learns which setting to mend rather than a library's words.
std::filesystem::path TemporaryFilesFolder();

}  // namespace orlan
