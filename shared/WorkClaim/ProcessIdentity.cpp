#include "ProcessIdentity.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>

namespace OrlanShared::claims {
namespace {

// Field 22 of /proc/PID/stat: the start time in clock ticks after boot. The
// command name (field 2) may hold spaces and brackets, so the fields are
// counted from the last ')'.
std::string StartTimeOf(long processID) {
    std::ifstream stat("/proc/" + std::to_string(processID) + "/stat");
    if (!stat) return {};
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    if (end == std::string::npos) return {};
    std::istringstream fields(line.substr(end + 1));
    std::string field;
    for (int number = 3; number <= 22 && fields >> field; ++number)
        if (number == 22) return field;
    return {};
}

std::string MachineName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
    return name;
}

}  // namespace

const ProcessIdentity& ThisProcess() {
    // A forked child is a process of its own: the identity follows the pid.
    thread_local ProcessIdentity identity;
    const long pid = static_cast<long>(::getpid());
    if (identity.processID != pid) identity = ProcessIdentity{MachineName(), pid, StartTimeOf(pid)};
    return identity;
}

bool ProcessIsRunning(long processID, const std::string& started) {
    if (processID <= 0) return false;
    const std::string now = StartTimeOf(processID);
    return !now.empty() && now == started;
}

}  // namespace OrlanShared::claims
