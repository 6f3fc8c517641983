#include "RowBatch.h"

#include <algorithm>

#include "BillingEngine/BillingEngine.h"
#include "orlan/data/Connection.h"
#include "orlan/ui/EventLog.h"

namespace BillingEngine::proforma {

namespace {

// Well inside the parameters a statement may carry on every back end.
constexpr std::size_t kParametersAStatement = 8000;
// A statement of many rows is read and prepared afresh for each number of
// rows it carries, at a cost that grows with its length: statements of a
// power of two rows, up to this many, write any number of rows by a few
// texts of modest length that each connection prepares once.
constexpr std::size_t kRowsAStatement = 64;

// The most rows one statement writes of `remaining`: a power of two.
std::size_t RowsOfNextStatement(std::size_t columns, std::size_t remaining) {
    std::size_t rows = 1;
    while (rows * 2 <= std::min(remaining, kRowsAStatement) && rows * 2 * columns <= kParametersAStatement) rows *= 2;
    return rows;
}

std::string ColumnName(const std::string& column) {
    return column.find(' ') == std::string::npos ? column : "\"" + column + "\"";
}

}  // namespace

RowBatch::RowBatch(std::string table, std::vector<std::string> columns)
    : table_(std::move(table)), columns_(std::move(columns)) {}

void RowBatch::Add(std::vector<orlan::Variant> row) { rows_.push_back(std::move(row)); }

std::size_t RowBatch::Flush(const std::function<void()>& reportFailure) {
    std::size_t written = 0;
    for (std::size_t first = 0, count = 0; first < rows_.size(); first += count) {
        count = RowsOfNextStatement(columns_.size(), rows_.size() - first);
        try {
            Write(first, count);
            written += count;
        } catch (...) {
            if (count == 1) {
                reportFailure();
                continue;
            }
            // A failing statement undid itself alone: its fault is logged and
            // its rows tried one by one, each row that fails again reported.
            orlan::ui::WriteCaughtFailure("BillingEngine: " + std::to_string(count) + " rows of " + table_ +
                                          " could not be written together; written one by one");
            for (std::size_t row = first; row < first + count; ++row) {
                try {
                    Write(row, 1);
                    ++written;
                } catch (...) {
                    reportFailure();
                }
            }
        }
    }
    rows_.clear();
    return written;
}

void RowBatch::Write(std::size_t first, std::size_t count) {
    std::string names, placeholders;
    for (const std::string& column : columns_) {
        names += (names.empty() ? "" : ", ") + ColumnName(column);
        placeholders += placeholders.empty() ? "?" : ", ?";
    }
    std::string sql = "INSERT INTO " + table_ + " (" + names + ") VALUES ";
    std::vector<orlan::Variant> values;
    values.reserve(count * columns_.size());
    for (std::size_t row = first; row < first + count; ++row) {
        sql += (row == first ? "(" : ", (") + placeholders + ")";
        values.insert(values.end(), rows_[row].begin(), rows_[row].end());
    }
    ThisComponent().connection->Execute(sql, values);
}

}  // namespace BillingEngine::proforma
