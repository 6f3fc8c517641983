// Actual and forecast hours of an employee: posted daily figures over a
// span, timesheet and forecast lines over a financial period, and the
// single-day sums the capacity and available-hours walks read (there day by
// day from one statement over the walk's span).
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modStringHandler.h"
#include "UtilisationSupport.h"
#include "orlan/value/Value.h"

namespace CapacityPlanner {

using namespace utilisation;

namespace {

void AppendCondition(std::string& conditions, const std::string& condition) {
    if (!conditions.empty()) conditions += " AND ";
    conditions += condition;
}

}  // namespace

bool clsUtilisation::pGetActualHoursForEmployeeByDate(const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                                      orlan::Date vdatEndDate, double& rdblActualHours,
                                                      const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblActualHours = 0;
    return Trapped("-006", messages::kErrorGettingActualHoursByDate, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        const std::string span = "(((EmployeeDailyPerformanceHours.TodaysDate) >= ? "
                                 "AND (EmployeeDailyPerformanceHours.TodaysDate) <= ?)) ";
        AddSums({PerformanceSumHead("TimesheetTotalHours", "SumOfACTUALHours", filter) + span +
                     "AND EmployeeDailyPerformanceHours.EmployeeNumber = ? "
                     "GROUP BY EmployeeDailyPerformanceHours.EmployeeNumber, "
                     "EmployeeDailyPerformanceHours.FinancialYear, EmployeeDailyPerformanceHours.FinancialPeriod;",
                 {vdatStartDate.DatePart(), vdatEndDate.DatePart(), vstrEmployee}},
                "SumOfACTUALHours", rdblActualHours);
    });
}

bool clsUtilisation::pGetDSDActualHoursForEmployeeByPeriod(const std::string& vstrEmployee,
                                                           const std::string& vstrFinancialYear,
                                                           const std::string& vstrFinancialPeriod,
                                                           double& rdblActualHours,
                                                           const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblActualHours = 0;
    return Trapped("-007", messages::kErrorGettingActualHoursByPeriod, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        orlan::Date start, end;
        PeriodDates(vstrFinancialYear, vstrFinancialPeriod, start, end);
        AddSums(orlan::data::Statement{
                    "SELECT Sum(DAYSHEETDETAIL.Hours) AS SumOfHours FROM DAYSHEETDETAIL " +
                        std::string(filter ? "INNER JOIN Company ON DAYSHEETDETAIL.EmployeeCompanyID = "
                                             "Company.CompanyID "
                                           : "") +
                        "WHERE DAYSHEETDETAIL.\"Todays Date\" >= ? AND DAYSHEETDETAIL.\"Todays Date\" <= ? " +
                        (filter ? "AND " + *filter + " " : std::string()) +
                        "AND DAYSHEETDETAIL.\"Employee Number\" = ? AND ",
                    {start.DatePart(), end.DatePart(), vstrEmployee}} +
                    TimesheetWeeksOf(start, end) + " GROUP BY DAYSHEETDETAIL.\"Employee Number\";",
                "SumOfHours", rdblActualHours);
    });
}

bool clsUtilisation::pGetFTDForecastHoursForEmployeeByPeriod(const std::string& vstrEmployee,
                                                             const std::string& vstrFinancialYear,
                                                             const std::string& vstrFinancialPeriod,
                                                             double& rdblForecastHours,
                                                             const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblForecastHours = 0;
    return Trapped("-307", messages::kErrorGettingForecastHoursByPeriod, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        orlan::Date start, end;
        PeriodDates(vstrFinancialYear, vstrFinancialPeriod, start, end);
        AddSums({"SELECT Sum(ForecastTimesheetDetail.Hours) AS SumOfHours "
                 "FROM ForecastTimesheetDetail " +
                     std::string(filter ? "INNER JOIN Company ON ForecastTimesheetDetail.EmployeeCompanyID = "
                                          "Company.CompanyID "
                                        : "") +
                     "WHERE ForecastTimesheetDetail.\"Todays Date\" >= ? AND ForecastTimesheetDetail.\"Todays Date\" <= ? " +
                     (filter ? "AND " + *filter + " " : std::string()) +
                     "AND ForecastTimesheetDetail.\"Employee Number\" = ? "
                     "GROUP BY ForecastTimesheetDetail.\"Employee Number\";",
                 {start.DatePart(), end.DatePart(), vstrEmployee}},
                "SumOfHours", rdblForecastHours);
    });
}

bool clsUtilisation::GetDaysheetActualHoursByDate(const std::string& employee, orlan::Date start, orlan::Date end,
                                                  double& actualHours) {
    actualHours = 0;
    return Trapped("-015", messages::kErrorGettingActualHoursByDate, [&] {
        mstrCondition.clear();
        AppendCondition(mstrCondition, "(DAYSHEETDETAIL.\"Todays Date\" >= ?)  "
                                       "AND (DAYSHEETDETAIL.\"Todays Date\" <= ?)");
        AppendCondition(mstrCondition, "(TimesheetAppProStages.tiasProcessType = 'CHG')");
        if (mintReportActualHours == 1) AppendCondition(mstrCondition, "((TimesheetAppProStages.tiasProcessIsPosted)=1)");
        AppendCondition(mstrCondition, "DAYSHEETDETAIL.\"Employee Number\" = ?");
        mstrGrouping = " GROUP BY DAYSHEETDETAIL.\"Employee Number\";";
        AddSums(orlan::data::Statement{"SELECT Sum(DAYSHEETDETAIL.Hours) AS SumOfHours FROM DAYSHEETDETAIL " +
                                           std::string(kTimesheetLineStages) + " WHERE " + mstrCondition + " AND ",
                                       {start.DatePart(), end.DatePart(), employee}} +
                    TimesheetWeeksOf(start, end) + mstrGrouping,
                "SumOfHours", actualHours);
    });
}

