// The main road's time: N day rows of 0.25 to 8 hours on random services and
// dates of the road firm, entered week by week through the timesheet grid
// (each employee-week loaded, its lines entered, saved), submitted, and
// approved by the supervisor and the project manager until they await invoice
// generation; on SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL. Prints day rows per second of each part and checks that every
// row reached the end of the road. ORLAN_BENCH_ROAD_LINES (say "1000") runs
// fewer sizes.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "BenchDatabase.h"
#include "../quotes/RunPace.h"
#include "HoursCapture/HoursCapture.h"
#include "HoursCapture/clsTimesheetApproval.h"
#include "HoursCapture/clsTimesheetEntry.h"
#include "RoadFirm.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleGrid.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::RemoveSqliteFile;
using bench::Target;
using Clock = std::chrono::steady_clock;

constexpr const char* kEntryObjectID = "TIMFM010";
constexpr const char* kApprovalObjectID = "TIMFM020";
constexpr int kDays = 7;
// Day rows fill about half the grid cells of an employee's week, whatever N.
constexpr double kFill = 0.5;

// An employee-week's lines: hours of each service by day.
using WeekLines = std::map<int, std::array<double, kDays>>;
// (week, employee) -> lines.
using RoadTime = std::map<std::pair<int, int>, WeekLines>;

int WeeksFor(int lines, int employees, int services) {
    const double cells = static_cast<double>(kDays) * employees * services;
    return std::max(1, static_cast<int>(std::ceil(lines / (cells * kFill))));
}

// N distinct day rows at random: employee, week, day and service, 0.25 to 8 hours.
RoadTime RandomTime(int lines, int weeks, int employees, int services) {
    std::mt19937 random(20240107u + static_cast<unsigned>(lines));
    std::uniform_int_distribution<int> week(0, weeks - 1), employee(0, employees - 1), day(0, kDays - 1),
        service(0, services - 1), quarters(1, 32);
    RoadTime time;
    std::set<std::tuple<int, int, int, int>> taken;
    while (static_cast<int>(taken.size()) < lines) {
        const auto cell = std::tuple{week(random), employee(random), day(random), service(random)};
        if (!taken.insert(cell).second) continue;
        const auto& [w, e, d, s] = cell;
        auto& hours = time[{w, e}][s];
        hours[static_cast<std::size_t>(d)] = 0.25 * quarters(random);
    }
    return time;
}

struct Result {
    int lines = 0;
    int employeeWeeks = 0;
    double enterSeconds = 0, submitSeconds = 0, approveSeconds = 0;
    long failures = 0;         // saves, submissions or reviews that answered False, or days held back
    long awaitingInvoice = 0;  // day rows at the end of the road
    std::string pace;          // ms an employee-week in each tenth of the entry
};
std::map<std::string, std::map<int, Result>> results;

