#pragma once

#include <string>
#include <string_view>

namespace Bootrunner {

// The program's command line after its name, as one text: the arguments
// joined by single blanks (from /proc/self/cmdline).
std::string Command();
// The same from a process's cmdline text (arguments ended by NUL characters).
std::string CommandFromCmdline(std::string_view cmdline);

// The logged-on user's name from the environment: USERNAME, else USER,
// else LOGNAME; empty when none is set.
std::string EnvironmentUserName();

}  // namespace Bootrunner
