#include "orlan/testkit/FaultSweep.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <regex>
#include <thread>
#include <utility>

#include "OrlanShared/Component.h"
#include "OrlanShared/WorkClaim.h"
#include "orlan/data/SqliteFile.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/testkit/TestRows.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::sweep {
namespace {

// Counts the statements every connection of the thread sends, refuses the
// chosen one, and keeps the tables the statements write.
class SweepWatcher final : public data::StatementWatcher {
public:
    explicit SweepWatcher(long failing) : failing_(failing) {}
    bool Allow(std::string_view sql) override {
        const std::string table = WrittenTable(sql);
        if (!table.empty()) touched_.insert(table);
        if (paused_) return true;
        if (!table.empty()) written_.insert(table);
        if (++sent_ != failing_) return true;
        failedStatement_ = std::string(sql);
        return false;
    }

    long sent_ = 0;
    bool paused_ = false;
    std::string failedStatement_;
    std::set<std::string> written_;  // by the statements counted
    std::set<std::string> touched_;  // by every statement, the unwatched work's too

private:
    static std::string WrittenTable(std::string_view sql) {
        static const std::regex write(R"(^\s*(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM)\s+("[^"]+"|[A-Za-z_][A-Za-z0-9_]*))",
                                      std::regex::icase | std::regex::optimize);
        std::cmatch match;
        if (!std::regex_search(sql.data(), sql.data() + sql.size(), match, write)) return {};
        std::string table = match[1].str();
        if (table.front() == '"') table = table.substr(1, table.size() - 2);
        return LCase(table);
    }

    long failing_;
};

thread_local SweepWatcher* activeWatcher = nullptr;

// Installs the watcher for the thread while it lives.
class Watching {
public:
    explicit Watching(long failing) : watcher_(std::make_shared<SweepWatcher>(failing)) {
        data::SetThreadStatementWatcher(watcher_);
        activeWatcher = watcher_.get();
    }
    ~Watching() {
        activeWatcher = nullptr;
        data::SetThreadStatementWatcher(nullptr);
    }
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;
    SweepWatcher& operator*() const { return *watcher_; }
    SweepWatcher* operator->() const { return watcher_.get(); }

private:
    std::shared_ptr<SweepWatcher> watcher_;
};

std::string NewCopyName() {
    static std::atomic<int> counter{0};
    return fmt::format("orlan_sweep_{}_{}", ::getpid(), ++counter);
}

