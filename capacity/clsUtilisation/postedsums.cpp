// The posted daily figures' billable and excluded hours of a period, as a
// run that keeps look-ups reads them: the employee's whole year grouped by
// period in one statement, so that a report over every period asks once.
#include "CapacityPlanner/clsUtilisation.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "UtilisationSupport.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using namespace utilisation;

std::optional<clsUtilisation::PostedPeriodSums> clsUtilisation::KeptPostedSums(const std::string& employee,
                                                                               const std::string& year,
                                                                               const std::string& period) {
    if (!mRunPostedSums || !PlainAscii(employee) || !PlainAscii(year) || !PlainAscii(period)) return std::nullopt;
    const std::pair<std::string, std::string> key{orlan::LCase(employee), orlan::LCase(year)};
    auto found = mRunPostedSums->find(key);
    if (found == mRunPostedSums->end()) {
        // Grouped as each period's own sums group, so that every group sums the rows it would alone.
        SetSQL({"SELECT EmployeeDailyPerformanceHours.FinancialPeriod AS Period, "
                "Sum(EmployeeDailyPerformanceHours.TimesheetBillableHours) AS SumOfTimesheetBillableHours, "
                "Sum(EmployeeDailyPerformanceHours.ExcludeFromCapacityHours) AS SumOfExcludeFromCapacityHours "
                "FROM EmployeeDailyPerformanceHours "
                "WHERE EmployeeDailyPerformanceHours.EmployeeNumber = ? AND EmployeeDailyPerformanceHours.FinancialYear = ? "
                "GROUP BY EmployeeDailyPerformanceHours.EmployeeNumber, "
                "EmployeeDailyPerformanceHours.FinancialYear, EmployeeDailyPerformanceHours.FinancialPeriod",
                {employee, year}});
        OrlanShared::support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mstrSQL, mvarSQLValues);
        if (!rows.Ptr()) return std::nullopt;
        PostedYearSums sums(std::in_place);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const std::string read = orlan::CStr((*rows)["Period"].Value());
            // A period spelled beyond ASCII may match an ASCII one by its
            // folding: the year's periods are then each asked alone.
            if (!PlainAscii(read)) {
                sums.reset();
                break;
            }
            PostedPeriodSums& of = (*sums)[orlan::LCase(read)];
            of.billable += OrlanShared::modStringHandler::NzDouble((*rows)["SumOfTimesheetBillableHours"].Value());
            of.excluded += OrlanShared::modStringHandler::NzDouble((*rows)["SumOfExcludeFromCapacityHours"].Value());
        }
        found = mRunPostedSums->emplace(key, std::move(sums)).first;
    }
    if (!found->second) return std::nullopt;
    const auto sums = found->second->find(orlan::LCase(period));
    if (sums == found->second->end()) return PostedPeriodSums{};
    return sums->second;
}

}  // namespace CapacityPlanner
