// Capacity hours of an employee or of every employee, by financial period or
// by span: the walk's capacity base less the excluded hours of the span,
// never below 0.
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "UtilisationSupport.h"

namespace CapacityPlanner {

bool clsUtilisation::pGetCapacityHoursForEmployeeByPeriod(std::int32_t vintDataAccessMethod,
                                                          const std::string& vstrEmployee,
                                                          const std::string& vstrFinancialYear,
                                                          const std::string& vstrFinancialPeriod,
                                                          double& rdblCapacityHours, double& rdblCapacityAvailableHours,
                                                          double& rdblCapacityActualHours,
                                                          double& rdblCapacityExcludeFromCapacityHours,
                                                          const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = rdblCapacityAvailableHours = rdblCapacityActualHours = rdblCapacityExcludeFromCapacityHours = 0;
    return Trapped("-001", messages::kErrorGettingPeriodCapacity, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        orlan::Date start, end;
        PeriodDates(vstrFinancialYear, vstrFinancialPeriod, start, end);
        double base = 0;
        WalkCapacityDays(vstrEmployee, start, end, ActualSource(vintDataAccessMethod), filter, base,
                         rdblCapacityAvailableHours, rdblCapacityActualHours);
        if (vintDataAccessMethod == ByDAYSHEETDETAIL)
            GetTimesheetExcludedHoursByPeriod(vstrEmployee, vstrFinancialYear, vstrFinancialPeriod,
                                              rdblCapacityExcludeFromCapacityHours, vvarEmployeeCompanyFilter);
        else if (vintDataAccessMethod == ByEmployeeDailyPerformanceHours)
            GetPerformanceExcludedHoursByPeriod(vstrEmployee, vstrFinancialYear, vstrFinancialPeriod,
                                                rdblCapacityExcludeFromCapacityHours, vvarEmployeeCompanyFilter);
        rdblCapacityHours = pCalculateCapacityHours(base, rdblCapacityExcludeFromCapacityHours);
    });
}

bool clsUtilisation::pGetCapacityForecastHoursForEmployeeByPeriod(
    std::int32_t vintForecastDataAccessMethod, const std::string& vstrEmployee, const std::string& vstrFinancialYear,
    const std::string& vstrFinancialPeriod, double& rdblCapacityHours, double& rdblCapacityAvailableHours,
    double& rdblCapacityForecastHours, double& rdblCapacityExcludeFromCapacityHours,
    const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = rdblCapacityAvailableHours = rdblCapacityForecastHours = rdblCapacityExcludeFromCapacityHours =
        0;
    return Trapped("-001", messages::kErrorGettingPeriodCapacity, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        orlan::Date start, end;
        PeriodDates(vstrFinancialYear, vstrFinancialPeriod, start, end);
        double base = 0;
        WalkCapacityDays(vstrEmployee, start, end, ForecastSource(vintForecastDataAccessMethod), filter, base,
                         rdblCapacityAvailableHours, rdblCapacityForecastHours);
        if (vintForecastDataAccessMethod == ByFORECASTTIMESHEETDETAIL)
            GetForecastExcludedHoursByPeriod(vstrEmployee, vstrFinancialYear, vstrFinancialPeriod,
                                             rdblCapacityExcludeFromCapacityHours, vvarEmployeeCompanyFilter);
        rdblCapacityHours = pCalculateCapacityHours(base, rdblCapacityExcludeFromCapacityHours);
    });
}

bool clsUtilisation::pGetCapacityHoursForAllEmployeesByPeriod(std::int32_t vintDataAccessMethod,
                                                              const std::string& vstrFinancialYear,
                                                              const std::string& vstrFinancialPeriod,
                                                              double& rdblCapacityHours,
                                                              double& rdblCapacityAvailableHours,
                                                              double& rdblCapacityActualHours,
                                                              double& rdblCapacityExcludeFromCapacityHours,
                                                              const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = rdblCapacityAvailableHours = rdblCapacityActualHours = rdblCapacityExcludeFromCapacityHours = 0;
    return Trapped("-078", messages::kErrorGettingAllPeriodCapacity, [&] {
        // Refused once, not for every employee.
        FilterOf(vvarEmployeeCompanyFilter);
        ForEachEmployee([&](const std::string& employee) {
            double capacity = 0, available = 0, actual = 0, excluded = 0;
            pGetCapacityHoursForEmployeeByPeriod(vintDataAccessMethod, employee, vstrFinancialYear,
                                                 vstrFinancialPeriod, capacity, available, actual, excluded,
                                                 vvarEmployeeCompanyFilter);
            rdblCapacityHours += capacity;
            rdblCapacityAvailableHours += available;
            rdblCapacityActualHours += actual;
            rdblCapacityExcludeFromCapacityHours += excluded;
        });
    });
}

