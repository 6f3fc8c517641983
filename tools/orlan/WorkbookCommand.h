#pragma once

#include <filesystem>
#include <ostream>

namespace orlan::excel {
class Workbook;
}

namespace orlan::host {

// Prints each pivot cache of a workbook (its connection with any password
// masked, command text, fields, record count and first rows), then each
// worksheet's pivot tables with the cache they draw from.
void PrintWorkbook(const excel::Workbook& book, std::ostream& out);

// `orlan workbook show FILE`: a file that is no workbook raises.
int ShowWorkbook(const std::filesystem::path& file, std::ostream& out);

}  // namespace orlan::host
