// Changes sent on without waiting: inside a transaction that any failure
// rolls back whole, a change's answer only matters by the next statement,
// so changes travel in a pipeline and are answered together.
#include <libpq-fe.h>

#include "../SqlScanner.h"
#include "../StatementShape.h"
#include "../ValueCodec.h"
#include "PostgresBackend.h"
#include "PostgresWaits.h"

namespace orlan::data {

void PostgresBackend::ClearResult(pg_result* result) { PQclear(result); }

void PostgresBackend::Send(const std::string& sql, const std::vector<Variant>& parameters) {
    SettleSentBatch();
    // Counted by Run when it goes that way.
    if (level_ == 0 || guarded_) {
        Run(sql, parameters);
        return;
    }
    const StatementShape shape = ShapeOf(sql, parameters);
    if (!shape.preparable || shape.readsOnly) {
        Run(sql, parameters);
        return;
    }
    CountStatement();
    const ParameterTextList texts(shape.Values());
    const std::vector<const char*>& values = texts.Pointers();

    if (PQpipelineStatus(connection_) == PQ_PIPELINE_OFF && PQenterPipelineMode(connection_) == 0) Fail(nullptr);
    SendDeferredOn();
    if (appliedTimeout_ != wantedTimeout_) {
        // The setting travels with the change; should it fail, the next call raises it.
        const std::string setting = "SET statement_timeout = " + std::to_string(wantedTimeout_ * 1000);
        if (PQsendQueryParams(connection_, setting.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 0)
            Fail(nullptr);
        unanswered_.emplace_back();
        appliedTimeout_ = wantedTimeout_;
    }
    const HashedText key = PreparedKey(shape);
    auto found = prepared_.find(key);
    if (found == prepared_.end()) {
        const std::string name = "orlan_" + std::to_string(++preparedCount_);
        const std::vector<unsigned> types = BoundTypes(shape);
        const std::string numbered = sql::NumberPlaceholders(shape.Text(), false);
        const int sent = PQsendPrepare(connection_, name.c_str(), numbered.c_str(), static_cast<int>(types.size()),
                                       types.data());
        // Known as prepared from now on; forgotten again if the server refuses it.
        found = prepared_.emplace(std::string(key.text), PreparedStatement{name, {}}).first;
        unanswered_.push_back({found->first, nullptr});
        if (sent == 0) Settle();
    }
    const int sent = PQsendQueryPrepared(connection_, found->second.name.c_str(), static_cast<int>(values.size()),
                                         values.data(), nullptr, nullptr, 0);
    unanswered_.push_back({{}, std::make_shared<const Statement>(Statement{sql, parameters})});
    if (sent == 0 || unanswered_.size() >= kMostUnanswered) Settle();
}

PostgresBackend::Answers PostgresBackend::ReadUnanswered() {
    Answers answers;
    if (unanswered_.empty()) return answers;
    CountRoundTrip();
    PQpipelineSync(connection_);
    long ahead = static_cast<long>(unanswered_.size());
    for (const Unanswered& sent : unanswered_) {
        ResultPtr answer = waits_->StatementResult(ahead--);
        if (answer && postgres::Succeeded(answer.get())) continue;
        if (!sent.preparing.empty()) prepared_.erase(sent.preparing);
        // Those after the first failure were skipped by the server: only it tells what went wrong.
        if (!answers.failed) {
            answers.failure = std::move(answer);
            answers.refusedChange = sent.change;
        }
        answers.failed = true;
    }
    PQclear(waits_->NextResult());  // the synchronisation point
    PQexitPipelineMode(connection_);
    unanswered_.clear();
    return answers;
}

void PostgresBackend::Settle() {
    SettleSentBatch();
    Answers answers = ReadUnanswered();
    if (answers.failed) Fail(answers.failure.get(), answers.refusedChange);
}

void PostgresBackend::FailUnanswered(const Unanswered& sent, const pg_result* result) {
    if (!sent.preparing.empty()) prepared_.erase(sent.preparing);
    Fail(result, sent.change);
}

}  // namespace orlan::data
