// Utilisation (billable) hours: posted by period, by span and year to date;
// timesheet lines by span; forecast lines by span, by period and year to date.
#include "CapacityPlanner/clsUtilisation.h"
#include "CapacityPlanner/messages.h"
#include "UtilisationSupport.h"

namespace CapacityPlanner {

using namespace utilisation;

namespace {

// The by-date statement below spells this alias out in its own SQL text, while the by-period one
// is handed the constant. Change the name here and the literal there together, or the sum is asked
// for under a column the statement does not return.
constexpr const char* kSumOfBillable = "SumOfTimesheetBillableHours";
// Must match the alias written in BillableLinesStatement, which all the line-table members share.
constexpr const char* kSumOfLineHours = "SumOfHours";

// The billable lines of a span of a line table (DAYSHEETDETAIL or ForecastTimesheetDetail).
orlan::data::Statement BillableLinesStatement(const std::string& table, const std::string& employee,
                                              orlan::Date start, orlan::Date end,
                                              const std::optional<std::string>& filter) {
    // The table name is spliced in because SQL cannot bind an identifier; the employee and both
    // dates are bound, in the order of their markers. Company is joined only for a filter, so that
    // the condition can name its columns, and the inner join then drops lines whose company has no
    // row there. Both ends of the span count, cut to whole days. With no GROUP BY the sum comes
    // back as one row even when no line matches, and is then Null.
    orlan::data::Statement statement{
        "SELECT Sum(" + table + ".Hours) AS SumOfHours FROM " + table + " " +
            (filter ? "INNER JOIN Company ON " + table + ".EmployeeCompanyID = Company.CompanyID " : std::string()) +
            "WHERE " + table + ".Billable = 1 AND " + table + ".\"Employee Number\" = ? AND " + table +
            ".\"Todays Date\" >= ? AND " + table + ".\"Todays Date\" <= ?" +
            (filter ? " AND " + *filter : std::string()),
        {employee, start.DatePart(), end.DatePart()}};
    // Timesheet lines get a further condition on the weeks of the span; forecast lines do not. It
    // is appended as plain text, so the statement above must still end inside its WHERE clause,
    // with no grouping or semicolon.
    if (table == "DAYSHEETDETAIL") statement += " AND " + TimesheetWeeksOf(start, end);
    return statement;
}

}  // namespace

// Answers from the posted sums already kept when it can, and otherwise queries the posted hours.
// The output is zeroed before the trapped body starts, so a failure early in the body cannot leave
// the caller's previous figure standing.
bool clsUtilisation::pGetPeriodUtilisationHoursForEmployeeByPeriod(const std::string& vstrEmployee,
                                                                   const std::string& vstrFinancialYear,
                                                                   const std::string& vstrFinancialPeriod,
                                                                   double& rdblUtilisationHours,
                                                                   const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblUtilisationHours = 0;
    return Trapped("-100", messages::kErrorGettingPeriodUtilisation, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        // The kept sums are looked up by employee, year and period alone, so they cannot answer
        // for a company filter; a filtered call goes to the query every time.
        if (!filter)
            if (const auto kept = KeptPostedSums(vstrEmployee, vstrFinancialYear, vstrFinancialPeriod)) {
                rdblUtilisationHours = kept->billable;
                // Leaves only the lambda; Trapped still finishes the call.
                return;
            }
        AddSums({PerformanceSumHead("TimesheetBillableHours", kSumOfBillable, filter) + kPerformancePeriodGroup,
                 {vstrEmployee, vstrFinancialYear, vstrFinancialPeriod}},
                kSumOfBillable, rdblUtilisationHours);
    });
}

// Sums the posted days of a span directly, without the kept sums, which are held by period and not
// by date.
bool clsUtilisation::pGetPeriodUtilisationHoursForEmployeeByDate(const std::string& vstrEmployee,
                                                                 orlan::Date vdatStartDate, orlan::Date vdatEndDate,
                                                                 double& rdblUtilisationHours,
                                                                 const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblUtilisationHours = 0;
    return Trapped("-101", messages::kErrorGettingPeriodUtilisation, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        // The values follow the markers: both dates first and the employee last, unlike the
        // line-table statement. The filter text sits between them and brings no value of its own.
        // Because of the GROUP BY, an employee with nothing posted in the span gives no row at
        // all, rather than a row with a Null sum.
        AddSums({"SELECT Sum(EmployeeDailyPerformanceHours.TimesheetBillableHours) AS SumOfTimesheetBillableHours " +
                     (filter ? std::string(kPerformanceToCompany) : std::string("FROM EmployeeDailyPerformanceHours ")) +
                     "WHERE EmployeeDailyPerformanceHours.TodaysDate >= ? "
                     "AND EmployeeDailyPerformanceHours.TodaysDate <= ? " +
                     (filter ? "AND " + *filter + " " : std::string()) +
                     "AND EmployeeDailyPerformanceHours.EmployeeNumber = ? "
                     "GROUP BY EmployeeDailyPerformanceHours.EmployeeNumber;",
                 {vdatStartDate.DatePart(), vdatEndDate.DatePart(), vstrEmployee}},
                kSumOfBillable, rdblUtilisationHours);
    });
}

