// The employee utilisation report by financial period over a financial year
// (July 2023 to June 2024) of the sample firm at 100, 300 and 1,000
// employees, with every measure: budget, forecast and actual, each over the
// year's twelve periods, and budget, actual and variance over its first
// quarter. On SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL. Every employee has two timesheet lines, two forecast lines and
// a posted day for every day of the year. Prints timesheet and forecast day
// rows per second; the targets are 10,000 a second on SQLite and 5,000 on
// PostgreSQL, and the time per row at the largest firm within 1.5 times that
// at the smallest. ORLAN_BENCH_EMPLOYEES (say "20") runs one firm of that size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <fmt/core.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsHRMFC024.h"
#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchSql.h"
#include "CapacityPlanner/CapacityPlanner.h"
#include "CommonKit/CommonKit.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::Target;

constexpr const char* kYear = "2024";
constexpr const char* kFirstDay = "2023-07-01";
constexpr const char* kLastDay = "2024-06-30";
constexpr double kSqliteRowsPerSecond = 10000;
constexpr double kServerRowsPerSecond = 5000;
constexpr double kLargestToSmallestPerRow = 1.5;

struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    long dayRows = 0;
    bool built = false;
    long rows = 0;
    double percents = 0;  // the sum of every period percent written, to compare the back ends
};
std::map<std::string, std::map<int, Result>> results;

// Two lines (6 billable hours, 2 not) a day of the year for every employee,
// into the timesheet lines (at the first stage of a charge process) or the forecast lines.
std::string DayLinesStatement(const char* table, bool timesheet, int item, int hours, int billable) {
    return fmt::format(
        "INSERT INTO {0} (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", ServiceID, "
        "EmployeeCompanyID, Hours, Billable, ExcludeFromCapacity{1}) "
        "SELECT WEEKENDDAYS.\"Week End Date\", EMPLOYEE.\"Employee Number\", {2}, WEEKENDDAYS.Days, 'CONSULT', "
        "EMPLOYEE.CompanyID, {3}, {4}, 0{5} FROM EMPLOYEE CROSS JOIN WEEKENDDAYS{6} "
        "WHERE WEEKENDDAYS.Days >= '{7}' AND WEEKENDDAYS.Days <= '{8}'{9}",
        table, timesheet ? ", TimeApprovalChargeProcessID, TimeApprovalChargeStageID" : "", item, hours, billable,
        timesheet ? ", TimesheetAppProStages.tiasProcessID, TimesheetAppProStages.tiasProcessStageID" : "",
        timesheet ? " CROSS JOIN TimesheetAppProStages" : "", kFirstDay, kLastDay,
        timesheet ? " AND TimesheetAppProStages.tiasProcessType = 'CHG' "
                    "AND TimesheetAppProStages.tiasProcessStageSequence = (SELECT MIN(First.tiasProcessStageSequence) "
                    "FROM TimesheetAppProStages First WHERE First.tiasProcessType = 'CHG') "
                    "AND TimesheetAppProStages.tiasProcessID = (SELECT MIN(First.tiasProcessID) "
                    "FROM TimesheetAppProStages First WHERE First.tiasProcessType = 'CHG')"
                  : "");
}

data::ConnectionPtr BuildFirm(const Target& target, int employees) {
    auto connection = bench::FreshSampleFirm(target, {.employees = employees, .weeksOfHistory = 1});
    connection->BeginTrans();
    connection->Execute("DELETE FROM DAYSHEETDETAIL");
    connection->Execute("DELETE FROM ForecastTimesheetDetail");
    for (const auto& [item, hours, billable] : {std::tuple{9001, 6, 1}, std::tuple{9002, 2, 0}}) {
        connection->Execute(DayLinesStatement("DAYSHEETDETAIL", true, item, hours, billable));
        connection->Execute(DayLinesStatement("ForecastTimesheetDetail", false, item, hours, billable));
    }
    connection->Execute(
        "INSERT INTO EmployeeDailyPerformanceHours (EmployeeNumber, TodaysDate, FinancialYear, FinancialPeriod, "
        "TimesheetBillableHours, TimesheetCostedHours, TimesheetTotalHours, ExcludeFromCapacityHours, "
        "EmployeeCompanyID) "
        "SELECT EMPLOYEE.\"Employee Number\", DAYS.Day, FinancialCalendar.FinancialYear, "
        "FinancialCalendar.FinancialPeriod, 6, 8, 8, 0, EMPLOYEE.CompanyID "
        "FROM EMPLOYEE CROSS JOIN DAYS INNER JOIN FinancialCalendar "
        "ON DAYS.Day >= FinancialCalendar.StartDate AND DAYS.Day <= FinancialCalendar.EndDate "
        "WHERE FinancialCalendar.CalendarType = 'NORMAL' AND FinancialCalendar.FinancialYear = '" +
        std::string(kYear) + "'");
    connection->CommitTrans();
    return connection;
}

