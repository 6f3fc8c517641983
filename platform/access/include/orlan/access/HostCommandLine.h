#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orlan::access {

// The desktop database host is started by a command line of the classic
// form: the quoted executable, then switches and the document, for instance
//   "/opt/host/MSACCESS.EXE" /profile "P" "/srv/app.accde" /wrkgrp "W" /user "U" /pwd "S"
// Blanks separate the arguments and double quotes group them (the quotes
// are not part of the argument); inside quotes a doubled quote stands for one.
// A quoted argument is never taken for a switch.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The argument in quotes, its quotes doubled, so that it reads back exactly.
std::string QuoteArgument(std::string_view value);

// The password never travels on the process's argument list: the host
// process finds it in this environment variable instead.
inline constexpr const char* kPasswordVariable = "ORLAN_ACCESS_PASSWORD";
inline constexpr const char* kPasswordSwitch = "/pwd";

// The command line with the value of every /pwd switch replaced by
// asterisks, for any copy that is shown or logged.
std::string MaskCommandLine(std::string_view commandLine);

// What a process receives for a command line: the argument list without
// the /pwd switch and its value, and the password apart.
struct ProcessLaunch {
    std::vector<std::string> arguments;  // the executable first
    std::optional<std::string> password;
};
ProcessLaunch PrepareLaunch(std::string_view commandLine);

// The switches as the host reads them from its arguments (the executable
// left out); switch names compare without regard to case.
struct HostArguments {
    std::string document;
    std::string profile;
    std::string workgroup;
    std::string startupMacro;
    std::string user;
    std::optional<std::string> password;
    bool noStartup = false;
    std::vector<std::string> flags;         // /excl, /ro, /runtime, ...
    std::vector<std::string> unrecognised;  // arguments after the document
};
// passwordFromEnvironment: the value of kPasswordVariable, when set; a
// /pwd value on the argument list is still read, the classic way.
HostArguments ParseHostArguments(const std::vector<std::string>& arguments,
                                 const std::optional<std::string>& passwordFromEnvironment);

}  // namespace orlan::access
