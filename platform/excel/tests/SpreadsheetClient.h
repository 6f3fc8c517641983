#pragma once

// LibreOffice Calc, run without a display, as the spreadsheet program the
// tests open every workbook in.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orlan::excel::testing {

// Whether soffice is installed here; the tests that need it skip without.
bool SpreadsheetClientInstalled();
inline constexpr const char* kNoSpreadsheetClient =
    "LibreOffice Calc (soffice, Debian's libreoffice-calc-nogui) is not installed: scripts/install-deps installs it";

// Converts the files in one run of the program (it takes seconds to start),
// with a profile of its own in the folder so that runs side by side do not
// meet, to "csv" (the first sheet's cells: numbers as they are, dates and
// texts as shown) or "pdf". Answers each file's converted copy; throws
// std::runtime_error when the program fails or leaves one out.
std::map<std::filesystem::path, std::filesystem::path> ConvertInSpreadsheetClient(
    const std::vector<std::filesystem::path>& files, const std::string& format, const std::filesystem::path& folder);

using CsvRows = std::vector<std::vector<std::string>>;
CsvRows ReadCsv(const std::filesystem::path& file);

// A copy of the workbook without its pivot tables, so that the program
// shows the cells the tables left on their sheets rather than working them
// out again from their source.
void CopyWithoutPivotTables(const std::filesystem::path& from, const std::filesystem::path& to);

// The cells of a pivot table's rows as the program shows them, with its
// own words for the table's captions ("Total Result", "Data", "(empty)")
// turned to the spreadsheet's, dates as yyyy-mm-dd, and the blank rows and
// trailing empty cells dropped.
CsvRows PivotTableRows(const CsvRows& shown);

// The figures of the row whose first cell is "Grand Total": the last
// `count` cells that hold numbers.
std::vector<double> GrandTotals(const CsvRows& table, std::size_t count);

}  // namespace orlan::excel::testing
