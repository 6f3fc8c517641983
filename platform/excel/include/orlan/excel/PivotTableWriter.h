#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "orlan/excel/PivotLayout.h"
#include "orlan/value/Variant.h"

namespace orlan::excel {

// A pivot table over the cells of a sheet: the heading row names the fields,
// a row below it for each record.
struct SheetPivotTable {
    std::string sheetName;      // the sheet it stands on, left empty by the workbook writer
    std::string dataSheetName;  // the sheet of its cells
    std::string pivotName = "PivotTable1";
    std::vector<std::string> fieldNames;  // the headings, from column A on
    PivotFieldLayout fields;
};

// Adds a pivot table to a workbook that WorkbookWriter writes (handed to it
// with AddPivotTable, or added to its file after): at A3 of
// its sheet, laid out in tabular form without subtotals, with its cells
// written and its cache's records saved, so that a spreadsheet program shows
// its figures without a refresh and refreshes it from the data sheet. The
// records go to a file of their own until then: memory stays small however
// many rows.
class PivotTableWriter {
public:
    // Raises a RuntimeError when the layout names a field the headings do not.
    explicit PivotTableWriter(SheetPivotTable table);
    ~PivotTableWriter();
    PivotTableWriter(const PivotTableWriter&) = delete;
    PivotTableWriter& operator=(const PivotTableWriter&) = delete;

    // The next row of the data sheet, each value as its cell holds it (Null
    // for an empty cell).
    void AddRecord(const std::vector<orlan::Variant>& cells);
    // Adds the table to the written workbook; raises a RuntimeError naming
    // the file when it cannot, and the file then stays as it was.
    void AddTo(const std::filesystem::path& workbook);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orlan::excel
