// Statements sent together: prepared statements in one pipeline, each
// followed by the renewal of the statement savepoint where the transaction
// keeps one, so that their answers come back in one round trip and a failure
// undoes only the failing statement, as when each is run alone.
#include <libpq-fe.h>

#include <iterator>
#include <unordered_map>

#include "../SqlScanner.h"
#include "../StatementShape.h"
#include "../ValueCodec.h"
#include "PostgresBackend.h"
#include "PostgresPipeline.h"
#include "PostgresSentBatch.h"
#include "orlan/value/Text.h"

namespace orlan::data {

using postgres::Pipeline;
using postgres::Succeeded;

void PostgresBackend::RunEach(const std::vector<Statement>& statements, std::vector<QueryResult>& results) {
    SettleSentBatch();
    std::vector<StatementShape> shapes;
    std::vector<const Statement*> batch;
    auto sendBatch = [&] {
        if (batch.empty()) return;
        RunPipelined(shapes, batch, results);
        shapes.clear();
        batch.clear();
    };
    for (const Statement& statement : statements) {
        StatementShape shape = ShapeOf(statement.sql, statement.parameters);
        const bool pipelined = shape.preparable && !shape.schemaChange &&
                               (plannedEachRun_.empty() || !plannedEachRun_.contains(PreparedKey(shape)));
        if (!pipelined) {
            sendBatch();
            results.push_back(Run(statement.sql, statement.parameters));
            continue;
        }
        shapes.push_back(std::move(shape));
        batch.push_back(&statement);
        if (batch.size() == kMostUnanswered) sendBatch();
    }
    sendBatch();
}

void PostgresBackend::RunPipelined(const std::vector<StatementShape>& shapes, const std::vector<const Statement*>& batch,
                                   std::vector<QueryResult>& results, bool retried) {
    std::unique_ptr<SentBatch> sent = SendPipelined(shapes, batch);
    ReceivePipelined(*sent, &shapes, &batch, results, retried);
}

std::unique_ptr<PostgresBackend::SentBatch> PostgresBackend::SendPipelined(const std::vector<StatementShape>& shapes,
                                                                           const std::vector<const Statement*>& batch) {
    auto out = std::make_unique<SentBatch>();
    out->setTimeout = appliedTimeout_ != wantedTimeout_;
    // A pipeline is one transaction of its own, which a failure would undo
    // whole: outside a transaction the batch runs in one that keeps those
    // before a failure, committed with them, as when each stands alone.
    out->standalone = level_ == 0 && shapes.size() > 1;
    out->pending = std::move(unanswered_);
    unanswered_.clear();
    preparedRuns_ += static_cast<long>(out->pending.size() + shapes.size());
    out->replan = preparedRuns_ >= kReplanEvery;
    if (out->replan) preparedRuns_ = 0;

    for (std::size_t n = 0; n < shapes.size(); ++n) CountStatement();
    CountRoundTrip();
    out->sent.reserve(shapes.size());
    // A shape met twice in the batch is prepared once, by its first statement.
    std::unordered_map<std::string_view, std::string> preparedHere;
    out->pipeline = std::make_unique<Pipeline>(connection_, *waits_, static_cast<int>(out->pending.size()));
    Pipeline& pipeline = *out->pipeline;
    out->deferredSteps = SendDeferredInto(pipeline);
    if (out->setTimeout) pipeline.Send("SET statement_timeout = " + std::to_string(wantedTimeout_ * 1000));
    if (out->replan) pipeline.Send("DISCARD PLANS");
    if (out->standalone) {
        pipeline.Send("BEGIN");
        pipeline.Send(std::string("SAVEPOINT ") + kStatementSavepoint);
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const StatementShape& shape = shapes[i];
        SentStatement one;
        one.form = shape.form;
        one.key = PreparedKey(shape);
        one.sql = batch[i]->sql;
        if (auto known = prepared_.find(one.key); known != prepared_.end()) {
            one.name = known->second.name;
        } else if (auto here = preparedHere.find(one.key.text); here != preparedHere.end()) {
            one.name = here->second;
        } else {
            one.preparing = true;
            one.name = "orlan_" + std::to_string(++preparedCount_);
            preparedHere.emplace(one.key.text, one.name);
            const std::vector<Oid> types = BoundTypes(shape);
            const std::string numbered = sql::NumberPlaceholders(shape.Text(), false);
            PQsendPrepare(connection_, one.name.c_str(), numbered.c_str(), static_cast<int>(types.size()),
                          types.data());
            pipeline.Sent();
        }
        const ParameterTextList texts(shape.Values());
        const std::vector<const char*>& values = texts.Pointers();
        PQsendQueryPrepared(connection_, one.name.c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                            nullptr, 0);
        pipeline.Sent();
        one.renew = (out->standalone || (level_ > 0 && guarded_)) && !shape.readsOnly;
        if (one.renew) {
            pipeline.Send(std::string("RELEASE SAVEPOINT ") + kStatementSavepoint);
            pipeline.Send(std::string("SAVEPOINT ") + kStatementSavepoint);
        }
        out->sent.push_back(std::move(one));
    }
    if (out->standalone) pipeline.Send("COMMIT");
    return out;
}

void PostgresBackend::ReceivePipelined(SentBatch& batch, const std::vector<StatementShape>* shapes,
                                       const std::vector<const Statement*>* statements,
                                       std::vector<QueryResult>& results, bool retried) {
    std::vector<ResultPtr> answers = batch.pipeline->Results();
    batch.pipeline.reset();
    const std::vector<Unanswered>& pending = batch.pending;
    const std::vector<SentStatement>& sent = batch.sent;
    const bool standalone = batch.standalone;
    // A change sent on before that failed: the server skipped the batch.
    RaiseUnansweredFailure(pending, answers);
    std::size_t at = pending.size();
    for (int step = 0; step < batch.deferredSteps; ++step, ++at) {
        if (Succeeded(answers[at].get())) continue;
        appliedTimeout_ = kUnknownTimeout;
        Fail(answers[at].get());
    }
    const pg_result* settingFailed = nullptr;
    for (bool step : {batch.setTimeout, batch.replan}) {
        if (!step) continue;
        if (!Succeeded(answers[at].get())) settingFailed = answers[at].get();
        ++at;
    }
    if (settingFailed == nullptr && batch.setTimeout) appliedTimeout_ = wantedTimeout_;
    if (standalone) at += 2;
    // What the batch answered so far; handed on at every way out.
    std::vector<QueryResult> done;
    auto handOn = [&] { std::move(done.begin(), done.end(), std::back_inserter(results)); };
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const SentStatement& one = sent[i];
        const pg_result* prepareResult = one.preparing ? answers[at++].get() : nullptr;
        ResultPtr& statement = answers[at++];
        if (one.renew) at += 2;
        const bool prepared = !one.preparing || Succeeded(prepareResult);
        if (settingFailed == nullptr && prepared && statement && Succeeded(statement.get())) {
            auto found = one.preparing ? prepared_.emplace(std::string(one.key.text), PreparedStatement{one.name, {}}).first
                                       : prepared_.find(one.key);
            done.push_back(Materialise(statement.get(), one.sql, &found->second.columns));
            continue;
        }
        handOn();
        // The first failure: those before it stand, those after it were skipped.
        appliedTimeout_ = kUnknownTimeout;
        if (standalone) {
            // The commit was skipped too: the failing statement is undone and the others committed.
            CountRoundTrip();
            ResultPtr ended = waits_->Exec(std::string("ROLLBACK TO SAVEPOINT ") + kStatementSavepoint + "; COMMIT");
        } else {
            UndoFailedStatement();
        }
        const pg_result* failed = settingFailed ? settingFailed : !prepared ? prepareResult : statement.get();
        // Another connection changed a table so that the prepared rows would
        // change shape: run again once, when the statements are at hand.
        const char* state = failed ? PQresultErrorField(failed, PG_DIAG_SQLSTATE) : nullptr;
        const bool stale = !standalone && settingFailed == nullptr && !one.preparing && state != nullptr &&
                           std::string(state) == "0A000";
        if (stale)
            if (auto gone = prepared_.find(one.key); gone != prepared_.end()) prepared_.erase(gone);
        if (stale && !retried && shapes != nullptr && statements != nullptr) {
            RunPipelined(std::vector<StatementShape>(shapes->begin() + static_cast<long>(i), shapes->end()),
                         std::vector<const Statement*>(statements->begin() + static_cast<long>(i), statements->end()),
                         results, true);
            return;
        }
        Fail(failed);
    }
    // A commit that failed took the batch with it.
    if (standalone && !Succeeded(answers[at].get())) Fail(answers[at].get());
    handOn();
    // Shapes that keep changing (texts built with names in them) must not fill the session.
    if (prepared_.size() > kMostPreparedStatements) DropPreparedStatements();
}

