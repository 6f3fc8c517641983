#include "RunningOrlan.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

extern char** environ;

namespace orlan::host {
namespace {

using namespace std::chrono_literals;

long Queued(int pipe) {
    int queued = 0;
    return pipe >= 0 && ::ioctl(pipe, FIONREAD, &queued) == 0 ? queued : -1;
}

}  // namespace

RunningOrlan::RunningOrlan(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    Spawn(arguments, output, -1);
}

RunningOrlan::RunningOrlan(const std::vector<std::string>& arguments, const std::filesystem::path& errors,
                           FullOutput output) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    outputPipe_ = ends[0];
    // Filled to the brim, then as much room made as asked for: a whole page
    // read frees one, and the write after it leaves the room in its last.
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const char byte = 'x';
    while (::write(ends[1], &byte, 1) == 1) {
    }
    if (output.room > 0) {
        std::vector<char> page(static_cast<std::size_t>(::getpagesize()));
        if (::read(ends[0], page.data(), page.size()) == static_cast<ssize_t>(page.size()))
            (void)::write(ends[1], page.data(), page.size() - static_cast<std::size_t>(output.room));
    }
    ::fcntl(ends[1], F_SETFL, 0);
    queuedAtStart_ = Queued(outputPipe_);
    Spawn(arguments, errors, ends[1]);
    ::close(ends[1]);
}

RunningOrlan::RunningOrlan(const std::vector<std::string>& arguments, const std::filesystem::path& errors,
                           LostOutput output) {
    if (output == LostOutput::Closed) {
        Spawn(arguments, errors, kClosed);
        return;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    ::close(ends[0]);
    Spawn(arguments, errors, ends[1]);
    ::close(ends[1]);
}

RunningOrlan::RunningOrlan(const std::vector<std::string>& arguments, const std::filesystem::path& output, Input input) {
    Spawn(arguments, output, -1, input.fd);
}

void RunningOrlan::Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& errors, int output,
                         int input) {
    std::vector<std::string> words{ORLAN_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else if (output == kClosed) posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    else posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    // As a shell starts it: SIGPIPE at its default, whatever this process does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid_ = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

RunningOrlan::~RunningOrlan() {
    if (pid_ > 0 && !ended_) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
    if (outputPipe_ >= 0) ::close(outputPipe_);
}

bool RunningOrlan::HandlesStopSignals() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with("SigCgt:")) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        const unsigned long long both = (1ULL << (SIGINT - 1)) | (1ULL << (SIGTERM - 1));
        return (caught & both) == both;
    }
    return false;
}

bool RunningOrlan::WaitsToWriteOutput() const {
    // The main thread's call under way: its number, then its arguments (the descriptor first).
    std::ifstream call("/proc/" + std::to_string(pid_) + "/syscall");
    long number = -1;
    std::string descriptor;
    call >> number >> descriptor;
    return number == SYS_write && descriptor == "0x1";
}

long RunningOrlan::OutputWritten() const { return Queued(outputPipe_) - queuedAtStart_; }

std::vector<pid_t> RunningOrlan::Children() const {
    std::ifstream list("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children");
    std::vector<pid_t> children;
    for (pid_t child; list >> child;) children.push_back(child);
    return children;
}

bool RunningOrlan::Running() {
    int status = 0;
    if (ended_ || ::waitpid(pid_, &status, WNOHANG) == 0) return !ended_;
    ended_ = true;
    status_ = status;
    return false;
}

void RunningOrlan::Send(int signal) const { ::kill(pid_, signal); }

int RunningOrlan::Wait(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    if (!ended_) return -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

bool AwaitWhileRunning(RunningOrlan& orlan, const std::function<bool()>& came, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (orlan.Running() && std::chrono::steady_clock::now() < deadline) {
        if (came()) return orlan.Running();
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

bool ProcessLives(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("State:")) return line.find('Z') == std::string::npos;
    return false;
}

void ExpectDoneWithItsOutputCutShort(int exitCode, const std::string& told) {
    EXPECT_EQ(exitCode, 1) << "its line did not reach standard output\n" << told;
    EXPECT_NE(told.find("orlan: what the command printed did not all reach standard output: the program was "
                        "interrupted by SIGINT\n"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("orlan: interrupted by SIGINT once its work was done: nothing was undone\n"), std::string::npos)
        << told;
    EXPECT_EQ(told.find("was undone and"), std::string::npos) << told;
}

}  // namespace orlan::host
