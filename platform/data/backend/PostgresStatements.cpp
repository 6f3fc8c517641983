// Running statements on PostgreSQL: prepared by shape and sent, with the
// session settings and the statement savepoint they need, in one round trip.
#include <libpq-fe.h>

#include <charconv>
#include <chrono>
#include <cstdlib>

#include "../IdentifierSpelling.h"
#include "../SqlScanner.h"
#include "../StatementShape.h"
#include "../ValueCodec.h"
#include "PostgresBackend.h"
#include "PostgresPipeline.h"
#include "orlan/value/Text.h"

namespace orlan::data {

using postgres::Pipeline;
using postgres::Succeeded;

namespace {

// Type numbers of the built-in types a result column may have.
DataTypeEnum TypeOfOid(Oid oid) {
    switch (oid) {
    case 16: return adBoolean;
    case 20: return adBigInt;
    case 21: return adSmallInt;
    case 23: return adInteger;
    case 700: return adSingle;
    case 701: return adDouble;
    case 1700: return adNumeric;
    case 790: return adCurrency;
    case 1082:
    case 1114:
    case 1184: return adDBTimeStamp;
    default: return adVarChar;
    }
}

// The type a literal made a parameter is bound as: what the server gives the
// literal itself (an untyped text stays untyped, so that the column decides).
Oid TypeOfBound(BoundKind kind, const Variant& value) {
    switch (kind) {
    case BoundKind::Integer: {
        long long number = 0;
        const std::string& text = value.AsString();
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number >= INT32_MIN && number <= INT32_MAX ? 23 : 20;
    }
    case BoundKind::Decimal: return 1700;
    default: return 0;
    }
}

}  // namespace

HashedText PostgresBackend::PreparedKey(const StatementShape& shape) {
    return {shape.form->key, shape.form->keyHash};
}

std::vector<unsigned> PostgresBackend::BoundTypes(const StatementShape& shape) {
    std::vector<unsigned> types;
    types.reserve(shape.Kinds().size());
    for (std::size_t i = 0; i < shape.Kinds().size(); ++i) types.push_back(TypeOfBound(shape.Kinds()[i], shape.Values()[i]));
    return types;
}

bool PostgresBackend::PlannedWithItsValues(const StatementShape& shape) {
    return shape.readsOnly && shape.Values().size() >= kPlanEachRunFromValues;
}

QueryResult PostgresBackend::Run(const std::string& sql, const std::vector<Variant>& parameters) {
    CountStatement();
    SettleSentBatch();
    const StatementShape shape = ShapeOf(sql, parameters);
    if (shape.schemaChange) {
        Settle();
        ForgetTableDescriptions();
    }
    if (shape.preparable && !PlannedWithItsValues(shape) &&
        (plannedEachRun_.empty() || !plannedEachRun_.contains(PreparedKey(shape))))
        return RunPrepared(shape, sql);
    Settle();
    return RunDirect(sql, parameters);
}

// A statement of its shape's prepared statement, sent with the time-out it
// needs and, inside a transaction, the renewal of the statement savepoint,
// all in one round trip, which also brings the answers of the changes sent
// on before it: the first of them that failed is the failure.
QueryResult PostgresBackend::RunPrepared(const StatementShape& shape, const std::string& sql, bool retried) {
    const ParameterTextList texts(shape.Values());
    const std::vector<const char*>& values = texts.Pointers();

    const HashedText key = PreparedKey(shape);
    auto found = prepared_.find(key);
    const bool preparing = found == prepared_.end();
    const std::string name = preparing ? "orlan_" + std::to_string(++preparedCount_) : found->second.name;
    const bool setTimeout = appliedTimeout_ != wantedTimeout_;
    const bool renew = level_ > 0 && guarded_ && !shape.readsOnly;
    // Sent changes count too: they are statements of the session's plans.
    preparedRuns_ += static_cast<long>(unanswered_.size()) + 1;
    const bool replan = preparedRuns_ >= kReplanEvery;
    if (replan) preparedRuns_ = 0;

    const std::vector<Unanswered> pending = std::move(unanswered_);
    unanswered_.clear();
    std::vector<ResultPtr> results;
    const auto started = std::chrono::steady_clock::now();
    int deferredSteps = 0;
    {
        Pipeline pipeline(connection_, *waits_, static_cast<int>(pending.size()));
        deferredSteps = SendDeferredInto(pipeline);
        if (setTimeout) pipeline.Send("SET statement_timeout = " + std::to_string(wantedTimeout_ * 1000));
        if (replan) pipeline.Send("DISCARD PLANS");
        if (preparing) {
            const std::vector<Oid> types = BoundTypes(shape);
            const std::string numbered = sql::NumberPlaceholders(shape.Text(), false);
            PQsendPrepare(connection_, name.c_str(), numbered.c_str(), static_cast<int>(types.size()), types.data());
            pipeline.Sent();
        }
        PQsendQueryPrepared(connection_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0);
        pipeline.Sent();
        if (renew) {
            pipeline.Send(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
            pipeline.Send(std::string("SAVEPOINT ") + kStatementSavepoint);
        }
        CountRoundTrip();
        results = pipeline.Results();
    }
    // A change sent on before that failed: the server skipped the statement.
    RaiseUnansweredFailure(pending, results);
    std::size_t at = pending.size();
    for (int step = 0; step < deferredSteps; ++step, ++at) {
        if (Succeeded(results[at].get())) continue;
        appliedTimeout_ = kUnknownTimeout;
        Fail(results[at].get());
    }
    const pg_result* timeoutResult = setTimeout ? results[at++].get() : nullptr;
    const pg_result* replanResult = replan ? results[at++].get() : nullptr;
    const pg_result* prepareResult = preparing ? results[at++].get() : nullptr;
    ResultPtr& statement = results[at];
    if (preparing && Succeeded(prepareResult))
        found = prepared_.emplace(std::string(key.text), PreparedStatement{name, {}}).first;

    // The first step that failed; nullptr with nothing back at all (a lost connection).
    const pg_result* failed = statement.get();
    for (const pg_result* step : {prepareResult, replanResult, timeoutResult})
        if (step != nullptr && !Succeeded(step)) failed = step;
    if (statement && Succeeded(statement.get()) && failed == statement.get()) {
        if (setTimeout) appliedTimeout_ = wantedTimeout_;
        if (preparing && std::chrono::steady_clock::now() - started >= kPlanEachRunAfter) {
            if (plannedEachRun_.size() >= kMostPreparedStatements) plannedEachRun_.clear();
            plannedEachRun_.emplace(key.text);
        }
        // The columns of a prepared statement's rows never change: read them once.
        QueryResult rows = Materialise(statement.get(), sql, &found->second.columns);
        // Shapes that keep changing (texts built with names in them) must not fill the session.
        if (prepared_.size() > kMostPreparedStatements) DropPreparedStatements();
        return rows;
    }
    // A failure undid the session setting with the statement.
    appliedTimeout_ = kUnknownTimeout;
    UndoFailedStatement();
    // Another connection changed a table so that the prepared rows would change shape.
    const char* state = PQresultErrorField(failed, PG_DIAG_SQLSTATE);
    if (!retried && state != nullptr && std::string(state) == "0A000" && !preparing) {
        prepared_.erase(found);
        return RunPrepared(shape, sql, true);
    }
    Fail(failed);
}

// Scripts, schema changes and other statements that are not prepared.
QueryResult PostgresBackend::RunDirect(const std::string& sql, const std::vector<Variant>& parameters) {
    // The deferred steps and the setting go in one round trip before the statement.
    if (appliedTimeout_ != wantedTimeout_)
        deferred_.push_back("SET statement_timeout = " + std::to_string(wantedTimeout_ * 1000));
    if (!deferred_.empty()) {
        try {
            Simple(std::string());
        } catch (...) {
            appliedTimeout_ = kUnknownTimeout;
            throw;
        }
    }
    appliedTimeout_ = wantedTimeout_;
    CountRoundTrip();
    ResultPtr result(nullptr, PQclear);
    if (parameters.empty()) {
        result = waits_->Exec(sql);
    } else {
        const ParameterTextList texts(parameters);
        const std::vector<const char*>& values = texts.Pointers();
        const std::string numbered = sql::NumberPlaceholders(sql, false);
        result = waits_->ExecParams(numbered, static_cast<int>(values.size()), values.data());
    }
    if (!Succeeded(result.get())) {
        appliedTimeout_ = kUnknownTimeout;
        UndoFailedStatement();
        Fail(result.get());
    }
    // A statement that changed rows moves the savepoint past itself, so that
    // a later failure cannot undo it; a read or a change of nothing need not.
    if (level_ > 0 && guarded_ && ChangedRows(result.get())) RenewStatementSavepoint();
    return Materialise(result.get(), sql);
}

// Inside a transaction a failing statement undoes only itself: back to the
// statement savepoint, which stays for the next one.
void PostgresBackend::UndoFailedStatement() {
    if (level_ == 0 || !guarded_ || PQstatus(connection_) != CONNECTION_OK) return;
    CountRoundTrip();
    ResultPtr undone = waits_->Exec(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint);
    // Should even that fail, the statement's own error is the one to report.
}

QueryResult PostgresBackend::Materialise(pg_result* result, const std::string& sql, std::vector<ResultColumn>* known) {
    QueryResult out;
    if (PQresultStatus(result) == PGRES_COMMAND_OK) {
        const char* tuples = PQcmdTuples(result);
        out.rowsAffected = tuples && *tuples ? std::atol(tuples) : 0;
        return out;
    }
    out.returnedRows = true;
    const int columns = PQnfields(result);
    if (known != nullptr && static_cast<int>(known->size()) == columns && columns > 0) {
        out.columns = *known;
    } else {
        const IdentifierSpelling spelling(sql);
        for (int c = 0; c < columns; ++c) {
            DataTypeEnum type = TypeOfOid(PQftype(result, c));
            std::string_view catalogueSpelling;
            const Oid table = PQftable(result, c);
            const int attribute = PQftablecol(result, c);
            if (table != InvalidOid && attribute > 0) {
                const auto& tableColumns = ColumnsOf(table);
                if (static_cast<std::size_t>(attribute) < tableColumns.size()) {
                    type = tableColumns[static_cast<std::size_t>(attribute)].type;
                    catalogueSpelling = tableColumns[static_cast<std::size_t>(attribute)].spelling;
                }
            }
            out.columns.push_back({spelling.Restore(PQfname(result, c), catalogueSpelling), type});
        }
        if (known != nullptr) *known = out.columns;
    }
    std::vector<DataTypeEnum> types;
    types.reserve(out.columns.size());
    for (const ResultColumn& column : out.columns) types.push_back(column.type);
    const int rows = PQntuples(result);
    out.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<Variant> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // A Null reads as an empty text: only an empty cell need be asked which it is.
            const int length = PQgetlength(result, r, c);
            if (length == 0 && PQgetisnull(result, r, c)) row.push_back(Variant::Null());
            else row.push_back(CellFromText(std::string_view(PQgetvalue(result, r, c), static_cast<std::size_t>(length)),
                                             types[static_cast<std::size_t>(c)]));
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

const std::vector<PostgresBackend::CatalogueColumn>& PostgresBackend::ColumnsOf(unsigned tableOid) {
    if (auto found = tableColumns_.find(tableOid); found != tableColumns_.end()) return found->second;
    const std::string query =
        "SELECT a.attnum, t.typname, COALESCE(col_description(a.attrelid, a.attnum), a.attname) "
        "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
        "WHERE a.attrelid = " + std::to_string(tableOid) + " AND a.attnum > 0 ORDER BY a.attnum";
    CountRoundTrip();
    ResultPtr result = waits_->Exec(query);
    std::vector<CatalogueColumn> columns;
    if (PQresultStatus(result.get()) == PGRES_TUPLES_OK) {
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            const auto attribute = static_cast<std::size_t>(std::strtoul(PQgetvalue(result.get(), r, 0), nullptr, 10));
            if (columns.size() <= attribute) columns.resize(attribute + 1, {adVarChar, {}});
            columns[attribute] = {TypeFromDeclaration(PQgetvalue(result.get(), r, 1)), PQgetvalue(result.get(), r, 2)};
        }
    }
    return tableColumns_.emplace(tableOid, std::move(columns)).first->second;
}

}  // namespace orlan::data
