// The employee hours pivots over a quarter of a firm of 100, 300 and 1,000
// employees (each employee with one forecast and one charged timesheet line
// a weekday, the forecast on the timesheet line's key Monday to Wednesday and
// on another project Thursday and Friday, and an eight-hour master calendar
// on weekdays), on SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL. It times each pivot's set-based statement (source rows a
// second, target 100,000) and row-by-row writer or merge (rows a second,
// target 5,000 on SQLite and 2,500 on PostgreSQL; employee-days for the
// available hours), checks the rows that arrived, and compares the time per
// row at the largest size with that at the smallest.
// ORLAN_BENCH_PIVOT_EMPLOYEES ("100,300") runs fewer sizes.
// Each set-based statement runs ORLAN_BENCH_PIVOT_REPEAT (3) times and the
// fastest run counts, to see through a noisy machine; the generate of the
// task and forecast pivot then also deletes the rows of the run before.
// ORLAN_BENCH_PIVOT_DIGESTS=1 prints a digest of each pivot's rows (as a set,
// and in the order of their ids), to compare the rows written before and
// after a change to the statements.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchSql.h"
#include "CommonKit/CommonKit.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/EmployeeHoursPivots.h"
#include "CapacityPlanner/CapacityPlanner.h"
#include "orlan/data/Recordset.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/value/Text.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::Target;
using Clock = std::chrono::steady_clock;

constexpr double kTargetSetRowsPerSecond = 100000;
constexpr double kMostGrowthPerRow = 1.5;
constexpr int kWeeks = 13;

double RowByRowTarget(const std::string& target) { return target == "sqlite" ? 5000 : 2500; }

// One timed step: its rows and seconds, whether it is set-based, and
// whether it gave what it should.
struct StepRun {
    long rows = 0;
    double seconds = 0;
    data::StatementCounts counts;
    bool setBased = false;
    bool sound = false;
};
// target -> employees -> step -> run
std::map<std::string, std::map<int, std::map<std::string, StepRun>>> results;

