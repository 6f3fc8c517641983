#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DemoSteps.h"
#include "StoryMoney.h"

namespace orlan::host::demo {

// One invoice of a run as the database holds it.
struct RunInvoice {
    std::string number, type, status, customer, reference, currency;
    InvoiceTotals totals;
};
std::vector<RunInvoice> InvoicesOfRun(DemoContext& demo, std::int32_t run);

// The invoice told line by line: its totals, each item with its quantity,
// price, amount, discount and tax, each tax code's share, and where it is
// e-mailed; every amount in the invoice's currency.
void ShowInvoice(DemoContext& demo, const RunInvoice& invoice);

}  // namespace orlan::host::demo
