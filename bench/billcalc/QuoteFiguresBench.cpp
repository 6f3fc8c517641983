// The figures `orlan report quote` prints (billing value and status,
// invoiced, actual revenue, forecast revenue and billing) for every quote
// and order of a sample firm over twelve financial periods, at 300, 1,000
// and 3,000 quotes, on SQLite and, when ORLAN_BENCH_PG_URL names a server,
// on PostgreSQL. Prints quote-periods per second against the targets, and
// how the time per quote-period at the largest firm compares with the
// smallest. ORLAN_BENCH_QUOTES (say "300,1000") chooses the sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AnalyticsBuilder/AnalyticsBuilder.h"
#include "AnalyticsBuilder/QuoteOrderFigures.h"
#include "BenchDatabase.h"
#include "BenchReport.h"
#include "BenchRuns.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::BenchToday;
using bench::Target;
using Clock = std::chrono::steady_clock;

// Written into the criteria rows and passed in the caller's context; the two have to agree for a
// quote's criteria to be found.
constexpr const char* kObjectID = "SRVFC011";
constexpr int kPeriods = 12;
// The largest firm may take up to one and a half times as long for a quote-period as the smallest;
// a time that grows with the number of quotes would go beyond this.
constexpr double kGrowthAllowed = 1.5;


// At 3,000 quotes, which is 36,000 quote-periods, this allows 7.2 s on SQLite and 14.4 s on a
// server.
double TargetPerSecond(const std::string& target) { return target == "sqlite" ? 5000 : 2500; }

std::vector<int> Sizes() { return bench::SizesFrom("ORLAN_BENCH_QUOTES", {300, 1000, 3000}); }

struct Result {
    long quotePeriods = 0;
    double seconds = 0;
    data::StatementCounts counts;
    double cpuSeconds = 0;  // the program's own, apart from the machine's other load
    // False until the run has been checked, so a run that returns early counts as unsound and
    // gives its reason in why.
    bool sound = false;
    std::string why;
    std::uint64_t digest = 0;  // of every figure and status, to compare runs
};

// Folds one row's label, amounts and status into the digest (FNV-1a).
void AddToDigest(std::uint64_t& digest, const AnalyticsBuilder::QuoteOrderFigureRow& row) {
    // Takes the scaled whole number, so no rounding enters the digest. A missing amount becomes
    // "-", which keeps it apart from a zero.
    auto amount = [](const std::optional<Currency>& value) {
        return value ? std::to_string(value->Scaled()) : std::string("-");
    };
    // The separators stop neighbouring fields from running together: without them, 1 and 23 would
    // give the same text as 12 and 3.
    const std::string text = row.label + "|" + amount(row.billingValue) + "|" + row.billingStatus + "|" +
                             amount(row.invoiced) + "|" + amount(row.actualRevenue) + "|" +
                             amount(row.forecastTMRevenue) + "|" + amount(row.forecastTMBilling) + "|" +
                             amount(row.forecastACRevenue) + ";";
    // Zero stands for a digest not yet begun, which then takes the FNV-1a starting value. Later
    // rows carry on from the digest so far, so the order of the rows counts as well as their
    // content.
    if (digest == 0) digest = 14695981039346656037ull;
    // Read as unsigned char, because a negative char would be widened with set bits and change the
    // upper part of the digest.
    for (unsigned char c : text) {
        digest ^= c;
        digest *= 1099511628211ull;
    }
}
// By target, then by number of quotes. Report relies on the inner map being sorted: its first
// entry is the smallest firm and its last the largest.
std::map<std::string, std::map<int, Result>> results;