void PostgresBackend::SendEach(const std::vector<Statement>& statements) {
    SettleSentBatch();
    if (sentAnswers_) RaiseUnreadAnswers();
    std::vector<StatementShape> shapes;
    std::vector<const Statement*> batch;
    bool pipelined = level_ > 0 && guarded_ && !statements.empty() && statements.size() <= kMostUnanswered;
    shapes.reserve(statements.size());
    for (std::size_t i = 0; pipelined && i < statements.size(); ++i) {
        StatementShape shape = ShapeOf(statements[i].sql, statements[i].parameters);
        pipelined = shape.preparable && !shape.schemaChange && !shape.readsOnly &&
                    (plannedEachRun_.empty() || !plannedEachRun_.contains(PreparedKey(shape)));
        shapes.push_back(std::move(shape));
        batch.push_back(&statements[i]);
    }
    if (!pipelined) {
        Backend::SendEach(statements);
        return;
    }
    sentBatch_ = SendPipelined(shapes, batch);
    sentBatch_->pipeline->Sync();
}

void PostgresBackend::ReceiveEach(std::vector<QueryResult>& results) {
    if (sentBatch_) {
        const std::unique_ptr<SentBatch> sent = std::move(sentBatch_);
        ReceivePipelined(*sent, nullptr, nullptr, results, false);
        return;
    }
    Backend::ReceiveEach(results);
}

