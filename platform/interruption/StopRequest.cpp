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

thread_local int waysOut = 0;
thread_local int cleanUps = 0;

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

void NoteStopHeeded() noexcept { heeded = true; }

bool StopHeeded() noexcept { return heeded; }

WayOut::WayOut() noexcept { ++waysOut; }

WayOut::~WayOut() { --waysOut; }

bool OnAWayOut() noexcept { return waysOut > 0; }

OwnRowsCleanUp::OwnRowsCleanUp() noexcept { ++cleanUps; }

OwnRowsCleanUp::~OwnRowsCleanUp() { --cleanUps; }

bool OnAnOwnRowsCleanUp() noexcept { return cleanUps > 0; }

void WithdrawStopRequest() noexcept {
    requestedBy.store(0);
    heeded = false;
}

}  // namespace orlan::interruption
