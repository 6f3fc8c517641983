#pragma once

// The fault sweep: an operation run once without a failure, then once with
// each of its statements refused in turn (COMMIT, RELEASE and the claim's
// statements included, on every connection the operation uses), each run
// from the same prepared copy of the database. After each refusal:
// - the operation answered False, with an error-log row naming the step (or
//   it made the refusal good on its way, told it in the event log, and left
//   the rows an unbroken run leaves);
// - the tables it writes are as they were before it, or, for an operation
//   whose rules commit in steps, a rerun without the refusal leaves the rows
//   the unbroken run left;
// - no claim is held, and no transaction is open on the database.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/ui/CapturingEventLog.h"
#include "orlan/value/Clock.h"

namespace orlan::sweep {

// A copy of the test database, kept in memory to start each run from.
class Snapshot {
public:
    explicit Snapshot(const testkit::TestDatabase& db);
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    // The test database holds again what it held when the copy was made.
    void Restore() const;
    // The same for the tables named alone, and SQLite's numbering of new
    // rows: for a run known to have written no other table. The schema stays
    // as it is, so that no connection need read it again, as each does after
    // the whole database is copied back (in a sweep, half of every run).
    void Restore(const std::set<std::string>& written) const;
    // The tables the sweep compares whose rows now differ from the copy's.
    std::vector<std::string> Changed() const;

private:
    const testkit::TestDatabase& db_;
    data::ConnectionPtr copy_;
    std::string copyName_;
    std::string copyText_;
    std::set<std::string> tables_;
    // The copy's name where the test database's connection reads it, once attached.
    mutable std::string attachedAs_;
};

// Points the sweep is known to fail at, for a fault not mended yet: those
// of the operation (any, when empty) whose refused statement holds the
// statement fragment and whose finding holds the finding fragment (either
// may be empty), and the fault they show.
struct KnownFault {
    std::string operation;
    std::string statement;
    std::string finding;
    std::string fault;

    bool Matches(const std::string& operationName, const std::string& refused, const std::string& found) const {
        return (operation.empty() || operation == operationName) && refused.find(statement) != std::string::npos &&
               found.find(finding) != std::string::npos;
    }
};

// Points where, by decision, the operation reports the failure and answers
// True: a step after the operation's work is committed (a clean-up) whose
// failure is logged at the error point, the work standing.
struct LoggedAndStands {
    std::string operation;
    std::string errorPoint;
    std::string decision;
};

struct SweptOperation {
    std::string name;
    // Makes the objects the operation needs afresh, unwatched (what a new
    // form would do), then runs it: answers its answer.
    std::function<bool()> run;
    // Whether its rules commit in steps, so that a failure may leave the
    // steps before it for a rerun to finish.
    bool commitsInSteps = false;
};

// What a sweep of one operation found: each point that failed a check.
struct SweepResult {
    long statements = 0;
    long points = 0;
    std::vector<std::string> failures;       // not known: the test fails
    std::vector<std::string> knownFailures;  // at a KnownFault
    std::set<std::string> knownFaultsMet;    // the faults of the KnownFaults met
};

class FaultSweep {
public:
    // forgetConnections drops every connection the components opened, so
    // that each run starts from the restored database with none open.
    FaultSweep(const testkit::TestDatabase& db, ui::CapturingEventLog& events, std::shared_ptr<ManualClock> clock,
               Date startedAt, std::function<void()> forgetConnections, std::vector<KnownFault> known,
               std::vector<LoggedAndStands> decided);

    // The tables whose rows the sweep compares: every table but the logs,
    // the work tables and the claims.
    bool Compared(const std::string& table) const;

    SweepResult Sweep(const SweptOperation& operation, const Snapshot& before);

    // What the user or the form does around the operation (ticks a row,
    // opens the form): its statements are neither counted nor refused.
    static void Unwatched(const std::function<void()>& work);

private:
    using Digests = std::map<std::string, std::uint64_t>;
    Digests Digest(const std::set<std::string>& tables) const;
    std::set<std::string> AllTables() const;
    // Starts a run: the database as before the operation, the clock at its start, no log rows.
    void Start(const Snapshot& before);
    // What is wrong after a run whose statement was refused; empty when nothing.
    std::string CheckPoint(const SweptOperation& operation, bool answered, const std::set<std::string>& written);
    std::string OpenTransaction() const;
    std::string HeldClaim() const;
    void ClearLogs() const;

    static std::string Differing(const Digests& now, const Digests& expected);

    const testkit::TestDatabase& db_;
    ui::CapturingEventLog& events_;
    std::shared_ptr<ManualClock> clock_;
    Date startedAt_;
    std::function<void()> forgetConnections_;
    std::vector<KnownFault> known_;
    std::vector<LoggedAndStands> decided_;
    Digests before_;
    Digests unbroken_;
    std::set<std::string> unbrokenWritten_;
    // The tables written since the last start, by every statement of the
    // thread, or none when that is not known: the next start copies back
    // those alone, else the whole database.
    std::optional<std::set<std::string>> writtenSinceStart_;
};

}  // namespace orlan::sweep
