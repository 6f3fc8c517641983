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

void InsertRow(data::Connection& connection, const RowKey& key, const RowHeader& header,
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
    connection.Execute(
        "INSERT INTO wkForecastBillings (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber, wkfbProjectCode, "
        "wkfbProjectTitle, wkfbQuoteReference, wkfbQuoteDate, wkfbQuoteOrderTypeID, wkfbCustomerCode, "
        "wkfbCustomerName, wkfbQuoteStatusDescription, wkfbFinancialPeriodValue01, wkfbFinancialPeriodValue02, "
        "wkfbFinancialPeriodValue03, wkfbFinancialPeriodValue04, wkfbFinancialPeriodValue05, "
        "wkfbFinancialPeriodValue06, wkfbBillingStatusIndicator01, wkfbBillingStatusIndicator02, "
        "wkfbBillingStatusIndicator03, wkfbBillingStatusIndicator04, wkfbBillingStatusIndicator05, "
        "wkfbBillingStatusIndicator06) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        values);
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

int ReportColumnOf(data::ProcedureContext& call) {
    const Variant& counter = call.Argument("@intCounter");
    const long column = IsSet(counter) ? CLng(counter) : -1;
    if (column < 0 || column >= kReportColumns)
        Raise(kInvalidArgument, "The report column must be 0 to 5, not " + (IsSet(counter) ? CStr(counter) : "Null") + ".");
    return static_cast<int>(column);
}

}  // namespace orlan::procedures::billingvalues
