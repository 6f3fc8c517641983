#include "PostgresBackend.h"

#include <libpq-fe.h>

#include <cctype>
#include <charconv>
#include <cstring>

#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>

#include "../IdentifierSpelling.h"
#include "../SqlScanner.h"
#include "../ValueCodec.h"
#include "ConnectFailures.h"
#include "PostgresCaseFolding.h"
#include "PostgresCatalogue.h"
#include "PostgresSentBatch.h"
#include "PostgresWaits.h"
#include "StopCancellation.h"
#include "orlan/interruption/CommitUnderWay.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/value/Text.h"

namespace orlan::data {
namespace {

// The server's state of a statement cancelled: by a cancel request, the stop's among them.
constexpr const char* kQueryCanceledState = "57014";

std::string SqlStateText(const char* state) {
    if (state == nullptr) return "HY000";
    const std::string code(state);
    return code.rfind("23", 0) == 0 ? "23000" : code;
}

// The native number of an error: the SQL Server number of the same fault
// where callers may test for one, else the SQLSTATE read as a base-36
// number, so that every error kind has a stable number of its own.
long NativeNumberOf(const char* state) {
    static const std::pair<const char*, long> kServerNumbers[] = {
        {"23505", 2627}, {"23503", 547},  {"23514", 547},  {"23502", 515},  {"42P01", 208},  {"42703", 207},
        {"42601", 102},  {"22012", 8134}, {"22003", 8115}, {"40P01", 1205}, {"22001", 8152}, {"22P02", 245},
    };
    if (state == nullptr || *state == '\0') return 1;
    for (const auto& [code, number] : kServerNumbers)
        if (std::strcmp(code, state) == 0) return number;
    long number = 0;
    for (const char* c = state; *c; ++c) {
        const int digit = std::isdigit(static_cast<unsigned char>(*c)) ? *c - '0'
                                                                       : std::toupper(static_cast<unsigned char>(*c)) - 'A' + 10;
        number = number * 36 + (digit >= 0 && digit < 36 ? digit : 0);
    }
    return number;
}

// The URI with a parameter of libpq's added after those it gives.
void AppendParameter(std::string& uri, const std::string& key, const std::string& value) {
    uri += std::string(uri.find('?') == std::string::npos ? "?" : "&") + key + "=" + value;
}

// The URI with a parameter of libpq's added, unless it gives that one itself.
void AddParameter(std::string& uri, const std::string& key, long value) {
    if (!ContainsNoCase(uri, key + "=")) AppendParameter(uri, key, std::to_string(value));
}

}  // namespace

PostgresBackend::PostgresBackend(const std::string& uri, long connectionTimeoutSeconds) {
    std::string target = uri;
    if (connectionTimeoutSeconds > 0) AddParameter(target, "connect_timeout", connectionTimeoutSeconds);
    // Over TCP a server that vanished without a word (its machine or the
    // network gone) is noticed within about a minute: the system's own
    // keepalives start only after two hours.
    AddParameter(target, "keepalives_idle", kKeepaliveIdleSeconds);
    AddParameter(target, "keepalives_interval", kKeepaliveIntervalSeconds);
    AddParameter(target, "keepalives_count", kKeepaliveProbes);
    AddParameter(target, "tcp_user_timeout", kUnacknowledgedMilliseconds);
    // Texts are UTF-8 both ways, whatever PGCLIENTENCODING or the URI says:
    // libpq takes the last of a parameter given twice.
    AppendParameter(target, "client_encoding", "UTF8");
    try {
        session_ = std::make_unique<soci::session>(*soci::factory_postgresql(), target);
    } catch (const soci::soci_error& e) {
        throw BackendError(PostgresConnectFailure(uri, e.get_error_message()), "08001", 0);
    }
    connection_ = static_cast<soci::postgresql_session_backend*>(session_->get_backend())->conn_;
    serverProcess_ = PQbackendPID(connection_);
    waits_ = std::make_unique<postgres::ServerWaits>(connection_);
    waits_->SetStatementTimeout(wantedTimeout_);
    serverCancel_.reset(PQgetCancel(connection_));
    if (serverCancel_) {
        cancellation_.emplace([cancel = serverCancel_.get()] {
            char failure[256];
            // What it answered matters not: the statement ends, or the stop's patience ends the program.
            (void)PQcancel(cancel, failure, sizeof failure);
        });
    }
    // With the database's case folding read in the same round trip.
    const std::string folding = kPostgresCaseFoldingQuery;
    const ResultPtr answer = Simple("SET client_min_messages = warning; " + folding);
    if (const auto refusal = PostgresCaseFoldingRefusal(Materialise(answer.get(), folding)))
        throw BackendError(*refusal, kCaseFoldingRefusedState, 0);
}

void PostgresBackend::FreeServerCancel::operator()(pg_cancel* cancel) const { PQfreeCancel(cancel); }

PostgresBackend::~PostgresBackend() {
    // Changes still unanswered belong to a transaction the server rolls back with the session.
    if (PQstatus(connection_) == CONNECTION_OK) {
        SettleSentBatch();
        ReadUnanswered();
    }
}

PostgresBackend::ResultPtr PostgresBackend::Simple(const std::string& sql) {
    // Transaction steps waiting for the next statement go first, in the same round trip.
    std::string text;
    for (const std::string& step : deferred_) text += step + "; ";
    deferred_.clear();
    beginDeferred_ = false;
    text += sql;
    CountRoundTrip();
    ResultPtr result = waits_->Exec(text);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(result.get());
    return result;
}

void PostgresBackend::Fail(const pg_result* result, std::shared_ptr<const Statement> refusedChange) {
    std::string message = result ? PQresultErrorMessage(result) : "";
    if (message.empty()) message = PQerrorMessage(connection_);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    // "ERROR:  text": the severity is no part of what went wrong.
    if (const char* severity = result ? PQresultErrorField(result, PG_DIAG_SEVERITY) : nullptr) {
        const std::string prefix = std::string(severity) + ":  ";
        if (message.rfind(prefix, 0) == 0) message.erase(0, prefix.size());
    }
    if (PQstatus(connection_) == CONNECTION_BAD) {
        // The server or the network went away, or its answer was given up for: nothing of this session is left.
        level_ = 0;
        deferred_.clear();
        beginDeferred_ = false;
        unanswered_.clear();
        const std::string why = waits_->GivenUp().empty() ? message : waits_->GivenUp();
        throw BackendError(LostSessionDescription("server process " + std::to_string(serverProcess_), why),
                           kLostSessionState, NativeNumberOf("08006"));
    }
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state && std::strcmp(state, kQueryCanceledState) == 0 && interruption::StopRequested()) throw CancelledByTheStop();
    BackendError failure(message, SqlStateText(state), NativeNumberOf(state));
    failure.SetRefusedChange(std::move(refusedChange));
    throw failure;
}

