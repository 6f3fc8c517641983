// Capacity and utilisation by financial period for every employee of a
// 200-employee sample firm over a financial year (July 2023 to June 2024),
// with a posted day for every employee and day of the year, on SQLite and,
// when ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Each employee-period
// is the capacity from the posted figures, the billable hours and the
// utilisation ratio, as a utilisation report asks for them. Prints
// employee-periods per second and checks that both back ends give the same
// totals. ORLAN_BENCH_EMPLOYEES (say "20") runs a smaller firm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <fmt/core.h>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchReport.h"
#include "CapacityPlanner/MasterCalendarHost.h"
#include "CapacityPlanner/clsAvailability.h"
#include "CapacityPlanner/clsUtilisation.h"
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
constexpr int kPeriods = 12;
constexpr double kTargetSeconds = 10;  // the whole year on SQLite

struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    bool answer = false;
    double capacity = 0;
    double billable = 0;
    double ratioSum = 0;
};
std::map<std::string, Result> results;

int Employees() { return bench::SizeFrom("ORLAN_BENCH_EMPLOYEES", {.usual = 200, .smallest = 50}); }

// Every employee's master calendar rebuilt, and a posted day for every
// employee and day of the year: 8 hours, 6 billable, half an hour excluded.
data::ConnectionPtr BuildFirm(const Target& target, const OrlanShared::CallerContext& baseContext) {
    auto connection = bench::FreshSampleFirm(target, {.employees = Employees()});
    OrlanShared::CallerContext context = baseContext;
    context.vadoDBConnection = connection;
    CapacityPlanner::host::SaveEveryEmployeeSelection(*connection, context);
    CapacityPlanner::clsAvailability availability;
    availability.pInitializeAvailability(context);
    availability.pReconcileEmployeeMasterCalendarByMainMenu();
    connection->BeginTrans();
    connection->Execute(
        "INSERT INTO EmployeeDailyPerformanceHours (EmployeeNumber, TodaysDate, FinancialYear, FinancialPeriod, "
        "TimesheetBillableHours, TimesheetCostedHours, TimesheetTotalHours, ExcludeFromCapacityHours, "
        "EmployeeCompanyID) "
        "SELECT EMPLOYEE.\"Employee Number\", DAYS.Day, FinancialCalendar.FinancialYear, "
        "FinancialCalendar.FinancialPeriod, 6, 8, 8, 0.5, 1 "
        "FROM EMPLOYEE CROSS JOIN DAYS INNER JOIN FinancialCalendar "
        "ON DAYS.Day >= FinancialCalendar.StartDate AND DAYS.Day <= FinancialCalendar.EndDate "
        "WHERE FinancialCalendar.CalendarType = 'NORMAL' AND FinancialCalendar.FinancialYear = '" +
        std::string(kYear) + "'");
    connection->CommitTrans();
    return connection;
}

Result Measure(const Target& target) {
    const OrlanShared::CallerContext base = bench::ContextFor(target, nullptr, "bench", "RPTFM032",
                                                              sample::kSampleCompanyID, sample::kSampleCurrencyCode);
    const data::ConnectionPtr connection = BuildFirm(target, base);
    OrlanShared::CallerContext context = base;
    context.vadoDBConnection = connection;
    std::vector<std::string> employees;
    data::Recordset list;
    list.Open("SELECT \"Employee Number\" FROM EMPLOYEE ORDER BY \"Employee Number\"", connection);
    for (; !list.IsEOF(); list.MoveNext()) employees.push_back(CStr(list["Employee Number"]));

    Result result;
    result.answer = true;
    CapacityPlanner::clsUtilisation utilisation;
    utilisation.pInitializeUtilisation(context);
    // As a utilisation report runs: the calendar and employee look-ups kept for the run.
    const CapacityPlanner::clsUtilisation::LookUpsKeptForRun lookUps(utilisation);
    bench::StepMeter meter;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& employee : employees) {
        for (int p = 1; p <= kPeriods; ++p) {
            const std::string period = fmt::format("{:02d}", p);
            double capacity = 0, available = 0, actual = 0, excluded = 0, billable = 0;
            result.answer = utilisation.pGetCapacityHoursForEmployeeByPeriod(
                                CapacityPlanner::ByEmployeeDailyPerformanceHours, employee, kYear, period, capacity,
                                available, actual, excluded) && result.answer;
            result.answer =
                utilisation.pGetPeriodUtilisationHoursForEmployeeByPeriod(employee, kYear, period, billable) &&
                result.answer;
            result.capacity += capacity;
            result.billable += billable;
            result.ratioSum += utilisation.pCalculateUtilisationPercent(billable, capacity);
        }
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.counts = meter.Stop().counts;
    return result;
}

void Register(const Target& target) {
    bench::RegisterRun(
        "utilisation/" + target.name + "/" + std::to_string(Employees()), [target] { return Measure(target); },
        results, target.name, [](const Result& result) { return result.seconds; },
        [](const Result& result, benchmark::UserCounters& counters) {
            counters["employee-periods/s"] = Employees() * kPeriods / result.seconds;
        });
}

// Prints each back end's pace; false when a figure was not read, SQLite
// missed the target, or the back ends disagree.
bool Report() {
    bool sound = true;
    const int employeePeriods = Employees() * kPeriods;
    for (const auto& [target, result] : results) {
        std::printf("%s: %d employee-periods in %.2f s (%.0f employee-periods/s)%s; capacity %.1f h, billable %.1f h\n",
                    target.c_str(), employeePeriods, result.seconds, employeePeriods / result.seconds,
                    result.answer ? "" : " (a figure was not read)", result.capacity, result.billable);
        const bench::Step step{"utilisation", "the year's figures", target};
        if (target == "sqlite") bench::ReportTarget(step, result.seconds, "s", kTargetSeconds);
        else bench::ReportFigure(step, result.seconds, "s");
        bench::ReportCounts(step, result.counts, employeePeriods, "employee-period");
        if (!result.answer) sound = false;
    }
    const bool same = bench::FirstAndLastBackEndAgree(results, [](const Result& a, const Result& b) {
        return a.capacity == b.capacity && a.billable == b.billable && a.ratioSum == b.ratioSum;
    });
    return same && sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    return bench::RunAndReportEach(argc, argv, "orlan-bench-utilisation.db", Register, Report);
}
