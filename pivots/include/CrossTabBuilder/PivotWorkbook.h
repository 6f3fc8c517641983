#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CrossTabBuilder/PivotDefinition.h"
#include "orlan/data/Statement.h"

namespace CrossTabBuilder {

// What a workbook export wrote: the rows, and the total of each column in
// the pivot's column order (none for a text or date column).
struct PivotExport {
    long rows = 0;
    std::vector<std::optional<double>> totals;
};

// Writes the rows of the pivot that the component's caller context (user and
// PID) holds to a new workbook: a sheet "Data" headed by the pivot's column
// captions (ColumnHeading), with typed cells (money with two decimals, dates
// as dates, years and periods as numbers, Null and texts of blanks left
// empty), the heading row frozen with a filter; and before it a sheet named
// by the pivot id with the pivot table over those rows, laid out as the
// definition lays it out, its records saved with it. Memory stays small
// whatever the number of rows. A pivot with more rows than a sheet holds
// raises before any file is written; a failure leaves no file.
PivotExport ExportPivotWorkbook(const PivotDefinition& pivot, const std::filesystem::path& file);

// Where a pivot kept outside wkGenericPivotMapping holds a logon's rows: the
// table, its row id (the order of the rows) and the condition that picks
// the logon's rows of the pivot, with its values.
struct PivotRowsSource {
    std::string table;
    std::string uniqueIdColumn;
    orlan::data::Statement condition;
};

// The rows a workbook's sheet holds below its heading, the most a pivot
// written to one may have.
long MostRowsOfASheet();
// Raises the refusal of a pivot with more rows than `most`: it has `rows`,
// or more than `most` when it was not counted to the end.
[[noreturn]] void RefuseRowsBeyond(const PivotDefinition& pivot, long most, std::optional<long> rows);

// The condition on the pivot's work table that picks the logon's rows (of
// the pivot, where the table has a pivot id).
orlan::data::Statement PivotLogonCondition(const PivotDefinition& pivot);
PivotExport ExportPivotRowsWorkbook(const PivotDefinition& pivot, const PivotRowsSource& source,
                                    const std::filesystem::path& file);

}  // namespace CrossTabBuilder
