#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "orlan/excel/PivotLayout.h"

namespace orlan::excel {

// A workbook of one sheet holding one pivot table over an external
// connection, with an empty pivot cache that a refresh fills: the table
// shows its captions and grand totals until then.
struct PivotWorkbookLayout {
    std::string sheetName = "Pivot";
    std::string pivotName = "PivotTable1";
    std::string connectionName = "Orlan";
    // "OLEDB;" or "ODBC;" and the text; written without its password items.
    std::string connection;
    std::string commandText;
    // The cache's fields before its first refresh, and where the table puts them.
    std::vector<std::string> fieldNames;
    PivotFieldLayout fields;
};

// Raises a RuntimeError naming the file when it cannot be written, when the
// connection is of neither kind, or when the layout names a field the cache
// does not have.
void WritePivotWorkbook(const std::filesystem::path& file, const PivotWorkbookLayout& layout);

}  // namespace orlan::excel