// Twelve consecutive periods of the default calendar, ending with the one
// holding today where the calendar reaches back so far.
std::vector<std::pair<std::string, std::string>> TwelvePeriods(data::Connection& connection) {
    data::Recordset calendar;
    calendar.Open("SELECT FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod, FinancialCalendar.StartDate "
                  "FROM FinancialCalendar INNER JOIN FinancialCalendarTypes "
                  "ON FinancialCalendar.CalendarType = FinancialCalendarTypes.CalendarType "
                  "WHERE FinancialCalendarTypes.DefaultTypeFlag <> 0 "
                  "ORDER BY FinancialCalendar.FinancialYear, FinancialCalendar.FinancialPeriod",
                  connection.shared_from_this());
    std::vector<std::pair<std::string, std::string>> periods;
    std::size_t todays = 0;
    for (; !calendar.IsEOF(); calendar.MoveNext()) {
        // Taken before the period is added, so the size is that period's own index. The last
        // period to start on or before today wins; if there is none, the index stays 0.
        if (CDate(calendar["StartDate"].Value()) <= BenchToday()) todays = periods.size();
        periods.emplace_back(CStr(calendar["FinancialYear"].Value()), CStr(calendar["FinancialPeriod"].Value()));
    }
    // Too short a calendar comes back as it is; Figures sees that the count is not twelve and
    // reports the run as unsound.
    if (periods.size() < kPeriods) return periods;
    // With today in period index 20 the range starts at 9 and ends with 20. At index 5 it starts
    // at 0 and runs past today; the test comes first because the unsigned subtraction would wrap
    // round.
    std::size_t first = todays + 1 >= kPeriods ? todays + 1 - kPeriods : 0;
    first = std::min(first, periods.size() - kPeriods);
    return {periods.begin() + static_cast<long>(first), periods.begin() + static_cast<long>(first) + kPeriods};
}

// Builds a firm of the given size, prepares the criteria, then times the figures quote by quote
// and checks that nothing is missing. Only the loop over the quotes is timed.
Result Figures(const Target& target, int quotes) {
    // Customers and projects grow with the quotes, so the firm keeps its proportions: 300 quotes
    // come with 15 customers and 30 projects, 3,000 with 150 and 300. The floors of 8 and 16
    // matter only for small sizes.
    const data::ConnectionPtr connection = bench::FreshSampleFirm(
        target, {.customers = std::max(8, quotes / 20), .projects = std::max(16, quotes / 10), .quotes = quotes});
    Result result;
    const auto periods = TwelvePeriods(*connection);
    if (periods.size() != kPeriods) {
        result.why = "the calendar has " + std::to_string(periods.size()) + " periods up to today";
        return result;
    }
    std::vector<std::string> numbers;
    {
        data::Recordset all;
        // The fixed order gives each quote the same PID in every run and feeds the digest in the
        // same sequence, without which digests could not be compared.
        all.Open("SELECT QuoteNumber FROM QuoteHeader ORDER BY QuoteNumber", connection);
        for (; !all.IsEOF(); all.MoveNext()) numbers.push_back(CStr(all.Fields(0L).Value()));
    }
    // Each quote's criteria row as the report writes it, one logon (PID) a
    // quote, written before the clock starts: the figures are what is timed.
    connection->BeginTrans();
    // Quote i gets PID i + 1, the number the timed loop sets in the context before it asks for
    // that quote's figures. The period range runs from the first of the twelve to the last.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        connection->Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, "
                            "symmObjectID, QuoteNumber, PricesIncludeTax, FromFinancialYear, FromPeriod, "
                            "ToFinancialYear, ToPeriod) VALUES (?, 'bench', ?, ?, ?, 0, ?, ?, ?, ?)",
                            {Variant(sample::kSampleCompanyID), Variant(static_cast<long>(i + 1)), Variant(kObjectID),
                             Variant(numbers[i]), Variant(periods.front().first), Variant(periods.front().second),
                             Variant(periods.back().first), Variant(periods.back().second)});
    connection->CommitTrans();
    OrlanShared::CallerContext context = bench::ContextFor(target, connection, "bench", kObjectID,
                                                           sample::kSampleCompanyID, sample::kSampleCurrencyCode);
    // One object serves all quotes and is initialized again for each, since the PID in the context
    // changes.
    AnalyticsBuilder::QuoteOrderFigures figures;

    bench::StepMeter meter;
    const auto started = Clock::now();
    // Counts the processor time of this process only, so work done by a database server shows in
    // the elapsed seconds but not here.
    const std::clock_t cpuStarted = std::clock();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        context.vlngPID = static_cast<long>(i + 1);
        figures.pInitialize(context);
        const auto rows = figures.pGenerate(false);
        result.quotePeriods += static_cast<long>(rows.size());
        // The digest is taken inside the timed loop, so its small cost is part of both times.
        for (const auto& row : rows) AddToDigest(result.digest, row);
    }
    result.cpuSeconds = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.counts = meter.Stop().counts;
    // One row for each quote and period is expected, so 300 quotes must give 3,600.
    const long expected = static_cast<long>(numbers.size()) * kPeriods;
    data::Recordset errors;
    errors.Open("SELECT COUNT(*) FROM OrlanErrorLog", connection);
    const long logged = CLng(errors.Fields(0L).Value());
    // All three must hold: a full set of rows, an empty error log and at least as many quotes as
    // were asked for. The last one catches a firm that came out too small even though its rows are
    // complete.
    result.sound = result.quotePeriods == expected && logged == 0 && static_cast<int>(numbers.size()) >= quotes;
    if (!result.sound)
        result.why = std::to_string(result.quotePeriods) + " of " + std::to_string(expected) + " quote-periods, " +
                     std::to_string(logged) + " failures logged";
    // The component lets go of this run's database before the next one is made.
    AnalyticsBuilder::ThisComponent().connection.reset();
    return result;
}

