#pragma once

#include <string>

namespace OrlanShared::claims {

// This process as a claim names it: the machine, the process id and the
// process's start time, which tells a live process from a later one that
// was given the same id.
struct ProcessIdentity {
    std::string machine;
    long processID = 0;
    std::string started;
};

const ProcessIdentity& ThisProcess();

// Whether a process of this machine with that id and start time still runs.
bool ProcessIsRunning(long processID, const std::string& started);

}  // namespace OrlanShared::claims
