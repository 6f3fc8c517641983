// The main road's forecasts: 52 forecast weeks of each of 100 employees of
// the road firm, each week's grid filled with two lines (eight hours of one
// service and four of another, Monday to Friday, charged to the firm's
// order) and saved through the forecast grid, every day priced; on SQLite
// and, when ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Prints weeks
// saved per second and checks that every day row was stored.
// ORLAN_BENCH_FORECAST_WEEKS (say "4") saves fewer weeks of each employee.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchDatabase.h"
#include "BenchReport.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsForecastEntry.h"
#include "RoadFirm.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleGrid.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::Target;
using Clock = std::chrono::steady_clock;

constexpr const char* kForecastObjectID = "TIMFM030";
constexpr int kEmployees = 100;
constexpr int kWorkingDays = 5;
constexpr double kLineHours[] = {8.0, 4.0};

int Weeks() { return bench::SizeFrom("ORLAN_BENCH_FORECAST_WEEKS", {.usual = 52, .smallest = 4}); }

// The road firm's twenty employees, and as many more as the benchmark needs, costed alike.
void AddEmployees(data::Connection& connection, bench::RoadFirm& firm) {
    for (int i = static_cast<int>(firm.employees.size()) + 1; i <= kEmployees; ++i) {
        const std::string employee = fmt::format("E{:03}", i);
        connection.Execute(
            "INSERT INTO EMPLOYEE (\"Employee Number\", \"First Name\", Surname, CompanyID, Supervisor) "
            "VALUES (?, 'Employee', ?, ?, ?)",
            {employee, std::to_string(i), static_cast<std::int32_t>(bench::RoadFirm::kCompanyID), firm.employees[0]});
        connection.Execute(
            "INSERT INTO EmployeeCosting (empcEmployeeNumber, empcEffectiveDate, empcLoadedHourlyCostRate, "
            "empcCurrencyCode) VALUES (?, ?, 60.0, ?)",
            {employee, Date(firm.firstWeekEndDate.Serial() - 7), bench::RoadFirm::kCurrencyCode});
        firm.employees.push_back(employee);
    }
}

struct Result {
    long weeks = 0;
    double saveSeconds = 0;
    data::StatementCounts saveCounts;
    double fillSeconds = 0;
    long failures = 0;
    long dayRows = 0;
};
std::map<std::string, Result> results;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void ForgetComponentConnection() {
    OrlanShared::Component& component = HoursCapture::ThisComponent();
    component.connection.reset();
    component.storedConnectionText.clear();
}

Result Run(const Target& target) {
    ForgetComponentConnection();
    const data::ConnectionPtr connection = FreshDatabase(target);
    const int weeks = Weeks();
    bench::RoadFirm firm = bench::BuildRoadFirm(*connection, DateSerial(2024, 1, 7), weeks);
    AddEmployees(*connection, firm);

    const OrlanShared::CallerContext context =
        bench::ContextFor(target, connection, "forecaster", kForecastObjectID, bench::RoadFirm::kCompanyID,
                          bench::RoadFirm::kCurrencyCode);
    HoursCapture::clsForecastEntry forecast;
    forecast.pInitializeForecastEntry(context);

    Result result;
    for (const std::string& employee : firm.employees) {
        for (int week = 0; week < weeks; ++week) {
            const Date weekEnd = firm.WeekEndDate(week);
            std::vector<Date> days;
            for (int d = 6; d >= 0; --d) days.push_back(Date(weekEnd.Serial() - d));
            // The grid as the front-end leaves it: the week loaded, two lines entered.
            Clock::time_point start = Clock::now();
            forecast.pBuildForecastEntryWorkfile(employee, weekEnd, days, false);
            connection->BeginTrans(data::StatementFailures::UndoneWithTheTransaction);
            long item = 0;
            for (const double hours : kLineHours) {
                sample::GridLine line;
                line.systemUserID = context.vstrSystemUserID;
                line.pid = context.vlngPID;
                line.timeOrForecastID = 2;
                line.weekEndDate = weekEnd;
                line.employeeNumber = employee;
                line.itemNumber = ++item;
                line.projectCode = bench::RoadFirm::kProjectCode;
                line.serviceID = firm.services[static_cast<std::size_t>(item - 1)];
                line.employeeCompanyID = line.projectCompanyID = bench::RoadFirm::kCompanyID;
                line.quoteNumber = bench::RoadFirm::kOrderNumber;
                line.chargeProcessID = bench::RoadFirm::kChargeProcessID;
                line.chargeStageID = bench::RoadFirm::kDraftStage;
                for (int d = 0; d < kWorkingDays; ++d) line.hours[static_cast<std::size_t>(d)] = hours;
                sample::EnterGridLine(*connection, line);
            }
            connection->CommitTrans();
            result.fillSeconds += Since(start);

            bench::StepMeter meter;
            std::vector<std::string> deleted = {"Empty"};
            if (!forecast.pSaveForecastEntryWorkfile(employee, weekEnd, days, "", deleted)) ++result.failures;
            const bench::StepMeter::Taken taken = meter.Stop();
            result.saveSeconds += taken.seconds;
            result.saveCounts += taken.counts;
            ++result.weeks;
        }
    }
    forecast.pClearForecastEntryWorkfile();
    data::Recordset stored;
    stored.Open("SELECT COUNT(*) FROM ForecastTimesheetDetail WHERE DefaultBillableRate > 0", connection);
    result.dayRows = CLng(stored.Fields(0L).Value());
    stored.Close();
    ForgetComponentConnection();
    return result;
}

void Register(const Target& target) {
    const std::string name = "road/forecast/" + target.name + "/" + std::to_string(Weeks() * kEmployees);
    benchmark::RegisterBenchmark(name.c_str(),
                                 [target](benchmark::State& state) {
                                     for (auto _ : state) {
                                         const Result result = Run(target);
                                         state.SetIterationTime(result.saveSeconds);
                                         results[target.name] = result;
                                     }
                                     const Result& result = results[target.name];
                                     state.counters["weeks/s"] = benchmark::Counter(result.weeks / result.saveSeconds);
                                     const long expected = result.weeks * kWorkingDays * 2;
                                     std::printf(
                                         "%s: %ld forecast weeks of %d employees saved at %.0f weeks/s (%.1f s; "
                                         "grids filled in %.1f s); %ld of %ld day rows priced%s\n",
                                         target.name.c_str(), result.weeks, kEmployees,
                                         result.weeks / result.saveSeconds, result.saveSeconds, result.fillSeconds,
                                         result.dayRows, expected,
                                         result.failures || result.dayRows != expected ? ", SOME FAILED" : "");
                                     const bench::Step step{"road", "forecast weeks saved", target.name};
                                     bench::ReportFigure(step, result.weeks / result.saveSeconds, "weeks/s");
                                     bench::ReportCounts(step, result.saveCounts, static_cast<double>(result.weeks),
                                                         "week");
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

// Registered with the road's other benchmarks, before the program's main runs them.
const bool registered = [] {
    for (const Target& target : bench::Targets("orlan-bench-forecast.db")) Register(target);
    return true;
}();

}  // namespace
