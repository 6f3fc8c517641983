#pragma once

#include <string>
#include <vector>

#include "DemoSteps.h"
#include "orlan/value/Variant.h"

namespace orlan::host::demo {

// An order in another currency that its invoice revalued: its items locked
// at the invoice's rate, and their value now, in the company's currency.
struct RevaluedOrder {
    std::string number;
    std::string currency;
    double rate = 0;  // the company's currency for one of the order's
    double value = 0;
};
std::vector<RevaluedOrder> RevaluedOrders(DemoContext& demo);

// The sum the statement answers with the values in its marks, 0 for none.
double SumOf(DemoContext& demo, const std::string& sql, const std::vector<Variant>& values);

}  // namespace orlan::host::demo
