// The weekly resource timesheet analysis with every section (available,
// actual, forecast, plan, totals) over four weeks of the sample firm at 100,
// 300 and 1,000 employees, on SQLite and, when ORLAN_BENCH_PG_URL names a
// server, on PostgreSQL. Every employee has two timesheet lines and two
// forecast lines on every weekday of the four weeks. Prints work-table rows
// written per second; the targets are 5,000 a second on SQLite and 2,500 on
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
#include "AnalyticsBuilder/clsHRMFC023.h"
#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchSql.h"
#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/MasterCalendarHost.h"
#include "CapacityPlanner/clsAvailability.h"
#include "CommonKit/CommonKit.h"
#include "HoursCapture/HoursCapture.h"
#include "ProjectScheduler/ProjectScheduler.h"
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

// The four weeks ending Sunday 17 March 2024.
constexpr const char* kFirstDay = "2024-02-19";
// The last day counts as part of the range, both for the lines and for the criteria of the
// analysis.
constexpr const char* kLastDay = "2024-03-17";
constexpr double kSqliteRowsPerSecond = 5000;
constexpr double kServerRowsPerSecond = 2500;
// With 0.10 ms a row at the smallest firm, the largest may take up to 0.15 ms a row.
constexpr double kLargestToSmallestPerRow = 1.5;

// What one run leaves for the report: its times and statement counts, and the figures on which the
// back ends must agree.
struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    // Available, actual, forecast, plan and totals in turn.
    std::vector<double> passSeconds;
    // Rows in the work table after all sections are written; the pace is worked out from this
    // number.
    long rows = 0;
    // True only if every generating call of the run returned true.
    bool built = false;
    double available = 0, capacity = 0;
};
// Keyed by back end, then by number of employees. It is kept outside main because Report, which
// takes no arguments, reads what the registered runs stored here.
std::map<std::string, std::map<int, Result>> results;

// Lines of every employee on every weekday of the four weeks, in the table
// of timesheet or forecast days; the timesheet lines at a charge stage.
void AddWeekdayLines(data::Connection& connection, const std::string& table, bool timesheet) {
    // Adds 20 weekdays times two lines, so 40 lines per employee and table, or 40,000 at 1,000
    // employees. Each statement covers every employee at once, which keeps the set-up at 40
    // statements per table whatever the size of the firm.
    const Date first = CDate(Variant(std::string(kFirstDay)));
    const Date last = CDate(Variant(std::string(kLastDay)));
    for (Date day = first; day <= last; day = Date(day.Serial() + 1)) {
        // Monday counts as 1, so 6 and 7 are the weekend.
        const int weekday = Weekday(day, vbMonday);
        if (weekday > 5) continue;
        // Moves on to the Sunday that ends the week: Wednesday is 3, and 7 - 3 = 4 days later is
        // Sunday.
        const Date week(day.Serial() + (7 - weekday));
        // Six billable hours and two that are not make a day of eight hours. The two item numbers
        // keep the lines of one day apart.
        for (const auto& [item, hours, billable] : {std::tuple{9001, 6, 1}, std::tuple{9002, 2, 0}})
            connection.Execute(fmt::format(
                "INSERT INTO {0} (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", "
                "\"Project Code\", ServiceID, EmployeeCompanyID, Hours, Billable, ServiceChargeBasis, "
                "ExcludeFromCapacity{1}) SELECT '{2}', EMPLOYEE.\"Employee Number\", {3}, '{4}', "
                "(SELECT MIN(\"Project Code\") FROM PROJECT), 'CONSULT', EMPLOYEE.CompanyID, {5}, {6}, 'TM', 0{7} "
                "FROM EMPLOYEE",
                table, timesheet ? ", TimeApprovalChargeProcessID, TimeApprovalChargeStageID" : "", IsoDate(week), item,
                IsoDate(day), hours, billable, timesheet ? ", 1, 150" : ""));
    }
}

