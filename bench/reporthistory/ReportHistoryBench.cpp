// Every report and every pivot of the host program over a month of the main
// road's firm (a thousand employees, a hundred of whom enter the month's
// time), run as the user runs them, `orlan report ...` and `orlan pivot ...`
// on the firm's database, on the firm empty and on the same firm with a year
// of its finished history under the month, on SQLite and, when
// ORLAN_BENCH_PG_URL names a server, on PostgreSQL. Each gives its time with
// the history over its time empty (at most 1.3): a month's report costs its
// month, not the firm's past.
//
// ORLAN_BENCH_HISTORY_LINES (say "1300000"; 26,000 by default, which keeps
// the program quick) sets the history, ORLAN_BENCH_REPORT_LINES (say
// "12000") the month's lines (1,000 by default), and ORLAN_BENCH_REPORT_RUNS
// (say "3") the pairs of firms, empty and with history by turns, whose
// medians are compared; ORLAN_BENCH_REPORT_REPEATS (say "3") runs each
// command so many times on each firm and keeps the fastest, which a busy
// machine's pauses leave as the command's own time. Every run must end with
// exit status 0, and a pivot's rows, which depend on the month alone, must
// be the same on both firms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchRuns.h"
#include "HostCommands.h"
#include "MonthFirm.h"
#include "orlan/procedures/Procedures.h"

namespace {

using namespace orlan;
using namespace orlan::bench::reporthistory;
using bench::Target;

constexpr double kHistoryAllowed = 1.3;
constexpr long kDefaultHistoryLines = 26000;

// One command's runs on the firm empty and on the firm with its history.
struct CommandRuns {
    std::vector<double> empty, history;
    std::vector<std::string> failures;  // runs that did not end with status 0, told
    std::string emptyOutput, historyOutput;  // of the first pair
};
// back end -> month lines -> command -> runs
std::map<std::string, std::map<int, std::map<std::string, CommandRuns>>> results;

long HistoryLines() { return bench::SizeFrom("ORLAN_BENCH_HISTORY_LINES", kDefaultHistoryLines, 0); }
int Runs() { return bench::SizeFrom("ORLAN_BENCH_REPORT_RUNS", 1); }
int Repeats() { return bench::SizeFrom("ORLAN_BENCH_REPORT_REPEATS", 1); }

std::filesystem::path RunFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orlan-bench-report-history";
    std::filesystem::create_directories(folder);
    return folder;
}

// Every command once on a firm built afresh; its runs go to `times`.
void RunEveryCommand(const Target& target, const MonthFirmSize& size, std::map<std::string, CommandRuns>& runs,
                     bool withHistory, bool first) {
    BuildMonthFirm(target, size).reset();
    const std::filesystem::path folder = RunFolder();
    for (const HostCommand& command : MonthCommands()) {
        HostRun run = RunHostCommand(command, target.connectionText, folder);
        for (int again = 1; again < Repeats() && run.exitStatus == 0; ++again) {
            HostRun next = RunHostCommand(command, target.connectionText, folder);
            if (next.exitStatus != 0 || next.seconds < run.seconds) run = std::move(next);
        }
        CommandRuns& of = runs[command.name];
        (withHistory ? of.history : of.empty).push_back(run.seconds);
        if (run.exitStatus != 0)
            of.failures.push_back(std::string(withHistory ? "with history" : "empty") + ", exit status " +
                                  std::to_string(run.exitStatus) + ": " + run.errors);
        if (first) (withHistory ? of.historyOutput : of.emptyOutput) = run.output;
    }
}

void Register(const Target& target, int lines) {
    const std::string name = "report-history/" + target.name + "/" + std::to_string(lines);
    benchmark::RegisterBenchmark(name.c_str(), [target, lines](benchmark::State& state) {
        std::map<std::string, CommandRuns>& runs = results[target.name][lines];
        for (auto _ : state) {
            runs.clear();
            const auto started = std::chrono::steady_clock::now();
            for (int i = 0; i < Runs(); ++i) {
                RunEveryCommand(target, {lines, 0}, runs, false, i == 0);
                RunEveryCommand(target, {lines, HistoryLines()}, runs, true, i == 0);
            }
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        }
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Each command's time with the history over its time empty; false when a
// run failed or a pivot's rows differ between the firms.
bool Report() {
    bool sound = true;
    std::printf("\nReports and pivots of a month, seconds empty and with %ld lines of history, median of %d run(s), "
                "the fastest of %d on each firm\n",
                HistoryLines(), Runs(), Repeats());
    for (const auto& [target, sizes] : results) {
        for (const auto& [lines, commands] : sizes) {
            for (const HostCommand& command : MonthCommands()) {
                const auto found = commands.find(command.name);
                if (found == commands.end()) continue;
                const CommandRuns& runs = found->second;
                const double empty = bench::Median(runs.empty), history = bench::Median(runs.history);
                const bool same = runs.emptyOutput == runs.historyOutput;
                std::printf("  %-10s %-32s %7.3f %7.3f  %s\n", target.c_str(), command.name.c_str(), empty, history,
                            same ? "same output" : "outputs differ");
                bench::ReportTarget({"report-history", command.name + " " + std::to_string(lines) +
                                                           " lines: history over empty",
                                     target},
                                    history / empty, "x", kHistoryAllowed);
                for (const std::string& failure : runs.failures) {
                    std::printf("    FAILED %s\n", failure.c_str());
                    sound = false;
                }
                if (command.sameOnEveryFirm && !same) {
                    std::printf("    WRONG RESULT: the month's rows differ with the history\n");
                    sound = false;
                }
            }
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = bench::Targets("orlan-bench-report-history.db");
    for (const Target& target : targets)
        for (int lines : bench::SizesFrom("ORLAN_BENCH_REPORT_LINES", {1000})) Register(target, lines);
    return bench::RunAndReport(argc, argv, targets, Report);
}
