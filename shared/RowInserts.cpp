#include "OrlanShared/RowInserts.h"

#include <algorithm>

#include "orlan/ui/EventLog.h"
#include "orlan/value/RuntimeError.h"

namespace OrlanShared::support {
namespace {

// Well inside the parameters a statement may carry: SQL Server refuses a
// request of more than 2100, and SQLite and PostgreSQL take far more.
std::size_t ParametersAStatement(orlan::data::SqlDialect dialect) {
    return dialect == orlan::data::SqlDialect::SqlServer ? 2000 : 8000;
}
// A statement of many rows is read and prepared afresh for each number of
// rows it carries, at a cost that grows with its length: statements of a
// power of two rows, up to this many, write any number of rows by a few
// texts of modest length that each connection prepares once.
constexpr std::size_t kRowsAStatement = 64;

}  // namespace

std::size_t RowsOfNextStatement(orlan::data::SqlDialect dialect, std::size_t columns, std::size_t remaining) {
    const std::size_t parameters = ParametersAStatement(dialect);
    std::size_t rows = 1;
    while (rows * 2 <= std::min(remaining, kRowsAStatement) && rows * 2 * columns <= parameters) rows *= 2;
    return rows;
}

std::string StatementColumnName(const std::string& column) {
    return column.find(' ') == std::string::npos ? column : "\"" + column + "\"";
}

namespace {

std::string ColumnList(const std::vector<std::string>& columns) {
    std::string names;
    for (const std::string& column : columns)
        names += (names.empty() ? "" : ", ") + StatementColumnName(column);
    return names;
}

}  // namespace

orlan::Variant& NamedRow::operator[](const std::string& column) {
    const auto found = std::find(columns_.begin(), columns_.end(), column);
    if (found != columns_.end()) return values_[static_cast<std::size_t>(found - columns_.begin())];
    columns_.push_back(column);
    return values_.emplace_back();
}

RowInserts::RowInserts(orlan::data::Connection& connection, std::string table, std::vector<std::string> columns)
    : connection_(connection), table_(std::move(table)), columns_(std::move(columns)), names_(ColumnList(columns_)) {}

RowInserts RowInserts::EveryColumnOf(orlan::data::Connection& connection, const std::string& table) {
    std::shared_ptr<const orlan::data::TableInfo> info = connection.DescribeTable(table);
    if (!info) throw orlan::RuntimeError(3265, "OrlanShared", "The table " + table + " is not there to add rows to.");
    RowInserts rows(connection, table);
    for (std::size_t i = 0; i < info->columns.size(); ++i) {
        if (info->columns[i].identity) continue;
        rows.columns_.push_back(info->columns[i].name);
        rows.columnOf_.push_back(i);
    }
    rows.names_ = ColumnList(rows.columns_);
    rows.tableInfo_ = std::move(info);
    return rows;
}

void RowInserts::Add(std::vector<orlan::Variant> row) {
    rows_.push_back(std::move(row));
    groups_.push_back(0);
}

void RowInserts::Add(const NamedRow& row) { Add(row, 0); }

void RowInserts::Add(const NamedRow& row, std::size_t group) {
    if (tableInfo_) {
        std::vector<orlan::Variant> values(columns_.size(), orlan::Variant::Null());
        for (std::size_t i = 0; i < row.Columns().size(); ++i) {
            const std::optional<std::size_t> column = tableInfo_->Find(row.Columns()[i]);
            const auto at = column ? std::find(columnOf_.begin(), columnOf_.end(), *column) : columnOf_.end();
            if (at == columnOf_.end())
                throw orlan::RuntimeError(3265, "OrlanShared", "Item not found in this collection: " + row.Columns()[i]);
            values[static_cast<std::size_t>(at - columnOf_.begin())] =
                orlan::data::ConformToColumn(row.Values()[i], tableInfo_->columns[*column]);
        }
        rows_.push_back(std::move(values));
        groups_.push_back(group);
        return;
    }
    if (row.Columns() != columns_) {
        Write();
        columns_ = row.Columns();
        names_ = ColumnList(columns_);
    }
    rows_.push_back(row.Values());
    groups_.push_back(group);
}

void RowInserts::Write() {
    Kept kept;
    kept.rows.swap(rows_);
    kept.groups.swap(groups_);
    for (std::size_t row = 0; row < kept.rows.size(); ++row) kept.numbers.push_back(written_ + row);
    written_ += kept.rows.size();
    LeaveOutRefusedGroups(kept, 0);
    std::vector<std::vector<orlan::Variant>>& rows = kept.rows;
    for (std::size_t first = 0, count = 0; first < rows.size(); first += count) {
        count = RowsOfNextStatement(connection_.Dialect(), columns_.size(), rows.size() - first);
        if (!rowFailed_) {
            WriteStatement(rows, first, count);
            continue;
        }
        try {
            WriteStatement(rows, first, count);
        } catch (...) {
            if (count == 1) {
                Refused(kept, first);
                LeaveOutRefusedGroups(kept, first + 1);
                continue;
            }
            orlan::ui::WriteCaughtFailure(std::to_string(count) + " rows of " + table_ +
                                          " could not be written together; written one by one");
            for (std::size_t row = first; row < first + count; ++row) {
                if (GroupRefused(kept.groups[row])) continue;
                try {
                    WriteStatement(rows, row, 1);
                } catch (...) {
                    Refused(kept, row);
                }
            }
            LeaveOutRefusedGroups(kept, first + count);
        }
    }
}

bool RowInserts::GroupRefused(std::size_t group) const {
    return group != 0 && std::find(refusedGroups_.begin(), refusedGroups_.end(), group) != refusedGroups_.end();
}

void RowInserts::Refused(const Kept& kept, std::size_t row) {
    if (kept.groups[row] != 0) refusedGroups_.push_back(kept.groups[row]);
    rowFailed_(kept.numbers[row]);
}

void RowInserts::LeaveOutRefusedGroups(Kept& kept, std::size_t from) const {
    if (refusedGroups_.empty()) return;
    std::size_t to = from;
    for (std::size_t row = from; row < kept.rows.size(); ++row) {
        if (GroupRefused(kept.groups[row])) continue;
        if (to != row) {
            kept.rows[to] = std::move(kept.rows[row]);
            kept.groups[to] = kept.groups[row];
            kept.numbers[to] = kept.numbers[row];
        }
        ++to;
    }
    kept.rows.resize(to);
    kept.groups.resize(to);
    kept.numbers.resize(to);
}

void RowInserts::WriteStatement(const std::vector<std::vector<orlan::Variant>>& rows, std::size_t first,
                                std::size_t count) {
    std::string placeholders;
    for (std::size_t i = 0; i < columns_.size(); ++i) placeholders += i == 0 ? "?" : ", ?";
    std::string& sql = statement_ ? statement_->sql : statementText_ ? *statementText_ : ownStatement_;
    sql = "INSERT INTO " + table_ + " (" + names_ + ") VALUES ";
    std::vector<orlan::Variant> ownValues;
    std::vector<orlan::Variant>& values = statement_ ? statement_->parameters : ownValues;
    values.clear();
    values.reserve(count * columns_.size());
    for (std::size_t row = first; row < first + count; ++row) {
        sql += (row == first ? "(" : ", (") + placeholders + ")";
        values.insert(values.end(), rows[row].begin(), rows[row].end());
    }
    connection_.Execute(sql, values);
}

}  // namespace OrlanShared::support
