#include <fmt/core.h>

#include <string>
#include <vector>

#include "CapacityPlanner/clsUtilisation.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

// The utilisation report the demo acts as.
constexpr const char* kUtilisationReportObjectID = "RPTFM032";
// The capacity option that counts an employee with no capacity.
constexpr int kZeroCapacityOption = 4;

}  // namespace

std::vector<std::string> ZeroCapacityEmployees(DemoContext& demo) {
    data::Recordset rows;
    rows.Open("SELECT DISTINCT EmployeeNumber FROM EmployeeAvailability WHERE CapacityCalculationOptionID = " +
                  std::to_string(kZeroCapacityOption) + " ORDER BY EmployeeNumber",
              demo.connection);
    std::vector<std::string> employees;
    for (; !rows.IsEOF(); rows.MoveNext()) employees.push_back(CStr(rows["EmployeeNumber"].Value()));
    return employees;
}

void ShowUtilisation(DemoContext& demo) {
    fmt::print("Capacity and utilisation\n");
    data::Recordset posted;
    posted.Open("SELECT FinancialYear, FinancialPeriod FROM EmployeeDailyPerformanceHours "
                "GROUP BY FinancialYear, FinancialPeriod ORDER BY FinancialYear DESC, FinancialPeriod DESC",
                demo.connection);
    if (posted.IsEOF()) {
        fmt::print("  no period has been posted\n");
        return;
    }
    const std::string year = CStr(posted["FinancialYear"]);
    const std::string period = CStr(posted["FinancialPeriod"]);
    CapacityPlanner::clsUtilisation utilisation;
    utilisation.pInitializeUtilisation(FrontEndContext(demo, kUtilisationReportObjectID));
    // The reports' filter: the weeks an employee worked for the sample company.
    const Variant companyFilter("(Company.CompanyID = " + std::to_string(sample::kSampleCompanyID) + ")");

    data::Recordset employees;
    employees.Open("SELECT \"Employee Number\" FROM EMPLOYEE ORDER BY \"Employee Number\"", demo.connection);
    constexpr const char* kRow = "  {:<8} {:>10} {:>9} {:>9} {:>12} {:>7} {:>14}\n";
    fmt::print("  posted period {}/{}\n", year, period);
    fmt::print(kRow, "employee", "capacity", "excluded", "billable", "utilisation", "budget", "this company");
    double totalCapacity = 0, totalBillable = 0;
    bool read = true;
    for (; !employees.IsEOF(); employees.MoveNext()) {
        const std::string employee = CStr(employees["Employee Number"]);
        double capacity = 0, available = 0, actual = 0, excluded = 0, billable = 0;
        read = utilisation.pGetCapacityHoursForEmployeeByPeriod(CapacityPlanner::ByEmployeeDailyPerformanceHours,
                                                                employee, year, period, capacity, available, actual,
                                                                excluded) && read;
        read = utilisation.pGetPeriodUtilisationHoursForEmployeeByPeriod(employee, year, period, billable) && read;
        double companyCapacity = 0, companyBillable = 0, a = 0, b = 0, c = 0;
        read = utilisation.pGetCapacityHoursForEmployeeByPeriod(CapacityPlanner::ByEmployeeDailyPerformanceHours,
                                                                employee, year, period, companyCapacity, a, b, c,
                                                                companyFilter) && read;
        read = utilisation.pGetPeriodUtilisationHoursForEmployeeByPeriod(employee, year, period, companyBillable,
                                                                        companyFilter) && read;
        const double budget = utilisation.pGetBudgetUtilisationPercentForEmployeeByPeriod(employee, year, period);
        // Utilisation is billable hours against capacity; without capacity there is none to say.
        const auto percent = [&](double hours, double of) {
            return of == 0 ? std::string("-") : fmt::format("{:.1f} %", utilisation.pCalculateUtilisationPercent(hours, of) * 100);
        };
        fmt::print(kRow, employee, fmt::format("{:.2f} h", capacity), fmt::format("{:.2f} h", excluded),
                   fmt::format("{:.2f} h", billable), percent(billable, capacity), fmt::format("{:g} %", budget),
                   percent(companyBillable, companyCapacity));
        totalCapacity += capacity;
        totalBillable += billable;
    }
    double allCapacity = 0, a = 0, b = 0, c = 0;
    read = utilisation.pGetCapacityHoursForAllEmployeesByPeriod(CapacityPlanner::ByEmployeeDailyPerformanceHours, year,
                                                                period, allCapacity, a, b, c) && read;
    fmt::print("  every employee: {:.2f} h capacity ({:.2f} h asked for all at once), {:.2f} h billable, {:.1f} %\n",
               totalCapacity, allCapacity, totalBillable,
               utilisation.pCalculateUtilisationPercent(totalBillable, totalCapacity) * 100);
    const std::vector<std::string> zeroCapacity = ZeroCapacityEmployees(demo);
    if (!zeroCapacity.empty())
        fmt::print("  {} count with no capacity (their capacity option): no utilisation to say of them (-)\n",
                   Join(zeroCapacity, " and "));
    if (!read) fmt::print("  not every figure was read (see the error log)\n");
}

}  // namespace orlan::host::demo
