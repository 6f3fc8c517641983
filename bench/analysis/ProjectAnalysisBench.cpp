// An analysis run over 50 projects and 40 employees: a year of weekday
// forecast and approved actual time, and each project's mirrored plan with
// planned work, baseline work and baseline cost on the same days, cut off in
// the middle of the year. On SQLite and, when ORLAN_BENCH_PG_URL names a
// server, on PostgreSQL. Prints the run's time against 30 s (8 s on a
// server) and checks that the hours stored are the hours the views and plans
// hold.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchReport.h"
#include "BenchSql.h"
#include "CommonKit/CommonKit.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsPRPAnalysis.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SampleFirm.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::FreshDatabase;
using bench::Target;

// AddYear spreads employees over projects by index, so these counts work together. With 50
// projects and 40 employees at 5 projects each, a project has 40 * 5 / 50 = 4 employees.
constexpr int kProjects = 50;
constexpr int kEmployees = 40;
// One project for each weekday, Monday to Friday. AddYear sets up tasks for this many projects and
// then picks the day's project by weekday number 0 to 4, so a lower value would leave days
// pointing at tasks that were not added.
constexpr int kProjectsPerEmployee = 5;
constexpr int kWeeks = 52;
// Counted in whole weeks from the start, so the cut-off is the last day of week 26, day 181 when
// the first Monday is day 0.
constexpr int kCutOffWeek = 26;
constexpr double kTargetSeconds = 30;
// A firm's server does it within this.
constexpr double kServerTargetSeconds = 8;
constexpr int kFirstItem = 7000;  // past the sample firm's own lines

// What one run measured, along with three pairs of hours: what the analysis stored and what its
// sources hold. Report compares the two of each pair.
struct Result {
    double seconds = 0;
    data::StatementCounts counts;
    long detailRows = 0;
    double actualHours = 0, actualExpected = 0;
    double baselineHours = 0, baselineExpected = 0;
    double plannedAfterCutOff = 0, plannedExpected = 0;
    // Starts true and is combined with the answer of each analysis step, so one failed step keeps
    // it false to the end of the run.
    bool answers = true;
};
// One result for each back end, under the target's name; Report walks it in name order.
std::map<std::string, Result> results;

using bench::DateText;
using bench::FirstMonday;
using bench::Quoted;
using bench::RowBatch;
using bench::Scalar;

// Reads the first field of each row as text and stops at the limit or at the last row, whichever
// comes first. The order is that of the SQL, so callers that index into the list need an ORDER BY.
std::vector<std::string> Column(const data::ConnectionPtr& connection, const std::string& sql, std::size_t limit) {
    std::vector<std::string> values;
    data::Recordset rs;
    rs.Open(sql, connection);
    for (; !rs.IsEOF() && values.size() < limit; rs.MoveNext()) values.push_back(CStr(rs.Fields(0L).Value()));
    return values;
}