bool clsUtilisation::GetForecastHoursByDate(const std::string& employee, orlan::Date start, orlan::Date end,
                                            double& forecastHours) {
    forecastHours = 0;
    return Trapped("-017", messages::kErrorGettingForecastHoursByDate, [&] {
        AddSums({"SELECT Sum(ForecastTimesheetDetail.Hours) AS SumOfHours "
                 "FROM ForecastTimesheetDetail "
                 "WHERE (((ForecastTimesheetDetail.\"Todays Date\") >= ? "
                 "AND (ForecastTimesheetDetail.\"Todays Date\") <= ?)) "
                 "AND ForecastTimesheetDetail.\"Employee Number\" = ? "
                 "GROUP BY ForecastTimesheetDetail.\"Employee Number\";",
                 {start.DatePart(), end.DatePart(), employee}},
                "SumOfHours", forecastHours);
    });
}

std::map<double, double> clsUtilisation::WorkedHoursByDay(WorkedSource source, const std::string& employee,
                                                          orlan::Date start, orlan::Date end) {
    std::map<double, double> hours;
    const char* step = "-006";
    const char* text = messages::kErrorGettingActualHoursByDate;
    orlan::data::Statement statement;
    const std::vector<orlan::Variant> span{employee, start.DatePart(), end.DatePart()};
    switch (source) {
        case WorkedSource::None: return hours;
        case WorkedSource::Posted:
            statement = {"SELECT EmployeeDailyPerformanceHours.TodaysDate AS WorkDay, "
                         "Sum(EmployeeDailyPerformanceHours.TimesheetTotalHours) AS WorkedHours "
                         "FROM EmployeeDailyPerformanceHours "
                         "WHERE EmployeeDailyPerformanceHours.EmployeeNumber = ? "
                         "AND EmployeeDailyPerformanceHours.TodaysDate >= ? "
                         "AND EmployeeDailyPerformanceHours.TodaysDate <= ? "
                         "GROUP BY EmployeeDailyPerformanceHours.TodaysDate",
                         span};
            break;
        case WorkedSource::Timesheets:
            step = "-015";
            statement = orlan::data::Statement{"SELECT DAYSHEETDETAIL.\"Todays Date\" AS WorkDay, "
                                               "Sum(DAYSHEETDETAIL.Hours) AS WorkedHours "
                                               "FROM DAYSHEETDETAIL " + std::string(kTimesheetLineStages) +
                                                   "WHERE DAYSHEETDETAIL.\"Employee Number\" = ? "
                                                   "AND DAYSHEETDETAIL.\"Todays Date\" >= ? "
                                                   "AND DAYSHEETDETAIL.\"Todays Date\" <= ? AND ",
                                               span} +
                        TimesheetWeeksOf(start, end) + " AND TimesheetAppProStages.tiasProcessType = 'CHG' " +
                        (mintReportActualHours == 1 ? "AND TimesheetAppProStages.tiasProcessIsPosted = 1 "
                                                    : std::string()) +
                        "GROUP BY DAYSHEETDETAIL.\"Todays Date\"";
            break;
        case WorkedSource::Forecasts:
            step = "-017";
            text = messages::kErrorGettingForecastHoursByDate;
            statement = {"SELECT ForecastTimesheetDetail.\"Todays Date\" AS WorkDay, "
                         "Sum(ForecastTimesheetDetail.Hours) AS WorkedHours "
                         "FROM ForecastTimesheetDetail "
                         "WHERE ForecastTimesheetDetail.\"Employee Number\" = ? "
                         "AND ForecastTimesheetDetail.\"Todays Date\" >= ? "
                         "AND ForecastTimesheetDetail.\"Todays Date\" <= ? "
                         "GROUP BY ForecastTimesheetDetail.\"Todays Date\"",
                         span};
            break;
    }
    Trapped(step, text, [&] {
        SetSQL(statement);
        OrlanShared::support::ScopedRecordset rows(ThisComponent());
        rows.OpenReadOnly(mstrSQL, mvarSQLValues);
        if (!rows.Ptr()) return;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            // The single day's sum matches lines dated at midnight alone.
            const orlan::Date day = orlan::CDate((*rows)["WorkDay"].Value());
            if (day.DatePart().Serial() != day.Serial()) continue;
            hours[day.Serial()] += OrlanShared::modStringHandler::NzDouble((*rows)["WorkedHours"].Value());
        }
    });
    return hours;
}

}  // namespace CapacityPlanner
