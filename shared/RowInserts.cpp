#include "OrlanShared/RowInserts.h"

#include <algorithm>

#include "orlan/ui/EventLog.h"

namespace OrlanShared::support {
namespace {

// Well inside the parameters a statement may carry on every back end.
constexpr std::size_t kParametersAStatement = 8000;
// A statement is prepared once for each number of rows it carries: statements
// of a power of two rows, up to this many, write any number of rows with a
// few texts of modest length.
constexpr std::size_t kRowsAStatement = 64;

std::size_t RowsOfNextStatement(std::size_t columns, std::size_t remaining) {
    std::size_t rows = 1;
    while (rows * 2 <= std::min(remaining, kRowsAStatement) && rows * 2 * columns <= kParametersAStatement) rows *= 2;
    return rows;
}

std::string ColumnName(const std::string& column) {
    return column.find(' ') == std::string::npos ? column : "\"" + column + "\"";
}

}  // namespace

RowInserts::RowInserts(orlan::data::Connection& connection, std::string table, std::vector<std::string> columns)
    : connection_(connection), table_(std::move(table)), columns_(std::move(columns)) {
    for (const std::string& column : columns_) names_ += (names_.empty() ? "" : ", ") + ColumnName(column);
}

void RowInserts::Add(std::vector<orlan::Variant> row) { rows_.push_back(std::move(row)); }

void RowInserts::Write(std::string& statementText, const std::function<void()>& rowFailed) {
    std::vector<std::vector<orlan::Variant>> rows;
    rows.swap(rows_);
    for (std::size_t first = 0, count = 0; first < rows.size(); first += count) {
        count = RowsOfNextStatement(columns_.size(), rows.size() - first);
        if (!rowFailed) {
            WriteStatement(rows, first, count, statementText);
            continue;
        }
        try {
            WriteStatement(rows, first, count, statementText);
        } catch (...) {
            if (count == 1) {
                rowFailed();
                continue;
            }
            orlan::ui::WriteCaughtFailure(std::to_string(count) + " rows of " + table_ +
                                          " could not be written together; written one by one");
            for (std::size_t row = first; row < first + count; ++row) {
                try {
                    WriteStatement(rows, row, 1, statementText);
                } catch (...) {
                    rowFailed();
                }
            }
        }
    }
}

void RowInserts::WriteStatement(const std::vector<std::vector<orlan::Variant>>& rows, std::size_t first,
                                std::size_t count, std::string& statementText) {
    std::string placeholders;
    for (std::size_t i = 0; i < columns_.size(); ++i) placeholders += i == 0 ? "?" : ", ?";
    statementText = "INSERT INTO " + table_ + " (" + names_ + ") VALUES ";
    std::vector<orlan::Variant> values;
    values.reserve(count * columns_.size());
    for (std::size_t row = first; row < first + count; ++row) {
        statementText += (row == first ? "(" : ", (") + placeholders + ")";
        values.insert(values.end(), rows[row].begin(), rows[row].end());
    }
    connection_.Execute(statementText, values);
}

}  // namespace OrlanShared::support
