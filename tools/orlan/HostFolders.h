#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orlan::host {

// The folders a command writes into, checked or made before the work starts,
// so that a failure names the folder and the reason, not a library's words.
// `purpose` says what the folder is for ("for the demo"); it follows the
// folder's name in the messages.

// A path from the root: the path itself when it is one, else the path taken
// from the current folder. A relative path when the current folder is gone
// (deleted under the run) raises a std::runtime_error saying so, `what`
// ("--out", "the demo's folder") naming the path in it.
std::filesystem::path FromTheRoot(const std::filesystem::path& path, const std::string& what);

// Makes the folder and those above it that are missing; answers the folders
// it made, the outermost first. A folder that cannot be made, or one that
// is there and may not be written, raises a std::runtime_error naming it.
std::vector<std::filesystem::path> MakeWritableFolder(const std::filesystem::path& folder, const std::string& purpose);

// The folder of the file an option names must be there (UsageError: the
// command line named a place that is not) and may be written
// (std::runtime_error); an empty path, or a file that is a folder, is
// refused (UsageError). For a link, that is the folder of the file it names;
// a device or a FIFO, written in place, must itself be writable.
void RequireFolderToWriteFileIn(const std::filesystem::path& file, const std::string& option);

// An input a command reads that is not there is a command line that names
// what is not (UsageError), as a database file, an invoice or a quote that
// is not there is; one that is there but may not be read fails the work
// (std::runtime_error).

// A file a command reads, named in the messages by its kind ("workbook"): an
// empty path, a folder, or a file that is not there is refused (UsageError);
// one that may not be read raises a std::runtime_error naming it.
void RequireFileToRead(const std::filesystem::path& file, const std::string& kind);

// A path the planning application is to take as it stands (a plan file, the
// demo's plan folder), from the root: one it would not keep exactly (a
// backslash it would read as a separator, a control character its files
// cannot hold) is refused (UsageError) naming the character; `what` names
// the path ("the plan file").
void RequirePlanPath(const std::filesystem::path& path, const std::string& what);

// A folder a command reads: an empty path, a file in its place, or a folder
// that is not there is refused (UsageError).
void RequireFolderToRead(const std::filesystem::path& folder);

}  // namespace orlan::host