// Reads the timesheet lines themselves instead of the posted daily hours. The filter is resolved
// inside the trapped body, so a refused one is reported under this member's step.
bool clsUtilisation::pGetDSDUtilisationHoursForEmployee(const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                                        orlan::Date vdatEndDate, double& rdblUtilisationHours,
                                                        const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblUtilisationHours = 0;
    return Trapped("-601", messages::kErrorGettingWeekUtilisation, [&] {
        AddSums(BillableLinesStatement("DAYSHEETDETAIL", vstrEmployee, vdatStartDate, vdatEndDate,
                                       FilterOf(vvarEmployeeCompanyFilter)),
                kSumOfLineHours, rdblUtilisationHours);
    });
}

// Calls the by-period member once for each period up to the one given: "03" adds "01", "02" and
// "03". Without a filter, each period can therefore come from the kept sums. The result of each
// inner call is not carried into this member's own.
bool clsUtilisation::pGetYTDUtilisationForEmployee(const std::string& vstrEmployee,
                                                   const std::string& vstrFinancialYear,
                                                   const std::string& vstrFinancialPeriod,
                                                   double& rdblUtilisationHours,
                                                   const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblUtilisationHours = 0;
    return Trapped("-019", messages::kErrorGettingYTDUtilisation, [&] {
        ForEachPeriodToDate(vstrFinancialPeriod, [&](const std::string& period) {
            // The by-period member zeroes its output first, so it needs a local of its own. Given
            // the running total instead, periods of 120 and 130 hours would end as 130, not 250.
            double hours = 0;
            pGetPeriodUtilisationHoursForEmployeeByPeriod(vstrEmployee, vstrFinancialYear, period, hours,
                                                          vvarEmployeeCompanyFilter);
            rdblUtilisationHours += hours;
        });
    });
}

// The forecast counterpart of the timesheet span: same statement, other table, and no condition on
// timesheet weeks.
bool clsUtilisation::pGetFTDUtilisationHoursForEmployee(const std::string& vstrEmployee, orlan::Date vdatStartDate,
                                                        orlan::Date vdatEndDate, double& rdblUtilisationHours,
                                                        const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblUtilisationHours = 0;
    return Trapped("-504", messages::kErrorGettingForecastWeekUtilisation, [&] {
        AddSums(BillableLinesStatement("ForecastTimesheetDetail", vstrEmployee, vdatStartDate, vdatEndDate,
                                       FilterOf(vvarEmployeeCompanyFilter)),
                kSumOfLineHours, rdblUtilisationHours);
    });
}

// Adds up forecast periods the way the posted year to date does, but every period is read from the
// forecast lines.
bool clsUtilisation::pGetYTDForecastUtilisationForEmployee(const std::string& vstrEmployee,
                                                           const std::string& vstrFinancialYear,
                                                           const std::string& vstrFinancialPeriod,
                                                           double& rdblUtilisationHours,
                                                           const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblUtilisationHours = 0;
    return Trapped("-505", messages::kErrorGettingForecastYTDUtilisation, [&] {
        ForEachPeriodToDate(vstrFinancialPeriod, [&](const std::string& period) {
            // Separate for each period because the call below resets what it is given.
            double hours = 0;
            pGetForecastPeriodUtilisationHoursForEmployeeByPeriod(vstrEmployee, vstrFinancialYear, period, hours,
                                                                  vvarEmployeeCompanyFilter);
            rdblUtilisationHours += hours;
        });
    });
}

// Forecast lines are selected by day, so the financial period is first turned into its start and
// end dates and then summed as a span.
bool clsUtilisation::pGetForecastPeriodUtilisationHoursForEmployeeByPeriod(
    const std::string& vstrEmployee, const std::string& vstrFinancialYear, const std::string& vstrFinancialPeriod,
    double& rdblUtilisationHours, const orlan::Variant& vvarEmployeeCompanyFilter) {
    rdblUtilisationHours = 0;
    return Trapped("-506", messages::kErrorGettingBudgetPeriodUtilisation, [&] {
        const std::optional<std::string> filter = FilterOf(vvarEmployeeCompanyFilter);
        orlan::Date start, end;
        // Fills both dates, so it has to run before the statement is built from them.
        PeriodDates(vstrFinancialYear, vstrFinancialPeriod, start, end);
        AddSums(BillableLinesStatement("ForecastTimesheetDetail", vstrEmployee, start, end, filter), kSumOfLineHours,
                rdblUtilisationHours);
    });
}

}  // namespace CapacityPlanner