bool clsUtilisation::pGetCapacityHoursForEmployeeByDate(std::int32_t vintDataAccessMethod,
                                                        const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                                        orlan::Date vdatEndDate, double& rdblCapacityHours,
                                                        double& rdblCapacityAvailableHours,
                                                        double& rdblCapacityActualHours,
                                                        double& rdblCapacityExcludeFromCapacityHours,
                                                        const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = rdblCapacityAvailableHours = rdblCapacityActualHours = rdblCapacityExcludeFromCapacityHours = 0;
    return Trapped("-002", messages::kErrorGettingDateCapacity, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        double base = 0;
        WalkCapacityDays(vstrEmployee, vdatStartDate, vdatEndDate, ActualSource(vintDataAccessMethod), filter, base,
                         rdblCapacityAvailableHours, rdblCapacityActualHours);
        if (vintDataAccessMethod == ByDAYSHEETDETAIL)
            GetTimesheetExcludedHoursByDate(vstrEmployee, vdatStartDate, vdatEndDate,
                                            rdblCapacityExcludeFromCapacityHours, vvarEmployeeCompanyFilter);
        else if (vintDataAccessMethod == ByEmployeeDailyPerformanceHours)
            GetPerformanceExcludedHoursByDate(vstrEmployee, vdatStartDate, vdatEndDate,
                                              rdblCapacityExcludeFromCapacityHours, vvarEmployeeCompanyFilter);
        rdblCapacityHours = pCalculateCapacityHours(base, rdblCapacityExcludeFromCapacityHours);
    });
}

bool clsUtilisation::pGetCapacityForecastHoursForEmployeeByDate(
    std::int32_t vintForecastDataAccessMethod, const std::string& vstrEmployee, orlan::Date vdatStartDate,
    orlan::Date vdatEndDate, double& rdblCapacityHours, double& rdblCapacityAvailableHours,
    double& rdblCapacityForecastHours, double& rdblCapacityExcludeFromCapacityHours,
    const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = rdblCapacityAvailableHours = rdblCapacityForecastHours = rdblCapacityExcludeFromCapacityHours =
        0;
    return Trapped("-302", messages::kErrorGettingDateForecastCapacity, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        double base = 0;
        WalkCapacityDays(vstrEmployee, vdatStartDate, vdatEndDate, ForecastSource(vintForecastDataAccessMethod),
                         filter, base, rdblCapacityAvailableHours, rdblCapacityForecastHours);
        if (vintForecastDataAccessMethod == ByFORECASTTIMESHEETDETAIL)
            GetForecastExcludedHoursByDate(vstrEmployee, vdatStartDate, vdatEndDate,
                                           rdblCapacityExcludeFromCapacityHours, vvarEmployeeCompanyFilter);
        rdblCapacityHours = pCalculateCapacityHours(base, rdblCapacityExcludeFromCapacityHours);
    });
}

bool clsUtilisation::pGetCapacityHoursForAllEmployeesByDate(std::int32_t vintDataAccessMethod,
                                                            orlan::Date vdatStartDate, orlan::Date vdatEndDate,
                                                            double& rdblCapacityHours,
                                                            double& rdblCapacityAvailableHours,
                                                            double& rdblCapacityActualHours,
                                                            double& rdblCapacityExcludeFromCapacityHours,
                                                            const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = rdblCapacityAvailableHours = rdblCapacityActualHours = rdblCapacityExcludeFromCapacityHours = 0;
    return Trapped("-102", messages::kErrorGettingDateCapacity, [&] {
        FilterOf(vvarEmployeeCompanyFilter);
        ForEachEmployee([&](const std::string& employee) {
            double capacity = 0, available = 0, actual = 0, excluded = 0;
            pGetCapacityHoursForEmployeeByDate(vintDataAccessMethod, employee, vdatStartDate, vdatEndDate, capacity,
                                               available, actual, excluded, vvarEmployeeCompanyFilter);
            rdblCapacityHours += capacity;
            rdblCapacityAvailableHours += available;
            rdblCapacityActualHours += actual;
            rdblCapacityExcludeFromCapacityHours += excluded;
        });
    });
}

}  // namespace CapacityPlanner
