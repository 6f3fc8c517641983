#include "RunOrlan.h"

#include <stdio.h>
#include <sys/wait.h>

#include "orlan/value/Text.h"

namespace orlan::host {
namespace {

std::string ShellQuoted(const std::string& text) { return "'" + Replace(text, "'", "'\\''") + "'"; }

}  // namespace

Finished RunOrlan(const std::vector<std::string>& arguments) {
    std::string command = ShellQuoted(ORLAN_PROGRAM);
    for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
    Finished finished;
    FILE* pipe = ::popen((command + " 2>&1 </dev/null").c_str(), "r");
    if (!pipe) return finished;
    char buffer[4096];
    for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) finished.output.append(buffer, count);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
    return finished;
}

}  // namespace orlan::host
