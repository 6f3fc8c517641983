#include "Bootrunner/system/ProcessInfo.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace Bootrunner {

std::string CommandFromCmdline(std::string_view cmdline) {
    std::string command;
    std::size_t at = cmdline.find('\0');  // the program's own name comes first
    while (at != std::string_view::npos && at + 1 < cmdline.size()) {
        const std::size_t end = cmdline.find('\0', at + 1);
        const std::string_view argument = cmdline.substr(at + 1, (end == std::string_view::npos ? cmdline.size() : end) - at - 1);
        if (!command.empty()) command += ' ';
        command += argument;
        at = end;
    }
    return command;
}

std::string Command() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    return CommandFromCmdline(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string EnvironmentUserName() {
    for (const char* name : {"USERNAME", "USER", "LOGNAME"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace Bootrunner
