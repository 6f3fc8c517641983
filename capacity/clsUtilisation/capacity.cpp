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
        EmployeeCapacity(
            vstrEmployee, start, end, ActualSource(vintDataAccessMethod), filter,
            [&](double& excluded) {
                if (vintDataAccessMethod == ByDAYSHEETDETAIL)
                    GetTimesheetExcludedHoursByPeriod(vstrEmployee, vstrFinancialYear, vstrFinancialPeriod, excluded,
                                                      vvarEmployeeCompanyFilter);
                else if (vintDataAccessMethod == ByEmployeeDailyPerformanceHours)
                    GetPerformanceExcludedHoursByPeriod(vstrEmployee, vstrFinancialYear, vstrFinancialPeriod, excluded,
                                                        vvarEmployeeCompanyFilter);
            },
            rdblCapacityHours, rdblCapacityAvailableHours, rdblCapacityActualHours,
            rdblCapacityExcludeFromCapacityHours);
    });
}

bool clsUtilisation::pGetCapacityForecastHoursForEmployeeByPeriod(
    std::int32_t vintForecastDataAccessMethod, const std::string& vstrEmployee, const std::string& vstrFinancialYear,
    const std::string& vstrFinancialPeriod, double& rdblCapacityHours, double& rdblCapacityAvailableHours,
    double& rdblCapacityForecastHours, double& rdblCapacityExcludeFromCapacityHours,
    const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblCapacityHours = rdblCapacityAvailableHours = rdblCapacityForecastHours = rdblCapacityExcludeFromCapacityHours =
        0;
    return Trapped("-014", messages::kErrorGettingPeriodCapacity, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        orlan::Date start, end;
        PeriodDates(vstrFinancialYear, vstrFinancialPeriod, start, end);
        EmployeeCapacity(
            vstrEmployee, start, end, ForecastSource(vintForecastDataAccessMethod), filter,
            [&](double& excluded) {
                if (vintForecastDataAccessMethod == ByFORECASTTIMESHEETDETAIL)
                    GetForecastExcludedHoursByPeriod(vstrEmployee, vstrFinancialYear, vstrFinancialPeriod, excluded,
                                                     vvarEmployeeCompanyFilter);
            },
            rdblCapacityHours, rdblCapacityAvailableHours, rdblCapacityForecastHours,
            rdblCapacityExcludeFromCapacityHours);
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
        SumCapacityOfEmployees(
            [&](const std::string& employee, double& capacity, double& available, double& actual, double& excluded) {
                pGetCapacityHoursForEmployeeByPeriod(vintDataAccessMethod, employee, vstrFinancialYear,
                                                     vstrFinancialPeriod, capacity, available, actual, excluded,
                                                     vvarEmployeeCompanyFilter);
            },
            rdblCapacityHours, rdblCapacityAvailableHours, rdblCapacityActualHours,
            rdblCapacityExcludeFromCapacityHours);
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
        EmployeeCapacity(
            vstrEmployee, vdatStartDate, vdatEndDate, ActualSource(vintDataAccessMethod), filter,
            [&](double& excluded) {
                if (vintDataAccessMethod == ByDAYSHEETDETAIL)
                    GetTimesheetExcludedHoursByDate(vstrEmployee, vdatStartDate, vdatEndDate, excluded,
                                                    vvarEmployeeCompanyFilter);
                else if (vintDataAccessMethod == ByEmployeeDailyPerformanceHours)
                    GetPerformanceExcludedHoursByDate(vstrEmployee, vdatStartDate, vdatEndDate, excluded,
                                                      vvarEmployeeCompanyFilter);
            },
            rdblCapacityHours, rdblCapacityAvailableHours, rdblCapacityActualHours,
            rdblCapacityExcludeFromCapacityHours);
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
        EmployeeCapacity(
            vstrEmployee, vdatStartDate, vdatEndDate, ForecastSource(vintForecastDataAccessMethod), filter,
            [&](double& excluded) {
                if (vintForecastDataAccessMethod == ByFORECASTTIMESHEETDETAIL)
                    GetForecastExcludedHoursByDate(vstrEmployee, vdatStartDate, vdatEndDate, excluded,
                                                   vvarEmployeeCompanyFilter);
            },
            rdblCapacityHours, rdblCapacityAvailableHours, rdblCapacityForecastHours,
            rdblCapacityExcludeFromCapacityHours);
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
        SumCapacityOfEmployees(
            [&](const std::string& employee, double& capacity, double& available, double& actual, double& excluded) {
                pGetCapacityHoursForEmployeeByDate(vintDataAccessMethod, employee, vdatStartDate, vdatEndDate,
                                                   capacity, available, actual, excluded, vvarEmployeeCompanyFilter);
            },
            rdblCapacityHours, rdblCapacityAvailableHours, rdblCapacityActualHours,
            rdblCapacityExcludeFromCapacityHours);
    });
}

void clsUtilisation::EmployeeCapacity(const std::string& employee, orlan::Date start, orlan::Date end,
                                      WorkedSource source, const std::optional<std::string>& filter,
                                      const std::function<void(double& excludedHours)>& readExcluded,
                                      double& capacityHours, double& availableHours, double& workedHours,
                                      double& excludedHours) {
    double base = 0;
    WalkCapacityDays(employee, start, end, source, filter, base, availableHours, workedHours);
    readExcluded(excludedHours);
    capacityHours = pCalculateCapacityHours(base, excludedHours);
}

void clsUtilisation::SumCapacityOfEmployees(
    const std::function<void(const std::string& employee, double& capacityHours, double& availableHours,
                             double& workedHours, double& excludedHours)>& one,
    double& capacityHours, double& availableHours, double& workedHours, double& excludedHours) {
    ForEachEmployee([&](const std::string& employee) {
        double capacity = 0, available = 0, worked = 0, excluded = 0;
        one(employee, capacity, available, worked, excluded);
        capacityHours += capacity;
        availableHours += available;
        workedHours += worked;
        excludedHours += excluded;
    });
}

}  // namespace CapacityPlanner
