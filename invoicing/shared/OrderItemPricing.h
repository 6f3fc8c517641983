#pragma once

// The company-currency amounts of an agreed-charge item worked out again from
// its transaction-currency amounts at a new rate: used when invoice creation
// locks or releases an item's rate and when an item leaves a run.
#include <string>

#include "orlan/data/Recordset.h"

namespace BillingEngine::pricing {

// Converts the amounts (rounded to 6 places, then to the company currency's
// digits, halves to even) and recomputes discount, tax and nett from them.
void RevalueOrderItemAmounts(orlan::data::Recordset& item, double rate, int digits, const std::string& taxSystem,
                             bool pricesIncludeGST, bool wholesaleCompany);

}  // namespace BillingEngine::pricing
