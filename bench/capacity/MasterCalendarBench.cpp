// Rebuilding the master calendars of a 1,000-employee sample firm whose
// calendars span two financial years, through the menu selection of every
// employee, on SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL: the first rebuild (each calendar created) and a second one
// (each calendar's days replaced). Prints employees per second and checks
// that both back ends leave the same days and hours. ORLAN_BENCH_EMPLOYEES
// (say "200") runs a smaller firm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchReport.h"
#include "CapacityPlanner/MasterCalendarHost.h"
#include "CapacityPlanner/clsAvailability.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::RemoveSqliteFile;
using bench::Target;

constexpr const char* kObjectID = "SYSFM005";
constexpr double kTargetPerSecond = 50;

struct Result {
    double firstSeconds = 0;
    double secondSeconds = 0;
    data::StatementCounts firstCounts;
    bool answer = false;  // both runs' own
    long days = 0;
    double hours = 0;
};
std::map<std::string, Result> results;

int Employees() { return bench::SizeFrom("ORLAN_BENCH_EMPLOYEES", {.usual = 1000, .smallest = 100}); }

data::ConnectionPtr BuildFirm(const Target& target) {
    auto connection = bench::FreshSampleFirm(target, {.employees = Employees()});
    return connection;
}

OrlanShared::CallerContext ContextFor(const Target& target, const data::ConnectionPtr& connection) {
    return bench::ContextFor(target, connection, "bench", kObjectID, sample::kSampleCompanyID,
                             sample::kSampleCurrencyCode);
}

bench::StepMeter::Taken TimedRebuild(CapacityPlanner::clsAvailability& availability, bool& answer) {
    bench::StepMeter meter;
    answer = availability.pReconcileEmployeeMasterCalendarByMainMenu() && answer;
    return meter.Stop();
}

Result Rebuild(const Target& target) {
    const data::ConnectionPtr connection = BuildFirm(target);
    const OrlanShared::CallerContext context = ContextFor(target, connection);
    CapacityPlanner::host::SaveEveryEmployeeSelection(*connection, context);
    Result result;
    result.answer = true;
    {
        CapacityPlanner::clsAvailability availability;
        availability.pInitializeAvailability(context);
        const bench::StepMeter::Taken first = TimedRebuild(availability, result.answer);
        result.firstSeconds = first.seconds;
        result.firstCounts = first.counts;
        result.secondSeconds = TimedRebuild(availability, result.answer).seconds;
    }
    data::Recordset totals;
    totals.Open("SELECT COUNT(*), SUM(WorkCalendars.wcalHours) FROM WorkCalendars INNER JOIN WorkCalendarNames "
                "ON WorkCalendars.wcalCalendarID = WorkCalendarNames.wcnmCalendarID "
                "WHERE WorkCalendarNames.wcnmIsSystemControlledCalendar <> 0",
                connection);
    result.days = CLng(totals.Fields(0L));
    result.hours = CDbl(totals.Fields(1L));
    return result;
}

void Register(const Target& target) {
    bench::RegisterRun(
        "master-calendars/" + target.name + "/" + std::to_string(Employees()), [target] { return Rebuild(target); },
        results, target.name, [](const Result& result) { return result.firstSeconds + result.secondSeconds; },
        [](const Result& result, benchmark::UserCounters& counters) {
            counters["employees/s"] = 2 * Employees() / (result.firstSeconds + result.secondSeconds);
        });
}

// Prints each back end's pace against the target; false when a run failed
// or the back ends disagree on the days and hours left.
bool Report() {
    bool sound = true;
    const int employees = Employees();
    for (const auto& [target, result] : results) {
        const double first = employees / result.firstSeconds;
        const double second = employees / result.secondSeconds;
        std::printf("%s: %d employees%s; first rebuild %.2f s, second %.2f s; %ld master calendar days, %.0f hours\n",
                    target.c_str(), employees, result.answer ? "" : " (a run failed)", result.firstSeconds,
                    result.secondSeconds, result.days, result.hours);
        const bench::Step firstStep{"master-calendar", "first rebuild", target};
        bench::ReportTarget(firstStep, first, "employees/s", kTargetPerSecond);
        bench::ReportCounts(firstStep, result.firstCounts, employees, "employee");
        bench::ReportTarget({"master-calendar", "second rebuild", target}, second, "employees/s", kTargetPerSecond);
        if (!result.answer) sound = false;
    }
    const bool same = bench::FirstAndLastBackEndAgree(
        results, [](const Result& a, const Result& b) { return a.days == b.days && a.hours == b.hours; },
        "leave the same days and hours", "leave DIFFERENT DAYS OR HOURS");
    return same && sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const bench::BenchDayClock clock;
    return bench::RunAndReportEach(argc, argv, "orlan-bench-capacity.db", Register, Report);
}
