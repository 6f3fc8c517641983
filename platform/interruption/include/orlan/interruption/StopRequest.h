#pragma once

#include <functional>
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
// Not on a clean-up of the logon's own rows (OwnRowsCleanUp): what fails
// there is the clean-up, or its report, and no step of the work; a
// transaction the clean-up is inside fails by its own failure.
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

    // Whether the stop cut a delete of this clean-up short (NoteOwnRowsLeft).
    bool CutShort() const noexcept;

private:
    int leftBefore_;
};
// Whether this thread is on such a clean-up.
bool OnAnOwnRowsCleanUp() noexcept;

// Said by the data layer of a clean-up's delete outside any transaction that
// failed once the stop was requested (cancelled, or its wait bounded): its
// rows are left, the logon's alone, which no other logon reads and a later
// run under the same logon and process replaces. It undid nothing.
void NoteOwnRowsLeft() noexcept;
// Whether the stop left rows of this logon's so.
bool OwnRowsLeft() noexcept;

// Runs `deletes` as an OwnRowsCleanUp that follows the work it cleans up
// after: one the stop cut short fails nothing, as that work stands or fell
// as it was (the end of the run tells that the rows were left); any other
// failure is raised.
void CleanUpOwnRows(const std::function<void()>& deletes);

// The request taken back, for tests. The program itself never takes one
// back: a stop once asked for stands to the end, and the watcher that ends
// the program at once ends it with the signal it caught.
void WithdrawStopRequest() noexcept;

}  // namespace orlan::interruption
