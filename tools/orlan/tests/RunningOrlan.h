#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orlan::host {

// A running orlan, input from nothing (or a descriptor given), for a test
// that signals it in a window it waits for. Its standard error goes to the file given; its
// standard output too, or to a pipe nobody reads that has room for `room`
// bytes more (a pager that stopped reading, a paused terminal), or to none
// that takes it.
class RunningOrlan {
public:
    RunningOrlan(const std::vector<std::string>& arguments, const std::filesystem::path& output);
    struct FullOutput {
        long room = 0;
    };
    RunningOrlan(const std::vector<std::string>& arguments, const std::filesystem::path& errors, FullOutput output);
    // Standard output closed (`>&-`), or a pipe whose reader has gone (`| head -1` once done).
    enum class LostOutput { Closed, ReaderGone };
    RunningOrlan(const std::vector<std::string>& arguments, const std::filesystem::path& errors, LostOutput output);
    // Standard input read from the descriptor (a pipe or FIFO the test writes into).
    struct Input {
        int fd = -1;
    };
    RunningOrlan(const std::vector<std::string>& arguments, const std::filesystem::path& output, Input input);
    // Kills it (and waits) when it runs still.
    ~RunningOrlan();
    RunningOrlan(const RunningOrlan&) = delete;
    RunningOrlan& operator=(const RunningOrlan&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    // Whether the program handles both signals yet (before, either would end it as the kernel does).
    bool HandlesStopSignals() const;
    // Whether it waits to write to its full standard output.
    bool WaitsToWriteOutput() const;
    // What it wrote to the pipe of its standard output so far.
    long OutputWritten() const;
    // The processes it started and still waits for.
    std::vector<pid_t> Children() const;
    bool Running();
    void Send(int signal) const;
    // The exit code; -1 when it did not end by itself within the limit, or a signal ended it.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(20));

private:
    // `output` -1 for the file of standard error, kClosed for none; `input` -1 for nothing.
    void Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& errors, int output,
               int input = -1);
    static constexpr int kClosed = -2;

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    int outputPipe_ = -1;  // the read end, never read
    long queuedAtStart_ = 0;
};

// Waits, for a generous while, until `came` holds or the program ended;
// answers whether it came while the program ran.
bool AwaitWhileRunning(RunningOrlan& orlan, const std::function<bool()>& came,
                       std::chrono::seconds limit = std::chrono::seconds(30));

// Whether the process still exists (a zombie nobody waits for counts as gone).
bool ProcessLives(pid_t pid);

// What a run SIGINT stopped once its work was done, while it waited to
// write to its full standard output, must end with and say on its standard
// error: its work stands, only its output was cut short.
void ExpectDoneWithItsOutputCutShort(int exitCode, const std::string& told);

}  // namespace orlan::host
