// Posting the current period's month of approved time of a 1,000-employee sample firm (every
// employee, every weekday, a billable and costed line on a quote, accrued),
// on SQLite and, when ORLAN_BENCH_PG_URL names a server, on PostgreSQL;
// beside a set-based baseline: one SQL statement per file computing the same
// ProjectPeriodSales and EmployeeDailyPerformanceHours rows from the lines.
// Prints lines per second of both and their ratio, and checks that the
// posting gives the baseline's rows. ORLAN_BENCH_EMPLOYEES (say "100") runs
// a smaller firm. ORLAN_BENCH_HISTORY_LINES (say "1300000") also posts the
// month on the firm with that many lines of last year's finished time under
// it, beside the same firm without, and gives the time with the history over
// the time without (at most 1.3): the medians of ORLAN_BENCH_POSTING_RUNS
// (say "3") pairs of the two, taken alternately, one pair by default.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchReport.h"
#include "CommonKit/CommonKit.h"
#include "CycleCloser/CycleCloser.h"
#include "CycleCloser/clsPeriodEndProcessing.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/sample/SampleHistory.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::Target;
using Clock = std::chrono::steady_clock;

constexpr const char* kObjectID = "COMFM030";
constexpr double kTargetLinesPerSecond = 2000;
constexpr int kBenchItemNumber = 9000;  // clear of the sample firm's own lines
constexpr int kPostedChargeStage = 150;  // awaiting invoice generation: a posted stage
constexpr int kCompletedChargeStage = 199;
constexpr int kHistoryItemNumber = 8000;  // clear of the sample firm's and the month's lines
constexpr double kHistoryAllowed = 1.3;

int Employees() { return bench::SizeFrom("ORLAN_BENCH_EMPLOYEES", {.usual = 1000, .smallest = 100}); }

// A file's rows by key: billable, costed and total hours.
using FileRows = std::map<std::string, std::tuple<double, double, double>>;

struct Result {
    long lines = 0;
    double postingSeconds = 0, baselineSeconds = 0;
    double postingCpuSeconds = 0;  // the program's own, apart from the machine's other load
    data::StatementCounts postingCounts;
    bool answer = false;
    bool sameRows = false;
};
std::map<std::string, Result> results;
// With ORLAN_BENCH_HISTORY_LINES: the same firm without history and with it, a run of each a pair.
struct HistoryComparison {
    std::vector<Result> empty, history;
};
std::map<std::string, HistoryComparison> historyResults;

int HistoryPairs() { return bench::SizeFrom("ORLAN_BENCH_POSTING_RUNS", 1); }

double SecondsALine(const Result& result) { return result.postingSeconds / result.lines; }

double MedianSecondsALine(const std::vector<Result>& runs) {
    std::vector<double> values;
    for (const Result& run : runs) values.push_back(SecondsALine(run));
    return bench::Median(std::move(values));
}

long HistoryLines() { return bench::SizeFrom("ORLAN_BENCH_HISTORY_LINES", 0, 0); }

// What lies under the month: nothing as the plain run has it, or the firm's
// statistics taken before the month (as a server keeps them) over so many
// lines of finished history (none for the run it is compared with).
struct Past {
    bool statistics = false;
    long historyLines = 0;
};

std::vector<std::vector<Variant>> Rows(data::Connection& connection, const std::string& sql) {
    data::Recordset rows;
    rows.Open(sql, connection.shared_from_this());
    std::vector<std::vector<Variant>> read;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        std::vector<Variant> row;
        for (long i = 0; i < rows.FieldCount(); ++i) row.push_back(rows.Fields(i).Value());
        read.push_back(std::move(row));
    }
    return read;
}

std::string DayText(Date day) { return "'" + FormatDate(day, "yyyy-mm-dd") + "'"; }

struct Period {
    std::string year, period;
    Date start, end;
};

// The period the posting takes: the company's current period, as the front end picks it.
Period CurrentPeriod(data::Connection& connection, CycleCloser::clsPeriodEndProcessing& periodEnd) {
    if (!periodEnd.pSetupCurrentPeriodDetails() || periodEnd.pCurrentFinancialYear().empty())
        throw std::runtime_error("the sample firm has no current period");
    Period period{periodEnd.pCurrentFinancialYear(), periodEnd.pCurrentFinancialPeriod(), {}, {}};
    const auto rows = Rows(connection, std::string("SELECT StartDate, EndDate FROM FinancialCalendar "
                                                   "WHERE CalendarType = '") +
                                           sample::kSampleCalendarType + "' AND FinancialYear = '" + period.year +
                                           "' AND FinancialPeriod = '" + period.period + "'");
    if (rows.empty()) throw std::runtime_error("the sample calendar lacks the current period");
    period.start = CDate(rows[0][0]);
    period.end = CDate(rows[0][1]);
    return period;
}

