// Both utilisation work files (utilisation against capacity by financial
// period, weekly hours by kind) over a financial year (July 2023 to June
// 2024) of the sample firm at 100, 300 and 1,000 employees, on SQLite and,
// when ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Every employee has
// two timesheet lines and a posted day for every day of the year. Prints
// timesheet day rows per second; the targets are 10,000 a second on SQLite
// and 5,000 on PostgreSQL, and the time per row at the largest firm within
// 1.5 times that at the smallest. ORLAN_BENCH_EMPLOYEES (say "20") runs one
// firm of that size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <fmt/core.h>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/clsHRMFC030.h"
#include "AnalyticsBuilder/clsHRMFC031.h"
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
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::Target;

// These three belong together: the year chooses the calendar rows for the posted days and the
// criteria, while the two dates bound the timesheet lines. Change one alone and lines and posted
// days no longer cover the same days.
constexpr const char* kYear = "2024";
constexpr const char* kFirstDay = "2023-07-01";
constexpr const char* kLastDay = "2024-06-30";
constexpr double kSqliteRowsPerSecond = 10000;
constexpr double kServerRowsPerSecond = 5000;
// If a row takes 0.20 ms at the smallest firm, up to 0.30 ms at the largest is within the target.
constexpr double kLargestToSmallestPerRow = 1.5;

// What one run leaves for the report. The times are only printed; the row counts of the work files
// and the capacity are also compared between the back ends.
struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    // Part of seconds, not an addition to it: the time of the weekly file is the difference
    // between the two.
    double utilisationSeconds = 0;  // the first of the two work files
    // Counts the timesheet lines the reports read, not the rows they write, and is the basis of
    // the pace.
    long dayRows = 0;
    bool built = false;
    long utilisationRows = 0, weeklyRows = 0;
    double capacity = 0;
};
// By back end and then number of employees; filled by the registered runs and read by Report once
// they are done.
std::map<std::string, std::map<int, Result>> results;

// Gives the earliest or latest week end of the year, depending on whether the aggregate is MIN or
// MAX. A week that ends after the last day is left out even if some of its days fall in the year.
// The aggregate goes into the statement as it stands, so it must be a function name.
Date FirstOrLastWeek(const data::ConnectionPtr& connection, const char* aggregate) {
    data::Recordset rows;
    rows.Open(std::string("SELECT ") + aggregate + "(\"Week End Date\") FROM WEEKENDDAYS WHERE Days >= '" + kFirstDay +
                  "' AND Days <= '" + kLastDay + "' AND \"Week End Date\" <= '" + kLastDay + "'",
              connection);
    const Date week = CDate(rows.Fields(0L).Value());
    rows.Close();
    return week;
}

