#include <iterator>
#include <stdexcept>

#include "../ConnectionText.h"
#include "orlan/data/DriverSettings.h"
#include "Backend.h"
#include "CheckedBackend.h"
#include "OdbcBackend.h"
#include "PostgresBackend.h"
#include "SqliteBackend.h"
#include "StoppingBackend.h"

namespace orlan::data {

namespace {

std::unique_ptr<Backend> EngineOf(const std::string& connectionString, long connectionTimeoutSeconds) {
    const auto target = ParseConnectionText(connectionString, SqlServerOdbcDriver());
    if (!target) throw std::invalid_argument("no back end for this connection text");
    switch (target->kind) {
    case BackendKind::Sqlite: return std::make_unique<SqliteBackend>(target->address);
    case BackendKind::PostgreSql: return std::make_unique<PostgresBackend>(target->address, connectionTimeoutSeconds);
    case BackendKind::Odbc: return std::make_unique<OdbcBackend>(target->address);
    }
    throw std::invalid_argument("unknown back end");
}

}  // namespace

std::unique_ptr<Backend> ConnectBackend(const std::string& connectionString, long connectionTimeoutSeconds) {
    return std::make_unique<CheckedBackend>(
        std::make_unique<StoppingBackend>(EngineOf(connectionString, connectionTimeoutSeconds)));
}

}  // namespace orlan::data

namespace orlan::data {

std::vector<Variant> Backend::InsertRowsReturningIdentity(const std::string&, const std::vector<Variant>&,
                                                          const std::string&) {
    throw std::logic_error("this back end inserts rows returning their identities one by one");
}

void Backend::RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) {
    for (const Statement& statement : statements) results.push_back(Run(statement.sql, statement.parameters));
}

void Backend::SendEach(const std::vector<Statement>& statements) {
    if (sentAnswers_) RaiseUnreadAnswers();
    SentAnswers answers;
    try {
        RunEach(statements, answers.results);
    } catch (...) {
        // Raised to the sender, when it reads the answers.
        answers.failure = std::current_exception();
    }
    sentAnswers_ = std::move(answers);
}

void Backend::ReceiveEach(std::vector<QueryResult>& results) {
    if (!sentAnswers_) return;
    SentAnswers answers = std::move(*sentAnswers_);
    sentAnswers_.reset();
    std::move(answers.results.begin(), answers.results.end(), std::back_inserter(results));
    if (answers.failure) std::rethrow_exception(answers.failure);
}

void Backend::RaiseUnreadAnswers() {
    throw BackendError("The answers of the statements sent before were not read.", "HY010", 0);
}

}  // namespace orlan::data
