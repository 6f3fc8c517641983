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
    ~AnswersKeptForRun();
    AnswersKeptForRun(const AnswersKeptForRun&) = delete;
    AnswersKeptForRun& operator=(const AnswersKeptForRun&) = delete;

private:
    Connection& connection_;
};

}  // namespace orlan::data
