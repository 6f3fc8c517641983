#pragma once

#include "CrossTabBuilder/PivotDefinition.h"

// The column mappings of the sales pivots, in the order their statements
// name them. In the two work tables of their own (without a pivot id) a
// column's source is a column of the view, or SQL of its own where it holds
// a point, a parenthesis or a quote (a joined table's column, an expression).
namespace CrossTabBuilder {

PivotDefinition MgtPeriodBillableHoursPivot();  // PRJFR010
PivotDefinition MgtPeriodSalesAnalysisPivot();  // PRJFR009
PivotDefinition ProjectSalesAnalysisPivot();    // PRJFR011
PivotDefinition SalesSplitPivot(const char* pivotId, const char* componentCode, const char* view,
                                const char* amountColumn);  // PRJFR005, PRJFR004

// The source of a column of the sales pivots as the statement writes it.
std::string MappedSourceSql(const PivotDefinition& pivot, const PivotColumn& column);

}  // namespace CrossTabBuilder
