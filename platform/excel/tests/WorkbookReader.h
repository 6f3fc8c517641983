#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orlan::excel::testing {

// What a test reads back from an .xlsx file's first sheet.
struct ReadWorkbook {
    std::vector<std::string> sheetNames;
    std::map<std::string, std::string> cells;  // "B3" -> its text (or number as written)
    std::vector<int> pageBreaks;               // rows (from 1) a printed page begins after
    std::map<std::string, bool> boldCells;     // cells whose font is bold
};

// Raises std::runtime_error when the file is no workbook.
ReadWorkbook ReadXlsx(const std::filesystem::path& file);

// Every part of a zip package by name, as stored (uncompressed).
std::map<std::string, std::string> ReadParts(const std::filesystem::path& file);

// "A1" style reference of a row and column counted from 0.
std::string CellName(int row, int column);

}  // namespace orlan::excel::testing
