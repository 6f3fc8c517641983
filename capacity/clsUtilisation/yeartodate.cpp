// Year-to-date capacity: the per-period capacity of periods "01" up to the
// one given, of the one year given.
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "UtilisationSupport.h"

namespace CapacityPlanner {

// Only capacity is totalled. The period member works it out together with available, actual and
// excluded hours, which are received here and dropped.
bool clsUtilisation::pGetYTDCapacityForEmployee(const std::string& vstrEmployee, const std::string& vstrFinancialYear,
                                                const std::string& vstrFinancialPeriod, double& rdblCapacityHours,
                                                const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = 0;
    return Trapped("-012", messages::kErrorGettingYTDCapacity, [&] {
        ForEachPeriodToDate(vstrFinancialPeriod, [&](const std::string& period) {
            // Declared inside the walk, so each period starts from zero and is added to the total
            // exactly once.
            double capacity = 0, available = 0, actual = 0, excluded = 0;
            // Selects the posted daily hours as the source of worked hours, which count towards
            // capacity on days whose option calls for actual hours.
            pGetCapacityHoursForEmployeeByPeriod(ByEmployeeDailyPerformanceHours, vstrEmployee, vstrFinancialYear,
                                                 period, capacity, available, actual, excluded,
                                                 vvarEmployeeCompanyFilter);
            rdblCapacityHours += capacity;
        });
    });
}

// Same walk as the actual year to date, with capacity taken from the forecast members.
bool clsUtilisation::pGetYTDForecastCapacityForEmployee(const std::string& vstrEmployee,
                                                        const std::string& vstrFinancialYear,
                                                        const std::string& vstrFinancialPeriod,
                                                        double& rdblCapacityHours,
                                                        const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = 0;
    return Trapped("-312", messages::kErrorGettingForecastYTDCapacity, [&] {
        ForEachPeriodToDate(vstrFinancialPeriod, [&](const std::string& period) {
            double capacity = 0, available = 0, forecast = 0, excluded = 0;
            // ForecastSource maps this access method to the forecast lines; any other value gives
            // no source of worked hours.
            pGetCapacityForecastHoursForEmployeeByPeriod(ByFORECASTTIMESHEETDETAIL, vstrEmployee, vstrFinancialYear,
                                                         period, capacity, available, forecast, excluded,
                                                         vvarEmployeeCompanyFilter);
            rdblCapacityHours += capacity;
        });
    });
}

// Walks the periods once for every employee and adds everything into one figure: two employees and
// period "02" make four period calls.
bool clsUtilisation::pGetYTDCapacityForAllEmployees(const std::string& vstrFinancialYear,
                                                    const std::string& vstrFinancialPeriod, double& rdblCapacityHours,
                                                    const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = 0;
    return Trapped("-018", messages::kErrorGettingAllYTDCapacity, [&] {
        // A period that is no number, or a refused filter, is reported once, before any employee.
        ForEachPeriodToDate(vstrFinancialPeriod, [](const std::string&) {});
        // Called only for the error it may raise, so its result is not kept; the calls below take
        // the caller's filter as it was passed.
        FilterOf(vvarEmployeeCompanyFilter);
        // This runs only once both checks above have gone through, so bad input costs no employee
        // read.
        ForEachEmployee([&](const std::string& employee) {
            ForEachPeriodToDate(vstrFinancialPeriod, [&](const std::string& period) {
                double capacity = 0, available = 0, actual = 0, excluded = 0;
                pGetCapacityHoursForEmployeeByPeriod(ByEmployeeDailyPerformanceHours, employee, vstrFinancialYear,
                                                     period, capacity, available, actual, excluded,
                                                     vvarEmployeeCompanyFilter);
                // The total is never reset between employees: 300 hours for the first and 280 for
                // the second give 580.
                rdblCapacityHours += capacity;
            });
        });
    });
}

}  // namespace CapacityPlanner
