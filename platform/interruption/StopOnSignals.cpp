#include "orlan/interruption/StopOnSignals.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>
#include <exception>
#include <thread>

#include "orlan/interruption/Cancellation.h"
#include "orlan/interruption/CommitUnderWay.h"
#include "orlan/interruption/PendingFile.h"
#include "orlan/interruption/StopRequest.h"

namespace orlan::interruption {
namespace {

sem_t signalsSeen;
// The first signal caught, for the watcher alone: set before it is woken,
// and never taken back, so that an end at once always has its signal.
std::atomic<int> firstCaught{0};

// Nothing but the request and the watcher's wake-up: both safe in a handler.
void OnStopSignal(int signal) {
    const int saved = errno;
    int none = 0;
    firstCaught.compare_exchange_strong(none, signal);
    RequestStop(signal);
    ::sem_post(&signalsSeen);
    errno = saved;
}

// Caught rather than ignored: a program started from this one gets SIGPIPE at its default.
void OnReaderGone(int) {}

timespec DeadlineAfter(std::chrono::milliseconds wait) {
    timespec deadline{};
    ::clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(wait.count() / 1000);
    deadline.tv_nsec += static_cast<long>(wait.count() % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        ++deadline.tv_sec;
        deadline.tv_nsec -= 1000000000L;
    }
    return deadline;
}

// False when the deadline passed first.
bool Await(sem_t& semaphore, const timespec* deadline) {
    for (;;) {
        const int waited = deadline ? ::sem_clockwait(&semaphore, CLOCK_MONOTONIC, deadline) : ::sem_wait(&semaphore);
        if (waited == 0) return true;
        if (errno != EINTR) return false;
    }
}

// Written within a moment or not at all: standard error may be a pipe nobody
// reads, and the end at once must not wait on it.
void TellWithin(const std::string& line, std::chrono::milliseconds limit) noexcept {
    static sem_t told;
    ::sem_init(&told, 0, 0);
    try {
        std::thread([&line] {
            const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
            (void)written;  // nothing is left to tell a failure to
            ::sem_post(&told);
        }).detach();
    } catch (const std::exception&) {
        return;  // no thread to write it (none left, no memory): the end goes untold rather than late
    }
    const timespec deadline = DeadlineAfter(limit);
    Await(told, &deadline);
}

[[noreturn]] void EndAtOnce(const StopSettings& settings) {
    const bool removed = RemovePendingFiles();
    const std::string line = EndedAtOnceLine(
        removed && !settings.filesRemovedLine.empty() ? settings.filesRemovedLine : settings.endedAtOnceLine);
    if (!line.empty()) TellWithin(line, std::chrono::milliseconds(500));
    // Again, straight before the end: the program ran on while it was told.
    RemovePendingFiles();
    ::_exit(ExitCodeOfStop(firstCaught.load()));
}

void Watch(StopSettings settings) {
    Await(signalsSeen, nullptr);
    // On a thread of its own: a cancel that waits on a lost server does not hold up the end.
    std::thread(CancelAll).detach();
    const timespec deadline = DeadlineAfter(settings.patience);
    Await(signalsSeen, &deadline);
    EndAtOnce(settings);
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
    struct sigaction readerGone {};
    readerGone.sa_handler = OnReaderGone;
    sigemptyset(&readerGone.sa_mask);
    readerGone.sa_flags = SA_RESTART;
    ::sigaction(SIGPIPE, &readerGone, nullptr);
}

}  // namespace orlan::interruption
