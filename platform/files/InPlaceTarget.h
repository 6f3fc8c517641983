#pragma once

#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orlan::files {

// Opens a target that is written in place (TargetPlace.h) for writing, as a
// shell's redirection opens it, except that a FIFO nobody reads is refused
// rather than waited on. Answers the descriptor, or -1 with why in `why`.
int OpenInPlace(const std::filesystem::path& target, std::string& why);

// Writes the bytes whole, a write cut short carrying on with the rest.
// `goOn` is asked after a signal broke a write off: false ends it with
// EINTR. Answers 0, or the errno of the write that failed.
int WriteWhole(int fd, std::string_view bytes, const std::function<bool()>& goOn);

// Why a write in place failed, in the words a user reads.
std::string WhyNotWritten(int error);

// SIGPIPE held off this thread while a reader may have gone: the write
// fails with EPIPE instead of the program ending with nothing removed.
class SigpipeHeld {
public:
    SigpipeHeld();
    // A SIGPIPE this scope's writes raised is taken, not left to end the program.
    ~SigpipeHeld();
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t before_{};
    bool pendingBefore_ = false;
};

}  // namespace orlan::files