// Employee e works on projects e, e + 10, ... (one a weekday, in turn): a
// forecast line and an approved timesheet line of that day, and the day's
// planned work, baseline work and baseline cost in the project's plan, on the
// employee's task of that plan.
void AddYear(const data::ConnectionPtr& connection, Date start) {
    // The position p in this sorted list stands for the project in all that follows, and p + 1 is
    // the ID of its plan: the first project code gets plan 1.
    const std::vector<std::string> projects =
        Column(connection, "SELECT \"Project Code\" FROM PROJECT ORDER BY \"Project Code\"", kProjects);
    const std::vector<std::string> employees =
        Column(connection, "SELECT \"Employee Number\" FROM EMPLOYEE ORDER BY \"Employee Number\"", kEmployees);
    // Read in the same order and to the same limit as the employee numbers, because names[e] must
    // belong to employees[e]. The view has to give a row for each of those employees.
    const std::vector<std::string> names =
        Column(connection, "SELECT \"Employee Name\" FROM vwORLANEMPLOYEE ORDER BY \"Employee Number\"", kEmployees);
    // The whole year goes in as one transaction; otherwise some 50,000 rows could each cost a
    // commit of their own.
    connection->BeginTrans();
    // Process 9001 with stage 9001, entered here with its posted flag set, is the pair that each
    // actual time row below carries in its last two columns.
    connection->Execute("INSERT INTO TimesheetAppProStages (tiasProcessType, tiasProcessID, tiasProcessStageID, "
                        "tiasProcessStageSequence, tiasProcessIsPosted) VALUES ('CHG', 9001, 9001, 99, 1)");
    // The batches take each row's values as ready SQL text, so the text given to Add must follow
    // the column order of its INSERT, with strings already quoted.
    RowBatch plans(*connection, "INSERT INTO MSP_PROJECTS_Lite (PROJ_ID, PROJ_NAME)");
    RowBatch crossReferences(*connection, "INSERT INTO ProjectMSPPlanCrossReference (ProjectCode, MSP_PROJ_ID)");
    RowBatch resources(*connection, "INSERT INTO MSP_RESOURCES_Lite (PROJ_ID, RES_UID, RES_NAME)");
    RowBatch tasks(*connection, "INSERT INTO MSP_TASKS_Lite (PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_IS_SUMMARY)");
    RowBatch assignments(*connection, "INSERT INTO MSP_ASSIGNMENTS_Lite (PROJ_ID, ASSN_UID, TASK_UID, RES_UID)");
    RowBatch values(*connection, "INSERT INTO MSP_TIMEPHASED_DATA_Lite (PROJ_ID, TD_UID, TD_FIELD_ID, "
                                           "TD_CATEGORY, TD_REF_UID, TD_DATE, TD_VALUE)");
    RowBatch forecasts(*connection, "INSERT INTO ForecastTimesheetDetail (\"Week End Date\", \"Employee Number\", "
                                              "\"Item Number\", \"Todays Date\", \"Project Code\", ServiceID, MSP_TASK_UID, Hours)");
    RowBatch actuals(*connection, "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", "
                                            "\"Item Number\", \"Todays Date\", \"Project Code\", ServiceID, MSP_TASK_UID, "
                                            "Hours, TimeApprovalChargeProcessID, TimeApprovalChargeStageID)");
    for (std::size_t p = 0; p < projects.size(); ++p) {
        const std::string plan = std::to_string(p + 1);
        plans.Add(plan + ", " + Quoted(projects[p] + "-Bench.mpp"));
        crossReferences.Add(Quoted(projects[p]) + ", " + plan);
    }
    // The next TD_UID of each plan, indexed by plan ID, which leaves slot 0 unused. Employees on
    // one plan share its counter: employee 0 uses 1 to 156 of plan 1 (52 Mondays, three values
    // each) and employee 10 goes on from 157.
    std::vector<long> nextValue(projects.size() + 1, 1);
    for (std::size_t e = 0; e < employees.size(); ++e) {
        for (int k = 0; k < kProjectsPerEmployee; ++k) {
            // Steps of 10 modulo 50 give five different projects. Employee 12 gets indexes 12, 22,
            // 32, 42 and, after wrapping round, 2.
            const std::size_t p = (e + 10 * k) % projects.size();
            const std::string plan = std::to_string(p + 1);
            const std::string task = std::to_string(e + 1);  // the employee's task and assignment in the plan
            // The number e + 1 serves as resource, task and assignment ID at once. It stays unique
            // within a plan because an employee joins a plan just once.
            resources.Add(plan + ", " + task + ", " + Quoted(names[e]));
            tasks.Add(plan + ", " + task + ", " + task + ", 'Work of " + employees[e] + "', 0");
            assignments.Add(plan + ", " + task + ", " + task + ", " + task);
        }
        for (int day = 0; day < kWeeks * 7; ++day) {
            // Day 0 has to be a Monday for this test to drop Saturdays and Sundays, where day % 7
            // is 5 or 6.
            if (day % 7 >= 5) continue;  // weekdays only
            const int weekday = day % 7;
            // The same formula as in the setup loop with the weekday in place of k, so the day's
            // project is one where the employee already has a task.
            const std::size_t p = (e + 10 * weekday) % projects.size();
            const std::string plan = std::to_string(p + 1);
            const std::string task = std::to_string(e + 1);
            const Date date = DateAdd("d", day, start);
            // The Sunday that closes the week: six days on from a Monday, two from a Friday. The
            // five lines of a week thus share one week end date and differ in item number.
            const Date weekEnd = DateAdd("d", 6 - weekday, date);
            // Varies from 4 to 7 hours by employee and day; employee 1 on day 2 gets 4 + 3 % 4 =
            // 7. The floor of 4 keeps the baseline, one hour less, above zero.
            const double hours = 4 + (e + day) % 4;
            // Forecast and actual rows share these eight values in this order; the actual row then
            // adds its process and stage. Both sides therefore hold the same hours for a day.
            const std::string line = DateText(weekEnd) + ", " + Quoted(employees[e]) + ", " +
                                     std::to_string(kFirstItem + weekday) + ", " + DateText(date) + ", " +
                                     Quoted(projects[p]) + ", 'S1', " + task + ", " + std::to_string(hours);
            forecasts.Add(line);
            actuals.Add(line + ", 9001, 9001");
            const std::string head = plan + ", ";
            // Field 1 is the planned work. Work is stored as hours times 60000, so 7 hours become
            // 420000, and the checks in Run divide by the same factor.
            values.Add(head + std::to_string(nextValue[p + 1]++) + ", 1, 3, " + task + ", " + DateText(date) + ", " +
                       std::to_string(hours * 60000));
            // Field 4, the baseline work, is an hour below the planned work, so a load that took
            // one field for the other would give a different total.
            values.Add(head + std::to_string(nextValue[p + 1]++) + ", 4, 3, " + task + ", " + DateText(date) + ", " +
                       std::to_string((hours - 1) * 60000));
            values.Add(head + std::to_string(nextValue[p + 1]++) + ", 5, 3, " + task + ", " + DateText(date) + ", " +
                       std::to_string(hours * 9000));
        }
    }
    // Flushed by hand because the batches live until the function returns, which is after the
    // commit. Rows still waiting at that point would miss the transaction.
    for (RowBatch* batch : {&plans, &crossReferences, &resources, &tasks, &assignments, &values, &forecasts, &actuals})
        batch->Flush();
    connection->CommitTrans();
}

