#pragma once

#include "orlan/data/Connection.h"

namespace orlan::data {

// A run that takes the answers of its look-ups as constant for its length (a
// process's stages, a quote's currency and rates): while one stands on a
// connection, a look-up asked again (Recordset::OpenLookUp, or a procedure's
// kept read) is answered as it was the first time, without a statement.
// Scopes nest; the outermost one forgets the answers when it ends.
class AnswersKeptForRun {
public:
    explicit AnswersKeptForRun(Connection& connection);
    // The same for a run that asks most of the look-ups of the last run of
    // its kind again (a week's save asks the same project's, quote's and
    // stages'): on a PostgreSQL connection outside a transaction, the
    // look-ups `asked` holds are asked ahead, together (one round trip), and
    // when the run ends `asked` holds those it asked. One that fails ahead
    // raises here: a failing statement is the run's failure.
    AnswersKeptForRun(Connection& connection, std::vector<Statement>& asked);
    // The same for a run whose first round trip is a transaction's reads,
    // any failure of which fails the run whole: the look-ups to ask ahead go
    // with those reads instead (one round trip fewer). AheadLookUps lists
    // them (none but on PostgreSQL), and KeepAheadAnswers keeps their answers
    // in that order as if asked here.
    struct WithFirstReads {};
    AnswersKeptForRun(Connection& connection, std::vector<Statement>& asked, WithFirstReads);
    const std::vector<Statement>& AheadLookUps() const { return ahead_; }
    void KeepAheadAnswers(std::vector<QueryResult> answers);
    ~AnswersKeptForRun();
    AnswersKeptForRun(const AnswersKeptForRun&) = delete;
    AnswersKeptForRun& operator=(const AnswersKeptForRun&) = delete;

private:
    void AskAhead(const std::vector<Statement>& lookUps);

    Connection& connection_;
    std::vector<Statement>* asked_ = nullptr;
    std::vector<Statement> ahead_;  // WithFirstReads: the look-ups left to the first reads
};

}  // namespace orlan::data
