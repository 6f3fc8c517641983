#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsOrderItemsSelected.h"
#include "BillingFixture.h"

namespace BillingEngine::testing {

// Company 1 (AUD) with customers C1 (RETAIL) and C2 (MINING); projects P1
// ("Project One", customer C1, category CAT1, profit centre PC1, EAST) and
// P2 ("Project Two", C2, CAT2, PC2, WEST); quote types 1 "Quote" and 2
// "Order", each with status 1 "Open" (open) and 3 "Completed". Orders: Q1
// (C1, P1, an open order billing its order items, worth 600 in AUD), Q2
// (C2, P2, a completed order billing its schedule, in NZD) and Q3 (C1, P1,
// an open quote whose terms leave the choice empty: its schedule). Run 1 of
// company 1 exists, an "Agreed Charge Invoice" run.
class OrderSelectionTest : public BillingTest {
protected:
    explicit OrderSelectionTest(orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory);

    // An order item of quote Q1 in no run at stage 5: a service of 2 hours at
    // 100, tax 20, charge 200, billed on 15 January 2024, on project P1.
    void AddItem(const std::string& quote, int item, const Row& changes = {}) const;
    // The same item on the quote's billing schedule.
    void AddBillingItem(const std::string& quote, int item, const Row& changes = {}) const;
    // The caller's saved "ORD" filter `id` with nothing set.
    void AddFilter(long id, const Row& changes = {}) const;
    void AddRun(std::int32_t run, const std::string& type = "Agreed Charge Invoice") const;
    // A history row: the invoice of the run billed the item.
    void AddHistory(const std::string& quote, const std::string& lineType, int item, const std::string& invoice,
                    std::int32_t run) const;

    bool Build(bool newFilter = true, std::int32_t run = 1, const std::string& runType = "Agreed Charge Invoice",
               long filterID = 1, const std::string& form = "frmInvoiceRunMaintenance",
               const std::string& invoiceNumber = "");
    // "Q1/AC/1" of the items (order items, then billing items) that satisfy the condition.
    std::vector<std::string> ItemKeys(const std::string& where) const;
    std::vector<std::string> AssignedKeys(std::int32_t run = 1) const;
    // "Q1/Order Item/1" of the logon's detail rows, in the order they were added.
    std::vector<std::string> DetailKeys(const std::string& where = "1 = 1") const;
    std::vector<Values> Summaries() const;

    clsInvoiceRunControls runs;
    std::unique_ptr<clsOrderItemsSelected> owner = std::make_unique<clsOrderItemsSelected>();
    clsOrderItemsSelected& selected = *owner;
    std::vector<std::string> saved{"Empty"};
};

}  // namespace BillingEngine::testing
