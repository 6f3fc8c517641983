#include "RowBatch.h"

#include <algorithm>

#include "BillingEngine/BillingEngine.h"
#include "orlan/data/Connection.h"
#include "orlan/ui/EventLog.h"

namespace BillingEngine::proforma {

namespace {

// Well inside the parameters a statement may carry on every back end.
constexpr std::size_t kParametersAStatement = 8000;

std::string ColumnName(const std::string& column) {
    return column.find(' ') == std::string::npos ? column : "\"" + column + "\"";
}

}  // namespace

RowBatch::RowBatch(std::string table, std::vector<std::string> columns)
    : table_(std::move(table)), columns_(std::move(columns)) {}

void RowBatch::Add(std::vector<orlan::Variant> row) { rows_.push_back(std::move(row)); }

std::size_t RowBatch::Flush(const std::function<void()>& reportFailure) {
    const std::size_t perStatement =
        std::max<std::size_t>(1, kParametersAStatement / std::max<std::size_t>(1, columns_.size()));
    std::size_t written = 0;
    for (std::size_t first = 0; first < rows_.size(); first += perStatement) {
        const std::size_t count = std::min(perStatement, rows_.size() - first);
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