OrlanShared::CallerContext ContextFor(const Target& target, const data::ConnectionPtr& connection,
                                      const std::string& user, const std::string& objectID) {
    return bench::ContextFor(target, connection, user, objectID, bench::RoadFirm::kCompanyID,
                             bench::RoadFirm::kCurrencyCode);
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The component keeps the last run's connection, and with it that run's database file.
void ForgetComponentConnection() {
    OrlanShared::Component& component = HoursCapture::ThisComponent();
    component.connection.reset();
    component.storedConnectionText.clear();
}

Result Run(const Target& target, int lines) {
    ForgetComponentConnection();
    const data::ConnectionPtr connection = FreshDatabase(target);
    const int weeks = WeeksFor(lines, bench::RoadFirm::kEmployees, bench::RoadFirm::kServices);
    const bench::RoadFirm firm = bench::BuildRoadFirm(*connection, DateSerial(2024, 1, 7), weeks);
    const RoadTime time =
        RandomTime(lines, weeks, static_cast<int>(firm.employees.size()), static_cast<int>(firm.services.size()));
    Result result;
    result.lines = lines;
    result.employeeWeeks = static_cast<int>(time.size());

    const OrlanShared::CallerContext context = ContextFor(target, connection, "entry", kEntryObjectID);
    HoursCapture::clsTimesheetEntry entry;
    entry.pInitializeTimesheetEntry(context);
    auto pace = std::make_shared<bench::RunPace>(result.employeeWeeks);
    std::int32_t count = 0;
    pace->SetProgressBarWidth(count);
    for (const auto& [key, weekLines] : time) {
        const auto& [week, employeeIndex] = key;
        const Date weekEnd = firm.WeekEndDate(week);
        const std::string& employee = firm.employees[static_cast<std::size_t>(employeeIndex)];
        std::vector<Date> days;
        for (int d = kDays - 1; d >= 0; --d) days.push_back(Date(weekEnd.Serial() - d));

        Clock::time_point start = Clock::now();
        entry.pBuildTimesheetEntryWorkfile(employee, weekEnd, days, false);
        // The grid's edits of the week go in together, as the front-end posts them.
        connection->BeginTrans();
        long item = 0;
        for (const auto& [service, hours] : weekLines) {
            sample::GridLine line;
            line.systemUserID = context.vstrSystemUserID;
            line.pid = context.vlngPID;
            line.weekEndDate = weekEnd;
            line.employeeNumber = employee;
            line.itemNumber = ++item;
            line.projectCode = bench::RoadFirm::kProjectCode;
            line.serviceID = firm.services[static_cast<std::size_t>(service)];
            line.employeeCompanyID = line.projectCompanyID = bench::RoadFirm::kCompanyID;
            line.quoteNumber = bench::RoadFirm::kOrderNumber;
            line.chargeProcessID = bench::RoadFirm::kChargeProcessID;
            line.chargeStageID = bench::RoadFirm::kDraftStage;
            line.hours = hours;
            sample::EnterGridLine(*connection, line);
        }
        connection->CommitTrans();
        std::vector<std::string> deleted = {"Empty"};
        if (!entry.pSaveTimesheetEntryWorkfile(employee, weekEnd, days, "", deleted)) ++result.failures;
        result.failures += static_cast<long>(entry.pHeldBackDays().size());
        result.enterSeconds += Since(start);

        start = Clock::now();
        if (!entry.pPostTimesheetEntryWorkfile(employee, weekEnd, days)) ++result.failures;
        result.failures += static_cast<long>(entry.pHeldBackDays().size());
        result.submitSeconds += Since(start);
        std::int32_t done = ++count + 1;
        pace->UpdateProgressBar(done);
    }
    result.pace = pace->Tenths();

    // The supervisor's stage, then the project manager's, each one review of everything waiting.
    const OrlanShared::CallerContext approver =
        ContextFor(target, connection, bench::RoadFirm::kApproverUserID, kApprovalObjectID);
    const Clock::time_point start = Clock::now();
    {
        HoursCapture::clsTimesheetApproval approval;
        approval.pInitializeTimesheetApproval(approver);
        for (int stage = 0; stage < 2; ++stage) {
            std::vector<std::string> selected, rejected;
            if (!approval.pBuildTimesheetApprovalWorkfile(bench::RoadFirm::kApprovalFilterID, selected, rejected))
                ++result.failures;
            connection->Execute("UPDATE wkTimesheetApprovalDetail SET wktdAccept = 1 WHERE wktdSystemUserID = ?",
                                {approver.vstrSystemUserID});
            approval.pSetupAcceptRejectFlags();
            approval.pAcceptRejectTimesheets();
            if (approval.pSomeTimesheetsNotAccepted()) ++result.failures;
        }
        approval.pClearTimsheetApprovalWorkfile();
    }
    result.approveSeconds = Since(start);
    data::Recordset reached;
    reached.Open("SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE TimeApprovalChargeStageID = " +
                     std::to_string(bench::RoadFirm::kAwaitingInvoiceGenerationStage),
                 connection);
    result.awaitingInvoice = CLng(reached.Fields(0L).Value());
    reached.Close();
    ForgetComponentConnection();
    return result;
}

void Register(const Target& target, int lines) {
    const std::string name = "road/time/" + target.name + "/" + std::to_string(lines);
    benchmark::RegisterBenchmark(
        name.c_str(),
        [target, lines](benchmark::State& state) {
            for (auto _ : state) {
                const Result result = Run(target, lines);
                state.SetIterationTime(result.enterSeconds + result.submitSeconds + result.approveSeconds);
                results[target.name][lines] = result;
            }
            const Result& result = results[target.name][lines];
            state.counters["lines/s"] =
                benchmark::Counter(lines / (result.enterSeconds + result.submitSeconds + result.approveSeconds));
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

std::vector<int> Sizes() {
    std::vector<int> sizes;
    if (const char* chosen = std::getenv("ORLAN_BENCH_ROAD_LINES"); chosen && *chosen) {
        std::istringstream list(chosen);
        for (std::string item; std::getline(list, item, ',');) sizes.push_back(std::stoi(item));
        return sizes;
    }
    return {1000, 10000, 50000};
}

// Prints each run; false when a day row did not reach the end of the road.
bool Report() {
    bool sound = true;
    for (const auto& [target, runs] : results) {
        for (const auto& [lines, r] : runs) {
            const double total = r.enterSeconds + r.submitSeconds + r.approveSeconds;
            std::printf(
                "%s: %d day rows in %d employee-weeks: entered %.0f lines/s, submitted %.0f lines/s, "
                "approved %.0f lines/s, %.0f lines/s in all (%.1f s); %ld awaiting invoice generation%s "
                "(ms an employee-week by tenths: %s)\n",
                target.c_str(), lines, r.employeeWeeks, lines / r.enterSeconds, lines / r.submitSeconds,
                lines / r.approveSeconds, lines / total, total, r.awaitingInvoice,
                r.failures ? ", SOME FAILED OR WERE HELD BACK" : "", r.pace.c_str());
            if (r.failures != 0 || r.awaitingInvoice != lines) sound = false;
        }
        if (runs.size() > 1) {
            const Result& first = runs.begin()->second;
            const Result& last = runs.rbegin()->second;
            auto perLine = [](const Result& r) {
                return (r.enterSeconds + r.submitSeconds + r.approveSeconds) / r.lines;
            };
            std::printf("%s: time per day row at %d rows is %.2f times that at %d\n", target.c_str(), last.lines,
                        perLine(last) / perLine(first), first.lines);
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = bench::Targets("orlan-bench-road.db");
    for (const Target& target : targets)
        for (int lines : Sizes()) Register(target, lines);
    return bench::RunAndReport(argc, argv, targets, Report);
}
