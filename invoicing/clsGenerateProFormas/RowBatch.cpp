#include "RowBatch.h"


#include "BillingEngine/BillingEngine.h"
#include "orlan/data/Connection.h"
#include "OrlanShared/RowInserts.h"
#include "orlan/ui/EventLog.h"

namespace BillingEngine::proforma {

RowBatch::RowBatch(std::string table, std::vector<std::string> columns)
    : table_(std::move(table)), columns_(std::move(columns)) {}

void RowBatch::Add(std::vector<orlan::Variant> row) { rows_.push_back(std::move(row)); }

std::size_t RowBatch::Flush(const std::function<void()>& reportFailure) {
    std::size_t written = 0;
    for (std::size_t first = 0, count = 0; first < rows_.size(); first += count) {
        count = OrlanShared::support::RowsOfNextStatement(columns_.size(), rows_.size() - first);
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
        names += (names.empty() ? "" : ", ") + OrlanShared::support::StatementColumnName(column);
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
