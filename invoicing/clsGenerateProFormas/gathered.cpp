// What the walk writes, gathered as it goes and written a batch of lines at a
// time, many rows to a statement: the item rows it adds, and the figures it
// gives each work line it charges. Both are written before the walk commits
// and before anything reads them.
#include <cstddef>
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

bool Generation::WriteGatheredRows() {
    bool written = true;
    if (mItemBatch && mItemBatch->Pending() > 0) {
        const std::size_t pending = mItemBatch->Pending();
        if (mItemBatch->Flush([this] { ReportFailure("-007", messages::kErrorCreatingItem); }) != pending)
            written = false;
    }
    if (mLineFigures.empty()) return written;
    // The figures are the walk's alone: they go once written, or once they could not be.
    const std::vector<std::vector<Variant>> rows = std::move(mLineFigures);
    mLineFigures.clear();
    struct Span {
        std::size_t first, count;
    };
    std::vector<Span> spans;
    std::vector<support::Statement> statements;
    for (std::size_t first = 0, count = 0; first < rows.size(); first += count) {
        count = OrlanShared::support::RowsOfNextStatement(ThisComponent().connection->Dialect(),
                                                           std::size(kLineFigureColumns) + 2, rows.size() - first);
        spans.push_back({first, count});
        statements.push_back(LineFiguresUpdate(rows, first, count));
    }
    Component& component = ThisComponent();
    const auto tell = [this](const support::Statement& statement) {
        mstatement = statement;
        ReportFailure("-044", messages::kErrorUpdatingWorkfile);
    };
    const auto checkCount = [&](const support::Statement& statement, std::size_t expected, long changed) {
        if (changed == static_cast<long>(expected)) return true;
        try {
            orlan::Raise(orlan::err::NoCurrentRecord, "Of the " + std::to_string(expected) +
                                                          " work lines charged, " + std::to_string(changed) +
                                                          " are in the customer service report workfile.");
        } catch (...) {
            tell(statement);
        }
        return false;
    };
    const std::vector<long> changed = ExecuteEachGoingOn(*component.connection, statements, [&](std::size_t failed) {
        const Span& span = spans[failed];
        if (span.count == 1) {
            tell(statements[failed]);
            written = false;
            return;
        }
        // A failing statement undid itself alone: its lines are written one by one, each that fails told.
        orlan::ui::WriteCaughtFailure("BillingEngine: the figures of " + std::to_string(span.count) +
                                      " work lines could not be written together; written one by one");
        for (std::size_t row = span.first; row < span.first + span.count; ++row) {
            const support::Statement one = LineFiguresUpdate(rows, row, 1);
            try {
                if (!checkCount(one, 1, component.connection->Execute(one.sql, one.parameters))) written = false;
            } catch (...) {
                tell(one);
                written = false;
            }
        }
    });
    for (std::size_t i = 0; i < statements.size(); ++i)
        if (changed[i] >= 0 && !checkCount(statements[i], spans[i].count, changed[i])) written = false;
    return written;
}

}  // namespace BillingEngine::proforma
