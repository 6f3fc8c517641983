// Runs one benchmark program and tells, once it has ended, its time and its
// peak memory (the largest resident set, as getrusage gives it for a child
// waited for), so that scripts/run-bench prints them beside each program:
//   measured_run RESULTS_FILE PROGRAM [ARGUMENT...]
// appends "PROGRAM  name  seconds  peak kilobytes  exit status" (tab-
// separated) to RESULTS_FILE, prints the same for the reader, and exits as
// the program did (128 and the signal when a signal ended it).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

volatile sig_atomic_t child = 0;

// A stop sent to this process alone reaches the program, which ends as it
// ends on a stop; the wait for it goes on.
void PassOn(int signal) {
    if (child > 0) ::kill(child, signal);
}

// What the program is started with: the stops as this process was given them.
struct Stops {
    struct sigaction terminate, interrupt, quit;
};

// A Ctrl-C reaches the program from the terminal itself: this process
// outlives it to tell how it ended. Set before the program starts, so that
// no stop comes between.
Stops WaitThroughStops() {
    Stops given{};
    struct sigaction passOn {}, ignore {};
    passOn.sa_handler = PassOn;
    sigemptyset(&passOn.sa_mask);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGTERM, &passOn, &given.terminate);
    ::sigaction(SIGINT, &ignore, &given.interrupt);
    ::sigaction(SIGQUIT, &ignore, &given.quit);
    return given;
}

void Restore(const Stops& given) {
    ::sigaction(SIGTERM, &given.terminate, nullptr);
    ::sigaction(SIGINT, &given.interrupt, nullptr);
    ::sigaction(SIGQUIT, &given.quit, nullptr);
}

int ExitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RESULTS_FILE PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::string results = argv[1];
    const std::string name = std::filesystem::path(argv[2]).filename().string();
    const auto began = std::chrono::steady_clock::now();
    const Stops given = WaitThroughStops();
    const pid_t started = ::fork();
    if (started < 0) {
        std::fprintf(stderr, "%s: cannot start %s: %s\n", argv[0], argv[2], std::strerror(errno));
        return 1;
    }
    if (started == 0) {
        Restore(given);
        ::execv(argv[2], argv + 2);
        std::fprintf(stderr, "%s: cannot run %s: %s\n", argv[0], argv[2], std::strerror(errno));
        ::_exit(127);
    }
    child = started;
    int status = 0;
    while (::waitpid(started, &status, 0) < 0)
        if (errno != EINTR) {
            std::fprintf(stderr, "%s: lost %s: %s\n", argv[0], argv[2], std::strerror(errno));
            return 1;
        }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const long peakKilobytes = usage.ru_maxrss;
    const int exitStatus = ExitStatusOf(status);
    std::printf("%s: %.1f s, peak memory %.1f MB, exit status %d\n", name.c_str(), seconds, peakKilobytes / 1024.0,
                exitStatus);
    if (std::FILE* out = std::fopen(results.c_str(), "a")) {
        std::fprintf(out, "PROGRAM\t%s\t%.3f\t%ld\t%d\n", name.c_str(), seconds, peakKilobytes, exitStatus);
        std::fclose(out);
    } else {
        std::fprintf(stderr, "cannot append to %s: the time and memory of %s are missing from the table\n",
                     results.c_str(), name.c_str());
    }
    return exitStatus;
}
