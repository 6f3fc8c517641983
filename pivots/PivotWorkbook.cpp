#include "CrossTabBuilder/PivotWorkbook.h"

#include <algorithm>
#include <vector>

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "orlan/data/Recordset.h"
#include "orlan/excel/WorkbookWriter.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

namespace {

constexpr long kWorkbookTooManyRows = 6;  // overflow
// Rows read from the work table at a time, by key range, so that memory
// stays bounded however large the pivot.
constexpr long kExportPageRows = 20000;

std::string ExportLogonCondition(const PivotDefinition& pivot) {
    OrlanShared::Component& component = ThisComponent();
    const PivotWorkTable& table = pivot.table;
    std::string condition = table.userColumn + " = " +
                            OrlanShared::support::TextLiteral(component, component.vstrSystemUserID) + " AND " +
                            table.pidColumn + " = " + std::to_string(component.vlngPID);
    if (!table.objectColumn.empty())
        condition += " AND " + table.objectColumn + " = " + OrlanShared::support::TextLiteral(component, pivot.pivotId);
    return condition;
}

void WriteHeadings(orlan::excel::Worksheet& sheet, const PivotDefinition& pivot) {
    orlan::excel::CellStyle bold;
    bold.bold = true;
    for (std::size_t c = 0; c < pivot.columns.size(); ++c) {
        const std::string heading = ColumnHeading(pivot, pivot.columns[c]);
        sheet.WriteText(0, static_cast<int>(c), heading, bold);
        sheet.SetColumnWidth(static_cast<int>(c), std::max<double>(12, heading.size() + 2));
    }
}

// Money shows two decimals; the style is built once, not for every cell.
const orlan::excel::CellStyle& MoneyStyle() {
    static const orlan::excel::CellStyle money = [] {
        orlan::excel::CellStyle style;
        style.numberFormat = "#,##0.00";
        return style;
    }();
    return money;
}

void WriteCell(orlan::excel::Worksheet& sheet, int row, int column, PivotColumnKind kind, const orlan::Variant& value,
               std::optional<double>& total) {
    if (value.IsNull() || value.IsEmpty()) return;
    switch (kind) {
    case PivotColumnKind::Text:
        // A text read back is written as it is, without a copy.
        if (value.IsString()) sheet.WriteText(row, column, value.AsString());
        else sheet.WriteText(row, column, orlan::CStr(value));
        return;
    case PivotColumnKind::Date: sheet.WriteDate(row, column, orlan::CDate(value)); return;
    case PivotColumnKind::Money: {
        const double amount = orlan::CDbl(value);
        sheet.WriteNumber(row, column, amount, MoneyStyle());
        *total += amount;
        return;
    }
    case PivotColumnKind::Double:
    case PivotColumnKind::Number: {
        const double number = orlan::CDbl(value);
        sheet.WriteNumber(row, column, number);
        // The year and period is a key, not an amount.
        if (kind == PivotColumnKind::Double) *total += number;
        return;
    }
    }
}

}  // namespace

PivotExport ExportPivotWorkbook(const PivotDefinition& pivot, const std::filesystem::path& file) {
    return ExportPivotRowsWorkbook(pivot, {pivot.table.name, pivot.table.keyColumn, ExportLogonCondition(pivot)}, file);
}

PivotExport ExportPivotRowsWorkbook(const PivotDefinition& pivot, const PivotRowsSource& source,
                                    const std::filesystem::path& file) {
    OrlanShared::Component& component = ThisComponent();
    const std::string& logon = source.condition;
    const std::string& id = source.uniqueIdColumn;
    orlan::data::Recordset span;
    span.Open("SELECT COUNT(" + id + ") AS NumberOfRows, MIN(" + id + ") AS FirstID, MAX(" + id + ") AS LastID FROM " +
                  source.table + " WHERE " + logon,
              component.connection);
    const long rows = orlan::CLng(span["NumberOfRows"].Value());
    if (rows >= orlan::excel::kMostSheetRows)
        orlan::Raise(kWorkbookTooManyRows, "The pivot " + pivot.pivotId + " has " + std::to_string(rows) +
                                               " rows; a sheet holds at most " +
                                               std::to_string(orlan::excel::kMostSheetRows - 1) +
                                               " below its heading. Narrow the criteria.");

    PivotExport result;
    result.rows = rows;
    for (const PivotColumn& column : pivot.columns)
        result.totals.push_back(column.kind == PivotColumnKind::Money || column.kind == PivotColumnKind::Double
                                    ? std::optional<double>(0.0)
                                    : std::nullopt);

    orlan::excel::WorkbookWriter book(file, true);
    orlan::excel::Worksheet& sheet = book.AddWorksheet(pivot.pivotId);
    WriteHeadings(sheet, pivot);
    sheet.FreezeHeadingRowWithFilter(0, static_cast<int>(pivot.columns.size()) - 1, static_cast<int>(rows));

    std::string columns = id;
    for (const PivotColumn& column : pivot.columns) columns += ", " + column.workColumn;
    if (rows > 0) {
        const long first = orlan::CLng(span["FirstID"].Value());
        const long last = orlan::CLng(span["LastID"].Value());
        int row = 1;
        for (long from = first; from <= last; from += kExportPageRows) {
            orlan::data::Recordset page;
            page.Open("SELECT " + columns + " FROM " + source.table + " WHERE " + logon + " AND " + id + " >= " +
                          std::to_string(from) + " AND " + id + " < " + std::to_string(from + kExportPageRows) +
                          " ORDER BY " + id,
                      component.connection);
            // The pivot's columns follow the id in the page, in their order.
            std::vector<const orlan::data::Field*> fields;
            for (std::size_t c = 0; c < pivot.columns.size(); ++c)
                fields.push_back(&page.Fields(static_cast<long>(c) + 1));
            for (; !page.IsEOF(); page.MoveNext(), ++row)
                for (std::size_t c = 0; c < pivot.columns.size(); ++c)
                    WriteCell(sheet, row, static_cast<int>(c), pivot.columns[c].kind, fields[c]->Value(),
                              result.totals[c]);
        }
    }
    book.Close();
    return result;
}

}  // namespace CrossTabBuilder