// The sample firm with two lines (6 billable, 2 not) and a posted day for
// every employee and day of the year, at the first stage of a charge process.
data::ConnectionPtr BuildFirm(const Target& target, int employees) {
    // One week of history is enough, since all timesheet lines are deleted straight away and
    // replaced by those below.
    auto connection = bench::FreshSampleFirm(target, {.employees = employees, .weeksOfHistory = 1});
    connection->BeginTrans();
    connection->Execute("DELETE FROM DAYSHEETDETAIL");
    // One statement per kind of line, each for all employees and days. The year runs over 29
    // February, so it has 366 days, which makes 732 lines per employee and 732,000 at 1,000
    // employees. The stage is the one with the lowest sequence and the lowest process among the
    // CHG stages; both conditions must hold for the same stage, or nothing is inserted.
    for (const auto& [item, hours, billable] : {std::tuple{9001, 6, 1}, std::tuple{9002, 2, 0}})
        connection->Execute(fmt::format(
            "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", "
            "ServiceID, EmployeeCompanyID, Hours, Billable, ExcludeFromCapacity, TimeApprovalChargeProcessID, "
            "TimeApprovalChargeStageID) "
            "SELECT WEEKENDDAYS.\"Week End Date\", EMPLOYEE.\"Employee Number\", {}, WEEKENDDAYS.Days, 'CONSULT', "
            "EMPLOYEE.CompanyID, {}, {}, 0, TimesheetAppProStages.tiasProcessID, TimesheetAppProStages.tiasProcessStageID "
            "FROM EMPLOYEE CROSS JOIN WEEKENDDAYS CROSS JOIN TimesheetAppProStages "
            "WHERE WEEKENDDAYS.Days >= '{}' AND WEEKENDDAYS.Days <= '{}' AND TimesheetAppProStages.tiasProcessType = 'CHG' "
            "AND TimesheetAppProStages.tiasProcessStageSequence = (SELECT MIN(First.tiasProcessStageSequence) "
            "FROM TimesheetAppProStages First WHERE First.tiasProcessType = 'CHG') "
            "AND TimesheetAppProStages.tiasProcessID = (SELECT MIN(First.tiasProcessID) "
            "FROM TimesheetAppProStages First WHERE First.tiasProcessType = 'CHG')",
            item, hours, billable, kFirstDay, kLastDay));
    // The posted hours repeat the lines above: 6 billable, and 6 + 2 = 8 costed and in total. If
    // the hours of the lines change, these must follow. Joining on the start and end dates of the
    // calendar gives each day its financial period, and the condition on the year limits the days.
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
    // Commits the whole firm at once; the statements above share one transaction instead of paying
    // for a commit each.
    connection->CommitTrans();
    return connection;
}

// Stores the selection of one report for the user of the benchmark. The values must be in the
// order of the columns and already quoted, as both go into the statement unchanged. The company,
// user and object must match those of the context the report is started with.
void WriteBenchCriteria(const data::ConnectionPtr& connection, const char* objectID, const std::string& columns,
                        const std::string& values) {
    connection->Execute(fmt::format(
        "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, FromProfitCentre, "
        "FromEmployeeCode, FromSCOId, {}) VALUES ({}, 'bench', 1, '{}', '!!', '!!!!!!!!', 0, {})",
        columns, sample::kSampleCompanyID, objectID, values));
}

// The components a run uses.
void ReleaseComponentConnections() {
    // A component added to the measured part belongs in this list too, so that it does not carry a
    // connection over into the next run.
    bench::ReleaseConnections(
        {&CommonKit::ThisComponent(), &CapacityPlanner::ThisComponent(), &AnalyticsBuilder::ThisComponent()});
}

