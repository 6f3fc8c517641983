// Budget utilisation: the percentage of the employee's latest
// effective-dated utilisation budget on or before the end of the span.
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/modStringHandler.h"
#include "UtilisationSupport.h"

namespace CapacityPlanner {

using namespace utilisation;

double clsUtilisation::BudgetPercentOn(const std::string& employee, orlan::Date referenceDate) {
    SetSQL({"SELECT Budgets.sybuUtilisationPercentage "
            "FROM Budgets "
            "WHERE Budgets.sybuBudgetFor = 'Employee' "
            "AND Budgets.sybuBudgetDataType = 'Utilisation' "
            "AND Budgets.sybuBudgetPeriodType = 'Effective Date' "
            "AND Budgets.sybuReferenceCode = ? AND Budgets.sybuDate <= ? "
            // Rows of one date: the last entered.
            "ORDER BY Budgets.sybuDate DESC, Budgets.sybuBudgetID DESC;",
            {employee, referenceDate.DatePart()}});
    OrlanShared::support::ScopedRecordset budget(ThisComponent());
    budget.OpenReadOnly(mstrSQL, mvarSQLValues);
    if (!budget.Ptr() || budget.Empty()) return 0.0;
    return OrlanShared::modStringHandler::NzDouble((*budget)["sybuUtilisationPercentage"].Value());
}

double clsUtilisation::BudgetPercentOfPeriod(const std::string& employee, const std::string& year,
                                             const std::string& period) {
    orlan::Date start, end;
    PeriodDates(year, period, start, end);
    return BudgetPercentOn(employee, end);
}

double clsUtilisation::pGetBudgetUtilisationPercentForEmployeeByPeriod(const std::string& vstrEmployee,
                                                                       const std::string& vstrFinancialYear,
                                                                       const std::string& vstrFinancialPeriod) {
    double percent = 0;
    Trapped("-500", messages::kErrorGettingBudgetPeriodUtilisation,
            [&] { percent = BudgetPercentOfPeriod(vstrEmployee, vstrFinancialYear, vstrFinancialPeriod); });
    return percent;
}

double clsUtilisation::pGetBudgetUtilisationPercentForEmployeeByDate(const std::string& vstrEmployee,
                                                                     orlan::Date /*vdatStartDate*/,
                                                                     orlan::Date vdatEndDate) {
    double percent = 0;
    Trapped("-501", messages::kErrorGettingBudgetPeriodUtilisation,
            [&] { percent = BudgetPercentOn(vstrEmployee, vdatEndDate); });
    return percent;
}

double clsUtilisation::pGetPTDBudgetUtilisationPercentForEmployee(const std::string& vstrEmployee,
                                                                  const std::string& /*vstrFinancialYearFrom*/,
                                                                  const std::string& vstrFinancialYearTo,
                                                                  const std::string& /*vstrFinancialPeriodFrom*/,
                                                                  const std::string& vstrFinancialPeriodTo) {
    double percent = 0;
    Trapped("-502", messages::kErrorGettingYTDBudgetUtilisation,
            [&] { percent = BudgetPercentOfPeriod(vstrEmployee, vstrFinancialYearTo, vstrFinancialPeriodTo); });
    return percent;
}

double clsUtilisation::pGetYTDBudgetUtilisationPercentForEmployee(const std::string& vstrEmployee,
                                                                  const std::string& vstrFinancialYear,
                                                                  const std::string& vstrFinancialPeriod) {
    double percent = 0;
    Trapped("-503", messages::kErrorGettingYTDBudgetUtilisation,
            [&] { percent = BudgetPercentOfPeriod(vstrEmployee, vstrFinancialYear, vstrFinancialPeriod); });
    return percent;
}

}  // namespace CapacityPlanner
