#pragma once

#include <thread>

namespace orlan::host {

// Standard input given to a child through a pipe of this program's own, for
// input whose read can wait for ever (a pipe whose writer stays open, a
// FIFO): only then can the stop end what the child reads. It reads to the
// end what it was given before, then the end, as at the end of a file.
class RelayedInput {
public:
    // Whether standard input is such: neither a terminal nor a regular file.
    static bool Needed();

    // The pipe made; raises std::system_error when it cannot be.
    RelayedInput();
    // Ends the relay and waits for it.
    ~RelayedInput();
    RelayedInput(const RelayedInput&) = delete;
    RelayedInput& operator=(const RelayedInput&) = delete;

    // The end the child reads, for its standard input.
    int ChildEnd() const { return childEnd_; }
    // In this program once the child is started: its end closed here, the relay begun.
    void Start();
    // Nothing more is given to the child. From any thread; throws nothing.
    void End() noexcept;

private:
    void Relay();
    // Whether the descriptor is ready for `events` before the relay is ended.
    bool Await(int fd, short events) const;
    // Whether all of it reached the child.
    bool GiveWhole(const char* bytes, long count) const;

    int childEnd_ = -1;
    int ownEnd_ = -1;
    int ended_ = -1;  // an event descriptor, readable once End was called
    std::thread relay_;
};

}  // namespace orlan::host
