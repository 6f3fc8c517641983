#pragma once

#include <chrono>
#include <string>

namespace orlan::interruption {

struct StopSettings {
    // How long the first signal's stop may take to unwind before the program ends at once.
    std::chrono::milliseconds patience{5000};
    // Written to standard error when the program ends at once.
    std::string endedAtOnceLine;
    // Written instead when it removed pending files as it ended.
    std::string filesRemovedLine;
};

// SIGINT and SIGTERM become a request to stop (StopRequest.h): the handler
// records it and wakes a watching thread, which cancels the calls under way
// (Cancellation.h). A second signal, or the patience run out, ends the
// program at once: its pending files removed (PendingFile.h), it exits with
// ExitCodeOfStop of the first signal it caught. SIGPIPE ends nothing: a
// write to a reader that went away (standard output into `head`, a socket
// the other end closed) fails with EPIPE, and its writer tells it as any
// failed write, the work rows cleared on the way out. Call once, first
// thing in main.
void StopOnSignals(const StopSettings& settings);

// The exit code of a program stopped by the signal: 128 and its number, as a shell tells it.
constexpr int ExitCodeOfStop(int signal) { return 128 + signal; }

}  // namespace orlan::interruption