// Every employee's weekdays of the period on a project of the firm, with the
// week headers the lines need.
void AddMonthOfApprovedTime(data::Connection& connection, const Period& period) {
    std::vector<std::string> projects;
    for (const auto& row : Rows(connection, "SELECT \"Project Code\" FROM PROJECT ORDER BY \"Project Code\""))
        projects.push_back(CStr(row[0]));
    std::set<std::pair<std::string, double>> headers;
    for (const auto& row : Rows(connection, "SELECT \"Employee Number\", \"Week End Date\" FROM DAYSHEETHEADER"))
        headers.insert({CStr(row[0]), CDate(row[1]).Serial()});
    const auto employees = Rows(connection, "SELECT \"Employee Number\" FROM EMPLOYEE ORDER BY \"Employee Number\"");
    connection.BeginTrans();
    for (std::size_t e = 0; e < employees.size(); ++e) {
        const std::string employee = CStr(employees[e][0]);
        const std::string& project = projects[e % projects.size()];
        for (Date day = period.start; day <= period.end; day = Date(day.Serial() + 1)) {
            const int weekday = Weekday(day, vbMonday);
            if (weekday > 5) continue;
            const Date weekEnd(day.Serial() + (7 - weekday));
            if (headers.insert({employee, weekEnd.Serial()}).second)
                connection.Execute("INSERT INTO DAYSHEETHEADER (\"Employee Number\", \"Week End Date\", "
                                   "EmployeeCompanyID) VALUES (?, ?, ?)",
                                   {employee, weekEnd, static_cast<std::int32_t>(sample::kSampleCompanyID)});
            connection.Execute(
                "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", \"Todays Date\", "
                "EmployeeCompanyID, \"Project Code\", ProjectCompanyID, ServiceID, Hours, Billable, Costed, "
                "ServiceChargeBasis, ServiceCostBasis, CustomerQuoteNumber, SupplierPurchaseOrderNumber, "
                "DefaultBillableHours, DefaultBillableRate, DefaultCostHours, DefaultCostRate, "
                "TimeApprovalChargeProcessID, TimeApprovalChargeStageID) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {weekEnd, employee, kBenchItemNumber, day, static_cast<std::int32_t>(sample::kSampleCompanyID),
                 project, static_cast<std::int32_t>(sample::kSampleCompanyID), "CONSULT", 7.5, true, true, "TM", "TM",
                 "Q000001", e % 5 == 0 ? Variant("PO000001") : Variant::Null(), 7.5, 180.0, 7.5, 90.0, 1,
                 kPostedChargeStage});
        }
    }
    connection.CommitTrans();
}

// The lines the posting takes, as one condition.
std::string PostedLines(const Period& period) {
    return "FROM DAYSHEETDETAIL INNER JOIN TimesheetAppProStages "
           "ON DAYSHEETDETAIL.TimeApprovalChargeStageID = TimesheetAppProStages.tiasProcessStageID "
           "AND DAYSHEETDETAIL.TimeApprovalChargeProcessID = TimesheetAppProStages.tiasProcessID "
           "WHERE DAYSHEETDETAIL.\"Todays Date\" >= " + DayText(period.start) +
           " AND DAYSHEETDETAIL.\"Todays Date\" <= " + DayText(period.end) +
           " AND DAYSHEETDETAIL.HoursPostedToSales = 0 AND TimesheetAppProStages.tiasProcessStageSequence >= 50 "
           "AND TimesheetAppProStages.tiasProcessType = 'CHG' AND TimesheetAppProStages.tiasProcessIsPosted <> 0 "
           "AND (DAYSHEETDETAIL.EmployeeCompanyID = 1 OR DAYSHEETDETAIL.ProjectCompanyID = 1)";
}

constexpr const char* kHours = "SUM(CASE WHEN Billable <> 0 THEN Hours ELSE 0 END), "
                               "SUM(CASE WHEN Costed <> 0 THEN Hours ELSE 0 END), SUM(Hours)";

FileRows Keyed(const std::vector<std::vector<Variant>>& rows, std::size_t keyColumns) {
    FileRows keyed;
    for (const auto& row : rows) {
        std::string key;
        // The second key column of the daily file is its day.
        for (std::size_t i = 0; i < keyColumns; ++i)
            key += (i ? "|" : "") + (i == 1 ? FormatDate(CDate(row[i]), "yyyy-mm-dd") : CStr(row[i]));
        keyed[key] = {CDbl(row[keyColumns]), CDbl(row[keyColumns + 1]), CDbl(row[keyColumns + 2])};
    }
    return keyed;
}

