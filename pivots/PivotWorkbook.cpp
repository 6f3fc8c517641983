#include "CrossTabBuilder/PivotWorkbook.h"

#include <algorithm>
#include <string>
#include <vector>

#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "orlan/data/Recordset.h"
#include "orlan/excel/PivotTableWriter.h"
#include "orlan/excel/WorkbookWriter.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CrossTabBuilder {

namespace {

constexpr long kWorkbookTooManyRows = 6;  // overflow
// Rows read from the work table at a time, by key range, so that memory
// stays bounded however large the pivot.
constexpr long kExportPageRows = 20000;
// The sheet of the rows the pivot table stands over.
constexpr const char* kDataSheet = "Data";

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

// A value as its cell holds it: typed by the column, and Null for an empty
// cell, which is what a text of blanks is (a single space stands for none in
// some work tables).
orlan::Variant CellValue(PivotColumnKind kind, const orlan::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return orlan::Variant::Null();
    switch (kind) {
    case PivotColumnKind::Text:
    case PivotColumnKind::Digits: {
        // A text read back is kept as it is, without a copy.
        std::string text = value.IsString() ? value.AsString() : orlan::CStr(value);
        if (orlan::Trim(text).empty()) return orlan::Variant::Null();
        const bool digits = kind == PivotColumnKind::Digits && text.size() <= 9 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        if (digits) return orlan::Variant(std::stod(text));
        return orlan::Variant(std::move(text));
    }
    case PivotColumnKind::Date: return orlan::Variant(orlan::CDate(value));
    case PivotColumnKind::Money:
    case PivotColumnKind::Double:
    case PivotColumnKind::Number: return orlan::Variant(orlan::CDbl(value));
    }
    return value;
}

void WriteCell(orlan::excel::Worksheet& sheet, int row, int column, PivotColumnKind kind, const orlan::Variant& value,
               std::optional<double>& total) {
    if (value.IsNull()) return;
    if (value.IsString()) return sheet.WriteText(row, column, value.AsString());
    if (value.IsDate()) return sheet.WriteDate(row, column, value.AsDate());
    const double number = value.AsDouble();
    sheet.WriteNumber(row, column, number, kind == PivotColumnKind::Money ? MoneyStyle() : orlan::excel::CellStyle{});
    // The year and period is a key, not an amount.
    if (kind == PivotColumnKind::Money || kind == PivotColumnKind::Double) *total += number;
}

}  // namespace

long MostRowsOfASheet() { return orlan::excel::kMostSheetRows - 1; }

void RefuseRowsBeyond(const PivotDefinition& pivot, long most, std::optional<long> rows) {
    orlan::Raise(kWorkbookTooManyRows, "The pivot " + pivot.pivotId + " has " +
                                           (rows ? std::to_string(*rows) : "more than " + std::to_string(most)) +
                                           " rows; a sheet holds at most " + std::to_string(most) +
                                           " below its heading. Narrow the criteria.");
}

orlan::data::Statement PivotLogonCondition(const PivotDefinition& pivot) {
    OrlanShared::Component& component = ThisComponent();
    const PivotWorkTable& table = pivot.table;
    orlan::data::Statement condition{table.userColumn + " = ? AND " + table.pidColumn + " = ?",
                                     {orlan::Variant(component.vstrSystemUserID), orlan::Variant(component.vlngPID)}};
    if (!table.objectColumn.empty())
        OrlanShared::support::AppendBound(condition, " AND " + table.objectColumn + " = ", orlan::Variant(pivot.pivotId));
    return condition;
}

PivotExport ExportPivotWorkbook(const PivotDefinition& pivot, const std::filesystem::path& file) {
    return ExportPivotRowsWorkbook(pivot, {pivot.table.name, pivot.table.keyColumn, PivotLogonCondition(pivot)}, file);
}

PivotExport ExportPivotRowsWorkbook(const PivotDefinition& pivot, const PivotRowsSource& source,
                                    const std::filesystem::path& file) {
    OrlanShared::Component& component = ThisComponent();
    const orlan::data::Statement& logon = source.condition;
    const std::string& id = source.uniqueIdColumn;
    orlan::data::Recordset span;
    span.Open("SELECT COUNT(" + id + ") AS NumberOfRows, MIN(" + id + ") AS FirstID, MAX(" + id + ") AS LastID FROM " +
                  source.table + " WHERE " + logon.sql,
              logon.parameters, component.connection);
    const long rows = orlan::CLng(span["NumberOfRows"].Value());
    if (rows > MostRowsOfASheet()) RefuseRowsBeyond(pivot, MostRowsOfASheet(), rows);

    PivotExport result;
    result.rows = rows;
    for (const PivotColumn& column : pivot.columns)
        result.totals.push_back(column.kind == PivotColumnKind::Money || column.kind == PivotColumnKind::Double
                                    ? std::optional<double>(0.0)
                                    : std::nullopt);

    std::vector<std::string> headings;
    for (const PivotColumn& column : pivot.columns) headings.push_back(ColumnHeading(pivot, column));
    orlan::excel::PivotTableWriter table({pivot.pivotId, kDataSheet, pivot.pivotId, headings, pivot.layout});
    orlan::excel::WorkbookWriter book(file, true);
    // The pivot table's sheet comes first; it is filled once the rows are written.
    book.AddWorksheet(pivot.pivotId);
    book.AddPivotTable(table);
    orlan::excel::Worksheet& sheet = book.AddWorksheet(kDataSheet);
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
            std::vector<orlan::Variant> values = logon.parameters;
            values.push_back(orlan::Variant(from));
            values.push_back(orlan::Variant(from + kExportPageRows));
            page.Open("SELECT " + columns + " FROM " + source.table + " WHERE " + logon.sql + " AND " + id + " >= ? AND " +
                          id + " < ? ORDER BY " + id,
                      values, component.connection);
            // The pivot's columns follow the id in the page, in their order.
            std::vector<const orlan::data::Field*> fields;
            for (std::size_t c = 0; c < pivot.columns.size(); ++c)
                fields.push_back(&page.Fields(static_cast<long>(c) + 1));
            std::vector<orlan::Variant> cells(pivot.columns.size());
            for (; !page.IsEOF(); page.MoveNext(), ++row) {
                for (std::size_t c = 0; c < pivot.columns.size(); ++c) {
                    cells[c] = CellValue(pivot.columns[c].kind, fields[c]->Value());
                    WriteCell(sheet, row, static_cast<int>(c), pivot.columns[c].kind, cells[c], result.totals[c]);
                }
                table.AddRecord(cells);
            }
        }
    }
    book.Close();
    return result;
}

}  // namespace CrossTabBuilder