// Clears what the sample firm already holds from the first day on, then writes headers and lines,
// so the hours in the four weeks are the same for every employee. One transaction spans it all,
// which saves a commit for each statement.
data::ConnectionPtr BuildFirm(const Target& target, int employees) {
    auto connection = bench::FreshSampleFirm(target, {.employees = employees, .weeksOfHistory = 4});
    connection->BeginTrans();
    connection->Execute(std::string("DELETE FROM DAYSHEETDETAIL WHERE \"Todays Date\" >= '") + kFirstDay + "'");
    connection->Execute(std::string("DELETE FROM ForecastTimesheetDetail WHERE \"Todays Date\" >= '") + kFirstDay + "'");
    connection->Execute(std::string("DELETE FROM ForecastTimesheetHeader WHERE \"Week End Date\" >= '") + kFirstDay + "'");
    // The week ends lie after Monday 19 February and up to 17 March, which picks the four Sundays
    // 25 February, 3, 10 and 17 March. The forecast headers of these weeks were deleted above, so
    // a plain insert cannot meet an old one.
    connection->Execute(fmt::format(
        "INSERT INTO ForecastTimesheetHeader (\"Week End Date\", \"Employee Number\") SELECT WEEKS.\"Week End Date\", "
        "EMPLOYEE.\"Employee Number\" FROM EMPLOYEE CROSS JOIN WEEKS WHERE WEEKS.\"Week End Date\" > '{}' "
        "AND WEEKS.\"Week End Date\" <= '{}'",
        kFirstDay, kLastDay));
    // The timesheet headers were not deleted, only their lines, so a header is added just where an
    // employee has none for the week.
    connection->Execute(fmt::format(
        "INSERT INTO DAYSHEETHEADER (\"Week End Date\", \"Employee Number\", EmployeeCompanyID) "
        "SELECT WEEKS.\"Week End Date\", EMPLOYEE.\"Employee Number\", EMPLOYEE.CompanyID FROM EMPLOYEE CROSS JOIN WEEKS "
        "WHERE WEEKS.\"Week End Date\" > '{}' AND WEEKS.\"Week End Date\" <= '{}' AND NOT EXISTS (SELECT 1 FROM "
        "DAYSHEETHEADER h WHERE h.\"Week End Date\" = WEEKS.\"Week End Date\" "
        "AND h.\"Employee Number\" = EMPLOYEE.\"Employee Number\")",
        kFirstDay, kLastDay));
    // The lines come after the headers of their weeks.
    AddWeekdayLines(*connection, "DAYSHEETDETAIL", true);
    AddWeekdayLines(*connection, "ForecastTimesheetDetail", false);
    connection->CommitTrans();
    return connection;
}

// The components a run uses.
void ReleaseComponentConnections() {
    // Must name each component that a run touches; one left out could keep hold of the database of
    // the run before.
    bench::ReleaseConnections({&CommonKit::ThisComponent(), &CapacityPlanner::ThisComponent(),
                               &AnalyticsBuilder::ThisComponent(), &HoursCapture::ThisComponent(),
                               &ProjectScheduler::ThisComponent()});
}