bool Same(const FileRows& a, const FileRows& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, hours] : a) {
        const auto found = b.find(key);
        if (found == b.end()) return false;
        const auto& [x1, y1, z1] = hours;
        const auto& [x2, y2, z2] = found->second;
        if (std::fabs(x1 - x2) > 1e-6 || std::fabs(y1 - y2) > 1e-6 || std::fabs(z1 - z2) > 1e-6) return false;
    }
    return true;
}

// The year before the period: every employee's weekdays on the firm's first project, finished.
void AddHistory(data::Connection& connection, const Period& period, long lines) {
    sample::FinishedHistory history;
    history.companyID = sample::kSampleCompanyID;
    history.currencyCode = sample::kSampleCurrencyCode;
    history.projectCode = CStr(Rows(connection, "SELECT MIN(\"Project Code\") FROM PROJECT")[0][0]);
    history.services = {"CONSULT", "DESIGN"};
    history.hourlyRate = 180;
    history.chargeProcessID = 1;
    history.completedStageID = kCompletedChargeStage;
    history.lastWeekEndDate = Date(period.start.Serial() - Weekday(period.start, vbMonday));
    history.weeks = 52;
    history.lines = lines;
    history.firstItemNumber = kHistoryItemNumber;
    const auto started = Clock::now();
    const long written = sample::AddFinishedHistory(connection, history);
    std::printf("  history of %ld lines written in %.1f s\n", written,
                std::chrono::duration<double>(Clock::now() - started).count());
}

Result Post(const Target& target, const Past& past = {}) {
    const data::ConnectionPtr connection = bench::FreshSampleFirm(target, {.employees = Employees()});
    const OrlanShared::CallerContext context = bench::ContextFor(
        target, connection, "bench", kObjectID, sample::kSampleCompanyID, sample::kSampleCurrencyCode);
    CycleCloser::clsPeriodEndProcessing periodEnd;
    periodEnd.pInitializePeriodEndProcessing(context);
    const Period period = CurrentPeriod(*connection, periodEnd);
    if (past.historyLines > 0) AddHistory(*connection, period, past.historyLines);
    if (past.statistics) bench::SettleDatabase(*connection);
    AddMonthOfApprovedTime(*connection, period);
    Result result;

    // The baseline: each file's rows of the period from the lines, in one statement each.
    const std::string lines = PostedLines(period);
    auto started = Clock::now();
    const FileRows baselineSales =
        Keyed(Rows(*connection, "SELECT DAYSHEETDETAIL.\"Project Code\", " + std::string(kHours) + " " + lines +
                                    " GROUP BY DAYSHEETDETAIL.\"Project Code\""),
              1);
    const FileRows baselineDaily =
        Keyed(Rows(*connection, "SELECT DAYSHEETDETAIL.\"Employee Number\", DAYSHEETDETAIL.\"Todays Date\", " +
                                    std::string(kHours) + " " + lines +
                                    " GROUP BY DAYSHEETDETAIL.\"Employee Number\", DAYSHEETDETAIL.\"Todays Date\""),
              2);
    result.baselineSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.lines = CLng(Rows(*connection, "SELECT COUNT(*) " + lines)[0][0]);

    bench::StepMeter meter;
    started = Clock::now();
    const std::clock_t cpuStarted = std::clock();
    result.answer = periodEnd.pPostTimesheets(period.year, period.period);
    result.postingCpuSeconds = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;
    result.postingSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.postingCounts = meter.Stop().counts;
    if (!result.answer) {
        // The first failure, to say why.
        const auto errors = Rows(*connection, "SELECT ErrorPoint, ErrorNumber, ErrorDescription, ErrorDetail1, "
                                              "ErrorDetail2 FROM OrlanErrorLog ORDER BY ErrorLogID");
        if (!errors.empty()) {
            std::string text;
            for (const Variant& field : errors.front()) text += (field.IsNull() ? "" : CStr(field)) + " | ";
            std::printf("%s: %zu errors, the first: %s\n", target.name.c_str(), errors.size(), text.c_str());
        }
    }

    const std::string inPeriod = " WHERE FinancialYear = '" + period.year + "' AND FinancialPeriod = '" +
                                 period.period + "'";
    const FileRows postedSales = Keyed(
        Rows(*connection, "SELECT ProjectCode, TimesheetBillableHours, TimesheetCostedHours, TimesheetTotalHours "
                          "FROM ProjectPeriodSales" + inPeriod),
        1);
    const FileRows postedDaily = Keyed(
        Rows(*connection, "SELECT EmployeeNumber, TodaysDate, TimesheetBillableHours, TimesheetCostedHours, "
                          "TimesheetTotalHours FROM EmployeeDailyPerformanceHours" + inPeriod),
        2);
    result.sameRows = Same(baselineSales, postedSales) && Same(baselineDaily, postedDaily);
    // The next run's fresh database would otherwise be this one, still held open.
    bench::ReleaseConnections({&CycleCloser::ThisComponent(), &CommonKit::ThisComponent()});
    return result;
}