std::uint64_t Fnv(const std::string& text, std::uint64_t hash = 1469598103934665603ULL) {
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// The rows of the table that match, every column but the id: a digest of
// the set (the sum of the rows' hashes) and one of the rows in id order.
void PrintDigest(const Target& target, int employees, const data::ConnectionPtr& connection, const std::string& name,
                 const std::string& table, const std::string& id, const std::string& where) {
    data::Recordset rows;
    rows.Open("SELECT * FROM " + table + " WHERE " + where + " ORDER BY " + id, connection);
    std::uint64_t set = 0, ordered = 0;
    long count = 0;
    for (; !rows.IsEOF(); rows.MoveNext(), ++count) {
        std::string text;
        for (long i = 0; i < rows.FieldCount(); ++i) {
            if (LCase(rows.Fields(i).Name()) == LCase(id)) continue;
            const Variant value = rows.Fields(i).Value();
            text += value.IsNull() ? std::string("\x01") : CStr(value);
            text += '\x02';
        }
        const std::uint64_t hash = Fnv(text);
        set += hash;
        ordered = Fnv(std::to_string(hash), ordered);
    }
    std::printf("digest %s %d %s: %ld rows, set %016llx, order %016llx\n", target.name.c_str(), employees,
                name.c_str(), count, static_cast<unsigned long long>(set), static_cast<unsigned long long>(ordered));
}

Date QuarterDay(int offset) { return Date(DateSerial(2024, 1, 1).Serial() + offset); }

void LoadFirm(data::Connection& db, int employees) {
    db.Execute("INSERT INTO Company (CompanyID, CompanyName) VALUES (1, 'Bench North'), (2, 'Bench South')");
    db.Execute("INSERT INTO ServiceUnits (ServiceUnit, Minutes) VALUES ('HR', 60), ('DAY', 480)");
    db.Execute("INSERT INTO TimesheetAppProStages (tiasProcessType, tiasProcessID, tiasProcessStageID, "
               "tiasProcessStageSequence, tiasProcessIsPosted) VALUES ('CHG', 1, 1, 1, 1)");
    db.BeginTrans(data::StatementFailures::UndoneWithTheTransaction);
    for (long task = 1; task <= 4; ++task)
        db.Send("INSERT INTO MSP_TASKS_Lite (PROJ_ID, TASK_UID, TASK_NAME) VALUES (7, ?, ?)",
                {Variant(task), Variant("Task " + std::to_string(task))});
    // The quarter's weeks end on Sundays, from 7 January 2024; a day before the quarter is in no week.
    for (int w = 0; w < kWeeks + 1; ++w) {
        const Date weekEnd(DateSerial(2024, 1, 7).Serial() + 7 * w);
        db.Send("INSERT INTO WEEKS (\"Week End Date\", Year, Period) VALUES (?, '2024', ?)",
                {Variant(weekEnd), Variant("0" + std::to_string(Month(weekEnd)))});
        for (int d = 6; d >= 0; --d)
            db.Send("INSERT INTO WEEKENDDAYS (Days, \"Week End Date\") VALUES (?, ?)",
                    {Variant(Date(weekEnd.Serial() - d)), Variant(weekEnd)});
    }
    for (int p = 0; p < employees * 2; ++p)
        db.Send("INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\") VALUES (1, ?, 'Project')",
                {Variant("P" + std::to_string(p))});
    for (int e = 0; e < employees; ++e) {
        const std::string employee = "E" + std::to_string(10000 + e);
        const long company = e % 5 == 4 ? 2 : 1;
        db.Send("INSERT INTO EMPLOYEE (\"Employee Number\", \"First Name\", Surname, CompanyID) VALUES (?, 'First', ?, ?)",
                {Variant(employee), Variant(employee), Variant(company)});
        db.Send("INSERT INTO EmployeeAvailability (EmployeeNumber, HireDate, TerminationDate, CalendarID, CompanyID) "
                "VALUES (?, ?, ?, 1, ?)",
                {Variant(employee), Variant(DateSerial(2023, 1, 1)), Variant(DateSerial(2049, 12, 31)), Variant(company)});
        const long calendar = 1000 + e;
        db.Send("INSERT INTO WorkCalendarNames (wcnmCalendarID, wcnmCompanyID, wcnmCalendarName) VALUES (?, 1, ?)",
                {Variant(calendar), Variant("First " + employee + " Master Calendar-" + employee)});
        for (int w = 0; w < kWeeks; ++w) {
            const Date weekEnd(DateSerial(2024, 1, 7).Serial() + 7 * w);
            db.Send("INSERT INTO WeekEndTimeControl (wetcEmployeeNumber, wetcWeekEndDate, wetcCompanyID) VALUES (?, ?, ?)",
                    {Variant(employee), Variant(weekEnd), Variant(company)});
            for (int d = 6; d >= 0; --d) {
                const Date day(weekEnd.Serial() - d);
                const bool weekday = d >= 2;
                db.Send("INSERT INTO WorkCalendars (wcalCalendarID, wcalDay, wcalWorkingDay, wcalHours, "
                        "wcalNonWorkingTime, wcalCompanyID) VALUES (?, ?, ?, ?, ?, 1)",
                        {Variant(calendar), Variant(day), Variant(weekday), Variant(weekday ? 8.0 : 0.0),
                         Variant(!weekday)});
                if (!weekday) continue;
                const std::string project = "P" + std::to_string(e * 2);
                const std::string forecastProject = d >= 4 ? project : "P" + std::to_string(e * 2 + 1);
                db.Send("INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", "
                        "\"Todays Date\", \"Project Code\", EmployeeCompanyID, ProjectCompanyID, ServiceID, Hours, "
                        "Billable, MSP_PROJ_ID, MSP_TASK_UID, TimeApprovalChargeProcessID, TimeApprovalChargeStageID) "
                        "VALUES (?, ?, 1, ?, ?, ?, 1, 'CONS', 7.5, 1, 7, ?, 1, 1)",
                        {Variant(weekEnd), Variant(employee), Variant(day), Variant(project), Variant(company),
                         Variant(static_cast<long>(d % 4 + 1))});
                db.Send("INSERT INTO ForecastTimesheetDetail (\"Week End Date\", \"Employee Number\", \"Item Number\", "
                        "\"Todays Date\", \"Project Code\", EmployeeCompanyID, ProjectCompanyID, ServiceID, Hours, "
                        "Billable, MSP_PROJ_ID, MSP_TASK_UID) VALUES (?, ?, 1, ?, ?, ?, 1, 'CONS', 8, 1, 7, ?)",
                        {Variant(weekEnd), Variant(employee), Variant(day), Variant(forecastProject), Variant(company),
                         Variant(static_cast<long>(d % 4 + 1))});
            }
        }
    }
    db.CommitTrans();
    db.Execute("ANALYZE");
}

void SaveCriteria(data::Connection& db, const std::string& pivotId) {
    db.Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
               "FromServiceOrWeekEndDate, ToServiceOrWeekEndDate, ServiceUnitOfMeasure) "
               "VALUES (1, 'bench', 1, ?, ?, ?, 'HR')",
               {Variant(pivotId), Variant(QuarterDay(0)), Variant(QuarterDay(7 * kWeeks - 1))});
}

