#include "orlan/data/KeptAnswers.h"

#include "ValueCodec.h"

namespace orlan::data {

AnswersKeptForRun::AnswersKeptForRun(Connection& connection) : connection_(connection) {
    ++connection_.runsKeepingAnswers_;
}

AnswersKeptForRun::~AnswersKeptForRun() {
    if (--connection_.runsKeepingAnswers_ == 0) connection_.keptAnswers_.clear();
}

const QueryResult* Connection::KeptAnswer(const std::string& key) const {
    if (runsKeepingAnswers_ == 0) return nullptr;
    const auto found = keptAnswers_.find(key);
    return found == keptAnswers_.end() ? nullptr : &found->second;
}

void Connection::KeepAnswer(const std::string& key, const QueryResult& answer) {
    if (runsKeepingAnswers_ > 0) keptAnswers_.insert_or_assign(key, answer);
}

std::string Connection::AnswerKey(std::string_view sql, const std::vector<Variant>& values) {
    std::string key(sql);
    // Each value with its kind, so that 1 and '1' are two questions.
    for (const Variant& value : values) {
        key += '\x1f';
        key += static_cast<char>('A' + static_cast<int>(value.Type()));
        if (!value.IsNull() && !value.IsEmpty()) key += ParameterText(value).value_or(std::string());
    }
    return key;
}

}  // namespace orlan::data