void Register(const Target& target) {
    bench::RegisterRun(
        "timesheet-posting/" + target.name + "/" + std::to_string(Employees()), [target] { return Post(target); },
        results, target.name, [](const Result& result) { return result.postingSeconds; },
        [](const Result& result, benchmark::UserCounters& counters) {
            counters["lines/s"] = result.lines / result.postingSeconds;
            counters["baseline lines/s"] = result.lines / result.baselineSeconds;
        });
}

void RegisterHistory(const Target& target, long historyLines) {
    const std::string name = "timesheet-posting/" + target.name + "/" + std::to_string(Employees()) + "/history";
    benchmark::RegisterBenchmark(name.c_str(), [target, historyLines](benchmark::State& state) {
        for (auto _ : state) {
            HistoryComparison& comparison = historyResults[target.name];
            comparison.empty.clear();
            comparison.history.clear();
            // Alternately, so that a change in the machine's pace falls on both sides.
            for (int pair = 0; pair < HistoryPairs(); ++pair) {
                comparison.empty.push_back(Post(target, {true, 0}));
                comparison.history.push_back(Post(target, {true, historyLines}));
            }
            state.SetIterationTime(MedianSecondsALine(comparison.history) * comparison.history.front().lines);
        }
    })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// Prints each back end's pace beside the baseline; false when a run failed or
// the posting's rows are not the baseline's.
bool Report() {
    bool sound = true;
    for (const auto& [target, result] : results) {
        const double posted = result.lines / result.postingSeconds;
        const double baseline = result.lines / result.baselineSeconds;
        std::printf("%s: %ld lines posted in %.2f s (%.0f lines/s; %.2f s of this program's CPU, %.0f lines a CPU "
                    "second)%s; set-based baseline %.3f s (%.0f lines/s), %.0f times faster; rows %s\n",
                    target.c_str(), result.lines, result.postingSeconds, posted, result.postingCpuSeconds,
                    result.lines / result.postingCpuSeconds,
                    result.answer ? "" : " (the run answered False)", result.baselineSeconds, baseline,
                    result.postingSeconds / result.baselineSeconds,
                    result.sameRows ? "the baseline's" : "DIFFERENT FROM THE BASELINE");
        const bench::Step step{"timesheet-posting", "posting", target};
        bench::ReportTarget(step, posted, "lines/s", kTargetLinesPerSecond);
        bench::ReportCounts(step, result.postingCounts, static_cast<double>(result.lines), "line");
        if (!result.answer || !result.sameRows) sound = false;
    }
    for (const auto& [target, comparison] : historyResults) {
        for (std::size_t pair = 0; pair < comparison.empty.size(); ++pair) {
            const Result& empty = comparison.empty[pair];
            const Result& history = comparison.history[pair];
            std::printf("%s, pair %zu of %zu: %ld lines posted in %.2f s without history, %ld in %.2f s with it; "
                        "rows %s\n",
                        target.c_str(), pair + 1, comparison.empty.size(), empty.lines, empty.postingSeconds,
                        history.lines, history.postingSeconds,
                        empty.sameRows && history.sameRows ? "the baseline's" : "DIFFERENT FROM THE BASELINE");
            for (const Result* result : {&empty, &history})
                if (!result->answer || !result->sameRows) sound = false;
        }
        bench::ReportTarget({"timesheet-posting", "posting: history over empty", target},
                            MedianSecondsALine(comparison.history) / MedianSecondsALine(comparison.empty), "x",
                            kHistoryAllowed);
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    // The current period is then January 2024, a month of 23 weekdays.
    const bench::BenchDayClock clock;
    const std::vector<Target> targets = bench::Targets("orlan-bench-posting.db");
    for (const Target& target : targets) {
        Register(target);
        if (const long history = HistoryLines(); history > 0) RegisterHistory(target, history);
    }
    return bench::RunAndReport(argc, argv, targets, Report);
}
