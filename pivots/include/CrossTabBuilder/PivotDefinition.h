#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orlan/excel/PivotLayout.h"

namespace CrossTabBuilder {

// How a pivot's value is typed where it is shown. Digits are a text of
// digits the table holds (a year, a period), shown as a number.
enum class PivotColumnKind { Text, Money, Double, Number, Date, Digits };

// One column of a pivot: the generic work-table column it is written to, the
// source column (of the pivot's view) it is read from, and the caption it is
// shown under: the source column's name unless the definition gives one.
struct PivotColumn {
    std::string workColumn;
    std::string sourceColumn;
    PivotColumnKind kind = PivotColumnKind::Text;
    std::string caption = {};
};

// The work table a pivot writes and the columns that find a logon's rows in it.
struct PivotWorkTable {
    std::string name = "wkGenericPivotMapping";
    std::string keyColumn = "wkgpUniqueID";
    std::string userColumn = "wkgpSystemUserID";
    std::string pidColumn = "wkgpSystemPID";
    // Empty for a table that holds one set of rows per logon, without a pivot id.
    std::string objectColumn = "wkgpObjectID";
};

// What a pivot is: its id (the wkgpObjectID of its rows), its component code
// (the prefix of its error points), its source view, its columns in
// statement order, the work table it writes, and how its pivot table lays
// out the columns, by their captions: rows, columns and summed data fields.
struct PivotDefinition {
    std::string pivotId;
    std::string componentCode;
    std::string view;
    std::vector<PivotColumn> columns;
    PivotWorkTable table = {};
    orlan::excel::PivotFieldLayout layout = {};
};

// The pivots of this component by id; nullptr for an id it has none of.
const PivotDefinition* FindPivot(std::string_view pivotId);
const std::vector<PivotDefinition>& AllPivots();

// The source column as the statement names it, qualified by the view.
std::string SourceColumnSql(const PivotDefinition& pivot, const PivotColumn& column);

// The caption a column is shown under.
std::string ColumnHeading(const PivotDefinition& pivot, const PivotColumn& column);

}  // namespace CrossTabBuilder
