// What the period-end adjustments find in the sample firm: on its first
// projects, a manual revenue accrual and a debtor prepayment left open by
// the period before the current one (so that the adjustments carry them
// forward), and in the current period a manual cost accrual, entered
// without its closing balance, and a creditor prepayment.
#include <algorithm>

#include "FinanceSections.h"
#include "SalesSections.h"
#include "SampleBuilder.h"
#include "SampleCompany.h"
#include "SampleRows.h"
#include "orlan/value/Value.h"

namespace orlan::sample {
namespace {

constexpr int kAdjustedProjects = 3;
constexpr int kManualItem = 50;  // clear of the generated accruals' items

}  // namespace

void AddPeriodAdjustments(const SampleBuilder& builder) {
    data::Connection& connection = builder.connection;
    const Date historyStart = SampleHistoryStart(builder.size);
    const SamplePeriod current = SamplePeriodHolding(connection, historyStart);
    if (current.year.empty()) return;
    const SamplePeriod before = SamplePeriodHolding(connection, Date(current.start.Serial() - 1));
    if (before.year.empty()) return;
    const int projects = std::min(std::max(builder.size.projects, 1), kAdjustedProjects);
    const int employees = std::max(builder.size.employees, 1);
    const int customers = std::max(builder.size.customers, 1);
    for (int i = 0; i < projects; ++i) {
        const std::string project = SampleProjectCode(i);
        const std::string employee = SampleEmployeeNumber(i % employees);
        const double accrued = 300 + 50.0 * i;
        InsertRow(connection, "ProjectPeriodAccruals",
                  {{"ProjectCode", project}, {"FinancialYear", before.year}, {"FinancialPeriod", before.period},
                   {"ItemNumber", kManualItem}, {"Reference", "MA" + before.year + before.period},
                   {"ServiceID", "CONSULT"}, {"EmployeeNumber", employee},
                   {"CustomerCode", SampleCustomerCode(i % customers)}, {"OpeningBalance", 0.0},
                   {"AccrualRevenueAmount", accrued}, {"ClosingBalance", accrued}, {"AccrualOrigin", "MANUAL"},
                   {"Notes", "Work done, not yet billed"}, {"CompanyID", kCompany}});
        InsertRow(connection, "ProjectManualPrepayments",
                  {{"CompanyID", kCompany}, {"ProjectCode", project}, {"Side", "D"}, {"FinancialYear", before.year},
                   {"FinancialPeriod", before.period}, {"ItemNumber", 1}, {"Reference", "PD" + before.year + before.period},
                   {"ServiceID", "CONSULT"}, {"EmployeeNumber", employee}, {"OpeningBalance", 0.0},
                   {"PrepaymentAmount", 200.0}, {"ClosingBalance", 200.0}, {"Notes", "Billed in advance"}});
        InsertRow(connection, "ProjectPeriodCostAccruals",
                  {{"ProjectCode", project}, {"FinancialYear", current.year}, {"FinancialPeriod", current.period},
                   {"ItemNumber", kManualItem}, {"Reference", "MC" + current.year + current.period},
                   {"ServiceID", "CONSULT"}, {"EmployeeNumber", employee}, {"SupplierCode", "CONTRACT"},
                   {"OpeningBalance", 0.0}, {"AccrualCostAmount", 80.0}, {"ClosingBalance", 0.0},
                   {"AccrualOrigin", "MANUAL"}, {"Notes", "Supplier's time not yet invoiced"}, {"CompanyID", kCompany}});
        InsertRow(connection, "ProjectManualPrepayments",
                  {{"CompanyID", kCompany}, {"ProjectCode", project}, {"Side", "C"}, {"FinancialYear", current.year},
                   {"FinancialPeriod", current.period}, {"ItemNumber", 1}, {"Reference", "PC" + current.year + current.period},
                   {"ServiceID", "CONSULT"}, {"EmployeeNumber", employee}, {"OpeningBalance", 0.0},
                   {"PrepaymentAmount", 120.0}, {"ClosingBalance", 120.0}, {"Notes", "Licence paid ahead"}});
        builder.Report("period adjustments", i + 1, projects);
    }
}

}  // namespace orlan::sample
