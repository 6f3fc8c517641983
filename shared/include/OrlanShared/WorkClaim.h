#pragma once

// An operation that works through an invoice run, a plan run or a company's
// period first claims it, so that a second logon doing the same at the same
// moment is refused instead of doing the work twice. The claim is one row of
// OrlanClaim, written by one conditional statement committed at once, and
// removed when the operation ends on any way out.
//
// Releasing is a statement, and it can fail. On the operation's way out of
// success the release is part of the operation (Released): a failure is
// reported at the claim's error point and the operation answers False, never
// True with the claim left behind. On a way out of failure the operation has
// reported its own failure, and a release that fails too goes to the event log.
//
// Either way a claim can never outlive its holder's database session: the
// holder holds a lock beside the row that goes with its session or process,
// and with its release whether or not the row's delete went (HolderLock.h).
// A row whose holder died (kill -9, a lost machine's database session) or
// failed to delete it is taken over by the next logon, which says so in the
// event log.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "OrlanShared/Component.h"

namespace OrlanShared {

// What is claimed: a kind and a key that together name one thing of one
// company, and the words a message uses for it ("Invoice run 12").
struct ClaimSubject {
    std::string kind;
    std::string key;
    std::string title;
};

ClaimSubject InvoiceRunClaim(long companyID, long invoiceRun);
ClaimSubject PlanRunClaim(long planRun);
// Every step of a company's period end (postings, adjustments, close, rollback).
ClaimSubject PeriodEndClaim(long companyID);
// The employees' master calendars: one subject for every company, since a
// master calendar belongs to its employee, whatever company it works for,
// and a rebuild selects employees across companies.
ClaimSubject MasterCalendarClaim();

// Who holds a claim, as its row says.
struct ClaimHolder {
    std::string systemUserID;
    long logonPID = 0;
    std::string machine;
    long processID = 0;
    std::string since;      // the claim's date and time, as "yyyy-mm-dd hh:mm:ss"
    std::string operation;  // what the holder is doing
};

// "Invoice run 12 is in use by ... since ...": names the holder and what to do.
std::string ClaimRefusalMessage(const ClaimSubject& subject, const ClaimHolder& holder);

// A held claim; released when it goes out of scope, if Released did not
// release it before. Claims are re-entrant on one thread: an operation that
// calls another on the same subject holds it once, and the outermost release
// removes the row.
class WorkClaim {
public:
    WorkClaim(WorkClaim&&) noexcept;
    WorkClaim& operator=(WorkClaim&&) noexcept;  // releases the claim held before
    WorkClaim(const WorkClaim&) = delete;
    WorkClaim& operator=(const WorkClaim&) = delete;
    ~WorkClaim();

    // Claims the subject for the component's logon. Answers the claim, or
    // nullopt with `holder` filled when another logon holds it. Raises when
    // the claim cannot be written or read.
    static std::optional<WorkClaim> Take(Component& component, const ClaimSubject& subject,
                                         std::string_view operation, ClaimHolder& holder);

    // Releases the claim at the end of an operation and answers the
    // operation's answer; or False when the release failed, reported at the
    // error point the claim was taken under (ClaimOrReport). Written as
    // `return claim->Released(done);` after the operation's last statement.
    bool Released(bool answer = true);
    // Removes the row now (the destructor then does nothing); raises when
    // that fails, the row then left for the next logon to take over.
    void Release();

    struct Held;  // what this process knows of a claim it holds

private:
    friend std::optional<WorkClaim> ClaimOrReport(Component&, const ClaimSubject&, std::string_view,
                                                  std::string_view, std::string_view);
    explicit WorkClaim(std::shared_ptr<Held> held);
    // The release of a way out that is not the operation's success.
    void ReleaseOnTheWayOut() noexcept;
    std::shared_ptr<Held> held_;
};

// The error number of a refusal: another logon holds what was asked for.
inline constexpr long kErrClaimedByAnotherLogon = -2147221504 + 1590;

// Takes the claim, or reports the refusal (or a failure to claim) through the
// error handler at the error point, with the given error source, and answers
// nullopt: the caller then returns its failure value having changed nothing.
std::optional<WorkClaim> ClaimOrReport(Component& component, const ClaimSubject& subject, std::string_view operation,
                                       std::string_view errorPoint, std::string_view source);

}  // namespace OrlanShared
