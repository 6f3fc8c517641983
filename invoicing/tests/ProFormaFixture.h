#pragma once

#include <memory>
#include <string>
#include <vector>

#include "BillingEngine/clsGenerateProFormas.h"
#include "BillingFixture.h"

namespace BillingEngine::testing {

// A GST firm (company 1, AUD with 2 digits; USD 2 and JPY 0 digits too) with
// tax codes GST (12.5 %) and FRE (0 %), invoice types INV and CRN, carrier
// CAR, employees E1 (Ann Lee) and E2, services CONSULT and DESIGN; customer
// C1 (postal and street addresses, settlement "030", levels 1/1 and 5/2)
// and C2; projects P1 (C1, customer from the project), P2 (C2, customer
// from the order) and P3 (customer from the request), each at revenue
// allocation level 1 in G/L code group 7; quotes Q1 (C1 on P1) and Q2 (C2 on
// P2) in AUD; request R1 of customer C2; and time-and-materials run 1 for
// 31 January 2024 grouping by customer.
class ProFormaTest : public BillingTest {
protected:
    explicit ProFormaTest(orlan::testkit::TestDatabase::SqliteStorage storage = orlan::testkit::TestDatabase::SqliteStorage::Memory);

    // A billable line of run 1 on quote Q1 and project P1 by E1, day `day` of
    // January 2024: 7.5 hours at 120 (135 with GST 12.5 %), in AUD.
    void AddLine(int item, int day, const Row& changes = {}) const;
    // An agreed-charge run and its order items or billing-schedule items.
    void AddRun(std::int32_t run, const std::string& type, const Row& changes = {}) const;
    // Order item `item` of Q1 in run 2: 3 units at 10 less 10 %, GST 12.5 %, at a stored rate of 1.
    void AddOrderItem(int item, const Row& changes = {}) const;
    void AddBillingItem(int item, const Row& changes = {}) const;
    void SetRun(const Row& changes, std::int32_t run = 1) const;
    // The daily rate that turns an amount in `base` into `foreign`, from 1 January 2024.
    void AddExchangeRate(const std::string& base, const std::string& foreign, double rate) const;
    // The caller's main-menu selection: every marker, January 2024, and the options of run 1.
    void AddMainMenu(const Row& changes = {}) const;

    // Generates for the run (0: the main-menu selection) at the detail level.
    bool Generate(std::int32_t run = 1, std::int32_t level = 1);

    std::vector<Values> Work() const;
    std::vector<Values> Headers() const;
    std::vector<Values> Items() const;
    std::vector<Values> Lines() const;
    std::vector<Values> ProjectDates() const;
    std::vector<Values> Allocations() const;
    // The error points logged by the generation (COMCL013), in order.
    std::vector<std::string> GenerationErrors() const;

    std::unique_ptr<clsGenerateProFormas> generator = std::make_unique<clsGenerateProFormas>();
};

inline double Num(const orlan::Variant& value) { return orlan::CDbl(value); }

}  // namespace BillingEngine::testing
