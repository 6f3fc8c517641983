#pragma once

// Rows a pass adds to one table, gathered and written many to a statement:
// a statement per row waits on the database once for every row.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "orlan/value/Variant.h"

namespace BillingEngine::proforma {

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
    void Write(std::size_t first, std::size_t count);

    std::string table_;
    std::vector<std::string> columns_;
    std::vector<std::vector<orlan::Variant>> rows_;
};

}  // namespace BillingEngine::proforma
