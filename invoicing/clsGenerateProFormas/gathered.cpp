// What the walk writes, gathered as it goes and written a batch of lines at a
// time, many rows to a statement: the item rows it adds, and the figures it
// gives each work line it charges. Both are written before the walk commits
// and before anything reads them.
#include <cstddef>
#include <memory>
#include <vector>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "OrlanShared/RowInserts.h"
#include "Support.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using OrlanShared::Component;
using orlan::Variant;

namespace {

constexpr const char* kItemIdentity = "wigiSequenceItemNumber";
constexpr const char* kWorkTable = "wkCustomerServiceReport";

// What a charged work line is given, by the work table's own column names.
constexpr const char* kLineFigureColumns[] = {
    "Item", "HoursBilled", "HourlyRate", "TXCHourlyRate", "OverrideRate", "OverrideRateIncludingTax",
    "DefaultBillableRate", "DefaultBillableRateIncludingTax", "ChargingCurrencyRate",
    "ChargingCurrencyEffectiveDate", "ChargingCurrencyAsAtDateTime", "Charge", "TXCCharge", "TaxCode", "TaxRate",
    "TaxDescription"};

// The figures of the lines [first, first + count) in one statement, each
// line found by its number. The rows of figures follow a row of the work
// table's own columns that matches nothing, so that each value takes its
// column's type; the numbers are named again on their own, so that the
// server finds the lines by their key whatever it knows of the table.
support::Statement LineFiguresUpdate(const std::vector<std::vector<Variant>>& rows, std::size_t first,
                                     std::size_t count) {
    std::string set, typed = "ItemNumber", placeholders = "?";
    for (const char* column : kLineFigureColumns) {
        set += std::string(set.empty() ? "" : ", ") + column + " = v." + column;
        typed += std::string(", ") + column;
        placeholders += ", ?";
    }
    support::Statement sql{std::string("UPDATE ") + kWorkTable + " SET " + set + " FROM (SELECT " + typed + " FROM " +
                               kWorkTable + " WHERE 1 = 0",
                           {}};
    std::string numbers;
    sql.parameters.reserve(count * (std::size(kLineFigureColumns) + 2));
    for (std::size_t row = first; row < first + count; ++row) {
        sql.sql += " UNION ALL SELECT " + placeholders;
        sql.parameters.insert(sql.parameters.end(), rows[row].begin(), rows[row].end());
        numbers += numbers.empty() ? "?" : ", ?";
    }
    sql.sql += std::string(") v WHERE ") + kWorkTable + ".ItemNumber = v.ItemNumber AND " + kWorkTable +
               ".ItemNumber IN (" + numbers + ")";
    for (std::size_t row = first; row < first + count; ++row) sql.parameters.push_back(rows[row].front());
    return sql;
}

}  // namespace

void Generation::GatherItemRow(orlan::data::Recordset& row) {
    const long fields = row.FieldCount();
    if (!mItemBatch) {
        // The table numbers its rows: every other column is written, a column
        // not set as Null, as an insert of the row alone would leave it.
        std::vector<std::string> columns;
        mlngItemIdentityField = -1;
        for (long i = 0; i < fields; ++i) {
            const std::string& name = row.Fields(i).Name();
            if (orlan::EqualsNoCase(name, kItemIdentity)) mlngItemIdentityField = i;
            else columns.push_back(name);
        }
        mItemBatch = std::make_unique<RowBatch>("wkInvoiceGenerateItemDetail", std::move(columns));
    }
    std::vector<Variant> values;
    values.reserve(static_cast<std::size_t>(fields));
    for (long i = 0; i < fields; ++i)
        if (i != mlngItemIdentityField) values.push_back(row.Fields(i).Value());
    mItemBatch->Add(std::move(values));
}

void Generation::GatherLineFigures(orlan::data::Recordset& line) {
    std::vector<Variant> values;
    values.reserve(std::size(kLineFigureColumns) + 1);
    values.push_back(mWorkLineFields(line, "ItemNumber").Value());
    for (const char* column : kLineFigureColumns) values.push_back(mWorkLineFields(line, column).Value());
    mLineFigures.push_back(std::move(values));
}

void Generation::WriteGatheredRows(bool sendOn) {
    orlan::data::Connection& connection = *ThisComponent().connection;
    // What went before is answered first: its failures are this walk's, and
    // the item rows are numbered in the order they were sent.
    mSentRows.Settle(connection);
    WriteBatch batch;
    if (mItemBatch && mItemBatch->Pending() > 0)
        mItemBatch->WriteWith(batch, [this] {
            ReportFailure("-007", messages::kErrorCreatingItem);
            mbooWalkFailed = true;
        });
    AddLineFigures(batch);
    if (sendOn) {
        mSentRows = std::move(batch);
        mSentRows.Send(connection);
    } else {
        batch.Write(connection);
    }
}

void Generation::AddLineFigures(WriteBatch& batch) {
    if (mLineFigures.empty()) return;
    // The figures are the walk's alone: they go once written, or once they could not be.
    const auto rows = std::make_shared<const std::vector<std::vector<Variant>>>(std::move(mLineFigures));
    mLineFigures.clear();
    const auto tell = [this](const support::Statement& statement) {
        mstatement = statement;
        ReportFailure("-044", messages::kErrorUpdatingWorkfile);
        mbooWalkFailed = true;
    };
    const auto checkCount = [tell](const support::Statement& statement, std::size_t expected, long changed) {
        if (changed == static_cast<long>(expected)) return;
        try {
            orlan::Raise(orlan::err::NoCurrentRecord, "Of the " + std::to_string(expected) +
                                                          " work lines charged, " + std::to_string(changed) +
                                                          " are in the customer service report workfile.");
        } catch (...) {
            tell(statement);
        }
    };
    for (std::size_t first = 0, count = 0; first < rows->size(); first += count) {
        count = OrlanShared::support::RowsOfNextStatement(ThisComponent().connection->Dialect(),
                                                           std::size(kLineFigureColumns) + 2, rows->size() - first);
        support::Statement statement = LineFiguresUpdate(*rows, first, count);
        // A failing statement undid itself alone: its lines are written one by one, each that fails told.
        auto oneByOne = [rows, first, count, tell, checkCount](const support::Statement& together) {
            if (count == 1) {
                tell(together);
                return;
            }
            orlan::ui::WriteCaughtFailure("BillingEngine: the figures of " + std::to_string(count) +
                                          " work lines could not be written together; written one by one");
            for (std::size_t row = first; row < first + count; ++row) {
                const support::Statement one = LineFiguresUpdate(*rows, row, 1);
                try {
                    checkCount(one, 1, ThisComponent().connection->Execute(one.sql, one.parameters));
                } catch (...) {
                    tell(one);
                }
            }
        };
        auto answered = [checkCount, count](const support::Statement& together, long changed) {
            checkCount(together, count, changed);
        };
        batch.Add(std::move(statement), std::move(oneByOne), std::move(answered));
    }
}

}  // namespace BillingEngine::proforma
