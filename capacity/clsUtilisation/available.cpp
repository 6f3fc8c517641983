// Available hours of an employee or of every employee, by financial period or
// by span, beside the worked (or forecast) hours of the days without any.
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "UtilisationSupport.h"

namespace CapacityPlanner {

// The result is false when the body raises and also when a failure was merely reported on the way,
// since the trap compares the failure count before and after. A caller should use the hours only
// when it is true.
bool clsUtilisation::pGetAvailableHoursForEmployeeByPeriod(std::int32_t vintDataAccessMethod,
                                                           const std::string& vstrEmployee,
                                                           const std::string& vstrFinancialYear,
                                                           const std::string& vstrFinancialPeriod,
                                                           double& rdblAvailableHours, double& rdblActualHours,
                                                           const orlan::Variant& vvarEmployeeCompanyFilter) {
    // Cleared outside the trap, before anything can fail, so a period whose dates cannot be found
    // leaves zeros and not the caller's old figures.
    rdblAvailableHours = rdblActualHours = 0;
    return Trapped("-003", messages::kErrorGettingAvailableHoursByPeriod, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        orlan::Date start, end;
        // Turns the year and period into the first and last day of the walk. It has to come first,
        // as start and end hold no useful dates until then.
        PeriodDates(vstrFinancialYear, vstrFinancialPeriod, start, end);
        WalkAvailableDays(vstrEmployee, start, end, ActualSource(vintDataAccessMethod), filter, rdblAvailableHours,
                          rdblActualHours);
    });
}

// The same walk as for the actual hours, over the same period dates; only the source of the second
// figure differs, chosen by the forecast access method.
bool clsUtilisation::pGetAvailableForecastHoursForEmployeeByPeriod(std::int32_t vintForecastDataAccessMethod,
                                                                   const std::string& vstrEmployee,
                                                                   const std::string& vstrFinancialYear,
                                                                   const std::string& vstrFinancialPeriod,
                                                                   double& rdblAvailableHours,
                                                                   double& rdblForecastHours,
                                                                   const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblAvailableHours = rdblForecastHours = 0;
    return Trapped("-303", messages::kErrorGettingForecastAvailableHoursByPeriod, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        orlan::Date start, end;
        PeriodDates(vstrFinancialYear, vstrFinancialPeriod, start, end);
        WalkAvailableDays(vstrEmployee, start, end, ForecastSource(vintForecastDataAccessMethod), filter,
                          rdblAvailableHours, rdblForecastHours);
    });
}

// The span is used as the caller gives it, without a look at the financial periods, so it may
// cover part of a period or several.
bool clsUtilisation::pGetAvailableHoursForEmployeeByDate(std::int32_t vintDataAccessMethod,
                                                         const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                                         orlan::Date vdatEndDate, double& rdblAvailableHours,
                                                         double& rdblActualHours,
                                                         const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblAvailableHours = rdblActualHours = 0;
    return Trapped("-004", messages::kErrorGettingAvailableHoursByDate, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        WalkAvailableDays(vstrEmployee, vdatStartDate, vdatEndDate, ActualSource(vintDataAccessMethod), filter,
                          rdblAvailableHours, rdblActualHours);
    });
}

// Combines the caller's own span with the forecast source. Its step number differs from that of
// the actual hours, so a report shows which of the two failed.
bool clsUtilisation::pGetAvailableForecastHoursForEmployeeByDate(std::int32_t vintForecastDataAccessMethod,
                                                                 const std::string& vstrEmployee,
                                                                 orlan::Date vdatStartDate, orlan::Date vdatEndDate,
                                                                 double& rdblAvailableHours, double& rdblForecastHours,
                                                                 const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblAvailableHours = rdblForecastHours = 0;
    return Trapped("-304", messages::kErrorGettingAvailableForecastHoursByDate, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        WalkAvailableDays(vstrEmployee, vdatStartDate, vdatEndDate, ForecastSource(vintForecastDataAccessMethod),
                          filter, rdblAvailableHours, rdblForecastHours);
    });
}

// Both totals are cleared once, before the first employee, and the same two variables go into
// every walk. Clearing them inside the loop would leave only the last employee's hours.
bool clsUtilisation::pGetAvailableHoursForAllEmployeesByDate(std::int32_t vintDataAccessMethod,
                                                             orlan::Date vdatStartDate, orlan::Date vdatEndDate,
                                                             double& rdblAvailableHours, double& rdblActualHours,
                                                             const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblAvailableHours = rdblActualHours = 0;
    return Trapped("-016", messages::kErrorGettingAllAvailableHoursByDate, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        // The list holds every row of the employee table; the company filter does not shorten it
        // but is handed to each walk. An error raised in one walk ends the loop, so the totals
        // then lack the remaining employees. A failure that is only reported lets the loop go on,
        // yet still makes the result false.
        ForEachEmployee([&](const std::string& employee) {
            WalkAvailableDays(employee, vdatStartDate, vdatEndDate, ActualSource(vintDataAccessMethod), filter,
                              rdblAvailableHours, rdblActualHours);
        });
    });
}

}  // namespace CapacityPlanner
