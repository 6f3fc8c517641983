#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace orlan::host {

struct Finished {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// The arguments of `orlan demo` that build its firm as of the test's today
// (the suite's clock), the day the test's own expectations are worked out for.
std::vector<std::string> DemoAsOfToday(std::vector<std::string> arguments);

// The text as one word of a shell's command line.
std::string ShellQuoted(const std::string& text);

// Runs the orlan program with the arguments, each passed as it is, and waits for it.
Finished RunOrlan(const std::vector<std::string>& arguments);
// The same with the given folder as the current one.
Finished RunOrlanIn(const std::filesystem::path& folder, const std::vector<std::string>& arguments);
// The same in a folder made for it and removed before the program starts:
// a current folder that is gone.
Finished RunOrlanInDeletedFolder(const std::vector<std::string>& arguments);
// Runs a command line of the shell, input from nothing, and waits for it.
Finished RunShellCommand(const std::string& command);

// Runs it with standard output and error redirected to the file (input from
// nothing), and answers what the file then holds.
Finished RunOrlanInto(const std::vector<std::string>& arguments, const std::filesystem::path& file);

// Runs it with one of its streams sent to the file (/dev/full, a file on a
// full disk), input from nothing: what the other stream got.
enum class Redirected { Output, Error };
Finished RunOrlanSending(Redirected stream, const std::filesystem::path& file, const std::vector<std::string>& arguments);

// A run on a pseudo-terminal (input, output and error), nobody typing: what
// the terminal showed (line ends as the program wrote them), and whether
// the program ended by itself within the limit (else it is killed).
struct TerminalRun {
    bool endedByItself = false;
    int exitCode = -1;
    std::string screen;
};
TerminalRun RunOrlanOnTerminal(const std::vector<std::string>& arguments, std::chrono::seconds limit);

}  // namespace orlan::host
