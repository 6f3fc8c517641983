#pragma once

#include <filesystem>
#include <ostream>

namespace orlan::excel {
class Workbook;
}

namespace orlan::host {

// Prints a workbook's sheets; each worksheet's pivot tables with where they
// stand, the cache they draw from and their row, column, page and data
// fields; then each pivot cache: its connection with any password masked and
// its command text, or the cells it reads, and its fields, record count and
// first rows.
void PrintWorkbook(const excel::Workbook& book, std::ostream& out);

// `orlan workbook show FILE`: a file that is no workbook raises.
int ShowWorkbook(const std::filesystem::path& file, std::ostream& out);

}  // namespace orlan::host
