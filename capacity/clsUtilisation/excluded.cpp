// Hours excluded from capacity: the posted daily figures' excluded hours by
// the period stamped on them or by dates, and the flagged timesheet (charge
// stages) and forecast lines by dates, their by-period forms through the
// period's dates.
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "UtilisationSupport.h"

namespace CapacityPlanner {

using namespace utilisation;

namespace {

constexpr const char* kSumOfExcluded = "SumOfExcludeFromCapacityHours";

void AppendExcludedCondition(std::string& conditions, const std::string& condition) {
    if (!conditions.empty()) conditions += " AND ";
    conditions += condition;
}

}  // namespace

bool clsUtilisation::GetPerformanceExcludedHoursByPeriod(const std::string& employee, const std::string& year,
                                                         const std::string& period, double& excludedHours,
                                                         const orlan::Variant& filterValue) {
    excludedHours = 0;
    return Trapped("-008", messages::kErrorGettingExcludedByPeriod, [&] {
        const std::optional<std::string> filter = FilterOf(filterValue);
        if (!filter)
            if (const auto kept = KeptPostedSums(employee, year, period)) {
                excludedHours = kept->excluded;
                return;
            }
        AddSums({PerformanceSumHead("ExcludeFromCapacityHours", kSumOfExcluded, filter) + kPerformancePeriodGroup,
                 {employee, year, period}},
                kSumOfExcluded, excludedHours);
    });
}

bool clsUtilisation::GetPerformanceExcludedHoursByDate(const std::string& employee, orlan::Date start,
                                                       orlan::Date end, double& excludedHours,
                                                       const orlan::Variant& filterValue) {
    excludedHours = 0;
    return Trapped("-009", messages::kErrorGettingExcludedByDate, [&] {
        const std::optional<std::string> filter = FilterOf(filterValue);
        AddSums({PerformanceSumHead("ExcludeFromCapacityHours", kSumOfExcluded, filter) +
                     "(((EmployeeDailyPerformanceHours.TodaysDate) >= ? "
                     "AND (EmployeeDailyPerformanceHours.TodaysDate) <= ?)) "
                     "AND EmployeeDailyPerformanceHours.EmployeeNumber = ? "
                     "GROUP BY EmployeeDailyPerformanceHours.EmployeeNumber;",
                 {start.DatePart(), end.DatePart(), employee}},
                kSumOfExcluded, excludedHours);
    });
}

bool clsUtilisation::GetTimesheetExcludedHoursByPeriod(const std::string& employee, const std::string& year,
                                                       const std::string& period, double& excludedHours,
                                                       const orlan::Variant& filter) {
    excludedHours = 0;
    return Trapped("-010", messages::kErrorGettingExcludedByPeriod, [&] {
        orlan::Date start, end;
        PeriodDates(year, period, start, end);
        GetTimesheetExcludedHoursByDate(employee, start, end, excludedHours, filter);
    });
}

bool clsUtilisation::GetTimesheetExcludedHoursByDate(const std::string& employee, orlan::Date start,
                                                     orlan::Date end, double& excludedHours,
                                                     const orlan::Variant& filterValue) {
    excludedHours = 0;
    return Trapped("-011", messages::kErrorGettingExcludedByDate, [&] {
        const std::optional<std::string> filter = FilterOf(filterValue);
        if (TakeExcludedHoursRead(WorkedSource::Timesheets, start, end, filter, excludedHours)) return;
        mstrCondition.clear();
        AppendExcludedCondition(mstrCondition, "DAYSHEETDETAIL.ExcludeFromCapacity = 1 ");
        AppendExcludedCondition(mstrCondition, "(DAYSHEETDETAIL.\"Todays Date\" >= ?)  "
                                               "AND (DAYSHEETDETAIL.\"Todays Date\" <= ?)");
        AppendExcludedCondition(mstrCondition, "(TimesheetAppProStages.tiasProcessType = 'CHG')");
        if (mintReportActualHours == 1)
            AppendExcludedCondition(mstrCondition, "((TimesheetAppProStages.tiasProcessIsPosted)=1)");
        if (filter) AppendExcludedCondition(mstrCondition, *filter);
        AppendExcludedCondition(mstrCondition, "DAYSHEETDETAIL.\"Employee Number\" = ?");
        mstrGrouping = " GROUP BY DAYSHEETDETAIL.\"Employee Number\",DAYSHEETDETAIL.\"Todays Date\";";
        AddSums(orlan::data::Statement{"SELECT Sum(DAYSHEETDETAIL.Hours) AS SumOfExcludeFromCapacityHours " +
                    std::string(filter ? "FROM (DAYSHEETDETAIL "
                                         "INNER JOIN Company ON DAYSHEETDETAIL.EmployeeCompanyID = Company.CompanyID) "
                                       : "FROM DAYSHEETDETAIL ") +
                    "INNER JOIN (TimesheetAppPro "
                    "INNER JOIN TimesheetAppProStages "
                    "ON (TimesheetAppPro.tiapProcessID = TimesheetAppProStages.tiasProcessID) "
                    "AND (TimesheetAppPro.tiapProcessType = TimesheetAppProStages.tiasProcessType)) "
                    "ON (DAYSHEETDETAIL.TimeApprovalChargeStageID = TimesheetAppProStages.tiasProcessStageID) "
                    "AND (DAYSHEETDETAIL.TimeApprovalChargeProcessID = TimesheetAppProStages.tiasProcessID) "
                    " WHERE " + mstrCondition + " AND ",
                {start.DatePart(), end.DatePart(), employee}} +
                    TimesheetWeeksOf(start, end) + mstrGrouping,
                kSumOfExcluded, excludedHours);
    });
}

bool clsUtilisation::GetForecastExcludedHoursByPeriod(const std::string& employee, const std::string& year,
                                                      const std::string& period, double& excludedHours,
                                                      const orlan::Variant& filter) {
    excludedHours = 0;
    return Trapped("-310", messages::kErrorGettingForecastExcludedByPeriod, [&] {
        orlan::Date start, end;
        PeriodDates(year, period, start, end);
        GetForecastExcludedHoursByDate(employee, start, end, excludedHours, filter);
    });
}

bool clsUtilisation::GetForecastExcludedHoursByDate(const std::string& employee, orlan::Date start, orlan::Date end,
                                                    double& excludedHours, const orlan::Variant& filterValue) {
    excludedHours = 0;
    return Trapped("-311", messages::kErrorGettingForecastExcludedByDate, [&] {
        const std::optional<std::string> filter = FilterOf(filterValue);
        if (TakeExcludedHoursRead(WorkedSource::Forecasts, start, end, filter, excludedHours)) return;
        AddSums({"SELECT Sum(ForecastTimesheetDetail.Hours) AS SumOfExcludeFromCapacityHours "
                 "FROM ForecastTimesheetDetail " +
                     std::string(filter ? "INNER JOIN Company ON ForecastTimesheetDetail.EmployeeCompanyID = "
                                          "Company.CompanyID "
                                        : "") +
                     "WHERE ForecastTimesheetDetail.ExcludeFromCapacity = 1 " +
                     (filter ? "AND " + *filter + " " : std::string()) +
                     "AND ForecastTimesheetDetail.\"Employee Number\" = ? "
                     "AND ForecastTimesheetDetail.\"Todays Date\" >= ? "
                     "AND ForecastTimesheetDetail.\"Todays Date\" <= ? "
                     "GROUP BY ForecastTimesheetDetail.\"Employee Number\",ForecastTimesheetDetail.\"Todays Date\";",
                 {employee, start.DatePart(), end.DatePart()}},
                kSumOfExcluded, excludedHours);
    });
}

}  // namespace CapacityPlanner
