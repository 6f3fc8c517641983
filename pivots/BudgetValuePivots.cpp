#include "CrossTabBuilder/BudgetValuePivots.h"

namespace CrossTabBuilder {

clsSYSFR003::clsSYSFR003() : BudgetValuePivot(*FindPivot("SYSFR003"), "Revenue") {}
clsSYSFR004::clsSYSFR004() : BudgetValuePivot(*FindPivot("SYSFR004"), "Billings") {}
clsSYSFR005::clsSYSFR005() : BudgetValuePivot(*FindPivot("SYSFR005"), "Forecast Revenue") {}

}  // namespace CrossTabBuilder
