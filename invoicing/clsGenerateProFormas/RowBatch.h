#pragma once

// Rows a pass adds to one table, gathered and written many to a statement,
// the statements sent together: a statement per row waits on the database
// once for every row, and a statement per batch once for every batch.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "orlan/data/Statement.h"
#include "orlan/value/Variant.h"

namespace orlan::data {
class Connection;
}

namespace BillingEngine::proforma {

// Runs the statements sent together, each as if it ran alone: one that fails
// is handed to `failed` by its place (the error in flight), and those after
// it still run. Answers each one's rows changed, -1 for one that failed.
// sent: Connection::SendEach sent them, and their answers are read first.
std::vector<long> ExecuteEachGoingOn(orlan::data::Connection& connection,
                                     const std::vector<orlan::data::Statement>& statements,
                                     const std::function<void(std::size_t)>& failed, bool sent = false);

// Statements written together, each with what follows when it fails as a
// whole (the error in flight) and when it is answered (the rows it
// changed), each given the statement.
// Written now, or sent on so that the pass works on while the server writes
// and answered by Settle, before anything reads what they write.
class WriteBatch {
public:
    using Failed = std::function<void(const orlan::data::Statement&)>;
    using Answered = std::function<void(const orlan::data::Statement&, long)>;
    void Add(orlan::data::Statement statement, Failed failed, Answered answered = {});
    void Write(orlan::data::Connection& connection);
    void Send(orlan::data::Connection& connection);
    // The answers of what Send sent; nothing when there is none.
    void Settle(orlan::data::Connection& connection);

private:
    void Finish(orlan::data::Connection& connection, bool sent);

    std::vector<orlan::data::Statement> statements_;
    std::vector<Failed> failed_;
    std::vector<Answered> answered_;
    bool sent_ = false;
};

class RowBatch {
public:
    // The rows set every one of the columns, in this order.
    RowBatch(std::string table, std::vector<std::string> columns);

    const std::vector<std::string>& Columns() const { return columns_; }
    std::size_t Pending() const { return rows_.size(); }
    // Keeps a row, one value per column, to be written in order with the rest.
    void Add(std::vector<orlan::Variant> row);
    // Hands the rows kept to `batch`, to be written in the order they were
    // added (a key the table numbers follows that order). When a statement
    // of many rows fails, each of its rows is tried again alone, so that
    // only a row that cannot be written is lost; it is reported through
    // `reportFailure` (the error in flight).
    void WriteWith(WriteBatch& batch, const std::function<void()>& reportFailure);
    void Clear() { rows_.clear(); }

private:
    // The rows of one statement.
    struct Span {
        std::size_t first = 0, count = 0;
    };
    orlan::data::Statement StatementOf(const Span& span);
    // Writes each row of the statement alone, reporting those that fail.
    void WriteOneByOne(const orlan::data::Statement& rows, const std::function<void()>& reportFailure) const;
    std::string Insert(std::size_t rows) const;

    std::string table_;
    std::vector<std::string> columns_;
    std::vector<std::vector<orlan::Variant>> rows_;
};

}  // namespace BillingEngine::proforma