Variant PostgresBackend::InsertReturningIdentity(const std::string& insertSql, const std::vector<Variant>& parameters,
                                                 const std::string& identityColumn) {
    const QueryResult result = Run(insertSql + " RETURNING \"" + LCase(identityColumn) + "\"", parameters);
    return result.rows.empty() ? Variant::Null() : result.rows.front().front();
}

// A guarded transaction keeps a statement savepoint open at every level, so
// that statements need no round trip before they run. The steps that begin
// and release levels wait for the next statement and go with it.
void PostgresBackend::Begin(long level, bool guardStatements) {
    CountStatement();
    Settle();
    if (level <= 1 && !guardStatements) {
        // Sent on with the transaction's first statement.
        guarded_ = false;
        if (PQpipelineStatus(connection_) == PQ_PIPELINE_OFF && PQenterPipelineMode(connection_) == 0) Fail(nullptr);
        if (PQsendQueryParams(connection_, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 0) Fail(nullptr);
        unanswered_.emplace_back();
    } else if (level <= 1) {
        guarded_ = true;
        deferred_ = {"BEGIN", std::string("SAVEPOINT ") + kStatementSavepoint};
        beginDeferred_ = true;
    } else {
        if (guarded_) deferred_.push_back(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
        deferred_.push_back("SAVEPOINT " + LevelName(level));
        if (guarded_) deferred_.push_back(std::string("SAVEPOINT ") + kStatementSavepoint);
    }
    level_ = level;
}

void PostgresBackend::SendDeferredOn() {
    for (const std::string& step : deferred_) {
        if (PQsendQueryParams(connection_, step.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 0) Fail(nullptr);
        unanswered_.emplace_back();
    }
    deferred_.clear();
    beginDeferred_ = false;
}

void PostgresBackend::Commit(long level) {
    CountStatement();
    SettleSentBatch();
    if (level <= 1) {
        // A failing COMMIT ends the transaction all the same.
        level_ = 0;
        if (beginDeferred_) {
            // Nothing of it ever reached the server.
            deferred_.clear();
            beginDeferred_ = false;
            return;
        }
        const interruption::CommitUnderWay underWay;
        // Changes still unanswered travel with the commit, answered in one round trip.
        const bool withChanges = !unanswered_.empty();
        if (withChanges) {
            SendDeferredOn();
            if (PQsendQueryParams(connection_, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 0) Fail(nullptr);
            unanswered_.emplace_back();
        }
        if (Answers answers = ReadUnanswered(); answers.failed) {
            // Skipped after a failing change, the commit leaves the transaction open; a
            // failing commit has ended it, and the rollback then changes nothing.
            CountRoundTrip();
            ResultPtr ended = waits_->Exec("ROLLBACK");
            appliedTimeout_ = kUnknownTimeout;  // a setting made inside is undone with it
            Fail(answers.failure.get(), answers.refusedChange);
        }
        if (!withChanges) Simple("COMMIT");
    } else {
        Settle();
        deferred_.push_back("RELEASE SAVEPOINT " + LevelName(level));
        if (guarded_) deferred_.push_back(std::string("SAVEPOINT ") + kStatementSavepoint);
        level_ = level - 1;
    }
}

void PostgresBackend::Rollback(long level) {
    CountStatement();
    SettleSentBatch();
    // What the changes sent on answered is undone with them.
    ReadUnanswered();
    level_ = level - 1;  // given up even when the server could not be told
    appliedTimeout_ = kUnknownTimeout;  // a setting made inside is undone with it
    if (level <= 1) {
        if (beginDeferred_) {
            deferred_.clear();
            beginDeferred_ = false;
            return;
        }
        Simple("ROLLBACK");
    } else {
        const std::string name = LevelName(level);
        Simple("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name + "; " + StatementSavepoint());
    }
}

std::string PostgresBackend::StatementSavepoint() const {
    return guarded_ ? std::string("SAVEPOINT ") + kStatementSavepoint : std::string();
}

std::string PostgresBackend::ReleaseStatementSavepoint() const {
    return guarded_ ? std::string("RELEASE SAVEPOINT ") + kStatementSavepoint + "; " : std::string();
}

std::string PostgresBackend::LevelName(long level) { return "orlan_level_" + std::to_string(level); }

bool PostgresBackend::ChangedRows(pg_result* result) {
    const char* tuples = PQcmdTuples(result);
    const std::string tag = PQcmdStatus(result);
    if (tag.rfind("SELECT", 0) == 0) return false;
    return !(tuples && *tuples && std::atol(tuples) == 0);
}

void PostgresBackend::RenewStatementSavepoint() {
    Simple(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint + "; SAVEPOINT " + kStatementSavepoint);
}

std::shared_ptr<const TableInfo> PostgresBackend::DescribeTable(const std::string& table) {
    // A table described before needs no word with the server, so changes sent on stay unanswered.
    const std::string key = LCase(table);
    if (auto found = tables_.find(key); found != tables_.end()) return found->second;
    Settle();
    std::shared_ptr<const TableInfo> description =
        PostgresTableFromRows(table, Run(kPostgresTableColumnsQuery, {Variant(table)}));
    tables_[key] = description;
    return description;
}

void PostgresBackend::ForgetTableDescriptions() {
    tables_.clear();
    tableColumns_.clear();
    // A prepared statement over a changed table could hand back rows of another shape.
    DropPreparedStatements();
}

void PostgresBackend::DropPreparedStatements() {
    if (prepared_.empty() || PQstatus(connection_) != CONNECTION_OK) return;
    Settle();
    CountRoundTrip();
    ResultPtr dropped = waits_->Exec("DEALLOCATE ALL");
    prepared_.clear();
}

bool PostgresBackend::SessionEndedWhileIdle() {
    return level_ == 0 && unanswered_.empty() && deferred_.empty() && !sentBatch_ && waits_->EndedWhileIdle();
}

// Applied with the next statement, and only when it differs from the session's.
void PostgresBackend::SetCommandTimeout(long seconds) {
    wantedTimeout_ = seconds;
    // The setting goes first in the next exchange, so the waits of that exchange are already bounded by it.
    waits_->SetStatementTimeout(seconds);
}

}  // namespace orlan::data
