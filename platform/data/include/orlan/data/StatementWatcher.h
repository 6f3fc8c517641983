#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "orlan/value/Variant.h"

namespace orlan::data {

// Sees every statement a connection sends to its database, before it goes,
// and the beginning and committing of each transaction level ("BEGIN
// TRANSACTION", "COMMIT TRANSACTION", "SAVE TRANSACTION", "RELEASE
// TRANSACTION"): tests count them and make a chosen one fail.
class StatementWatcher {
public:
    virtual ~StatementWatcher() = default;
    // Answers false to make the statement fail as a failing database
    // statement does (a provider error), without sending it.
    virtual bool Allow(std::string_view sql) = 0;
    // The same with the statement's bound values, for a watcher that looks
    // at them too (ShownStatement); by default the text alone decides.
    virtual bool AllowStatement(std::string_view sql, const std::vector<Variant>& values) { return Allow(sql); }
    // The SQL state a refused statement fails with: a general error, unless
    // the watcher stands in for a particular fault (a deadlock's victim).
    virtual const char* RefusalSqlState() const { return "HY000"; }
};

// Every statement that any connection sends on this thread passes the
// watcher too (after the connection's own), until it is removed (nullptr):
// tests of an operation that reaches the database by more than one
// connection make any of its statements fail.
void SetThreadStatementWatcher(std::shared_ptr<StatementWatcher> watcher);

}  // namespace orlan::data
