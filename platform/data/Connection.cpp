#include "orlan/data/Connection.h"

#include <stdexcept>

#include "ConnectionText.h"
#include "backend/Backend.h"
#include "orlan/data/Procedures.h"
#include "orlan/value/RuntimeError.h"

namespace orlan::data {
namespace {

constexpr long kNoTransactionActive = -2147168242;

}  // namespace

std::shared_ptr<Connection> Connection::Create() { return std::shared_ptr<Connection>(new Connection()); }

Connection::Connection() = default;

Connection::~Connection() {
    try {
        Close();
    } catch (...) {
        // A connection going away must not throw; its transaction is rolled back by the server.
    }
}

void Connection::Open(std::string_view connectionString, std::string_view userId, std::string_view password) {
    if (backend_) RaiseObjectOpen(kConnectionSource);
    errors_.Clear();
    try {
        std::string text(connectionString);
        if (!userId.empty() || !password.empty()) text = WithCredentials(text, userId, password);
        backend_ = ConnectBackend(text, connectionTimeout_);
        backend_->SetCommandTimeout(commandTimeout_);
    } catch (const std::invalid_argument&) {
        backend_.reset();
        const std::string text = "Provider cannot be found. It may not be properly installed.";
        errors_.Add({dberr::ProviderNotFound, text, kConnectionSource, 0, ""});
        Raise(dberr::ProviderNotFound, text, kConnectionSource);
    } catch (const BackendError& e) {
        backend_.reset();
        // What the back end says about the text may quote it; its passwords never go further.
        const std::string said = MaskConnectionSecrets(e.what(), connectionString, password);
        errors_.Add({dberr::ConnectionFailed, said, kProviderSource, e.NativeError(), e.SqlState()});
        Raise(dberr::ConnectionFailed, said, kProviderSource);
    } catch (const RuntimeError& e) {
        backend_.reset();
        errors_.Add({e.Number(), e.Description(), e.Source(), 0, ""});
        throw;
    }
    connectionString_ = std::string(connectionString);
}

void Connection::Close() {
    if (!backend_) return;
    while (transactionLevel_ > 0) {
        try {
            backend_->Rollback(transactionLevel_);
        } catch (const BackendError&) {
        }
        if (--transactionLevel_ == 0) EndOutermostTransaction(false);
    }
    backend_.reset();
}

ObjectStateEnum Connection::State() const { return backend_ ? adStateOpen : adStateClosed; }

void Connection::SetCommandTimeout(long seconds) {
    if (seconds < 0) Raise(err::InvalidProcedureCall, {}, kConnectionSource);
    commandTimeout_ = seconds;
    if (backend_) {
        try {
            backend_->SetCommandTimeout(seconds);
        } catch (...) {
            RaiseCurrentError();
        }
    }
}

Backend& Connection::OpenBackend() {
    if (!backend_) RaiseObjectClosed(kConnectionSource);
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

long Connection::BeginTrans() {
    Backend& backend = OpenBackend();
    try {
        backend.Begin(transactionLevel_ + 1);
    } catch (...) {
        RaiseCurrentError();
    }
    return ++transactionLevel_;
}

void Connection::CommitTrans() {
    Backend& backend = OpenBackend();
    if (transactionLevel_ == 0) Raise(kNoTransactionActive, "No transaction is active.", kProviderSource);
    try {
        backend.Commit(transactionLevel_);
    } catch (...) {
        RaiseCurrentError();
    }
    if (--transactionLevel_ == 0) EndOutermostTransaction(true);
}

void Connection::RollbackTrans() {
    Backend& backend = OpenBackend();
    if (transactionLevel_ == 0) Raise(kNoTransactionActive, "No transaction is active.", kProviderSource);
    try {
        backend.Rollback(transactionLevel_);
    } catch (...) {
        --transactionLevel_;
        if (transactionLevel_ == 0) EndOutermostTransaction(false);
        RaiseCurrentError();
    }
    if (--transactionLevel_ == 0) EndOutermostTransaction(false);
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

void Connection::ForgetTableDescriptions() {
    if (backend_) backend_->ForgetTableDescriptions();
}

BackendKind Connection::Kind() const {
    if (!backend_) RaiseObjectClosed(kConnectionSource);
    return backend_->Kind();
}

void Connection::RaiseCurrentError() {
    try {
        throw;
    } catch (const BackendError& e) {
        errors_.Clear();
        const long number = e.IsIntegrityViolation() ? dberr::IntegrityViolation : dberr::ErrorsInCommand;
        errors_.Add({number, e.what(), kProviderSource, e.NativeError(), e.IsIntegrityViolation() ? kIntegrityViolationState : e.SqlState()});
        Raise(number, e.what(), kProviderSource);
    }
}

}  // namespace orlan::data
