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

// What a pivot of wkGenericPivotMapping is: its id (the wkgpObjectID of its
// rows), its component code (the prefix of its error points), its source
// view and its columns in statement order.
struct PivotDefinition {
    std::string pivotId;
    std::string componentCode;
    std::string view;
    std::vector<PivotColumn> columns;
};

// The pivots of this component by id; nullptr for an id it has none of.
const PivotDefinition* FindPivot(std::string_view pivotId);
const std::vector<PivotDefinition>& AllPivots();

// The source column as the statement names it, qualified by the view.
std::string SourceColumnSql(const PivotDefinition& pivot, const PivotColumn& column);

}  // namespace CrossTabBuilder
