#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace CrossTabBuilder {

// How a pivot's value is typed where it is shown.
enum class PivotColumnKind { Text, Money, Double, Number, Date };

// One column of a pivot: the generic work-table column it is written to and
// the source column (of the pivot's view) it is read from, whose name is
// also the pivot's heading for it.
struct PivotColumn {
    std::string workColumn;
    std::string sourceColumn;
    PivotColumnKind kind = PivotColumnKind::Text;
};

// The work table a pivot writes and the columns that find a logon's rows in it.
struct PivotWorkTable {
    std::string name = "wkGenericPivotMapping";
    std::string keyColumn = "wkgpUniqueID";
    std::string userColumn = "wkgpSystemUserID";
    std::string pidColumn = "wkgpSystemPID";
    // Empty for a table that holds one set of rows per logon, without a pivot id.
    std::string objectColumn = "wkgpObjectID";
    // The sheet headings are the work columns' names, not the source columns'.
    bool workColumnHeadings = false;
};

// What a pivot is: its id (the wkgpObjectID of its rows), its component code
// (the prefix of its error points), its source view, its columns in
// statement order and the work table it writes.
struct PivotDefinition {
    std::string pivotId;
    std::string componentCode;
    std::string view;
    std::vector<PivotColumn> columns;
    PivotWorkTable table = {};
};

// The pivots of this component by id; nullptr for an id it has none of.
const PivotDefinition* FindPivot(std::string_view pivotId);
const std::vector<PivotDefinition>& AllPivots();

// The source column as the statement names it, qualified by the view.
std::string SourceColumnSql(const PivotDefinition& pivot, const PivotColumn& column);

// The heading a column is shown under: its source column's name, or the work
// column's name where the table asks for those.
std::string ColumnHeading(const PivotDefinition& pivot, const PivotColumn& column);

}  // namespace CrossTabBuilder
