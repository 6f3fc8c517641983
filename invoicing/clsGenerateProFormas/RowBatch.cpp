#include "RowBatch.h"

#include <iterator>

#include "BillingEngine/BillingEngine.h"
#include "orlan/data/Connection.h"
#include "OrlanShared/RowInserts.h"
#include "orlan/ui/EventLog.h"

namespace BillingEngine::proforma {

RowBatch::RowBatch(std::string table, std::vector<std::string> columns)
    : table_(std::move(table)), columns_(std::move(columns)) {}

void RowBatch::Add(std::vector<orlan::Variant> row) { rows_.push_back(std::move(row)); }

std::vector<long> ExecuteEachGoingOn(orlan::data::Connection& connection,
                                     const std::vector<orlan::data::Statement>& statements,
                                     const std::function<void(std::size_t)>& failed, bool sent) {
    std::vector<long> changed;
    changed.reserve(statements.size());
    bool answersPending = sent;
    while (changed.size() < statements.size()) {
        try {
            // The statements are sent as they are; only those after a failure are copied to go again.
            if (answersPending) {
                answersPending = false;
                connection.ReceiveEach(changed);
            } else if (changed.empty()) {
                connection.ExecuteEach(statements, changed);
            } else {
                connection.ExecuteEach(std::vector<orlan::data::Statement>(
                                           statements.begin() + static_cast<long>(changed.size()), statements.end()),
                                       changed);
            }
        } catch (...) {
            // Those before the failing one stand; it undid itself alone, and those after it did not run.
            const std::size_t place = changed.size();
            changed.push_back(-1);
            failed(place);
            // A session lost on the way closed the connection: none of the rest can go.
            if (!connection.IsOpen()) changed.resize(statements.size(), -1);
        }
    }
    return changed;
}

void WriteBatch::Add(orlan::data::Statement statement, Failed failed, Answered answered) {
    statements_.push_back(std::move(statement));
    failed_.push_back(std::move(failed));
    answered_.push_back(std::move(answered));
}

void WriteBatch::Write(orlan::data::Connection& connection) { Finish(connection, false); }

void WriteBatch::Send(orlan::data::Connection& connection) {
    if (statements_.empty()) return;
    try {
        connection.SendEach(statements_);
        sent_ = true;
    } catch (...) {
        // Nothing went: written now, each statement's failure handled as it comes.
        orlan::ui::WriteCaughtFailure("BillingEngine: " + std::to_string(statements_.size()) +
                                      " statements could not be sent on; written now");
        Write(connection);
    }
}

void WriteBatch::Settle(orlan::data::Connection& connection) {
    if (sent_) Finish(connection, true);
}

void WriteBatch::Finish(orlan::data::Connection& connection, bool sent) {
    sent_ = false;
    // Taken out first: a handler may write the next batch.
    const std::vector<orlan::data::Statement> statements = std::move(statements_);
    const std::vector<Failed> failed = std::move(failed_);
    const std::vector<Answered> answered = std::move(answered_);
    statements_.clear();
    failed_.clear();
    answered_.clear();
    if (statements.empty()) return;
    const std::vector<long> changed =
        ExecuteEachGoingOn(connection, statements, [&](std::size_t place) { failed[place](statements[place]); }, sent);
    for (std::size_t i = 0; i < statements.size(); ++i)
        if (changed[i] >= 0 && answered[i]) answered[i](statements[i], changed[i]);
}

void RowBatch::WriteWith(WriteBatch& batch, const std::function<void()>& reportFailure) {
    for (std::size_t first = 0, count = 0; first < rows_.size(); first += count) {
        count = OrlanShared::support::RowsOfNextStatement(ThisComponent().connection->Dialect(), columns_.size(),
                                                           rows_.size() - first);
        orlan::data::Statement statement = StatementOf({first, count});
        // A failing statement undid itself alone: its fault is logged and
        // its rows tried one by one, each row that fails again reported.
        auto oneByOne = [this, count, reportFailure](const orlan::data::Statement& rows) {
            if (count == 1) {
                reportFailure();
                return;
            }
            orlan::ui::WriteCaughtFailure("BillingEngine: " + std::to_string(count) + " rows of " + table_ +
                                          " could not be written together; written one by one");
            WriteOneByOne(rows, reportFailure);
        };
        batch.Add(std::move(statement), std::move(oneByOne));
    }
    rows_.clear();
}

void RowBatch::WriteOneByOne(const orlan::data::Statement& rows, const std::function<void()>& reportFailure) const {
    const std::string insert = Insert(1);
    const auto width = static_cast<long>(columns_.size());
    for (auto row = rows.parameters.begin(); row != rows.parameters.end(); row += width) {
        try {
            ThisComponent().connection->Execute(insert, std::vector<orlan::Variant>(row, row + width));
        } catch (...) {
            reportFailure();
        }
    }
}

std::string RowBatch::Insert(std::size_t rows) const {
    std::string names, placeholders;
    for (const std::string& column : columns_) {
        names += (names.empty() ? "" : ", ") + OrlanShared::support::StatementColumnName(column);
        placeholders += placeholders.empty() ? "?" : ", ?";
    }
    std::string sql = "INSERT INTO " + table_ + " (" + names + ") VALUES ";
    for (std::size_t row = 0; row < rows; ++row) sql += (row == 0 ? "(" : ", (") + placeholders + ")";
    return sql;
}

orlan::data::Statement RowBatch::StatementOf(const Span& span) {
    orlan::data::Statement statement{Insert(span.count), {}};
    statement.parameters.reserve(span.count * columns_.size());
    // The rows go into the statement: the batch keeps no copy of them.
    for (std::size_t row = span.first; row < span.first + span.count; ++row)
        std::move(rows_[row].begin(), rows_[row].end(), std::back_inserter(statement.parameters));
    return statement;
}

}  // namespace BillingEngine::proforma
