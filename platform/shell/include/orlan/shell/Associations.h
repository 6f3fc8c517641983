#pragma once

#include <optional>
#include <string>
#include <vector>

#include "orlan/controls/Picture.h"

namespace orlan::shell {

// File types as the registry's classes hive describes them. No desktop type
// database is read: a type without an entry there has no open command.

// The type description of a file: the text of its class key, else its
// extension in capitals and " File" ("File" alone without an extension); a
// symbolic link that leads to no file is described as what it is.
std::string TypeDescription(const std::string& path);

// An icon: a picture named by the file it comes from and its index there.
using Picture = controls::Picture;

// The built-in picture shown for a file type without an icon of its own.
Picture DefaultPicture();
// The icon at the index of a file: a picture when the file exists, none
// otherwise.
std::optional<Picture> ExtractIcon(const std::string& file, int index);

// Replaces each "%NAME%" by the environment variable's value; a name that is
// not set stays as written.
std::string ExpandEnvironmentStrings(const std::string& text);

// Starts a command line as a process, without a shell: the words are split
// at blanks, double quotes group a word; the program runs on without being
// waited for. Answers the process id; raises
// error 53 when the program cannot be started and 5 for an empty line.
long StartProcess(const std::string& commandLine);
// The same with the words already split: each is one argument as it stands.
long StartProcess(const std::vector<std::string>& words);
// The words of a command line: blanks separate them, double quotes group
// (and are dropped).
std::vector<std::string> CommandWords(const std::string& commandLine);

}  // namespace orlan::shell
