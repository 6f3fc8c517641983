// Changes sent on without waiting: inside a transaction that any failure
// rolls back whole, a change's answer only matters by the next statement,
// so changes travel in a pipeline and are answered together.
#include <libpq-fe.h>

#include <optional>
#include <vector>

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
    std::vector<ResultPtr> results;
    results.reserve(unanswered_.size());
    for (long ahead = static_cast<long>(unanswered_.size()); ahead > 0; --ahead)
        results.push_back(waits_->StatementResult(ahead));
    PQclear(waits_->NextResult());  // the synchronisation point
    PQexitPipelineMode(connection_);
    if (const std::optional<std::size_t> failed = FirstFailedUnanswered(unanswered_, results)) {
        answers.failed = true;
        answers.failure = std::move(results[*failed]);
        answers.refusedChange = unanswered_[*failed].change;
    }
    unanswered_.clear();
    return answers;
}

void PostgresBackend::Settle() {
    SettleSentBatch();
    Answers answers = ReadUnanswered();
    if (answers.failed) Fail(answers.failure.get(), answers.refusedChange);
}

std::optional<std::size_t> PostgresBackend::FirstFailedUnanswered(const std::vector<Unanswered>& sent,
                                                                  const std::vector<ResultPtr>& answers) {
    std::optional<std::size_t> first;
    for (std::size_t n = 0; n < sent.size(); ++n) {
        if (answers[n] && postgres::Succeeded(answers[n].get())) continue;
        // The server skipped every statement after the first failure, a
        // shape's preparing among them: only the first tells what went wrong,
        // and a shape whose preparing failed or was skipped is not prepared.
        if (!sent[n].preparing.empty()) prepared_.erase(sent[n].preparing);
        if (!first) first = n;
    }
    return first;
}

void PostgresBackend::RaiseUnansweredFailure(const std::vector<Unanswered>& sent, const std::vector<ResultPtr>& answers) {
    const std::optional<std::size_t> failed = FirstFailedUnanswered(sent, answers);
    if (!failed) return;
    // The statements after it were skipped too, a setting of the time-out among them.
    appliedTimeout_ = kUnknownTimeout;
    Fail(answers[*failed].get(), sent[*failed].change);
}

}  // namespace orlan::data