std::uint64_t Mixed(std::uint64_t value) {  // splitmix64's finaliser
    value += 0x9E3779B97F4A7C15ull;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

// FNV-1a, fed piece by piece: a row is hashed as the text of its cells,
// each ended by a separator, without that text ever being put together.
class RowHash {
public:
    void Add(std::string_view text) {
        for (const unsigned char c : text) hash_ = (hash_ ^ c) * 1099511628211ull;
    }
    // A cell as it is shown, Null as a character no text holds; a text needs no copy.
    void AddCell(const Variant& value) {
        if (value.IsNull()) Add("\x01");
        else if (value.IsString()) Add(value.AsString());
        else Add(CStr(value));
        Add("\x1f");
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Every table but the logs, the work tables, the claims and SQLite's own.
bool ComparedTable(const std::string& table) {
    const std::string name = LCase(table);
    return name.rfind("wk", 0) != 0 && name.rfind("sqlite_", 0) != 0 && name != "orlanerrorlog" &&
           name != "orlanclaim";
}

std::uint64_t TableDigest(const data::ConnectionPtr& connection, const std::string& table) {
    std::uint64_t digest = 0;
    const std::vector<data::QueryResult> answers = connection->QueryEach({{"SELECT * FROM \"" + table + "\"", {}}});
    for (const auto& row : answers.front().rows) {
        RowHash hash;
        for (const Variant& value : row) hash.AddCell(value);
        digest += Mixed(hash.Value());
    }
    return digest ^ Mixed(answers.front().rows.size());
}

std::set<std::string> TablesOf(const data::ConnectionPtr& connection) {
    std::set<std::string> tables;
    for (const auto& row : testkit::ReadRows(connection, "SELECT name FROM sqlite_master WHERE type = 'table'"))
        tables.insert(LCase(CStr(row.at("name"))));
    return tables;
}

std::string Brief(const std::string& sql) { return sql.size() > 150 ? sql.substr(0, 150) + "..." : sql; }

}  // namespace

Snapshot::Snapshot(const testkit::TestDatabase& db)
    : db_(db), copy_(data::Connection::Create()), copyName_(NewCopyName()), copyText_("sqlite:file:" + copyName_ + "?mode=memory") {
    copy_->Open(copyText_);
    data::CopySqliteDatabase(db_.ConnectionString(), copyText_);
    tables_ = TablesOf(copy_);
}

Snapshot::~Snapshot() {
    if (attachedAs_.empty()) return;
    try {
        db_.Connection()->Execute("DETACH DATABASE " + attachedAs_);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the sweep's copy stays attached to the test database: %s\n", e.what());
    }
}

void Snapshot::Restore() const {
    data::CopySqliteDatabase(copyText_, db_.ConnectionString());
    db_.Connection()->ForgetTableDescriptions();
}

void Snapshot::Restore(const std::set<std::string>& written) const {
    const data::ConnectionPtr& connection = db_.Connection();
    if (attachedAs_.empty()) {
        // The copy is in the process's memdb store, which any handle may attach.
        connection->Execute("ATTACH DATABASE 'file:/" + copyName_ + "?vfs=memdb' AS " + copyName_);
        attachedAs_ = copyName_;
    }
    std::vector<data::Statement> statements;
    std::set<std::string> tables = written;
    tables.insert("sqlite_sequence");
    for (const std::string& table : tables) {
        if (!tables_.count(table)) continue;
        statements.push_back({"DELETE FROM main.\"" + table + "\"", {}});
        statements.push_back({"INSERT INTO main.\"" + table + "\" SELECT * FROM " + attachedAs_ + ".\"" + table + "\"", {}});
    }
    connection->Execute("BEGIN");
    try {
        connection->ExecuteEach(statements);
    } catch (const std::exception&) {
        connection->Execute("ROLLBACK");
        throw;
    }
    connection->Execute("COMMIT");
}

std::vector<std::string> Snapshot::Changed() const {
    std::vector<std::string> changed;
    for (const std::string& table : TablesOf(db_.Connection()))
        if (ComparedTable(table) && TableDigest(db_.Connection(), table) != TableDigest(copy_, table))
            changed.push_back(table);
    return changed;
}

FaultSweep::FaultSweep(const testkit::TestDatabase& db, ui::CapturingEventLog& events,
                       std::shared_ptr<ManualClock> clock, Date startedAt, std::function<void()> forgetConnections,
                       std::vector<KnownFault> known, std::vector<LoggedAndStands> decided)
    : db_(db),
      events_(events),
      clock_(std::move(clock)),
      startedAt_(startedAt),
      forgetConnections_(std::move(forgetConnections)),
      known_(std::move(known)),
      decided_(std::move(decided)) {}

bool FaultSweep::Compared(const std::string& table) const { return ComparedTable(table); }

void FaultSweep::Unwatched(const std::function<void()>& work) {
    SweepWatcher* watcher = activeWatcher;
    if (watcher) watcher->paused_ = true;
    try {
        work();
    } catch (...) {
        if (watcher) watcher->paused_ = false;
        throw;
    }
    if (watcher) watcher->paused_ = false;
}

FaultSweep::Digests FaultSweep::Digest(const std::set<std::string>& tables) const {
    Digests digests;
    for (const std::string& table : tables)
        if (Compared(table)) digests[LCase(table)] = TableDigest(db_.Connection(), table);
    return digests;
}

std::set<std::string> FaultSweep::AllTables() const { return TablesOf(db_.Connection()); }

void FaultSweep::ClearLogs() const {
    db_.Connection()->Execute("DELETE FROM OrlanErrorLog");
    events_.Clear();
}

void FaultSweep::Start(const Snapshot& before) {
    forgetConnections_();
    if (writtenSinceStart_) {
        // The next logon's claim, taken on a thread of its own, goes unwatched.
        writtenSinceStart_->insert("orlanclaim");
        before.Restore(*writtenSinceStart_);
    } else {
        before.Restore();
    }
    writtenSinceStart_.emplace();
    ClearLogs();
    clock_->Set(startedAt_);
}

std::string FaultSweep::OpenTransaction() const {
    // Every connection of the thread shares the database's handle: a
    // transaction any of them left open makes a new one impossible.
    try {
        db_.Connection()->Execute("BEGIN");
    } catch (const std::exception& e) {
        return std::string("a transaction is open on the database: ") + e.what();
    }
    db_.Connection()->Execute("ROLLBACK");
    return {};
}

std::string FaultSweep::HeldClaim() const {
    const auto rows = testkit::ReadRows(db_.Connection(), "SELECT ClaimKind, ClaimKey FROM OrlanClaim");
    for (const auto& row : rows) {
        // The next logon, on a thread and a connection of its own, must get it.
        const OrlanShared::ClaimSubject subject{CStr(row.at("ClaimKind")), CStr(row.at("ClaimKey")), "the claim left"};
        std::string refused;
        std::thread([&] {
            try {
                OrlanShared::Component next("next");
                OrlanShared::CallerContext context;
                context.vstrDatabaseConnection = db_.ConnectionString();
                context.vstrSystemUserID = "next";
                context.vlngPID = 1;
                next.Initialize(context);
                OrlanShared::ClaimHolder holder;
                if (!OrlanShared::WorkClaim::Take(next, subject, "sweeping", holder))
                    refused = subject.kind + " " + subject.key + " is held by " + holder.systemUserID;
            } catch (const std::exception& e) {
                refused = e.what();
            }
        }).join();
        if (!refused.empty()) return "a claim is held: " + refused;
    }
    return {};
}

std::string FaultSweep::Differing(const Digests& now, const Digests& expected) {
    std::string names;
    for (const auto& [table, digest] : now)
        if (digest != expected.at(table)) names += (names.empty() ? "" : ", ") + table;
    return names;
}

std::string FaultSweep::CheckPoint(const SweptOperation& operation, bool answered,
                                   const std::set<std::string>& written) {
    std::vector<std::string> wrong;
    // The error point names the component and its step ("COMCL014-006").
    bool named = false;
    std::string points;
    std::set<std::string> reported;
    for (const auto& row : testkit::ReadRows(db_.Connection(), "SELECT ErrorPoint FROM OrlanErrorLog ORDER BY ErrorLogID")) {
        const std::string point = row.at("ErrorPoint").IsNull() ? std::string() : CStr(row.at("ErrorPoint"));
        if (point.size() > 8) named = true;
        points += (points.empty() ? "" : ", ") + point;
        reported.insert(point);
    }
    const bool decided = answered && reported.size() == 1 &&
                         std::any_of(decided_.begin(), decided_.end(), [&](const LoggedAndStands& outcome) {
                             return outcome.operation == operation.name && reported.count(outcome.errorPoint);
                         });
    if (std::string open = OpenTransaction(); !open.empty()) wrong.push_back(open);
    if (std::string claim = HeldClaim(); !claim.empty()) wrong.push_back(claim);

    std::set<std::string> tables;
    for (const std::set<std::string>* some : {&std::as_const(unbrokenWritten_), &written})
        for (const std::string& table : *some)
            if (before_.count(table)) tables.insert(table);
    const Digests now = Digest(tables);
    const std::string unlikeUnbroken = Differing(now, unbroken_);

    if (decided) {
        // Logged, and the work stands as the decision says.
    } else if (answered) {
        // Answered True, the refusal must have been made good on the way (a
        // batch written again row by row, a read ahead left to the look-ups),
        // unreported but told in the event log, with the rows an unbroken run leaves.
        if (named) wrong.push_back("a failure reported (" + points + "), and the operation answered True");
        else if (!unlikeUnbroken.empty()) wrong.push_back("the operation answered True, and tables differ from an unbroken run's: " + unlikeUnbroken);
        else if (events_.Entries().empty()) wrong.push_back("the refusal went untold, and the operation answered True");
    } else {
        if (!named) wrong.push_back("no error-log row names the step");
        // Work committed whole before a failure at its end (the claim's
        // release) stands: the rows are an unbroken run's.
        const std::string changed = Differing(now, before_);
        if (!changed.empty() && !unlikeUnbroken.empty()) {
            if (!operation.commitsInSteps) {
                wrong.push_back("tables changed: " + changed);
            } else {
                // A rerun finishes what the steps before the failure began.
                clock_->Set(startedAt_);
                ClearLogs();
                bool rerun = false;
                {
                    Watching unrefused(0);
                    rerun = operation.run();
                    writtenSinceStart_->insert(unrefused->touched_.begin(), unrefused->touched_.end());
                }
                const std::string differ = Differing(Digest(tables), unbroken_);
                if (!rerun) wrong.push_back("the rerun answered False");
                if (!differ.empty()) wrong.push_back("after a rerun, tables differ from an unbroken run's: " + differ);
            }
        }
    }
    std::string text;
    for (const std::string& item : wrong) text += (text.empty() ? "" : "; ") + item;
    return text;
}

SweepResult FaultSweep::Sweep(const SweptOperation& operation, const Snapshot& before) {
    SweepResult result;
    before_.clear();
    unbroken_.clear();
    // The unbroken run: what it writes, and the rows it leaves.
    writtenSinceStart_.reset();
    Start(before);
    bool answered = false;
    {
        Watching counting(0);
        answered = operation.run();
        result.statements = counting->sent_;
        unbrokenWritten_ = counting->written_;
        writtenSinceStart_->insert(counting->touched_.begin(), counting->touched_.end());
    }
    if (!answered) {
        result.failures.push_back(operation.name + ": the run without a failure answered False");
        return result;
    }
    unbroken_ = Digest(AllTables());
    // Each run starts from the tables the run before it wrote, copied back:
    // the unbroken run's, so copied, must leave the database as a whole copy does.
    Start(before);
    const Digests tablesCopiedBack = Digest(AllTables());
    writtenSinceStart_.reset();
    Start(before);
    before_ = Digest(AllTables());
    if (const std::string unseen = Differing(tablesCopiedBack, before_); !unseen.empty()) {
        result.failures.push_back(operation.name + ": tables written by statements the sweep does not see: " + unseen);
        return result;
    }

    for (long k = 1; k <= result.statements; ++k) {
        Start(before);
        std::string failedStatement;
        std::set<std::string> written;
        std::string raised;
        {
            Watching failing(k);
            try {
                answered = operation.run();
            } catch (const std::exception& e) {
                raised = std::string("the operation raised \"") + e.what() + "\" to its caller";
            }
            failedStatement = failing->failedStatement_;
            written = failing->written_;
            writtenSinceStart_->insert(failing->touched_.begin(), failing->touched_.end());
        }
        if (failedStatement.empty()) continue;  // this run sent fewer statements
        ++result.points;
        std::string wrong = raised.empty() ? CheckPoint(operation, answered, written) : raised;
        if (wrong.empty()) continue;
        const std::string line = fmt::format("{} statement {} ({}): {}", operation.name, k, Brief(failedStatement), wrong);
        const auto known = std::find_if(known_.begin(), known_.end(), [&](const KnownFault& fault) {
            return fault.Matches(operation.name, failedStatement, wrong);
        });
        if (known == known_.end()) {
            result.failures.push_back(line);
        } else {
            result.knownFailures.push_back(line + " [known: " + known->fault + "]");
            result.knownFaultsMet.insert(known->fault);
        }
    }
    forgetConnections_();
    return result;
}

}  // namespace orlan::sweep
