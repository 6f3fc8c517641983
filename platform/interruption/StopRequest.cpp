#include "orlan/interruption/StopRequest.h"

#include <signal.h>

#include <atomic>

#include "orlan/value/RuntimeError.h"

namespace orlan::interruption {
namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<int> requestedBy{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::atomic<bool> heeded{false};
std::atomic<bool> rowsLeft{false};

thread_local int waysOut = 0;
thread_local int cleanUps = 0;
// How often the stop cut a clean-up of this thread short.
thread_local int cutsShort = 0;

}  // namespace

void RequestStop(int signal) noexcept {
    int none = 0;
    requestedBy.compare_exchange_strong(none, signal);
}

bool StopRequested() noexcept { return requestedBy.load(std::memory_order_relaxed) != 0; }

int StopSignal() noexcept { return requestedBy.load(); }

std::string SignalName(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "signal " + std::to_string(signal);
    }
}

std::string StopReason() { return "the program was interrupted by " + SignalName(StopSignal()); }

void RaiseIfStopRequested() {
    if (!StopRequested()) return;
    NoteStopHeeded();
    Raise(err::UserInterrupt, "The program was interrupted by " + SignalName(StopSignal()));
}

void NoteStopHeeded() noexcept {
    if (cleanUps == 0) heeded = true;
}

bool StopHeeded() noexcept { return heeded; }

WayOut::WayOut() noexcept { ++waysOut; }

WayOut::~WayOut() { --waysOut; }

bool OnAWayOut() noexcept { return waysOut > 0; }

OwnRowsCleanUp::OwnRowsCleanUp() noexcept : leftBefore_(cutsShort) { ++cleanUps; }

OwnRowsCleanUp::~OwnRowsCleanUp() { --cleanUps; }

bool OwnRowsCleanUp::CutShort() const noexcept { return cutsShort != leftBefore_; }

bool OnAnOwnRowsCleanUp() noexcept { return cleanUps > 0; }

void NoteOwnRowsLeft() noexcept {
    ++cutsShort;
    rowsLeft = true;
}

bool OwnRowsLeft() noexcept { return rowsLeft; }

void CleanUpOwnRows(const std::function<void()>& deletes) {
    const OwnRowsCleanUp cleanUp;
    try {
        deletes();
    } catch (...) {
        if (!cleanUp.CutShort()) throw;
    }
}

void WithdrawStopRequest() noexcept {
    requestedBy.store(0);
    heeded = false;
    rowsLeft = false;
}

}  // namespace orlan::interruption
