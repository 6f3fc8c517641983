#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orlan::excel {

// A workbook of one sheet holding one pivot table over an external
// connection, with an empty pivot cache that a refresh fills.
struct PivotWorkbookLayout {
    std::string sheetName = "Pivot";
    std::string pivotName = "PivotTable1";
    std::string connectionName = "Orlan";
    // "OLEDB;" or "ODBC;" and the text; written without its password items.
    std::string connection;
    std::string commandText;
    // The cache's fields before its first refresh.
    std::vector<std::string> fieldNames;
};

// Raises a RuntimeError naming the file when it cannot be written, or when
// the connection is of neither kind.
void WritePivotWorkbook(const std::filesystem::path& file, const PivotWorkbookLayout& layout);

}  // namespace orlan::excel