int Repeats() { return bench::SizeFrom("ORLAN_BENCH_PIVOT_REPEAT", {.usual = 3, .smallest = 1}); }

template <typename Step>
StepRun Time(Step step, long rows, bool setBased) {
    StepRun run;
    run.rows = rows;
    run.setBased = setBased;
    bench::StepMeter meter;
    run.sound = step();
    const bench::StepMeter::Taken taken = meter.Stop();
    run.seconds = taken.seconds;
    run.counts = taken.counts;
    return run;
}

// The fastest of Repeats() runs of a set-based step; before each run but the
// first, clear() takes away the rows the last one wrote.
template <typename Step, typename Clear>
StepRun FastestOf(Step step, Clear clear, long rows) {
    StepRun best = Time(step, rows, true);
    for (int i = 1; i < Repeats(); ++i) {
        clear();
        const StepRun next = Time(step, rows, true);
        if (!next.sound) return next;
        if (next.seconds < best.seconds) best = next;
    }
    return best;
}

void RunFirm(const Target& target, int employees) {
    CommonKit::ThisComponent().connection.reset();
    CommonKit::ThisComponent().storedConnectionText.clear();
    CrossTabBuilder::ThisComponent().connection.reset();
    CapacityPlanner::ThisComponent().connection.reset();
    const data::ConnectionPtr connection = bench::FreshDatabase(target);
    LoadFirm(*connection, employees);
    auto& runs = results[target.name][employees];
    const long lines = static_cast<long>(bench::Scalar(connection, "SELECT COUNT(*) FROM ForecastTimesheetDetail"));
    const long actualLines = static_cast<long>(bench::Scalar(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL"));
    auto rowsOf = [&](const std::string& table, const std::string& where) {
        return static_cast<long>(bench::Scalar(connection, "SELECT COUNT(*) FROM " + table + " WHERE " + where));
    };
    for (const char* id : {"HRMFR005", "HRMFR006", "HRMFR007", "HRMFR008"}) SaveCriteria(*connection, id);

    CrossTabBuilder::clsHRMFR005 tasks;
    tasks.pInitializeHRMFR005(bench::ContextFor(target, connection, "bench", "HRMFR005", 1, "AUD"));
    // A logon's first statement through the component's executor connects
    // it: the logon's cost, paid once, not the generate's.
    tasks.pDeleteHRMFR005wkGenericPivotMapping();
    // The generate clears the logon's rows itself.
    runs["HRMFR005 insert"] = FastestOf([&] { return tasks.pGenerateHRMFR005(); }, [] {}, lines);
    runs["HRMFR005 insert"].sound &= rowsOf("wkGenericPivotMapping", "wkgpObjectID = 'HRMFR005'") == lines;

    CrossTabBuilder::clsHRMFR006 actual;
    actual.pInitializeHRMFR006(bench::ContextFor(target, connection, "bench", "HRMFR006", 1, "AUD"));
    actual.pDeleteHRMFR006wkGenericPivotMapping();
    runs["HRMFR006 actual insert"] = FastestOf([&] { return actual.pGenerateHRMFR006_Actual(); },
                                               [&] { actual.pDeleteHRMFR006wkGenericPivotMapping(); }, actualLines);
    runs["HRMFR006 forecast merge"] = Time([&] { return actual.pGenerateHRMFR006_Forecast(); }, lines, false);
    // Thursday and Friday's forecasts are on projects of their own.
    runs["HRMFR006 forecast merge"].sound &=
        rowsOf("wkGenericPivotMapping", "wkgpObjectID = 'HRMFR006'") == actualLines + lines * 2 / 5;

    CrossTabBuilder::clsHRMFR007 available;
    available.pInitializeHRMFR007(bench::ContextFor(target, connection, "bench", "HRMFR007", 1, "AUD"));
    const long employeeDays = static_cast<long>(employees) * 7 * kWeeks;
    runs["HRMFR007 writer"] = Time([&] { return available.pGenerateHRMFR007(); }, employeeDays, false);
    runs["HRMFR007 writer"].sound &= rowsOf("wkEmployeeAvailablePivot", "wkeaProjectCode IS NULL") == lines;

    CrossTabBuilder::clsHRMFR008 forecast;
    forecast.pInitializeHRMFR008(bench::ContextFor(target, connection, "bench", "HRMFR008", 1, "AUD"));
    runs["HRMFR008 writer"] = Time([&] { return forecast.pGenerateHRMFR008(); }, lines, false);
    runs["HRMFR008 writer"].sound &= rowsOf("wkEmployeeAvailablePivot", "wkeaProjectCode IS NOT NULL") == lines;

    if (const char* digests = std::getenv("ORLAN_BENCH_PIVOT_DIGESTS"); digests && *digests == '1') {
        for (const char* id : {"HRMFR005", "HRMFR006"})
            PrintDigest(target, employees, connection, id, "wkGenericPivotMapping", "wkgpUniqueID",
                        std::string("wkgpObjectID = '") + id + "'");
        PrintDigest(target, employees, connection, "HRMFR007", "wkEmployeeAvailablePivot", "wkeaUniqueID",
                    "wkeaProjectCode IS NULL");
        PrintDigest(target, employees, connection, "HRMFR008", "wkEmployeeAvailablePivot", "wkeaUniqueID",
                    "wkeaProjectCode IS NOT NULL");
    }
}

bool Report() {
    bool sound = true;
    for (const auto& [target, sizes] : results) {
        for (const auto& [employees, steps] : sizes)
            for (const auto& [step, run] : steps) {
                const double wanted = run.setBased ? kTargetSetRowsPerSecond : RowByRowTarget(target);
                std::printf("%s %5d employees %-24s %7ld rows%s%s\n", target.c_str(), employees, step.c_str(),
                            run.rows,
                            run.setBased && Repeats() > 1 ? (", the fastest of " + std::to_string(Repeats())).c_str() : "",
                            run.sound ? "" : "; ROWS MISSING OR GENERATE FAILED");
                bench::ReportRowRate({"employee-hours", step + " " + std::to_string(employees) + " employees", target},
                                     run, "rows/s", wanted);
                if (!run.sound) sound = false;
            }
        bench::ReportStepGrowth("employee-hours", target, sizes, "employees", kMostGrowthPerRow,
                                bench::SecondsPerRow<StepRun>);
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = bench::Targets("orlan-bench-employee-hours.db");
    bench::RegisterWholeRuns("employee-hours-pivots", targets,
                             bench::SizesFrom("ORLAN_BENCH_PIVOT_EMPLOYEES", {100, 300, 1000}), RunFirm);
    return bench::RunAndReport(argc, argv, targets, Report);
}
