#include "CUSFC002Rows.h"

#include "BoundQuery.h"
#include "FieldValues.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace orlan::procedures::billingvalues {
namespace {

constexpr long kInvalidArgument = 5;

std::string ValueColumn(int column) { return "wkfbFinancialPeriodValue0" + std::to_string(column + 1); }

Variant Pid(const RowKey& key) { return Variant(static_cast<std::int32_t>(key.systemPID)); }

// The key's row, if any.
std::optional<long> FindRow(data::Connection& connection, const RowKey& key) {
    std::string sql = "SELECT wkfbID FROM wkForecastBillings WHERE wkfbSystemUserID = ? AND wkfbSystemPID = ? "
                      "AND wkfbQuoteNumber = ? AND COALESCE(wkfbProjectCode, '') = ?";
    const auto row = FirstRow(connection, sql,
                              {key.systemUserID, Pid(key), key.quoteNumber, key.projectCode.value_or("")});
    if (!row) return std::nullopt;
    return CLng((*row)[0]);
}

data::Statement InsertStatement(const RowKey& key, const RowHeader& header,
                                const std::array<Currency, kReportColumns>& amounts,
                                const std::array<std::string, kReportColumns>& statuses) {
    const bool open = IsTrue(header.isStageOpen);
    std::vector<Variant> values{key.systemUserID,
                                Pid(key),
                                key.quoteNumber,
                                key.projectCode ? Variant(*key.projectCode) : Variant::Null(),
                                key.projectCode ? header.projectTitle : header.description,
                                header.reference,
                                header.quoteDate,
                                header.quoteOrderTypeID,
                                header.customerCode,
                                header.customerName,
                                Variant(open ? "Open" : "Closed")};
    for (const Currency& amount : amounts) values.emplace_back(amount);
    for (const std::string& status : statuses) values.emplace_back(status);
    return {
        "INSERT INTO wkForecastBillings (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber, wkfbProjectCode, "
        "wkfbProjectTitle, wkfbQuoteReference, wkfbQuoteDate, wkfbQuoteOrderTypeID, wkfbCustomerCode, "
        "wkfbCustomerName, wkfbQuoteStatusDescription, wkfbFinancialPeriodValue01, wkfbFinancialPeriodValue02, "
        "wkfbFinancialPeriodValue03, wkfbFinancialPeriodValue04, wkfbFinancialPeriodValue05, "
        "wkfbFinancialPeriodValue06, wkfbBillingStatusIndicator01, wkfbBillingStatusIndicator02, "
        "wkfbBillingStatusIndicator03, wkfbBillingStatusIndicator04, wkfbBillingStatusIndicator05, "
        "wkfbBillingStatusIndicator06) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        std::move(values)};
}

void InsertRow(data::Connection& connection, const RowKey& key, const RowHeader& header,
               const std::array<Currency, kReportColumns>& amounts,
               const std::array<std::string, kReportColumns>& statuses) {
    const data::Statement insert = InsertStatement(key, header, amounts, statuses);
    connection.Execute(insert.sql, insert.parameters);
}

}  // namespace

RowHeader HeaderOf(data::ProcedureContext& call) {
    RowHeader header;
    header.reference = TextArgument(call, "@strQuoteOrderReference");
    header.quoteDate = call.Argument("@dteQuoteOrderDate");
    const Variant& type = call.Argument("@lngQuoteOrderTypeID");
    header.quoteOrderTypeID = IsSet(type) ? Variant(static_cast<std::int32_t>(CLng(type))) : Variant::Null();
    header.description = TextArgument(call, "@strQuoteDescription");
    header.isStageOpen = call.Argument("@booIsStageOpen");
    header.customerCode = TextArgument(call, "@strCustomerCode");
    header.customerName = TextArgument(call, "@strCustomerName");
    return header;
}

RowKey KeyOf(data::ProcedureContext& call, const std::string& quoteNumber) {
    RowKey key;
    key.systemUserID = TextArgument(call, "@SystemUserID");
    key.systemPID = CLng(call.Argument("@SystemPID"));
    key.quoteNumber = quoteNumber;
    return key;
}

void WriteColumnAmount(data::Connection& connection, const RowKey& key, const RowHeader& header, int column,
                       Currency amount, ColumnWrite how) {
    if (const std::optional<long> id = FindRow(connection, key)) {
        const std::string target = ValueColumn(column);
        const std::string value = how == ColumnWrite::Set ? std::string("?") : "COALESCE(" + target + ", 0) + ?";
        connection.Execute("UPDATE wkForecastBillings SET " + target + " = " + value + " WHERE wkfbID = ?",
                           {Variant(amount), Variant(static_cast<std::int32_t>(*id))});
        return;
    }
    std::array<Currency, kReportColumns> amounts{};
    amounts[static_cast<std::size_t>(column)] = amount;
    InsertRow(connection, key, header, amounts, {});
}

void AddRowUnlessPresent(data::Connection& connection, const RowKey& key, const RowHeader& header,
                         const std::array<Currency, kReportColumns>& amounts,
                         const std::array<std::string, kReportColumns>& statuses) {
    if (!FindRow(connection, key)) InsertRow(connection, key, header, amounts, statuses);
}

data::Statement QuoteRowWrites::RowsOfQuote(const RowKey& quoteKey) {
    return {"SELECT wkfbID, wkfbProjectCode FROM wkForecastBillings WHERE wkfbSystemUserID = ? "
            "AND wkfbSystemPID = ? AND wkfbQuoteNumber = ? ORDER BY wkfbID",
            {quoteKey.systemUserID, Pid(quoteKey), quoteKey.quoteNumber}};
}

QuoteRowWrites::QuoteRowWrites(data::Connection& connection, const RowKey& quoteKey)
    : QuoteRowWrites(connection, quoteKey,
                     QueryRows(connection, RowsOfQuote(quoteKey).sql, RowsOfQuote(quoteKey).parameters)) {}

QuoteRowWrites::QuoteRowWrites(data::Connection& connection, const RowKey& quoteKey,
                               const std::vector<std::vector<Variant>>& rows)
    : connection_(connection) {
    for (const Row& row : rows) {
        ReportRow existing;
        existing.id = CLng(row[0]);
        existing.key = quoteKey;
        existing.key.projectCode = TextOrEmpty(row[1]);
        rows_.push_back(std::move(existing));
    }
}

QuoteRowWrites::ReportRow& QuoteRowWrites::Find(const RowKey& key, bool& found) {
    // The row a look-up of the key finds: the project compared as its text, empty for none.
    for (ReportRow& row : rows_)
        if (EqualsNoCase(row.key.projectCode.value_or(""), key.projectCode.value_or(""))) {
            found = true;
            return row;
        }
    found = false;
    ReportRow added;
    added.key = key;
    rows_.push_back(std::move(added));
    return rows_.back();
}

void QuoteRowWrites::Write(const RowKey& key, const RowHeader& header, int column, Currency amount, ColumnWrite how) {
    bool found = false;
    ReportRow& row = Find(key, found);
    const std::size_t n = static_cast<std::size_t>(column);
    if (!found) {
        row.header = header;
        row.amounts[n] = amount;
        return;
    }
    std::optional<Change>& change = row.changes[n];
    if (!change) change.emplace();
    if (how == ColumnWrite::Set) {
        change->set = amount;
        change->adds.clear();
    } else {
        change->adds.push_back(amount);
    }
}

void QuoteRowWrites::Apply() {
    std::vector<data::Statement> writes;
    for (ReportRow& row : rows_) {
        if (row.id) continue;
        // A new row's values set after it was added are its values when it is added.
        for (std::size_t n = 0; n < kReportColumns; ++n)
            if (row.changes[n] && row.changes[n]->adds.empty()) {
                row.amounts[n] = *row.changes[n]->set;
                row.changes[n].reset();
            }
        writes.push_back(InsertStatement(row.key, row.header, row.amounts, {}));
    }
    for (const ReportRow& row : rows_) {
        std::string assignments;
        std::vector<Variant> values;
        for (std::size_t n = 0; n < kReportColumns; ++n) {
            if (!row.changes[n]) continue;
            const std::string target = ValueColumn(static_cast<int>(n));
            // Each addition on what the one before left, as one statement each would add them.
            std::string value = row.changes[n]->set ? std::string("?") : "COALESCE(" + target + ", 0)";
            if (row.changes[n]->set) values.emplace_back(*row.changes[n]->set);
            for (const Currency& add : row.changes[n]->adds) {
                value = "COALESCE(" + value + ", 0) + ?";
                values.emplace_back(add);
            }
            assignments += (assignments.empty() ? "" : ", ") + target + " = " + value;
        }
        if (assignments.empty()) continue;
        if (row.id) {
            values.emplace_back(static_cast<std::int32_t>(*row.id));
            writes.push_back({"UPDATE wkForecastBillings SET " + assignments + " WHERE wkfbID = ?", std::move(values)});
            continue;
        }
        values.insert(values.end(), {Variant(row.key.systemUserID), Pid(row.key), Variant(row.key.quoteNumber),
                                     Variant(row.key.projectCode.value_or(""))});
        writes.push_back({"UPDATE wkForecastBillings SET " + assignments +
                              " WHERE wkfbSystemUserID = ? AND wkfbSystemPID = ? AND wkfbQuoteNumber = ? "
                              "AND COALESCE(wkfbProjectCode, '') = ?",
                          std::move(values)});
    }
    connection_.ExecuteEach(writes);
}

int ReportColumnOf(data::ProcedureContext& call) {
    const Variant& counter = call.Argument("@intCounter");
    const long column = IsSet(counter) ? CLng(counter) : -1;
    if (column < 0 || column >= kReportColumns)
        Raise(kInvalidArgument, "The report column must be 0 to 5, not " + (IsSet(counter) ? CStr(counter) : "Null") + ".");
    return static_cast<int>(column);
}

}  // namespace orlan::procedures::billingvalues
