#pragma once

// Rows a step adds to one table, kept and written many to a statement: a
// statement a row waits on the database once for every row.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orlan/data/Connection.h"
#include "orlan/data/Statement.h"
#include "orlan/data/TableInfo.h"
#include "orlan/value/Variant.h"

namespace OrlanShared::support {

// How many of `remaining` rows of so many columns the next statement of a
// rows-at-once write carries on a server of this dialect: a power of two,
// its values within what one statement may carry there.
std::size_t RowsOfNextStatement(orlan::data::SqlDialect dialect, std::size_t columns, std::size_t remaining);
// A column as a statement names it: quoted when its name holds a blank.
std::string StatementColumnName(const std::string& column);

// A row's columns and values, set by name as a recordset's fields are.
class NamedRow {
public:
    orlan::Variant& operator[](const std::string& column);
    const std::vector<std::string>& Columns() const { return columns_; }
    const std::vector<orlan::Variant>& Values() const { return values_; }

private:
    std::vector<std::string> columns_;
    std::vector<orlan::Variant> values_;
};

class RowInserts {
public:
    // Every row sets each of the columns, in this order; without columns,
    // each row names its own (NamedRow).
    RowInserts(orlan::data::Connection& connection, std::string table, std::vector<std::string> columns = {});
    // Every row sets every column of a table that gives its columns no
    // default (its identity apart): a row names what it sets (NamedRow), each
    // value taken as a field of the column takes it, and the rest are Null;
    // rows that set different columns then go by one statement.
    static RowInserts EveryColumnOf(orlan::data::Connection& connection, const std::string& table);

    // Each statement is kept there as it is sent, for the report of a failure.
    void KeepStatementIn(std::string& statementText) { statementText_ = &statementText; }
    // The same for a holder of statements with their values: it keeps the
    // statement with its own values, so that a report never shows the
    // values of the statement before it in the marks of this one.
    void KeepStatementIn(orlan::data::Statement& statement) { statement_ = &statement; }
    // Without a handler, a failing statement raises: the rows of the
    // statements before it are written, none after it. With one, the rows of
    // a failing statement are written again one by one, and each that fails
    // again is handed to it by its number (from 0, in the order rows were
    // added), the error in flight, while the others go on.
    void OnRowFailure(std::function<void(std::size_t row)> rowFailed) { rowFailed_ = std::move(rowFailed); }

    // Keeps a row, one value per column.
    void Add(std::vector<orlan::Variant> row);
    // Keeps a row of named columns; the rows kept of other columns are
    // written first, so that a key the table numbers follows the order of adding.
    void Add(const NamedRow& row);
    // The same, the row one of a group (any number but 0) whose rows stand
    // only together in order: once a row of the group is refused, the rows
    // added to it later are left out, neither written nor handed to the handler.
    void Add(const NamedRow& row, std::size_t group);
    std::size_t Pending() const { return rows_.size(); }
    // Writes the rows kept, in the order they were added, and forgets them.
    void Write();

private:
    struct Kept {
        std::vector<std::vector<orlan::Variant>> rows;
        std::vector<std::size_t> groups;   // 0: the row belongs to none
        std::vector<std::size_t> numbers;  // in the order rows were added
    };
    void WriteStatement(const std::vector<std::vector<orlan::Variant>>& rows, std::size_t first, std::size_t count);
    bool GroupRefused(std::size_t group) const;
    void Refused(const Kept& kept, std::size_t row);
    // Leaves out the rows from `from` on whose group had a row refused.
    void LeaveOutRefusedGroups(Kept& kept, std::size_t from) const;

    orlan::data::Connection& connection_;
    std::string table_;
    std::vector<std::string> columns_;
    std::shared_ptr<const orlan::data::TableInfo> tableInfo_;  // EveryColumnOf: the columns by name
    std::vector<std::size_t> columnOf_;                          // and each one's place in the table
    std::string names_;  // the columns as the statement lists them
    std::vector<std::vector<orlan::Variant>> rows_;
    std::vector<std::size_t> groups_;  // of each row kept
    std::vector<std::size_t> refusedGroups_;
    std::size_t written_ = 0;  // rows handed to Write before those kept
    std::string ownStatement_;  // where statements are kept when no one asked
    std::string* statementText_ = nullptr;
    orlan::data::Statement* statement_ = nullptr;
    std::function<void(std::size_t)> rowFailed_;
};

}  // namespace OrlanShared::support
