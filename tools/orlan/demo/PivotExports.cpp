#include <fmt/core.h>

#include "CrossTabBuilder/PivotClass.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/excel/PivotLayout.h"
#include "orlan/value/Conversions.h"

namespace orlan::host::demo {
namespace {

// What the work table holds of each of the pivot table's data fields, summed
// (or averaged, for a field the table shows as its average) in the database:
// the figures the workbook's table must show as its totals.
std::string WorkTableTotals(DemoContext& demo, const CrossTabBuilder::PivotClass& pivot) {
    const CrossTabBuilder::PivotDefinition& definition = pivot.Definition();
    const CrossTabBuilder::PivotRowsSource source = pivot.RowsSource();
    std::string sums;
    for (const std::string& field : definition.layout.dataFields)
        for (const CrossTabBuilder::PivotColumn& column : definition.columns)
            if (CrossTabBuilder::ColumnHeading(definition, column) == field)
                sums += (sums.empty() ? "" : ", ") +
                        std::string(excel::ShownAsAverage(definition.layout, field) ? "AVG(" : "SUM(") +
                        column.workColumn + ")";
    if (sums.empty()) return {};
    data::Recordset totals;
    totals.Open("SELECT " + sums + " FROM " + source.table + " WHERE " + source.condition.sql,
                source.condition.parameters, demo.connection);
    std::string shown;
    for (std::size_t d = 0; d < definition.layout.dataFields.size(); ++d) {
        const Variant total = totals.Fields(static_cast<long>(d)).Value();
        shown += fmt::format("{}{} {:.2f}", shown.empty() ? "" : ", ", excel::DataCaption(definition.layout, definition.layout.dataFields[d]),
                             total.IsNull() ? 0.0 : CDbl(total));
    }
    return shown;
}

}  // namespace

void WriteDemoPivot(DemoContext& demo, CrossTabBuilder::PivotClass& pivot, const OrlanShared::CallerContext& context) {
    const std::string& id = pivot.Definition().pivotId;
    pivot.Initialize(context);
    // A pivot with nothing to show writes its workbook of no rows.
    if (pivot.GenerateRows() == CrossTabBuilder::PivotClass::Outcome::Failed) {
        fmt::print("  {:<9} not generated (see the error log)\n", id);
        return;
    }
    const auto file = demo.outputFolder / (id + ".xlsx");
    const CrossTabBuilder::PivotExport written = pivot.ExportWorkbook(file);
    const std::string totals = WorkTableTotals(demo, pivot);
    pivot.DeleteWorkfile();
    fmt::print("  {:<9} {:>6} rows  {}  {}\n", id, written.rows, file.filename().string(), totals);
}

}  // namespace orlan::host::demo
