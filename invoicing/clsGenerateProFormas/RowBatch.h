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
std::vector<long> ExecuteEachGoingOn(orlan::data::Connection& connection,
                                     const std::vector<orlan::data::Statement>& statements,
                                     const std::function<void(std::size_t)>& failed);

class RowBatch {
public:
    // The rows set every one of the columns, in this order.
    RowBatch(std::string table, std::vector<std::string> columns);

    const std::vector<std::string>& Columns() const { return columns_; }
    std::size_t Pending() const { return rows_.size(); }
    // Keeps a row, one value per column, to be written in order with the rest.
    void Add(std::vector<orlan::Variant> row);
    // Writes the rows kept, in the order they were added (a key the table
    // numbers follows that order). When a statement of many rows fails, each
    // of its rows is tried again alone, so that only a row that cannot be
    // written is lost; it is reported through the handler (the error in
    // flight). Answers how many were written.
    std::size_t Flush(const std::function<void()>& reportFailure);
    void Clear() { rows_.clear(); }

private:
    // The rows of one statement.
    struct Span {
        std::size_t first = 0, count = 0;
    };
    orlan::data::Statement StatementOf(const Span& span) const;
    // Writes each row of the span alone, reporting those that fail; answers how many were written.
    std::size_t WriteOneByOne(const Span& span, const std::function<void()>& reportFailure);

    std::string table_;
    std::vector<std::string> columns_;
    std::vector<std::vector<orlan::Variant>> rows_;
};

}  // namespace BillingEngine::proforma
