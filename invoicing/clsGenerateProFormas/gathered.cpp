// What the walk writes, gathered as it goes and written a batch of lines at a
// time, many rows to a statement: the item rows it adds, and the figures it
// gives each work line it charges. Both are written before the walk commits
// and before anything reads them.
#include <cstddef>

#include "BillingEngine/BillingEngine.h"
#include "BillingEngine/messages.h"
#include "Generation.h"
#include "Support.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace BillingEngine::proforma {

using OrlanShared::Component;
using orlan::Variant;

namespace {

constexpr const char* kItemIdentity = "wigiSequenceItemNumber";
constexpr const char* kFiguresTable = "wkCustomerServiceReportFigures";

// What a charged work line is given, by the work table's own column names.
constexpr const char* kLineFigureColumns[] = {
    "Item", "HoursBilled", "HourlyRate", "TXCHourlyRate", "OverrideRate", "OverrideRateIncludingTax",
    "DefaultBillableRate", "DefaultBillableRateIncludingTax", "ChargingCurrencyRate",
    "ChargingCurrencyEffectiveDate", "ChargingCurrencyAsAtDateTime", "Charge", "TXCCharge", "TaxCode", "TaxRate",
    "TaxDescription"};

std::unique_ptr<RowBatch> NewLineFigures() {
    std::vector<std::string> columns = {"wcsfSystemUserID", "wcsfSystemPID", "wcsfItemNumber"};
    columns.insert(columns.end(), std::begin(kLineFigureColumns), std::end(kLineFigureColumns));
    return std::make_unique<RowBatch>(kFiguresTable, std::move(columns));
}

// Every line's figures in one statement, each line found by its number.
support::Statement LineFiguresUpdate() {
    std::string sql = "UPDATE wkCustomerServiceReport SET ";
    bool first = true;
    for (const char* column : kLineFigureColumns) {
        sql += std::string(first ? "" : ", ") + column + " = f." + column;
        first = false;
    }
    return sql + " FROM " + kFiguresTable + " f WHERE " + support::LogonCondition("f.wcsf") +
           " AND f.wcsfItemNumber = wkCustomerServiceReport.ItemNumber";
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
    if (!mLineFigures) mLineFigures = NewLineFigures();
    std::vector<Variant> values;
    values.reserve(std::size(kLineFigureColumns) + 3);
    const Component& component = ThisComponent();
    values.emplace_back(component.vstrSystemUserID);
    values.emplace_back(static_cast<std::int32_t>(component.vlngPID));
    values.push_back(mWorkLineFields(line, "ItemNumber").Value());
    for (const char* column : kLineFigureColumns) values.push_back(mWorkLineFields(line, column).Value());
    mLineFigures->Add(std::move(values));
}

bool Generation::WriteGatheredRows() {
    bool written = true;
    if (mItemBatch && mItemBatch->Pending() > 0) {
        const std::size_t pending = mItemBatch->Pending();
        if (mItemBatch->Flush([this] { ReportFailure("-007", messages::kErrorCreatingItem); }) != pending)
            written = false;
    }
    if (!mLineFigures || mLineFigures->Pending() == 0) return written;
    Component& component = ThisComponent();
    const std::size_t pending = mLineFigures->Pending();
    const std::size_t staged =
        mLineFigures->Flush([this] { ReportFailure("-044", messages::kErrorUpdatingWorkfile); });
    if (staged != pending) written = false;
    try {
        mstatement = LineFiguresUpdate();
        const long changed = component.connection->Execute(mstatement.sql, mstatement.parameters);
        if (changed != static_cast<long>(staged))
            orlan::Raise(orlan::err::NoCurrentRecord, "Of the " + std::to_string(staged) +
                                                          " work lines charged, " + std::to_string(changed) +
                                                          " are in the customer service report workfile.");
    } catch (...) {
        ReportFailure("-044", messages::kErrorUpdatingWorkfile);
        written = false;
    }
    // The figures are the walk's alone: they go once written, or once they could not be.
    mstatement = std::string("DELETE FROM ") + kFiguresTable + " WHERE " + support::LogonCondition("wcsf");
    try {
        component.connection->Execute(mstatement.sql, mstatement.parameters);
    } catch (...) {
        ReportFailure("-044", messages::kErrorUpdatingWorkfile);
        written = false;
    }
    return written;
}

}  // namespace BillingEngine::proforma
