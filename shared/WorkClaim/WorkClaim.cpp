#include "OrlanShared/WorkClaim.h"

#include <fmt/format.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "HolderLock.h"
#include "ProcessIdentity.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/data/Recordset.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Date.h"
#include "orlan/value/Value.h"

namespace OrlanShared {

using orlan::Variant;
using orlan::data::SqlDialect;
using orlan::data::Connection;
using orlan::data::ConnectionPtr;

ClaimSubject InvoiceRunClaim(long companyID, long invoiceRun) {
    return {"InvoiceRun", fmt::format("{}/{}", companyID, invoiceRun), fmt::format("Invoice run {}", invoiceRun)};
}

ClaimSubject PlanRunClaim(long planRun) {
    return {"PlanRun", std::to_string(planRun), fmt::format("Plan run {}", planRun)};
}

ClaimSubject PeriodEndClaim(long companyID) {
    return {"PeriodEnd", std::to_string(companyID), fmt::format("The period end of company {}", companyID)};
}

ClaimSubject MasterCalendarClaim() {
    return {"MasterCalendar", "*", "Every employee's master calendar"};
}

std::string ClaimRefusalMessage(const ClaimSubject& subject, const ClaimHolder& holder) {
    std::string doing = holder.operation.empty() ? std::string() : " (" + holder.operation + ")";
    return fmt::format(
        "{} is in use by {} on {}, process {}{}, since {}. Nothing was changed: try again when that logon has "
        "finished.",
        subject.title, holder.systemUserID.empty() ? std::string("another logon") : holder.systemUserID,
        holder.machine, holder.processID, doing, holder.since);
}

namespace {

// Whoever takes a claim: this process, the logon and its database session.
struct Taker {
    std::string token;
    std::string operation;
    std::string systemUserID;
    long logonPID = 0;
    Variant sessionID = Variant::Null();
    Variant sessionStart = Variant::Null();
    orlan::Date at;
};

std::string NewToken() {
    static std::atomic<long> counter{0};
    const claims::ProcessIdentity& self = claims::ThisProcess();
    return fmt::format("{}:{}:{}:{}", self.machine, self.processID, self.started, ++counter);
}

std::string Since(const Variant& at) {
    if (at.IsNull() || at.IsEmpty()) return "an unknown time";
    const orlan::Date date = orlan::CDate(at);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", orlan::Year(date), orlan::Month(date), orlan::Day(date),
                       orlan::Hour(date), orlan::Minute(date), orlan::Second(date));
}

std::string Text(const Variant& value) { return value.IsNull() ? std::string() : orlan::CStr(value); }
long Number(const Variant& value) { return value.IsNull() ? 0 : orlan::CLng(value); }

// A claim row as read, with what tells whether its holder lives.
struct ClaimRow {
    std::string token;
    ClaimHolder holder;
    std::string processStart;
    Variant sessionID;
    std::string sessionStart;
};

orlan::data::RecordsetPtr Query(const ConnectionPtr& connection, const std::string& sql,
                                const std::vector<Variant>& values = {}) {
    auto rows = std::make_shared<orlan::data::Recordset>();
    rows->Open(sql, values, connection);
    return rows;
}

std::optional<ClaimRow> ReadClaim(const Component& component, const ClaimSubject& subject) {
    auto rows = Query(component.connection,
                      "SELECT ClaimToken, ClaimOperation, HolderSystemUserID, HolderLogonPID, HolderMachine, "
                      "HolderProcessID, HolderProcessStart, HolderSessionID, HolderSessionStart, ClaimedAt "
                      "FROM OrlanClaim WHERE ClaimKind = ? AND ClaimKey = ?",
                      {Variant(subject.kind), Variant(subject.key)});
    if (rows->IsEOF()) return std::nullopt;
    ClaimRow row;
    row.token = Text(rows->Fields("ClaimToken").Value());
    row.holder.operation = Text(rows->Fields("ClaimOperation").Value());
    row.holder.systemUserID = Text(rows->Fields("HolderSystemUserID").Value());
    row.holder.logonPID = Number(rows->Fields("HolderLogonPID").Value());
    row.holder.machine = Text(rows->Fields("HolderMachine").Value());
    row.holder.processID = Number(rows->Fields("HolderProcessID").Value());
    row.holder.since = Since(rows->Fields("ClaimedAt").Value());
    row.processStart = Text(rows->Fields("HolderProcessStart").Value());
    row.sessionID = rows->Fields("HolderSessionID").Value();
    row.sessionStart = Text(rows->Fields("HolderSessionStart").Value());
    return row;
}

constexpr const char* kSessionStartText = "CAST(EXTRACT(EPOCH FROM backend_start) AS VARCHAR(40))";

// On a database server the holder's session tells whether it lives, whatever
// machine it runs on: a session ends with its process.
void ReadSession(const ConnectionPtr& connection, Taker& taker) {
    if (connection->Dialect() != SqlDialect::PostgreSql) return;
    auto rows = Query(connection, std::string("SELECT pg_backend_pid() AS SessionID, ") + kSessionStartText +
                                      " AS SessionStart FROM pg_stat_activity WHERE pid = pg_backend_pid()");
    if (rows->IsEOF()) return;
    taker.sessionID = rows->Fields("SessionID").Value();
    taker.sessionStart = rows->Fields("SessionStart").Value();
}

bool SessionIsOpen(const Component& component, const ClaimRow& row) {
    auto rows = Query(component.connection,
                      std::string("SELECT COUNT(*) AS Sessions FROM pg_stat_activity WHERE pid = ? AND ") +
                          kSessionStartText + " = ?",
                      {Variant(static_cast<std::int32_t>(Number(row.sessionID))), Variant(row.sessionStart)});
    return Number(rows->Fields("Sessions").Value()) > 0;
}

}  // namespace

