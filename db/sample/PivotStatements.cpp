// The statements the sample firm keeps for its workbook pivots.
#include "SampleBuilder.h"
#include "SampleRows.h"
#include "orlan/sample/SamplePivots.h"

namespace orlan::sample {

void AddPivotStatements(const SampleBuilder& builder) {
    InsertRow(builder.connection, "OrlanSQLStatements", {"SQLTagID", "SQLSyntax"},
              {std::string("pt") + kQuoteValuesPivot, kQuoteValuesPivotStatement});
}

}  // namespace orlan::sample
