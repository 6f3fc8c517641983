#include "orlan/data/Connection.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "ConnectionText.h"
#include "ThreadState.h"
#include "backend/Backend.h"
#include "backend/WatchedBackend.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::data {
namespace {

constexpr long kNoTransactionActive = -2147168242;

// An error's description is its first line; the whole text stays in the errors collection.
std::string FirstLine(const std::string& text) {
    const std::size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

// A thread whose data-layer state is gone (ThreadState.h) opens and runs nothing more.
void RequireThreadState() {
    if (ThreadStateGone())
        Raise(dberr::NotAllowedInContext, "The connection cannot be used: the thread it belongs to has ended.",
              kConnectionSource);
}

}  // namespace

std::shared_ptr<Connection> Connection::Create() { return std::shared_ptr<Connection>(new Connection()); }

Connection::Connection() = default;

Connection::~Connection() {
    try {
        Close();
    } catch (const std::exception& e) {
        // A connection going away must not throw (its transaction is rolled back
        // by the server), but the fault is still told.
        std::fprintf(stderr, "orlan: a connection could not be closed cleanly: %s\n", e.what());
    } catch (...) {
        std::fputs("orlan: a connection could not be closed cleanly\n", stderr);
    }
}

void Connection::Open(std::string_view connectionString, std::string_view userId, std::string_view password) {
    if (backend_) RaiseObjectOpen(kConnectionSource);
    RequireThreadState();
    errors_.Clear();
    try {
        std::string text(connectionString);
        if (!userId.empty() || !password.empty()) text = WithCredentials(text, userId, password);
        backend_ = ConnectBackend(text, connectionTimeout_);
        backend_->SetCommandTimeout(commandTimeout_);
        watched_ = nullptr;
        WatchBackend();
    } catch (const std::invalid_argument&) {
        DropBackend();
        // The classic number of a provider that cannot be found, with what was wrong and what would do.
        const std::string text = UnknownConnectionTextDescription(connectionString);
        errors_.Add({dberr::ProviderNotFound, text, kConnectionSource, 0, ""});
        Raise(dberr::ProviderNotFound, text, kConnectionSource);
    } catch (const BackendError& e) {
        DropBackend();
        // The back end's description names it, its target and the reason on
        // one line; it may quote the text, whose passwords never go further.
        // The number and source stay those the error handler tells a
        // database failure by.
        const std::string said = MaskConnectionSecrets(e.what(), connectionString, password);
        errors_.Add({dberr::ConnectionFailed, said, kProviderSource, e.NativeError(), e.SqlState()});
        Raise(dberr::ConnectionFailed, FirstLine(said), kProviderSource);
    } catch (const RuntimeError& e) {
        DropBackend();
        errors_.Add({e.Number(), e.Description(), e.Source(), 0, ""});
        throw;
    }
    connectionString_ = std::string(connectionString);
}

void Connection::Close() {
    if (!backend_) return;
    // What this connection left open is rolled back; a level under another
    // connection's open level is rolled back by the back end when that one ends.
    try {
        while (backend_->Levels() > 0) backend_->Rollback(backend_->Levels());
    } catch (const BackendError& e) {
        // The close goes on: the database undoes what is left as the session ends.
        std::fprintf(stderr, "orlan: a connection's open transaction could not be rolled back as it closed: %s\n",
                     e.what());
    }
    const bool ended = transactionLevel_ > 0;
    transactionLevel_ = 0;
    // Told while the session still stands, once nothing of the transaction
    // is left on it: what a listener held back from the transaction (an
    // error-log row) is written on the session before it closes.
    const bool toldOpen = ended && backend_->Levels() == 0;
    if (toldOpen) {
        try {
            EndOutermostTransaction(false);
        } catch (...) {
            DropBackend();
            throw;
        }
    }
    DropBackend();
    if (ended && !toldOpen) EndOutermostTransaction(false);
}

bool Connection::SessionEndedWhileIdle() {
    if (!backend_ || transactionLevel_ > 0 || !backend_->SessionEndedWhileIdle()) return false;
    DropLostSession();
    return true;
}

void Connection::DropBackend() {
    if (backend_) closedCounts_ += backend_->Counts();
    backend_.reset();
    watched_ = nullptr;
}

void Connection::SetStatementWatcher(std::shared_ptr<StatementWatcher> watcher) {
    watcher_ = std::move(watcher);
    WatchBackend();
}

void Connection::WatchBackend() {
    if (!backend_) return;
    if (watched_ == nullptr) {
        auto watched = std::make_unique<WatchedBackend>(std::move(backend_), watcher_);
        watched_ = watched.get();
        backend_ = std::move(watched);
    }
    watched_->SetWatcher(watcher_);
}

StatementCounts Connection::Counts() const {
    StatementCounts counts = closedCounts_;
    if (backend_) counts += backend_->Counts();
    return counts;
}

ObjectStateEnum Connection::State() const { return backend_ ? adStateOpen : adStateClosed; }

void Connection::SetCommandTimeout(long seconds) {
    if (seconds < 0) Raise(err::InvalidProcedureCall, {}, kConnectionSource);
    commandTimeout_ = std::min(seconds, kLongestCommandTimeoutSeconds);
    if (backend_) {
        try {
            backend_->SetCommandTimeout(commandTimeout_);
        } catch (...) {
            RaiseCurrentError();
        }
    }
}

Backend& Connection::OpenBackend() {
    if (!backend_) RaiseObjectClosed(kConnectionSource);
    RequireThreadState();
    return *backend_;
}

long Connection::Execute(std::string_view sql) { return Execute(sql, {}); }

long Connection::Execute(std::string_view sql, const std::vector<Variant>& parameters) {
    Backend& backend = OpenBackend();
    errors_.Clear();
    if (auto exec = ParseExecText(sql, parameters)) {
        const ProcedureOutcome outcome = CallProcedure(*this, exec->procedure, exec->arguments);
        return outcome.result ? outcome.result->rowsAffected : 0;
    }
    try {
        return backend.Run(std::string(sql), parameters).rowsAffected;
    } catch (...) {
        RaiseCurrentError();
    }
}

std::vector<QueryResult> Connection::QueryEach(const std::vector<Statement>& statements) {
    std::vector<QueryResult> results;
    RunEach(statements, results);
    return results;
}

void Connection::QueryEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) {
    RunEach(statements, results);
}

