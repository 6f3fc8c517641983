#include "orlan/data/KeptAnswers.h"

#include "ValueCodec.h"

namespace orlan::data {

AnswersKeptForRun::AnswersKeptForRun(Connection& connection) : connection_(connection) {
    ++connection_.runsKeepingAnswers_;
}

AnswersKeptForRun::AnswersKeptForRun(Connection& connection, std::vector<Statement>& asked)
    : AnswersKeptForRun(connection) {
    asked_ = &asked;
    // Over SQLite or ODBC each statement costs as much asked ahead as asked
    // when needed; a failure inside a transaction would end it.
    if (!asked.empty() && connection_.IsOpen() && connection_.Kind() == BackendKind::PostgreSql &&
        connection_.TransactionLevel() == 0)
        AskAhead(asked);
}

AnswersKeptForRun::AnswersKeptForRun(Connection& connection, std::vector<Statement>& asked, WithFirstReads)
    : AnswersKeptForRun(connection) {
    asked_ = &asked;
    if (connection_.IsOpen() && connection_.Kind() == BackendKind::PostgreSql) ahead_ = asked;
}

AnswersKeptForRun::~AnswersKeptForRun() {
    if (asked_) *asked_ = connection_.askedLookUps_;
    if (--connection_.runsKeepingAnswers_ == 0) {
        connection_.keptAnswers_.clear();
        connection_.askedLookUps_.clear();
    }
}

void AnswersKeptForRun::AskAhead(const std::vector<Statement>& lookUps) {
    std::vector<QueryResult> answers;
    connection_.RunEach(lookUps, answers);
    ahead_ = lookUps;
    KeepAheadAnswers(std::move(answers));
}

void AnswersKeptForRun::KeepAheadAnswers(std::vector<QueryResult> answers) {
    for (std::size_t i = 0; i < answers.size() && i < ahead_.size(); ++i)
        connection_.keptAnswers_.insert(
            {Connection::AnswerKey(ahead_[i].sql, ahead_[i].parameters), {std::move(answers[i]), ahead_[i], false}});
    ahead_.clear();
}

const QueryResult* Connection::KeptAnswer(const std::string& key) {
    if (runsKeepingAnswers_ == 0) return nullptr;
    const auto found = keptAnswers_.find(key);
    if (found == keptAnswers_.end()) return nullptr;
    KeptLookUp& kept = found->second;
    if (!kept.asked) {
        kept.asked = true;
        askedLookUps_.push_back(kept.question);
    }
    return &kept.answer;
}

void Connection::KeepAnswer(std::string_view sql, const std::vector<Variant>& values, const QueryResult& answer) {
    if (runsKeepingAnswers_ == 0) return;
    KeptLookUp& kept = keptAnswers_[AnswerKey(sql, values)];
    kept.answer = answer;
    if (!kept.asked) {
        kept.asked = true;
        kept.question = {std::string(sql), values};
        askedLookUps_.push_back(kept.question);
    }
}

std::string Connection::AnswerKey(std::string_view sql, const std::vector<Variant>& values) {
    std::string key;
    key.reserve(sql.size() + values.size() * 16);
    key += sql;
    // Each value with its kind, so that 1 and '1' are two questions.
    for (const Variant& value : values) {
        key += '\x1f';
        key += static_cast<char>('A' + static_cast<int>(value.Type()));
        AppendParameterText(value, key);
    }
    return key;
}

}  // namespace orlan::data