void PostgresBackend::SettleSentBatch() {
    if (!sentBatch_) return;
    const std::unique_ptr<SentBatch> sent = std::move(sentBatch_);
    SentAnswers answers;
    try {
        ReceivePipelined(*sent, nullptr, nullptr, answers.results, false);
    } catch (...) {
        // Raised to the one who sent the batch, when it reads the answers.
        answers.failure = std::current_exception();
    }
    sentAnswers_ = std::move(answers);
}

int PostgresBackend::SendDeferredInto(Pipeline& pipeline) {
    const int steps = static_cast<int>(deferred_.size());
    for (const std::string& step : deferred_) pipeline.Send(step);
    deferred_.clear();
    beginDeferred_ = false;
    return steps;
}

std::vector<Variant> PostgresBackend::InsertRowsReturningIdentity(const std::string& insertSql,
                                                                   const std::vector<Variant>& parameters,
                                                                   const std::string& identityColumn) {
    // The rows come back in the order of the VALUES list, one for each.
    const QueryResult inserted = Run(insertSql + " RETURNING \"" + LCase(identityColumn) + "\"", parameters);
    std::vector<Variant> identities;
    identities.reserve(inserted.rows.size());
    for (const auto& row : inserted.rows) identities.push_back(row.front());
    return identities;
}

}  // namespace orlan::data
