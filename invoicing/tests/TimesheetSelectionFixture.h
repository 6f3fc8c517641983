#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BillingEngine/clsInvoiceRunControls.h"
#include "BillingEngine/clsTimesheetsSelected.h"
#include "BillingFixture.h"

namespace BillingEngine::testing {

// The week the lines are in: Monday 1 to Sunday 7 January 2024.
inline const orlan::Date kWeek = D(2024, 1, 7);
inline orlan::Date Day(int n) { return D(2024, 1, n); }

// Charge process 1: draft 105 (sequence 5), supervisor 111 (11), awaiting
// generation 150 (50), in a run 155 (55), awaiting review 160 (60),
// completed 199 (99); projects P1 (customer C1, RETAIL, category CAT1,
// analysis EAST; its stage 150 approved by employee PM1) and P2 (customer
// C2, MINING, CAT2, WEST; its stage 150 approved by contact 7 of C1) use all
// of them. Company 1 keeps AUD, company 2 NZD; employees E1 (profit centre
// PC1, SENIOR), E2 (PC2) and E3 (PC1) work for company 1. Quote Q1 is on P1,
// Q2 on P2. Run 1 of company 1 exists, created.
class TimesheetSelectionTest : public BillingTest {
protected:
    explicit TimesheetSelectionTest(orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory);

    // A billable time-and-materials line of 8 hours on quote Q1 of project P1,
    // at stage 150: default rate 100 (110 with tax), 8 default hours.
    void AddLine(const std::string& employee, int item, int day, const Row& changes = {}) const;
    // The caller's saved "INV" filter `id` restricting nothing but the month of January 2024.
    void AddFilter(long id, const Row& changes = {}) const;
    void AddRun(std::int32_t run) const;

    // Builds with the new filter (or without), for the invoice run form.
    bool Build(bool newFilter = true, std::int32_t run = 1, long filterID = 1,
               const std::string& form = "frmInvoiceRunMaintenance", const std::string& invoiceNumber = "");
    // "E1/1/2024-01-01" of the lines that satisfy the condition, ordered.
    std::vector<std::string> LineKeys(const std::string& where) const;
    std::vector<std::string> AssignedKeys(std::int32_t run = 1) const;
    std::vector<std::string> DetailKeys() const;
    long StageOf(const std::string& employee, int item, int day) const;
    Values DetailRow(const std::string& employee, int item, int day) const;

    clsInvoiceRunControls runs;
    std::unique_ptr<clsTimesheetsSelected> owner = std::make_unique<clsTimesheetsSelected>();
    clsTimesheetsSelected& selected = *owner;
    bool pricesIncludeTax = false;
    std::vector<std::string> saved{"Empty"};
};

}  // namespace BillingEngine::testing
