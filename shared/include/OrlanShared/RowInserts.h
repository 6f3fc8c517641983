#pragma once

// Rows a step adds to one table, kept and written many to a statement: a
// statement a row waits on the database once for every row.
#include <cstddef>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/value/Variant.h"

namespace OrlanShared::support {

class RowInserts {
public:
    // Every row sets each of the columns, in this order.
    RowInserts(orlan::data::Connection& connection, std::string table, std::vector<std::string> columns);

    // Keeps a row, one value per column.
    void Add(std::vector<orlan::Variant> row);
    std::size_t Pending() const { return rows_.size(); }
    // Writes the rows kept, in the order they were added (a key the table
    // numbers follows it), and forgets them. A failing statement raises: the
    // rows of the statements before it are written, none after it.
    // `statementText` holds each statement as it is sent, for the report of a failure.
    void Write(std::string& statementText);

private:
    orlan::data::Connection& connection_;
    std::string table_;
    std::vector<std::string> columns_;
    std::vector<std::vector<orlan::Variant>> rows_;
};

}  // namespace OrlanShared::support