// Called before each run builds its database, so that neither component goes on using the
// connection of the run before.
void ForgetConnections() {
    bench::ReleaseConnections({&ProjectScheduler::ThisComponent(), &CommonKit::ThisComponent()});
}

// Builds the firm and its year of data, times the analysis alone, then reads back what was stored
// and what the sources hold. The checks come after the clock has stopped and so add nothing to the
// time or the statement counts.
Result Run(const Target& target) {
    ForgetConnections();
    const data::ConnectionPtr connection =
        bench::FreshSampleFirm(target, {.employees = kEmployees, .projects = kProjects, .weeksOfHistory = 1});
    // The loads below pass the same period value, 2, for each project.
    connection->Execute("UPDATE PROJECT SET ProjectPeriod = 2");
    const Date start = FirstMonday(connection);
    AddYear(connection, start);
    // Day 363, the Sunday of week 52, and so two days after the last weekday with data.
    const Date last = DateAdd("d", kWeeks * 7 - 1, start);
    const Date cutOff = DateAdd("d", kCutOffWeek * 7 - 1, start);

    Result result;
    const OrlanShared::CallerContext context = bench::ContextFor(target, connection, "bench", "PRJFM001",
                                                                 sample::kSampleCompanyID, sample::kSampleCurrencyCode);
    // Meter and clock start once the data is in place and the caller's context is made, so the
    // set-up is in neither figure.
    bench::StepMeter meter;
    const auto began = std::chrono::steady_clock::now();
    ProjectScheduler::clsPRPAnalysis analysis;
    analysis.pInitializeProjectAnalysis(context);
    std::int32_t id = 0;
    // Hands back the header's ID through the last argument. The loads, the date step and the
    // checks all use it, so this call has to come first.
    result.answers = analysis.pCREATE_ANALYSIS_SummaryWorkfileHeader(1, "ProjectAnalysis", "UPDATE", id);
    data::Recordset rs;
    // Reading the project list is part of the timed work, as are the conversions of its fields.
    rs.Open("SELECT \"Project Code\", \"Project Title\" FROM PROJECT ORDER BY \"Project Code\"", connection);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        ProjectScheduler::ProjectAnalysisLoad load;
        load.vlngRunNumber = 1;
        load.vstrRunType = "ProjectAnalysis";
        load.vstrProjectCode = CStr(rs.Fields(0L).Value());
        load.vstrProjectTitle = rs.Fields(1L).Value().IsNull() ? "" : CStr(rs.Fields(1L).Value());
        load.vintProjectPeriod = 2;
        load.vlngAnalysisUniqueID = id;
        // The window is the year of data itself, and the checks below sum their sources between
        // the same dates.
        load.vdteAnalyzeOngoingProjectsFromDate = start;
        load.vdteAnalyzeOngoingProjectsToDate = last;
        load.vdteAnalyzeFixedDurationFromDate = DateSerial(1984, 1, 1);
        load.vdteAnalyzeFixedDurationToDate = DateSerial(2049, 12, 31);
        load.vdteAnalyzeActualCutOffDate = cutOff;
        // Planned work and forecast usage are both mapped to "Work", so they land in the same
        // stored hours. That is why the check on hours after the cut-off adds the two sources
        // together.
        load.vstrAnalyzeMAPPlanWorkTo = "Work";
        load.vstrAnalyzeMAPForecastResourceUsageTo = "Work";
        load.vstrAnalyzeMAPBaselineWorkTo = "Baseline Work";
        load.vstrAnalyzeMAPBaselineCostTo = "Baseline Cost";
        // The call stands to the left of && so that it is made even when an earlier step has
        // failed. Turned round, the first failure would skip the remaining loads.
        result.answers = analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Forecast(load) && result.answers;
        result.answers = analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Actual(load) && result.answers;
        result.answers = analysis.pLOAD_ANALYSIS_SummaryWorkfileDetail_For_Plan(load) && result.answers;
    }
    rs.Close();
    Date first, final;
    result.answers = analysis.pDetermineProjectSTART_DATE_From_ProjectAnalysis(id, first, final) && result.answers;
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    result.counts = meter.Stop().counts;

    // Starts at FROM so the count and the sums can share it, and limits them to the rows of this
    // run's header.
    const std::string rows = "FROM wkProjectPlanAnalysisDetail WHERE wkfuForecastHeaderID = " + std::to_string(id);
    result.detailRows = static_cast<long>(Scalar(connection, "SELECT COUNT(*) " + rows));
    result.actualHours = Scalar(connection, "SELECT SUM(wkfuActualWorkHours) " + rows);
    // Actual time counts up to and including the cut-off, although AddYear enters it for the whole
    // year.
    result.actualExpected = Scalar(connection, "SELECT SUM(SumOfACTUALHours) FROM vwORLAN_PRP_ANA_ProjectAnalysis_Actual "
                                               "WHERE \"Todays Date\" >= " + DateText(start) +
                                                   " AND \"Todays Date\" <= " + DateText(cutOff));
    const std::string year = "TD_DATE >= " + DateText(start) + " AND TD_DATE <= " + DateText(last);
    result.baselineHours = Scalar(connection, "SELECT SUM(wkfuBaselineWorkHours) " + rows);
    result.baselineExpected =
        Scalar(connection, "SELECT SUM(TD_VALUE) FROM MSP_TIMEPHASED_DATA_Lite WHERE TD_FIELD_ID = 4 AND " + year) / 60000;
    // After the day after the cut-off, forecast and planned hours both stand.
    const std::string after = " AND wkfuDate > " + DateText(DateAdd("d", 1, cutOff));
    // The cut-off is the Sunday, day 181, and the day after it is Monday, day 182. With a strict
    // comparison the sum begins on Tuesday, day 183, on the stored side and the expected side
    // alike.
    result.plannedAfterCutOff = Scalar(connection, "SELECT SUM(wkfuPlanWorkHours) " + rows + after);
    // Plan values are turned into hours before the forecast hours, which need no conversion, are
    // added. AddYear writes equal planned and forecast hours, so losing either source would show
    // as a large shortfall.
    result.plannedExpected =
        Scalar(connection, "SELECT SUM(TD_VALUE) FROM MSP_TIMEPHASED_DATA_Lite WHERE TD_FIELD_ID = 1 AND TD_DATE > " +
                               DateText(DateAdd("d", 1, cutOff)) + " AND TD_DATE <= " + DateText(last)) / 60000 +
        Scalar(connection, "SELECT SUM(SumOfForecastHours) FROM vwORLAN_PRP_ANA_ProjectAnalysis_Forecast "
                           "WHERE \"Todays Date\" > " + DateText(DateAdd("d", 1, cutOff)) +
                               " AND \"Todays Date\" <= " + DateText(last));
    bench::PrintLoggedErrors(target.name, connection);
    return result;
}

