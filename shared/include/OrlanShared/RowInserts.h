#pragma once

// Rows a step adds to one table, kept and written many to a statement: a
// statement a row waits on the database once for every row.
#include <cstddef>
#include <functional>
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
    // numbers follows it), and forgets them; `statementText` holds each
    // statement as it is sent, for the report of a failure. Without
    // `rowFailed`, a failing statement raises: the rows of the statements
    // before it are written, none after it. With it, the rows of a failing
    // statement are written again one by one, and each that fails again is
    // handed to it (the error in flight) while the others go on.
    void Write(std::string& statementText, const std::function<void()>& rowFailed = nullptr);

private:
    void WriteStatement(const std::vector<std::vector<orlan::Variant>>& rows, std::size_t first, std::size_t count,
                        std::string& statementText);

    orlan::data::Connection& connection_;
    std::string table_;
    std::vector<std::string> columns_;
    std::string names_;  // the columns as the statement lists them
    std::vector<std::vector<orlan::Variant>> rows_;
};

}  // namespace OrlanShared::support
