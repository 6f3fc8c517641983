/*
 * Starts a host program from a command line and follows it until it ends. Start has PrepareLaunch
 * take the line apart, puts the password into the child's environment and spawns the program; a
 * failure comes back as an object with a reason and no pid. HasExited polls without blocking and
 * notes the exit code when it reaps the child. Terminate builds on HasExited and goes from SIGTERM
 * to SIGKILL.
 */
#include "orlan/access/HostProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <utility>
#include <vector>

#include "orlan/access/HostCommandLine.h"
#include "orlan/value/Clock.h"

extern char** environ;

namespace orlan::access {
namespace {

constexpr long kPollMilliseconds = 50;

// This process's environment without any password of ours, plus the one given.
std::vector<std::string> ChildEnvironment(const std::optional<std::string>& password) {
    // The equals sign is part of the prefix, so a variable whose name merely begins with the same
    // letters is kept.
    const std::string prefix = std::string(kPasswordVariable) + "=";
    std::vector<std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry)
        if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) variables.emplace_back(*entry);
    if (password) variables.push_back(prefix + *password);
    return variables;
}

// The pointers reach into the strings themselves, so the vector must outlive the result and stay
// unchanged meanwhile. The closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A process ended by SIGKILL (9) gives 128 + 9 = 137, the way shells report it.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

// The source's pid becomes 0, so it reads as not started and can neither signal nor reap the
// process that its new owner holds.
HostProcess::HostProcess(HostProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, 0)), exited_(other.exited_), exitCode_(other.exitCode_),
      failure_(std::move(other.failure_)) {}

HostProcess& HostProcess::operator=(HostProcess&& other) noexcept {
    pid_ = std::exchange(other.pid_, 0);
    exited_ = other.exited_;
    exitCode_ = other.exitCode_;
    failure_ = std::move(other.failure_);
    return *this;
}

HostProcess HostProcess::Start(std::string_view commandLine) {
    ProcessLaunch launch = PrepareLaunch(commandLine);
    if (launch.arguments.empty() || launch.arguments[0].empty()) {
        HostProcess none;
        none.failure_ = "the command line names no program";
        return none;
    }
    std::vector<std::string> environment = ChildEnvironment(launch.password);
    std::vector<char*> argv = Pointers(launch.arguments);
    std::vector<char*> envp = Pointers(environment);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // The error number is the return value, not errno. argv[0] is taken as a path, with no search
    // through PATH.
    const int failed = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        HostProcess none;
        none.failure_ = std::string("cannot start ") + argv[0] + ": " + std::strerror(failed);
        return none;
    }
    return HostProcess(pid);
}

bool HostProcess::HasExited() {
    if (!Started()) return true;
    if (exited_) return true;
    int status = 0;
    // With WNOHANG a child that is still running gives 0, which matches neither branch below and
    // leaves the state as it was.
    const pid_t answered = ::waitpid(pid_, &status, WNOHANG);
    if (answered == pid_) {
        exited_ = true;
        exitCode_ = ExitCodeOf(status);
    } else if (answered < 0) {
        exited_ = true;  // not ours to wait for any more (reaped elsewhere)
    }
    return exited_;
}

bool HostProcess::Terminate(long graceMilliseconds) {
    // Once reaped, the pid may belong to another process, so no signal is sent after HasExited has
    // answered true.
    if (HasExited()) return true;
    ::kill(pid_, SIGTERM);
    // Waiting is counted in steps, not read from the clock: 2000 ms makes at most 40 rounds of 50.
    for (long waited = 0; waited < graceMilliseconds; waited += kPollMilliseconds) {
        if (HasExited()) return true;
        CurrentClock().Sleep(kPollMilliseconds);
    }
    if (HasExited()) return true;
    ::kill(pid_, SIGKILL);
    int status = 0;
    // This wait may block, since SIGKILL cannot be caught or ignored.
    if (::waitpid(pid_, &status, 0) == pid_) exitCode_ = ExitCodeOf(status);
    exited_ = true;
    return true;
}

}  // namespace orlan::access
