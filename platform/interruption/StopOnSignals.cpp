#include "orlan/interruption/StopOnSignals.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <thread>

#include "orlan/interruption/Cancellation.h"
#include "orlan/interruption/CommitUnderWay.h"
#include "orlan/interruption/PendingFile.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::interruption {
namespace {

sem_t signalsSeen;

// Nothing but the request and the watcher's wake-up: both safe in a handler.
void OnStopSignal(int signal) {
    const int saved = errno;
    RequestStop(signal);
    ::sem_post(&signalsSeen);
    errno = saved;
}

// False when the deadline passed first.
bool AwaitSignal(const timespec* deadline) {
    for (;;) {
        const int waited = deadline ? ::sem_clockwait(&signalsSeen, CLOCK_MONOTONIC, deadline) : ::sem_wait(&signalsSeen);
        if (waited == 0) return true;
        if (errno != EINTR) return false;
    }
}

[[noreturn]] void EndAtOnce(const std::string& line) {
    RemovePendingFiles();
    if (!line.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        (void)written;  // nothing is left to tell a failure to
    }
    ::_exit(ExitCodeOfStop(StopSignal()));
}

void Watch(StopSettings settings) {
    AwaitSignal(nullptr);
    // On a thread of its own: a cancel that waits on a lost server does not hold up the end.
    std::thread(CancelAll).detach();
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    const auto patience = settings.patience.count();
    deadline.tv_sec += static_cast<time_t>(patience / 1000);
    deadline.tv_nsec += static_cast<long>(patience % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        ++deadline.tv_sec;
        deadline.tv_nsec -= 1000000000L;
    }
    AwaitSignal(&deadline);
    EndAtOnce(EndedAtOnceLine(settings.endedAtOnceLine));
}

}  // namespace

void StopOnSignals(const StopSettings& settings) {
    ::sem_init(&signalsSeen, 0, 0);
    std::thread(Watch, settings).detach();
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    // No SA_RESTART: a wait for the terminal or a child ends, so that its caller sees the stop.
    stop.sa_flags = 0;
    ::sigaction(SIGINT, &stop, nullptr);
    ::sigaction(SIGTERM, &stop, nullptr);
}

}  // namespace orlan::interruption