// The run lambda holds its own copy of the target, so it can still be called after Register has
// returned.
void Register(const Target& target) {
    bench::RegisterRun(
        "project-analysis/" + target.name, [target] { return Run(target); }, results, target.name,
        [](const Result& result) { return result.seconds; },
        [](const Result& result, benchmark::UserCounters& counters) {
            counters["rows"] = static_cast<double>(result.detailRows);
        });
}

// The tolerance is relative, one millionth of the expected hours: 0.05 h on 50,000 h. Below one
// hour it stays at 0.000001 h, so an expected zero does not demand exact equality.
bool SameHours(double stored, double expected) { return std::abs(stored - expected) <= 1e-6 * std::max(1.0, expected); }

// Prints each back end's time against the target; false when a step failed
// or other hours were stored than the views and plans hold.
bool Report() {
    bool sound = true;
    for (const auto& [target, result] : results) {
        const bool same = SameHours(result.actualHours, result.actualExpected) &&
                          SameHours(result.baselineHours, result.baselineExpected) &&
                          SameHours(result.plannedAfterCutOff, result.plannedExpected);
        std::printf("%s: analysis of %d projects and %d employees over %d weeks in %.2f s; "
                    "%ld rows; actual %.0f of %.0f h, baseline %.0f of %.0f h, forecast and planned after the "
                    "cut-off %.0f of %.0f h%s\n",
                    target.c_str(), kProjects, kEmployees, kWeeks, result.seconds, result.detailRows, result.actualHours,
                    result.actualExpected, result.baselineHours, result.baselineExpected, result.plannedAfterCutOff,
                    result.plannedExpected, result.answers ? "" : " (a step FAILED)");
        const bench::Step step{"project-analysis", "analysis", target};
        // The time is reported against the target but does not decide the outcome; only failed
        // steps and differing hours make Report return false.
        bench::ReportTarget(step, result.seconds, "s", target == "sqlite" ? kTargetSeconds : kServerTargetSeconds);
        bench::ReportCounts(step, result.counts, static_cast<double>(result.detailRows), "row");
        if (!result.answers || !same) sound = false;
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before any database is made or used, since the runs start inside the next call.
    procedures::EnsureRegistered();
    return bench::RunAndReportEach(argc, argv, "orlan-bench-analysis.db", Register, Report);
}
