#include "RunOrlan.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "orlan/testkit/TemporaryFolder.h"
#include "orlan/value/Clock.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Text.h"

namespace orlan::host {

std::string ShellQuoted(const std::string& text) { return "'" + Replace(text, "'", "'\\''") + "'"; }

namespace {

std::string Command(const std::vector<std::string>& arguments) {
    std::string command = ShellQuoted(ORLAN_PROGRAM);
    for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
    return command;
}

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

std::vector<std::string> DemoAsOfToday(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"demo", "--today", IsoDateTime(Now())});
    return arguments;
}

Finished RunShellCommand(const std::string& command) {
    Finished finished;
    FILE* pipe = ::popen((command + " 2>&1 </dev/null").c_str(), "r");
    if (!pipe) return finished;
    char buffer[4096];
    for (std::size_t count; (count = fread(buffer, 1, sizeof buffer, pipe)) > 0;) finished.output.append(buffer, count);
    finished.exitCode = ExitCodeOf(::pclose(pipe));
    return finished;
}

Finished RunOrlan(const std::vector<std::string>& arguments) { return RunShellCommand(Command(arguments)); }

Finished RunOrlanIn(const std::filesystem::path& folder, const std::vector<std::string>& arguments) {
    return RunShellCommand("cd " + ShellQuoted(folder.string()) + " && " + Command(arguments));
}

Finished RunOrlanInDeletedFolder(const std::vector<std::string>& arguments) {
    const testkit::TemporaryFolder parent("orlan-gone");
    const std::string folder = ShellQuoted((parent.Path() / "here").string());
    return RunShellCommand("mkdir " + folder + " && cd " + folder + " && rmdir " + folder + " && " + Command(arguments));
}

Finished RunOrlanInto(const std::vector<std::string>& arguments, const std::filesystem::path& file) {
    Finished finished;
    finished.exitCode =
        ExitCodeOf(std::system((Command(arguments) + " >" + ShellQuoted(file.string()) + " 2>&1 </dev/null").c_str()));
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    finished.output = text.str();
    return finished;
}

Finished RunOrlanSending(Redirected stream, const std::filesystem::path& file, const std::vector<std::string>& arguments) {
    // Inside the group, the redirection stands against the group's own of both streams to the pipe.
    return RunShellCommand("{ " + Command(arguments) + (stream == Redirected::Output ? " >" : " 2>") +
                           ShellQuoted(file.string()) + "; }");
}

TerminalRun RunOrlanOnTerminal(const std::vector<std::string>& arguments, std::chrono::seconds limit) {
    TerminalRun run;
    std::vector<std::string> words{ORLAN_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // Line ends as written: a carriage return on the screen is one the program wrote.
    termios settings{};
    cfmakeraw(&settings);
    settings.c_lflag |= ISIG;
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, &settings, nullptr);
    if (child < 0) return run;
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto left = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    };
    char buffer[4096];
    bool closed = false;  // the program let go of the terminal: it is ending
    while (!closed && left() > 0) {
        pollfd ready{master, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(std::min<long>(left(), 1000))) <= 0) continue;
        const ssize_t count = ::read(master, buffer, sizeof buffer);
        if (count <= 0) closed = true;
        else run.screen.append(buffer, static_cast<std::size_t>(count));
    }
    int status = 0;
    pid_t ended = 0;
    while (closed && (ended = ::waitpid(child, &status, WNOHANG)) == 0 && left() > 0) ::usleep(10000);
    if (ended == child) {
        run.endedByItself = true;
        run.exitCode = ExitCodeOf(status);
    } else {
        // Still running when the limit passed: it waits for someone to answer.
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    ::close(master);
    return run;
}

}  // namespace orlan::host