// Times one analysis on a freshly built firm. Building the firm, the master calendars and the
// criteria row happen before the clock starts, and the checking queries run after it stops, so
// neither counts towards the pace.
Result Measure(const Target& target, int employees) {
    ReleaseComponentConnections();
    const data::ConnectionPtr connection = BuildFirm(target, employees);
    auto context = bench::ContextFor(target, connection, "bench", "CAPFM001", sample::kSampleCompanyID,
                                     sample::kSampleCurrencyCode);
    {
        // The employees' master calendars, which the available hours come from.
        CapacityPlanner::host::SaveEveryEmployeeSelection(*connection, context);
        // The selection of employees is saved first, since the reconciliation is started for it.
        // The block ends the object's life before the analysis begins.
        CapacityPlanner::clsAvailability availability;
        availability.pInitializeAvailability(context);
        availability.pReconcileEmployeeMasterCalendarByMainMenu();
    }
    // The selection the analysis runs on, stored under the same company, user and object as the
    // context made below. The dates are the four weeks that were filled.
    connection->Execute(fmt::format(
        "INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, FromProfitCentre, "
        "FromEmployeeCode, FromSCOId, SupplierCode, BeginDate, EndDate) VALUES ({}, 'bench', 1, 'HRMFC023', '!!', "
        "'!!!!!!!!', 0, '!!!!!!!!', '{}', '{}')",
        sample::kSampleCompanyID, kFirstDay, kLastDay));
    // A second context on the same connection, now under the object the criteria row was written
    // for.
    context = bench::ContextFor(target, connection, "bench", "HRMFC023", sample::kSampleCompanyID,
                                sample::kSampleCurrencyCode);

    Result result;
    bench::StepMeter meter;
    // Taken before the analysis object is made, so its initialization is part of the total.
    const auto start = std::chrono::steady_clock::now();
    AnalyticsBuilder::clsHRMFC023 analysis;
    // All four options are switched on before initialization, so that the run covers every
    // section.
    analysis.pSectionOptions_Availability(true);
    analysis.pSectionOptions_Forecast(true);
    analysis.pSectionOptions_Plan(true);
    analysis.pSectionOptions_Actual(true);
    analysis.pInitializeHRMFC023(context);
    result.built = true;
    // The first pass is measured from the common start and therefore includes initialization; each
    // later one starts where the pass before it ended.
    auto passStart = start;
    // The argument is evaluated before the body runs, so the generating call has finished by the
    // time the clock is read. A false result is remembered, but the later passes still run and
    // passSeconds always gets its five entries.
    const auto pass = [&](bool built) {
        const auto now = std::chrono::steady_clock::now();
        result.passSeconds.push_back(std::chrono::duration<double>(now - passStart).count());
        passStart = now;
        result.built = result.built && built;
    };
    pass(analysis.pGenerateWorkfileAvailable());
    pass(analysis.pGenerateWorkfileActual());
    pass(analysis.pGenerateWorkfileForecast());
    // The assignments are prepared first and count as part of the plan pass; if they return false,
    // the plan itself is not generated.
    pass(analysis.pGenerateWorkfilePlanAssignments() && analysis.pGenerateWorkfilePlan());
    pass(analysis.pGenerateWorkfileTotals());
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Stopped before the queries below, which would otherwise be counted as statements of the
    // analysis.
    result.counts = meter.Stop().counts;
    result.rows = static_cast<long>(bench::Scalar(connection, "SELECT COUNT(*) FROM wkTimesheetReport"));
    // Hours of two sections serve as check figures, because equal row counts alone would not show
    // that the hours differ.
    result.available = bench::Scalar(connection, "SELECT SUM(wktrTotalHours) FROM wkTimesheetReport WHERE wktrSectionID = 1");
    result.capacity = bench::Scalar(connection, "SELECT SUM(wktrTotalHours) FROM wkTimesheetReport WHERE wktrSectionID = 18");
    // Let go here as well as at the start, so that no component holds the connection once the run
    // is over.
    ReleaseComponentConnections();
    return result;
}

// Passed both when the runs are registered and when they are reported, so the two measure pace by
// the same count.
long WorkTableRows(const Result& result) { return result.rows; }

// Prints each run's pace; false when the analysis was not built or the back
// ends disagree; a target missed and the growth of the time per row are reported.
bool Report() {
    // The first function prints the line of one run, the second says whether two results for the
    // same firm size agree.
    return bench::ReportSizedRuns(
        {"timesheet-analysis", "analysis", "employees", "row", kSqliteRowsPerSecond, kServerRowsPerSecond,
         kLargestToSmallestPerRow},
        results, WorkTableRows,
        [](const std::string& target, int employees, const Result& result) {
            std::string passes;
            // Joins the five times with slashes in the order the passes ran, such as
            // 0.41/0.62/0.58/0.30/0.12.
            for (const double seconds : result.passSeconds)
                passes += fmt::format("{}{:.2f}", passes.empty() ? "" : "/", seconds);
            std::printf("%s, %d employees: %ld work-table rows in %.2f s (available/actual/forecast/plan/totals %s s); "
                        "available %.1f h, actual capacity %.1f h%s\n",
                        target.c_str(), employees, result.rows, result.seconds, passes.c_str(), result.available,
                        result.capacity, result.built ? "" : " (a section was not built in full)");
        },
        [](const Result& result, const Result& other) {
            // Compared without a tolerance: the smallest difference in the hours counts as a
            // disagreement. Times are left out, as they differ from run to run.
            return result.rows == other.rows && result.available == other.available &&
                   result.capacity == other.capacity;
        });
}

}  // namespace

// The procedures are registered before any run needs them. The clock is a named object so that it
// lasts until RunAndReport returns; a temporary would be gone before the first run.
int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    const std::vector<Target> targets = bench::Targets("orlan-bench-timesheet-analysis.db");
    bench::RegisterSizedRuns("timesheet-analysis", targets, bench::SizesFrom("ORLAN_BENCH_EMPLOYEES", {100, 300, 1000}),
                             Measure, results, "rows/s", WorkTableRows);
    return bench::RunAndReport(argc, argv, targets, Report);
}