void Register(const Target& target, int quotes) {
    const std::string name = "quote-figures/" + target.name + "/" + std::to_string(quotes);
    // The lambda keeps copies of the target and the size, because it runs only after all
    // registrations are done.
    benchmark::RegisterBenchmark(name.c_str(), [target, quotes](benchmark::State& state) {
        for (auto _ : state) {
            const Result result = Figures(target, quotes);
            // Under manual timing the benchmark sees only the seconds measured in Figures, without
            // the building of the firm. A tiny positive value stands in when the clock showed no
            // time at all.
            state.SetIterationTime(result.seconds > 0 ? result.seconds : 1e-9);
            results[target.name][quotes] = result;
        }
        // The loop runs once, as set by Iterations(1), so the stored result is the one just
        // measured.
        const Result& result = results[target.name][quotes];
        state.counters["quote-periods/s"] = result.seconds > 0 ? result.quotePeriods / result.seconds : 0;
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

bool Report() {
    bool sound = true;
    for (const auto& [target, bySize] : results) {
        for (const auto& [quotes, result] : bySize) {
            const double pace = result.seconds > 0 ? result.quotePeriods / result.seconds : 0;
            // The text with the reason is a temporary string, which lasts until the end of this
            // statement and so outlives the printing.
            std::printf("%s, %d quotes: %ld quote-periods in %.2f s (%.2f s of this program's CPU, %.0f a CPU second; "
                        "figures digest %016llx)%s\n",
                        target.c_str(), quotes, result.quotePeriods, result.seconds, result.cpuSeconds,
                        result.cpuSeconds > 0 ? result.quotePeriods / result.cpuSeconds : 0,
                        static_cast<unsigned long long>(result.digest),
                        result.sound ? "" : ("; UNSOUND: " + result.why).c_str());
            const bench::Step step{"quote-figures", "figures " + std::to_string(quotes) + " quotes", target};
            bench::ReportTarget(step, pace, "quote-periods/s", TargetPerSecond(target));
            bench::ReportCounts(step, result.counts, static_cast<double>(result.quotePeriods), "quote-period");
            if (!result.sound) sound = false;
        }
        // Growth needs two sizes to compare; a run limited to one size prints its pace alone.
        if (bySize.size() > 1) {
            const Result& small = bySize.begin()->second;
            const Result& large = bySize.rbegin()->second;
            if (small.quotePeriods > 0 && large.quotePeriods > 0) {
                // Compares the time per quote-period: 36,000 in 9 s against 3,600 in 0.6 s is 0.25
                // ms against 0.167 ms, a growth of 1.5. The counts were checked above, as they are
                // divisors here.
                const double growth =
                    (large.seconds / large.quotePeriods) / (small.seconds / small.quotePeriods);
                // The growth is reported but leaves the outcome alone; only an unsound run makes
                // Report return false.
                bench::ReportGrowth("quote-figures", "figures", target, bySize.rbegin()->first, bySize.begin()->first,
                                    "quotes", growth, kGrowthAllowed);
            }
        }
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    // Made before the targets and held until main returns, so it covers the set-up and all the
    // runs.
    const bench::BenchDayClock clock;
    const std::vector<Target> targets = bench::Targets("orlan-bench-billcalc.db");
    // This only registers the runs, each target with all its sizes; they are carried out in
    // RunAndReport.
    for (const Target& target : targets)
        for (int quotes : Sizes()) Register(target, quotes);
    return bench::RunAndReport(argc, argv, targets, Report);
}