void WriteReportRange(const data::ConnectionPtr& connection, const char* toPeriod) {
    connection->Execute("DELETE FROM \"Main Menu\" WHERE symmObjectID = 'HRMFC024'");
    connection->Execute(fmt::format(
        "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, FromProfitCentre, "
        "FromEmployeeCode, FromSCOId, FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod) "
        "VALUES ({0}, 'bench', 1, 'HRMFC024', '!!', '!!!!!!!!', 0, '{1}', '01', '{1}', '{2}')",
        sample::kSampleCompanyID, kYear, toPeriod));
}

// The components a run uses.
void ReleaseComponentConnections() {
    bench::ReleaseConnections(
        {&CommonKit::ThisComponent(), &CapacityPlanner::ThisComponent(), &AnalyticsBuilder::ThisComponent()});
}

struct ReportRun {
    bool budget, forecast, actual, variance;
    const char* toPeriod;
};

Result Measure(const Target& target, int employees) {
    ReleaseComponentConnections();
    const data::ConnectionPtr connection = BuildFirm(target, employees);
    Result result;
    result.dayRows = static_cast<long>(bench::Scalar(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL") +
                                       bench::Scalar(connection, "SELECT COUNT(*) FROM ForecastTimesheetDetail"));
    const auto context = bench::ContextFor(target, connection, "bench", "HRMFC024", sample::kSampleCompanyID,
                                           sample::kSampleCurrencyCode);
    const ReportRun runs[] = {{true, false, false, false, "12"},
                              {false, true, false, false, "12"},
                              {false, false, true, false, "12"},
                              {true, false, true, true, "03"}};
    result.built = true;
    for (const ReportRun& run : runs) {
        WriteReportRange(connection, run.toPeriod);
        bench::StepMeter meter;
        AnalyticsBuilder::clsHRMFC024 report;
        report.pReportingByFinancialPeriod(true);
        report.poptBudget(run.budget);
        report.poptForecast(run.forecast);
        report.poptActual(run.actual);
        report.pIncludeVariance(run.variance);
        report.pSubTotalOption(2);
        report.pSortOption(1);
        report.pInitializeHRMFC024(context);
        result.built = report.pGenerateUtilisationWorkfile() && result.built;
        const bench::StepMeter::Taken taken = meter.Stop();
        result.seconds += taken.seconds;
        result.counts += taken.counts;
        result.rows += static_cast<long>(bench::Scalar(connection, "SELECT COUNT(*) FROM wkEmployeeUtilisation"));
        std::string sum = "0";
        for (int column = 1; column <= 12; ++column)
            sum += fmt::format(" + COALESCE(wkeuFinancialPeriodUtilisationPercent{:02d}, 0)", column);
        result.percents += bench::Scalar(connection, "SELECT SUM(" + sum + ") FROM wkEmployeeUtilisation");
    }
    ReleaseComponentConnections();
    return result;
}

long DayRows(const Result& result) { return result.dayRows; }

// Prints each run's pace against its target and the growth of the time per
// row; false when a report was not built or the back ends disagree.
bool Report() {
    return bench::ReportSizedRuns(
        {"employee-utilisation", "report", "employees", "day row", kSqliteRowsPerSecond, kServerRowsPerSecond,
         kLargestToSmallestPerRow},
        results, DayRows,
        [](const std::string& target, int employees, const Result& result) {
            std::printf("%s, %d employees: %ld timesheet and forecast day rows in %.2f s; %ld report rows, period "
                        "percents summing to %.4f%s\n",
                        target.c_str(), employees, result.dayRows, result.seconds, result.rows, result.percents,
                        result.built ? "" : " (a report was not built in full)");
        },
        [](const Result& result, const Result& other) {
            return result.rows == other.rows && std::abs(result.percents - other.percents) < 1e-6;
        });
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    const std::vector<Target> targets = bench::Targets("orlan-bench-employee-utilisation.db");
    bench::RegisterSizedRuns("employee-utilisation", targets,
                             bench::SizesFrom("ORLAN_BENCH_EMPLOYEES", {100, 300, 1000}), Measure, results,
                             "day-rows/s", DayRows);
    return bench::RunAndReport(argc, argv, targets, Report);
}