void Connection::RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) {
    Backend& backend = OpenBackend();
    errors_.Clear();
    try {
        // The back end hands on the answers of those before a failure.
        backend.RunEach(statements, results);
    } catch (...) {
        RaiseCurrentError();
    }
}

std::vector<long> Connection::ExecuteEach(const std::vector<Statement>& statements) {
    std::vector<long> changed;
    ExecuteEach(statements, changed);
    return changed;
}

void Connection::ExecuteEach(const std::vector<Statement>& statements, std::vector<long>& changed) {
    std::vector<QueryResult> results;
    const auto takeCounts = [&] {
        for (const QueryResult& result : results) changed.push_back(result.rowsAffected);
    };
    try {
        RunEach(statements, results);
    } catch (...) {
        takeCounts();
        throw;
    }
    takeCounts();
}

void Connection::SendEach(const std::vector<Statement>& statements) {
    Backend& backend = OpenBackend();
    errors_.Clear();
    try {
        backend.SendEach(statements);
    } catch (...) {
        RaiseCurrentError();
    }
}

void Connection::ReceiveEach(std::vector<long>& changed) {
    Backend& backend = OpenBackend();
    errors_.Clear();
    std::vector<QueryResult> results;
    const auto takeCounts = [&] {
        for (const QueryResult& result : results) changed.push_back(result.rowsAffected);
    };
    try {
        backend.ReceiveEach(results);
    } catch (...) {
        takeCounts();
        RaiseCurrentError();
    }
    takeCounts();
}

void Connection::Send(std::string_view sql, const std::vector<Variant>& parameters) {
    Backend& backend = OpenBackend();
    errors_.Clear();
    if (ParseExecText(sql, parameters)) {
        Execute(sql, parameters);
        return;
    }
    try {
        backend.Send(std::string(sql), parameters);
    } catch (...) {
        RaiseCurrentError();
    }
}

