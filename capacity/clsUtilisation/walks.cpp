// The day walks of the capacity and available-hours members: the day list of
// the span, each day's option (looked up again when the day leaves the
// window of the last answer), and each day's available and worked hours,
// read for the walk's span in one statement each, when a day first needs them.
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "OrlanShared/ModuleSupport.h"
#include "UtilisationSupport.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using OrlanShared::support::ScopedRecordset;

namespace {

double HoursOfDay(const std::map<double, double>& hours, orlan::Date day) {
    const auto found = hours.find(day.DatePart().Serial());
    return found == hours.end() ? 0.0 : found->second;
}

// Object variable not set: the class was not initialised.
constexpr long kErrNoAvailabilityObject = 91;

}  // namespace

clsUtilisation::WorkedSource clsUtilisation::ActualSource(std::int32_t dataAccessMethod) {
    switch (dataAccessMethod) {
        case ByDAYSHEETDETAIL: return WorkedSource::Timesheets;
        case ByEmployeeDailyPerformanceHours: return WorkedSource::Posted;
        default: return WorkedSource::None;
    }
}

clsUtilisation::WorkedSource clsUtilisation::ForecastSource(std::int32_t forecastDataAccessMethod) {
    return forecastDataAccessMethod == ByFORECASTTIMESHEETDETAIL ? WorkedSource::Forecasts : WorkedSource::None;
}

void clsUtilisation::WalkCapacityDays(const std::string& employee, orlan::Date start, orlan::Date end,
                                      WorkedSource source, const std::optional<std::string>& filter,
                                      double& capacityBase, double& availableHours, double& workedHours) {
    if (!mobjAvailability) orlan::Raise(kErrNoAvailabilityObject);
    SetSQL(DayListStatement(employee, start, end, filter));
    ScopedRecordset dayList(ThisComponent());
    dayList.OpenLookUp(mstrSQL, mvarSQLValues);
    if (!dayList.Ptr()) return;
    std::optional<std::map<double, double>> available, worked;
    const auto availableOn = [&](orlan::Date day) {
        if (!available) available = mobjAvailability->EmployeeAvailableHoursOfDays(employee, start, end);
        return HoursOfDay(*available, day);
    };
    const auto workedOn = [&](orlan::Date day) {
        if (!worked) worked = WorkedHoursByDay(source, employee, start, end);
        return HoursOfDay(*worked, day);
    };
    // Every walk asks the first day's option: no window is trusted across calls.
    bool windowKnown = false;
    orlan::Date windowStart, windowEnd;
    for (; !dayList->IsEOF(); dayList->MoveNext()) {
        const orlan::Date day = orlan::CDate((*dayList)["Day"].Value());
        if (!windowKnown || day < windowStart || day > windowEnd) {
            mintCurrentCapacityOption = pGetEmployeeCapacityCalculationOptionID(employee, day);
            // An option from the employee master leaves the zero date: the next day asks again.
            windowStart = mdteAvailabilityStart;
            windowEnd = mdteAvailabilityEnd;
            windowKnown = true;
        }
        double dayAvailable = 0, dayWorked = 0;
        switch (mintCurrentCapacityOption) {
            case ByAvailableHours:
                dayAvailable = availableOn(day);
                capacityBase += dayAvailable;
                break;
            case ByActualHours:
                dayWorked = workedOn(day);
                capacityBase += dayWorked;
                break;
            case ByAvailableORActualHours:
                dayAvailable = availableOn(day);
                if (dayAvailable == 0) dayWorked = workedOn(day);
                capacityBase += dayAvailable != 0 ? dayAvailable : dayWorked;
                break;
            default:  // no capacity
                break;
        }
        availableHours += dayAvailable;
        workedHours += dayWorked;
    }
}

void clsUtilisation::WalkAvailableDays(const std::string& employee, orlan::Date start, orlan::Date end,
                                       WorkedSource source, const std::optional<std::string>& filter,
                                       double& availableHours, double& workedHours) {
    if (!mobjAvailability) orlan::Raise(kErrNoAvailabilityObject);
    SetSQL(DayListStatement(employee, start, end, filter));
    ScopedRecordset dayList(ThisComponent());
    dayList.OpenLookUp(mstrSQL, mvarSQLValues);
    if (!dayList.Ptr() || dayList.Empty()) return;
    const std::map<double, double> available = mobjAvailability->EmployeeAvailableHoursOfDays(employee, start, end);
    std::optional<std::map<double, double>> worked;
    for (; !dayList->IsEOF(); dayList->MoveNext()) {
        const orlan::Date day = orlan::CDate((*dayList)["Day"].Value());
        const double dayAvailable = HoursOfDay(available, day);
        double dayWorked = 0;
        // A day with available hours, however few or negative, brings no worked hours.
        if (dayAvailable == 0) {
            if (!worked) worked = WorkedHoursByDay(source, employee, start, end);
            dayWorked = HoursOfDay(*worked, day);
        }
        availableHours += dayAvailable;
        workedHours += dayWorked;
    }
}

}  // namespace CapacityPlanner
