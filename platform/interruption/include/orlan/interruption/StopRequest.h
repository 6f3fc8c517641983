#pragma once

#include <string>

namespace orlan::interruption {

// The program's request to stop (SIGINT, SIGTERM). Once made it stands
// (unless taken back, below): every step after it fails as an interrupted
// one, so that a caller that carries on past one failure meets the next,
// and the command unwinds as a failed step does.

// Records the request; safe in a signal handler. The first signal is the one kept.
void RequestStop(int signal) noexcept;
bool StopRequested() noexcept;
// The signal the stop was requested by; 0 when none was.
int StopSignal() noexcept;

// "SIGINT", "SIGTERM" or "signal N".
std::string SignalName(int signal);
// Why a step the stop cut short failed: "the program was interrupted by SIGINT".
std::string StopReason();
// Raises the classic user interrupt (error 18) once a stop was requested:
// "The program was interrupted by SIGINT"; that step heeded the stop.
void RaiseIfStopRequested();
// Said by a step that fails because of the stop (a statement refused).
void NoteStopHeeded() noexcept;
// Whether a step failed because of the stop since it was requested: what
// the stop cut short was undone. A run that met none did its work before
// the stop reached it.
bool StopHeeded() noexcept;

// A way out that must still go once a stop was requested (a claim's
// release, which frees the claim for the next logon): while one stands, the
// database statements of its thread are not refused.
class WayOut {
public:
    WayOut() noexcept;
    ~WayOut();
    WayOut(const WayOut&) = delete;
    WayOut& operator=(const WayOut&) = delete;
};
// Whether this thread is on a way out.
bool OnAWayOut() noexcept;

// A clean-up on the way out that deletes what its logon alone made (its
// work rows, the criteria it wrote): while one stands, a DELETE of its
// thread still goes once a stop was requested, outside any transaction
// and within a short bound; every other statement is refused as before.
class OwnRowsCleanUp {
public:
    OwnRowsCleanUp() noexcept;
    ~OwnRowsCleanUp();
    OwnRowsCleanUp(const OwnRowsCleanUp&) = delete;
    OwnRowsCleanUp& operator=(const OwnRowsCleanUp&) = delete;
};
// Whether this thread is on such a clean-up.
bool OnAnOwnRowsCleanUp() noexcept;

// The request taken back, for tests. The program itself never takes one
// back: a stop once asked for stands to the end, and the watcher that ends
// the program at once ends it with the signal it caught.
void WithdrawStopRequest() noexcept;

}  // namespace orlan::interruption