struct WorkClaim::Held {
    // Where a release that fails is reported: the error point the claim was
    // taken under, which names the operation's step.
    struct ReleaseReport {
        Component* component = nullptr;
        std::string errorPoint;
    };

    ClaimSubject subject;
    std::string token;
    std::thread::id thread;
    ConnectionPtr connection;
    std::unique_ptr<claims::HolderLock> lock;
    ReleaseReport report;
    int depth = 1;
    bool released = false;

    // Deletes the row and gives up the lock, the lock whatever became of the
    // delete: a row left behind is then free for the next logon to take
    // over. Raises the first failure.
    void RemoveRow() {
        if (released) return;
        released = true;
        // Freed for the next logon even when the program is stopping: the row and its lock both.
        const orlan::interruption::WayOut wayOut;
        std::exception_ptr failure;
        try {
            connection->Execute("DELETE FROM OrlanClaim WHERE ClaimKind = ? AND ClaimKey = ? AND ClaimToken = ?",
                                {Variant(subject.kind), Variant(subject.key), Variant(token)});
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            if (lock) lock->Drop(token);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        if (failure) std::rethrow_exception(failure);
    }
};

namespace {

// Claims held by this process's threads, so that a thread calling one
// operation from another holds its subject once, and so that a row of this
// process that nobody here holds is known to be a leftover.
struct Registry {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::weak_ptr<WorkClaim::Held>> held;
};

Registry& Claims() {
    static Registry* registry = new Registry;  // outlives every claim, static ones included
    return *registry;
}

bool HolderIsAlive(const Component& component, const ClaimRow& row, bool heldByAThreadHere,
                   claims::HolderLock* lock) {
    const claims::ProcessIdentity& self = claims::ThisProcess();
    if (row.holder.machine == self.machine && row.holder.processID == self.processID &&
        row.processStart == self.started)
        return heldByAThreadHere;
    // A process of this machine that has ended holds nothing, though the
    // server may not have ended its session yet.
    const bool thisMachine = row.holder.machine == self.machine;
    if (thisMachine && !claims::ProcessIsRunning(row.holder.processID, row.processStart)) return false;
    // The holder's lock, where there is one, goes with its session or process
    // and with its release, a release whose delete failed included.
    if (lock) return lock->HeldElsewhere(row.token);
    if (thisMachine) return true;
    if (!row.sessionID.IsNull() && component.connection->Dialect() == SqlDialect::PostgreSql)
        return SessionIsOpen(component, row);
    return true;  // another machine's process, with nothing here to tell: it is taken as running
}

std::vector<Variant> HolderValues(const Taker& taker) {
    const claims::ProcessIdentity& self = claims::ThisProcess();
    return {Variant(taker.token),
            Variant(taker.operation),
            Variant(taker.systemUserID),
            Variant(static_cast<std::int32_t>(taker.logonPID)),
            Variant(self.machine),
            Variant(static_cast<std::int32_t>(self.processID)),
            Variant(self.started),
            taker.sessionID,
            taker.sessionStart,
            Variant(taker.at)};
}

bool Insert(const ConnectionPtr& connection, const ClaimSubject& subject, const Taker& taker) {
    std::vector<Variant> values{Variant(subject.kind), Variant(subject.key)};
    for (Variant& value : HolderValues(taker)) values.push_back(std::move(value));
    values.emplace_back(subject.kind);
    values.emplace_back(subject.key);
    try {
        return connection->Execute(
                   "INSERT INTO OrlanClaim (ClaimKind, ClaimKey, ClaimToken, ClaimOperation, HolderSystemUserID, "
                   "HolderLogonPID, HolderMachine, HolderProcessID, HolderProcessStart, HolderSessionID, "
                   "HolderSessionStart, ClaimedAt) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? WHERE NOT EXISTS "
                   "(SELECT 1 FROM OrlanClaim WHERE ClaimKind = ? AND ClaimKey = ?)",
                   values) == 1;
    } catch (const orlan::RuntimeError& e) {
        // Two logons that both found no row: the key lets one in.
        if (e.Number() == orlan::data::dberr::IntegrityViolation) return false;
        throw;
    }
}

bool TakeOver(const ConnectionPtr& connection, const ClaimSubject& subject, const Taker& taker,
              const std::string& deadToken) {
    std::vector<Variant> values = HolderValues(taker);
    values.push_back(Variant(subject.kind));
    values.push_back(Variant(subject.key));
    values.push_back(Variant(deadToken));
    return connection->Execute(
               "UPDATE OrlanClaim SET ClaimToken = ?, ClaimOperation = ?, HolderSystemUserID = ?, HolderLogonPID = ?, "
               "HolderMachine = ?, HolderProcessID = ?, HolderProcessStart = ?, HolderSessionID = ?, "
               "HolderSessionStart = ?, ClaimedAt = ? WHERE ClaimKind = ? AND ClaimKey = ? AND ClaimToken = ?",
               values) == 1;
}

void LogTakeOver(const ClaimSubject& subject, const ClaimRow& dead) {
    const claims::ProcessIdentity& self = claims::ThisProcess();
    const bool thisMachine = dead.holder.machine == self.machine;
    const char* why = "that process has ended";
    if (thisMachine && dead.holder.processID == self.processID) why = "this process had failed to release it";
    else if (thisMachine && claims::ProcessIsRunning(dead.holder.processID, dead.processStart))
        why = "that process had failed to release it";
    orlan::ui::WriteEvent(orlan::ui::EventType::Warning,
                          fmt::format("{}: the claim of {} on {}, process {}, since {} ({}) was taken over: {}.",
                                      subject.title, dead.holder.systemUserID, dead.holder.machine,
                                      dead.holder.processID, dead.holder.since, dead.holder.operation, why));
}

// A new token's lock, given up again because the claim was not taken.
void DropUntakenLock(claims::HolderLock& lock, const std::string& token) {
    try {
        // Given up even when the program is stopping, as a release is.
        const orlan::interruption::WayOut wayOut;
        lock.Drop(token);
    } catch (...) {
        // Nobody will ever ask for this token's lock: it only waits for the session's end.
        orlan::ui::WriteCaughtFailure("giving up the lock of a claim that was not taken");
    }
}

}  // namespace

WorkClaim::WorkClaim(std::shared_ptr<Held> held) : held_(std::move(held)) {}

WorkClaim::WorkClaim(WorkClaim&& other) noexcept : held_(std::move(other.held_)) {}

WorkClaim& WorkClaim::operator=(WorkClaim&& other) noexcept {
    if (this != &other) {
        ReleaseOnTheWayOut();
        held_ = std::move(other.held_);
    }
    return *this;
}

WorkClaim::~WorkClaim() { ReleaseOnTheWayOut(); }

void WorkClaim::ReleaseOnTheWayOut() noexcept {
    if (!held_) return;
    const std::string title = held_->subject.title;
    try {
        Release();
    } catch (...) {
        // The way out is a failure the operation reports itself; the row is
        // free for the next logon all the same.
        orlan::ui::WriteCaughtFailure("releasing the claim on " + title);
    }
}

bool WorkClaim::Released(bool answer) {
    if (!held_) return answer;
    const Held::ReleaseReport report = held_->report;
    const std::string title = held_->subject.title;
    try {
        Release();
        return answer;
    } catch (...) {
        if (!report.component) throw;
        modErrorHandler::ReportCurrentError(*report.component, report.errorPoint, ":- Release " + title + ".");
        return false;
    }
}

void WorkClaim::Release() {
    if (!held_) return;
    std::shared_ptr<Held> held = std::move(held_);
    {
        Registry& registry = Claims();
        std::lock_guard lock(registry.mutex);
        if (--held->depth > 0) return;
        registry.held.erase({held->subject.kind, held->subject.key});
    }
    // Outside the lock, so that other threads' claims do not wait on the
    // database. A thread of this process claiming meanwhile takes the row
    // over as a leftover, and this delete then finds another token.
    held->RemoveRow();
}

std::optional<WorkClaim> WorkClaim::Take(Component& component, const ClaimSubject& subject,
                                         std::string_view operation, ClaimHolder& holder) {
    const ConnectionPtr connection = component.connection;
    if (!connection || !connection->IsOpen()) throw std::runtime_error("no open connection to claim " + subject.title);
    Registry& registry = Claims();
    const auto registryKey = std::make_pair(subject.kind, subject.key);
    bool heldByAnotherThread = false;
    {
        std::lock_guard lock(registry.mutex);
        const auto found = registry.held.find(registryKey);
        if (found != registry.held.end()) {
            if (std::shared_ptr<Held> held = found->second.lock()) {
                if (held->thread == std::this_thread::get_id()) {
                    ++held->depth;
                    return WorkClaim(held);
                }
                heldByAnotherThread = true;
            }
        }
    }

    Taker taker;
    taker.token = NewToken();
    taker.operation = std::string(operation);
    taker.systemUserID = component.vstrSystemUserID;
    taker.logonPID = component.vlngPID;
    taker.at = orlan::Now();
    ReadSession(connection, taker);

    // Locked before the row is written: a row is never seen without its lock
    // while its holder lives.
    std::unique_ptr<claims::HolderLock> lock = claims::HolderLock::For(connection);
    if (lock) lock->Take(taker.token);
    try {
        // The holder may release or die between the statements: a few rounds settle it.
        for (int round = 0; round < 5; ++round) {
            bool taken = Insert(connection, subject, taker);
            if (!taken) {
                const std::optional<ClaimRow> row = ReadClaim(component, subject);
                if (!row) continue;  // released meanwhile
                if (HolderIsAlive(component, *row, heldByAnotherThread, lock.get())) {
                    if (lock) DropUntakenLock(*lock, taker.token);
                    holder = row->holder;
                    return std::nullopt;
                }
                if (!TakeOver(connection, subject, taker, row->token)) continue;
                LogTakeOver(subject, *row);
                taken = true;
            }
            auto held = std::make_shared<Held>();
            held->subject = subject;
            held->token = taker.token;
            held->thread = std::this_thread::get_id();
            held->connection = connection;
            held->lock = std::move(lock);
            std::lock_guard guard(registry.mutex);
            registry.held[registryKey] = held;
            return WorkClaim(held);
        }
        throw std::runtime_error("the claim on " + subject.title + " changed hands too often to be taken");
    } catch (...) {
        if (lock) DropUntakenLock(*lock, taker.token);
        throw;
    }
}

std::optional<WorkClaim> ClaimOrReport(Component& component, const ClaimSubject& subject, std::string_view operation,
                                       std::string_view errorPoint, std::string_view source) {
    const std::string text = ":- Claim " + subject.title + ".";
    try {
        ClaimHolder holder;
        std::optional<WorkClaim> claim = WorkClaim::Take(component, subject, operation, holder);
        if (claim) {
            claim->held_->report = {&component, std::string(errorPoint)};
            return claim;
        }
        const ErrObject err{kErrClaimedByAnotherLogon, std::string(source), ClaimRefusalMessage(subject, holder)};
        modErrorHandler::ReportError(component, errorPoint, modErrorHandler::ErrorMessage(errorPoint, text, err), err);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, errorPoint, text);
    }
    return std::nullopt;
}

}  // namespace OrlanShared