// Times both work files in turn on one firm. The firm, the count of its lines and the two criteria
// rows are ready before the clock starts.
Result Measure(const Target& target, int employees) {
    ReleaseComponentConnections();
    const data::ConnectionPtr connection = BuildFirm(target, employees);
    Result result;
    // Counted from the table rather than worked out from the number of employees, so the pace
    // rests on the lines that are really there.
    result.dayRows = bench::Count(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL");
    const Date firstWeek = FirstOrLastWeek(connection, "MIN");
    const Date lastWeek = FirstOrLastWeek(connection, "MAX");
    // All twelve periods of the one year: the same argument fills both the from and the to year.
    WriteBenchCriteria(connection, "HRMFC030", "FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod",
                       fmt::format("'{0}', '01', '{0}', '12'", kYear));
    // The weekly report selects by week end instead of period, so it gets the first and last week
    // found above.
    WriteBenchCriteria(connection, "HRMFC031", "ManagementWeekEndFrom, ManagementWeekEndTo, FromServiceCode",
                       fmt::format("'{}', '{}', 'TRAIN'", IsoDate(firstWeek), IsoDate(lastWeek)));

    // The two contexts differ only in the object, which leads each report to its own criteria row.
    auto context = [&](const char* objectID) {
        return bench::ContextFor(target, connection, "bench", objectID, sample::kSampleCompanyID,
                                 sample::kSampleCurrencyCode);
    };
    bench::StepMeter meter;
    const auto start = std::chrono::steady_clock::now();
    AnalyticsBuilder::clsHRMFC030 utilisation;
    // Set before initialization, so that it is in place when the report is prepared.
    utilisation.pReportingByFinancialPeriod(true);
    utilisation.pInitializeHRMFC030(context("HRMFC030"));
    // The result is kept rather than acted on: the weekly file is generated even if this one
    // fails, and both times are still measured.
    const bool utilisationBuilt = utilisation.pGenerateUtilisationWorkfile();
    // Measured from the common start, so it includes making and initializing the first report.
    // With 1.2 s here and 3.0 s in all, the weekly file took 1.8 s.
    result.utilisationSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    AnalyticsBuilder::clsHRMFC031 weekly;
    weekly.pInitializeHRMFC031(context("HRMFC031"));
    const bool weeklyBuilt = weekly.pGenerateUtilisationWorkfile();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The meter stops before the checking queries, whose statements are not part of the reports.
    result.counts = meter.Stop().counts;
    result.built = utilisationBuilt && weeklyBuilt;
    // Both reports write to the same table, and the object column tells their rows apart.
    result.utilisationRows = bench::Count(connection, "SELECT COUNT(*) FROM wkGenericEmployeeMapping WHERE wkugObjectID = 'HRMFC030'");
    result.weeklyRows = bench::Count(connection, "SELECT COUNT(*) FROM wkGenericEmployeeMapping WHERE wkugObjectID = 'HRMFC031'");
    data::Recordset total;
    // Sums the capacity over the rows of both work files, so a difference in either one shows up
    // when the back ends are compared.
    total.Open("SELECT SUM(wkugCapacity) FROM wkGenericEmployeeMapping", connection);
    result.capacity = total.IsEOF() ? 0 : CDbl(total.Fields(0L).Value());
    total.Close();
    ReleaseComponentConnections();
    return result;
}

// The one measure of work for the registered pace and for the report.
long DayRows(const Result& result) { return result.dayRows; }

// Prints each run's pace; false when a work file was not built or the back
// ends disagree; a target missed and the growth of the time per row are reported.
bool Report() {
    // Hands over the targets, the results and two functions: one prints a run, the other compares
    // two results for the same number of employees.
    return bench::ReportSizedRuns(
        {"utilisation-reports", "work files", "employees", "day row", kSqliteRowsPerSecond, kServerRowsPerSecond,
         kLargestToSmallestPerRow},
        results, DayRows,
        [](const std::string& target, int employees, const Result& result) {
            std::printf("%s, %d employees: %ld timesheet day rows in %.2f s (%.2f s by period, %.2f s by week); "
                        "%ld utilisation rows, %ld weekly rows, capacity %.1f h%s\n",
                        target.c_str(), employees, result.dayRows, result.seconds, result.utilisationSeconds,
                        result.seconds - result.utilisationSeconds, result.utilisationRows, result.weeklyRows,
                        result.capacity, result.built ? "" : " (a work file was not built in full)");
        },
        [](const Result& result, const Result& other) {
            // Capacity must match exactly, with no allowance for rounding. The row counts are
            // compared per work file, so a surplus in one cannot hide a shortage in the other.
            return result.capacity == other.capacity && result.utilisationRows == other.utilisationRows &&
                   result.weeklyRows == other.weeklyRows;
        });
}

}  // namespace

// Registering only notes the runs; Measure is called from within RunAndReport. The clock and the
// targets are therefore kept in variables that last until it returns.
int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    const std::vector<Target> targets = bench::Targets("orlan-bench-utilisation-reports.db");
    bench::RegisterSizedRuns("utilisation-reports", targets,
                             bench::SizesFrom("ORLAN_BENCH_EMPLOYEES", {100, 300, 1000}), Measure, results,
                             "day-rows/s", DayRows);
    return bench::RunAndReport(argc, argv, targets, Report);
}
