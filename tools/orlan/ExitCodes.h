#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace orlan::host {

// The exit codes of every command: the work was done, the work failed, or
// the command line is wrong (an option or value the command cannot serve).
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// How long a command asked to stop by SIGINT or SIGTERM may take to undo the
// step under way before it ends at once, as a second signal ends it.
inline constexpr std::chrono::seconds kStopPatience{5};

// Starts the stop on SIGINT and SIGTERM (orlan/interruption/StopOnSignals.h),
// first thing in main.
void StopOnSignals();

// The end of every run: what the command printed brought to its file
// (StandardOutput.h), and the exit code the program ends with. Without a
// stop, the command's own. After a stop, what the stop did, said on
// standard error: a command whose steps all went through, and that
// answered done, did its work before the stop reached it, and that work
// stands (0, or 1 when its output could not all be written); one that a
// step the stop cut short failed (or that failed at all) was undone, 130
// for SIGINT, 143 for SIGTERM (what the shell tells of a program the
// signal ended).
int ExitCodeOfRun(int commandExitCode);

// For a command whose own end a stop is (a mail sink that runs until it
// is interrupted): its stop is no interruption to tell.
void TakeTheStopAsTheEnd();

// A value on the command line that names nothing the command can serve
// (a period the calendar lacks, a company there is none of): the message
// names it, and the program ends with kExitUsage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What CLI11 makes of its own refusal, as our exit code: the help and the
// version are printed as usual and done; any fault (CLI11's 106, 109, 114,
// ...) is told as the program's messages are, and is kExitUsage.
int ExitCodeOf(const CLI::App& app, const CLI::ParseError& error);

// --version on the program and on every command under it.
void AddVersionFlags(CLI::App& app, const std::string& version);

}  // namespace orlan::host
