#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace orlan::access {

// A host process started from a command line. The password of the line
// goes to the process through its environment (kPasswordVariable), never on
// its argument list. The process runs in a session of its own, so it keeps
// running after the program that started it has ended; nothing stops it
// when this object goes away.
class HostProcess {
public:
    HostProcess() = default;
    HostProcess(HostProcess&& other) noexcept;
    HostProcess& operator=(HostProcess&& other) noexcept;
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;
    ~HostProcess() = default;

    // Never raises: a line that does not start gives an object whose
    // Started() is false and whose FailureReason() says why.
    static HostProcess Start(std::string_view commandLine);

    bool Started() const { return pid_ > 0; }
    pid_t Id() const { return pid_; }
    const std::string& FailureReason() const { return failure_; }

    // Whether the process has ended (and, once it has, reaps it).
    bool HasExited();
    // The exit code, or 128 + the signal that ended it; -1 while running.
    int ExitCode() const { return exitCode_; }

    // Asks the process to end (the termination signal) and waits up to the
    // grace period, through the current clock, for it to go; a process
    // still there is then killed. Answers true once it has ended.
    bool Terminate(long graceMilliseconds = 2000);

private:
    explicit HostProcess(pid_t pid) : pid_(pid) {}

    pid_t pid_ = 0;
    bool exited_ = false;
    int exitCode_ = -1;
    std::string failure_;
};

}  // namespace orlan::access
