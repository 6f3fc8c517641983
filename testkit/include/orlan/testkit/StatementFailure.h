#pragma once

#include <functional>
#include <memory>
#include <string>

#include "orlan/data/Connection.h"

namespace orlan::testkit {

// Makes the k-th statement (from 1) that a connection sends from now on fail
// as a failing database statement does; 0 fails none and only counts. The
// connection's statements are watched until the scope ends.
class ScopedStatementFailure {
public:
    ScopedStatementFailure(data::ConnectionPtr connection, long failing);
    ~ScopedStatementFailure();
    ScopedStatementFailure(const ScopedStatementFailure&) = delete;
    ScopedStatementFailure& operator=(const ScopedStatementFailure&) = delete;

    // Statements sent (or refused) so far.
    long Sent() const;
    // Whether the failing statement was reached.
    bool Failed() const;

private:
    class Watcher;
    data::ConnectionPtr connection_;
    std::shared_ptr<Watcher> watcher_;
};

// Makes the statements a connection sends fail while the scope lasts when
// their text holds the fragment (as written, case and all), or their text
// with its bound values in their places (orlan/data/ShownStatement.h), so
// that a fragment naming a value finds it pasted or bound (but for the error
// log's rows, whose values quote failing statements): every one, or only
// the occurrence-th of them (from 1); the others go. They fail with the SQL
// state given: "40P01" stands in for the victim of a deadlock.
class ScopedFailingStatements {
public:
    ScopedFailingStatements(data::ConnectionPtr connection, std::string fragment, long occurrence = 0,
                            std::string sqlState = "HY000");
    // The same on every connection of the thread, the statement executor's included.
    explicit ScopedFailingStatements(std::string fragment, long occurrence = 0, std::string sqlState = "HY000");
    ~ScopedFailingStatements();
    ScopedFailingStatements(const ScopedFailingStatements&) = delete;
    ScopedFailingStatements& operator=(const ScopedFailingStatements&) = delete;

    // Statements made to fail so far.
    long Failed() const;

private:
    class Watcher;
    data::ConnectionPtr connection_;
    std::shared_ptr<Watcher> watcher_;
};

// Runs an operation once without a failure, to count its statements, then
// once with a failure at each of them in turn: `before` sets the data up
// before each run, `operation` runs it, and `after(k)` checks what a failure
// at statement k left (k is 0 for the run without a failure). Answers the
// number of statements the operation sent.
long ForEachFailingStatement(const data::ConnectionPtr& connection, const std::function<void()>& before,
                             const std::function<void()>& operation, const std::function<void(long)>& after);

}  // namespace orlan::testkit