long Connection::BeginTrans(StatementFailures failures) {
    Backend& backend = OpenBackend();
    try {
        backend.Begin(transactionLevel_ + 1, failures == StatementFailures::UndoneAlone);
    } catch (...) {
        SyncTransactionLevel(false);
        RaiseCurrentError();
    }
    SyncTransactionLevel(false);
    return transactionLevel_;
}

void Connection::CommitTrans() { EndTransactionLevel(true); }

void Connection::RollbackTrans() { EndTransactionLevel(false); }

void Connection::RollbackTransFrom(long level) {
    while (backend_ && level > 0 && transactionLevel_ >= level) EndTransactionLevel(false);
}

void Connection::EndTransactionLevel(bool commit) {
    Backend& backend = OpenBackend();
    if (transactionLevel_ == 0) Raise(kNoTransactionActive, "No transaction is active.", kProviderSource);
    const long level = transactionLevel_;
    try {
        if (commit) backend.Commit(level);
        else backend.Rollback(level);
    } catch (...) {
        if (commit) UndoLevelWhoseCommitFailed(backend, level);
        SyncTransactionLevel(false);
        RaiseCurrentError();
    }
    SyncTransactionLevel(commit);
}

// A level whose commit failed is undone, on every back end as on PostgreSQL
// (where a failing COMMIT ends the transaction): left open, it would take in
// whatever the logon writes next, all of it lost when the connection closes,
// while its caller reports the failure and goes on. The commit's failure is
// what the caller is told; a rollback that fails too (a lost session) is
// told here and leaves the level to the back end.
void Connection::UndoLevelWhoseCommitFailed(Backend& backend, long level) {
    try {
        if (backend.Levels() >= level) backend.Rollback(level);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orlan: a transaction level whose commit failed could not be rolled back: %s\n", e.what());
    } catch (...) {
        std::fputs("orlan: a transaction level whose commit failed could not be rolled back\n", stderr);
    }
}

void Connection::SyncTransactionLevel(bool committed) {
    const long levels = backend_ ? backend_->Levels() : 0;
    const bool ended = transactionLevel_ > 0 && levels == 0;
    transactionLevel_ = levels;
    if (ended) EndOutermostTransaction(committed);
}

int Connection::AddTransactionEndListener(TransactionEndListener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Connection::RemoveTransactionEndListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Connection::EndOutermostTransaction(bool committed) {
    // A listener may add or remove listeners; call a copy.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(committed);
}

std::shared_ptr<const TableInfo> Connection::DescribeTable(const std::string& table) {
    Backend& backend = OpenBackend();
    try {
        return backend.DescribeTable(table);
    } catch (...) {
        RaiseCurrentError();
    }
}

void Connection::ForgetTableDescriptions() {
    if (!backend_) return;
    try {
        backend_->ForgetTableDescriptions();
    } catch (...) {
        RaiseCurrentError();
    }
}

BackendKind Connection::Kind() const {
    if (!backend_) RaiseObjectClosed(kConnectionSource);
    return backend_->Kind();
}

SqlDialect Connection::Dialect() const {
    if (!backend_) RaiseObjectClosed(kConnectionSource);
    return backend_->Dialect();
}

void Connection::RaiseCurrentError() {
    try {
        throw;
    } catch (const BackendError& e) {
        errors_.Clear();
        const long number = e.IsIntegrityViolation() ? dberr::IntegrityViolation : dberr::ErrorsInCommand;
        errors_.Add({number, e.what(), kProviderSource, e.NativeError(), e.IsIntegrityViolation() ? kIntegrityViolationState : e.SqlState()});
        if (e.IsLostSession()) DropLostSession();
        else SyncTransactionLevel(false);  // the failure may have ended the transaction
        // The server's word for it means nothing to a user; what happened does.
        std::string description =
            IsDeadlockOrSerializationFailure(errors_) ? std::string(kWorkInProgressElsewhereText) : FirstLine(e.what());
        if (e.RefusedChange())
            throw RefusedChangeError(number, kProviderSource, std::move(description), *e.RefusedChange());
        Raise(number, std::move(description), kProviderSource);
    }
}

// A lost session is closed, so that callers see it closed and can open again.
void Connection::DropLostSession() {
    const bool ended = transactionLevel_ > 0;
    transactionLevel_ = 0;
    DropBackend();
    if (ended) EndOutermostTransaction(false);
}

}  // namespace orlan::data
