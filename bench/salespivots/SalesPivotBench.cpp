// The sales pivots over a year of a firm of 100, 300 and 1,000 employees
// (each employee with four projects' posted sales in each of twelve periods,
// and three charge days a week, every third project's days booked to an SCO
// id with one request, two or none, and the next project's to a service
// request), on SQLite and, when ORLAN_BENCH_PG_URL names a server, on
// PostgreSQL. It times the set-based pivots (source rows a second, target
// 100,000), the request references of the management period sales analysis
// (its rows of work types 1 and 3 a second, counted against the whole
// generate, the copy included) and the sales-person splits
// (work rows written a second; targets 10,000 on SQLite and 5,000 on
// PostgreSQL; the split's one-second pause runs on a clock of the bench's
// own), checks the rows, and compares the time per row at the largest size
// with that at the smallest. ORLAN_BENCH_SALES_PIVOT_EMPLOYEES ("100,300")
// runs fewer sizes.
#include <benchmark/benchmark.h>

#include <fmt/core.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BenchDatabase.h"
#include "BenchRuns.h"
#include "BenchSql.h"
#include "CommonKit/CommonKit.h"
#include "CrossTabBuilder/CrossTabBuilder.h"
#include "CrossTabBuilder/PivotClass.h"
#include "CrossTabBuilder/clsPRJFR011.h"
#include "CrossTabBuilder/messages.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace {

using namespace orlan;
using bench::Target;
using Clock = std::chrono::steady_clock;

constexpr double kTargetSetBasedRowsPerSecond = 100000;
constexpr double kTargetWrittenRowsPerSecondSqlite = 10000;
constexpr double kTargetWrittenRowsPerSecondPostgres = 5000;
constexpr double kMostGrowthPerRow = 1.5;
constexpr int kProjectsPerEmployee = 4;
constexpr int kWeeks = 52;
constexpr int kDaysPerWeek = 3;
const char* const kPivots[] = {"PRJFR010", "PRJFR009", "PRJFR011", "PRJFR005", "PRJFR004"};
// The request references of PRJFR009, reported on their own.
const char* const kReferences = "PRJFR009 references";

struct PivotRun {
    long rows = 0;  // source rows, or for the splits and references the rows written
    double seconds = 0;
    data::StatementCounts counts;
    bool written = false;  // rows a second written one statement at a time, not set-based
    bool sound = false;
};
// target -> employees -> pivot -> run
std::map<std::string, std::map<int, std::map<std::string, PivotRun>>> results;

std::string ProjectOf(int employee, int p, int employees) {
    return "P" + std::to_string((employee * kProjectsPerEmployee + p) % (employees * 2));
}

void LoadMasters(data::Connection& db, int employees) {
    db.Execute("INSERT INTO Company (CompanyID, CompanyName) VALUES (1, 'Bench North'), (2, 'Bench South')");
    db.Execute("INSERT INTO TimesheetAppPro (tiapProcessType, tiapProcessID, tiapProcessName) VALUES ('CHG', 1, 'Charge')");
    db.Execute("INSERT INTO TimesheetAppProStages (tiasProcessType, tiasProcessID, tiasProcessStageID, "
               "tiasProcessStageSequence, tiasProcessStageDescription, tiasProcessIsPosted) VALUES "
               "('CHG', 1, 10, 1, 'Awaiting approval', 0), ('CHG', 1, 99, 2, 'Completed', 1)");
    for (int w = 0; w < kWeeks; ++w)
        db.Execute("INSERT INTO WEEKS (\"Week End Date\", Year, Period) VALUES (?, '2024', ?)",
                   {Variant(Date(DateSerial(2024, 1, 7).Serial() + 7 * w)), Variant(fmt::format("{:02}", w / 5 + 1))});
    bench::RowBatch projects(db, "INSERT INTO PROJECT (CompanyID, \"Project Code\", \"Project Title\")");
    bench::RowBatch splits(db, "INSERT INTO ProjectEmployeeRevenueCostAllocationSplits (prcsProjectCode, "
                               "prcsEmployeeNumber, prcsPercentageSplit)");
    bench::RowBatch requests(db, "INSERT INTO ProjectSCORequests (ProjectCode, SCOId, RequestNumber)");
    for (int p = 0; p < employees * 2; ++p) {
        const std::string project = "P" + std::to_string(p);
        projects.Add(fmt::format("{}, '{}', 'Project {}'", p % 5 == 4 ? 2 : 1, project, p));
        // 50/50, 50/30, three sales persons, none.
        const std::string first = "E" + std::to_string(10000 + p % employees);
        const std::string second = "E" + std::to_string(10000 + (p + 1) % employees);
        const std::string third = "E" + std::to_string(10000 + (p + 2) % employees);
        const auto share = [&splits, &project](const std::string& person, int percentage) {
            splits.Add(fmt::format("'{}', '{}', {}", project, person, percentage));
        };
        if (p % 4 == 0) share(first, 50), share(second, 50);
        if (p % 4 == 1) share(first, 50), share(second, 30);
        if (p % 4 == 2) share(first, 40), share(second, 35), share(third, 25);
        const int requestCount = p % 9 == 0 ? 1 : p % 9 == 3 ? 2 : 0;
        for (int r = 1; r <= requestCount; ++r) requests.Add(fmt::format("'{}', 101, 'CR-{}-{}'", project, p, r));
    }
}

// A year of the firm: posted sales of each employee's projects by period,
// and the charge days of each week.
void LoadFirm(data::Connection& db, int employees) {
    db.BeginTrans(data::StatementFailures::UndoneWithTheTransaction);
    LoadMasters(db, employees);
    bench::RowBatch people(db, "INSERT INTO EMPLOYEE (\"Employee Number\", \"First Name\", Surname, CompanyID)");
    bench::RowBatch sales(db, "INSERT INTO ProjectPeriodSalesAnalysis (ProjectCode, CustomerCode, ProductCode, ItemType, "
                              "EmployeeNumber, ServiceID, PurchaseProductCode, MiscDescription, FinancialYear, "
                              "FinancialPeriod, CustomerName, ProjectTitle, EmployeeFirstName, EmployeeSurname, "
                              "InvoiceSalesAmount, AdjustedSalesAmount, ProjectMargin, TimesheetCostedHours, "
                              "TimesheetBillableHours, TimesheetTotalHours, CompanyID)");
    bench::RowBatch days(db, "INSERT INTO DAYSHEETDETAIL (\"Week End Date\", \"Employee Number\", \"Item Number\", "
                             "\"Todays Date\", \"Project Code\", ServiceID, \"Work Type\", \"Work Id\", "
                             "EmployeeCompanyID, ProjectCompanyID, Hours, Billable, TimeApprovalChargeProcessID, "
                             "TimeApprovalChargeStageID)");
    for (int e = 0; e < employees; ++e) {
        const std::string employee = "E" + std::to_string(10000 + e);
        const int company = e % 5 == 4 ? 2 : 1;
        people.Add(fmt::format("'{}', 'First', 'Surname {}', {}", employee, e, company));
        for (int period = 1; period <= 12; ++period)
            for (int p = 0; p < kProjectsPerEmployee; ++p)
                sales.Add(fmt::format("'{}', 'C1', '~', 'TS', '{}', 'CONS', '~', '', '2024', '{:02}', 'Customer', "
                                      "'Project', 'First', 'Surname', {}.37, {}.15, 40, 7, 6, 8, {}",
                                      ProjectOf(e, p, employees), employee, period, 100 + p, 150 + p, company));
        for (int w = 0; w < kWeeks; ++w) {
            const Date weekEnd(DateSerial(2024, 1, 7).Serial() + 7 * w);
            for (int d = 0; d < kDaysPerWeek; ++d) {
                const int projectIndex = (e * kProjectsPerEmployee + d) % (employees * 2);
                const char* workType = projectIndex % 3 == 0 ? "'1'" : projectIndex % 3 == 1 ? "'3'" : "NULL";
                const std::string workId = projectIndex % 3 == 0   ? "'101'"
                                           : projectIndex % 3 == 1 ? fmt::format("'SR-{}'", projectIndex)
                                                                   : "NULL";
                days.Add(fmt::format("{}, '{}', {}, {}, 'P{}', 'CONS', {}, {}, {}, {}, 8, {}, 1, {}",
                                     bench::DateText(weekEnd), employee, d + 1,
                                     bench::DateText(Date(weekEnd.Serial() - 1 - d)), projectIndex, workType, workId,
                                     company, projectIndex % 5 == 4 ? 2 : 1, d == 0 ? 0 : 1, w % 4 == 3 ? 10 : 99));
            }
        }
    }
    people.Flush();
    sales.Flush();
    days.Flush();
    db.CommitTrans();
    // The statistics a server gathers of posted tables in time.
    db.Execute("ANALYZE");
}

void SaveCriteria(data::Connection& db, const std::string& pivotId) {
    db.Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
               "FromFinancialYear, FromPeriod, ToFinancialYear, ToPeriod, FromServiceOrWeekEndDate, "
               "ToServiceOrWeekEndDate) VALUES (1, 'bench', 1, ?, '2024', '01', '2024', '12', ?, ?)",
               {Variant(pivotId), Variant(DateSerial(2024, 1, 1)), Variant(DateSerial(2024, 12, 31))});
}

void RunFirm(const Target& target, int employees) {
    CommonKit::ThisComponent().connection.reset();
    CommonKit::ThisComponent().storedConnectionText.clear();
    CrossTabBuilder::ThisComponent().connection.reset();
    const data::ConnectionPtr connection = bench::FreshDatabase(target);
    LoadFirm(*connection, employees);
    const long days = bench::Count(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL");
    const long sales = bench::Count(connection, "SELECT COUNT(*) FROM ProjectPeriodSalesAnalysis");
    const long companySales = bench::Count(connection, "SELECT COUNT(*) FROM ProjectPeriodSalesAnalysis WHERE CompanyID = 1");
    const long referenced = bench::Count(connection, "SELECT COUNT(*) FROM DAYSHEETDETAIL WHERE \"Work Type\" IN ('1', '3')");
    // The split's pause is the front-end's, not the work's.
    ScopedClock pauses(std::make_shared<ManualClock>(DateSerial(2025, 1, 1)));
    auto& runs = results[target.name][employees];
    for (const char* id : kPivots) {
        SaveCriteria(*connection, id);
        const auto pivot = CrossTabBuilder::CreatePivotClass(id);
        if (auto* salesAnalysis = dynamic_cast<CrossTabBuilder::clsPRJFR011*>(pivot.get()))
            salesAnalysis->SetPivotType(CrossTabBuilder::messages::kBillableHoursPivot);
        pivot->Initialize(bench::ContextFor(target, connection, "bench", id, 1, "AUD"));
        // A logon's first statement through the component's executor connects
        // it: the logon's cost, paid once, not the generate's.
        pivot->DeleteWorkfile();
        bench::StepMeter meter;
        const bool generated = pivot->Generate();
        PivotRun run;
        const bench::StepMeter::Taken taken = meter.Stop();
        run.seconds = taken.seconds;
        run.counts = taken.counts;
        const CrossTabBuilder::PivotWorkTable& table = pivot->Definition().table;
        const long written = bench::Count(connection, "SELECT COUNT(*) FROM " + table.name + " WHERE " + table.userColumn +
                                                   " = 'bench'" +
                                                   (table.objectColumn.empty() ? "" : " AND " + table.objectColumn +
                                                                                          " = '" + id + "'"));
        const std::string pivotId = id;
        if (pivotId == "PRJFR010" || pivotId == "PRJFR009") {
            run.rows = days;
            run.sound = generated && written == days;
        } else if (pivotId == "PRJFR011") {
            run.rows = sales;
            run.sound = generated && written == 2 * sales;
        } else {
            run.rows = written;
            run.written = true;
            run.sound = generated && written >= companySales;
        }
        if (pivotId == "PRJFR009") {
            const long unset = bench::Count(connection, "SELECT COUNT(*) FROM wkMgtPeriodSalesAnalysis WHERE WorkType IN (1, 3) "
                                                 "AND SPRReferenceNumber = ' '");
            PivotRun references;
            references.rows = referenced;
            references.written = true;
            // Counted against the whole generate, copy included.
            references.seconds = run.seconds;
            references.sound = generated && unset == 0;
            runs[kReferences] = references;
        }
        pivot->DeleteWorkfile();
        runs[id] = run;
    }
}

bool Report() {
    bool sound = true;
    for (const auto& [target, sizes] : results) {
        const double writtenTarget =
            target == "postgresql" ? kTargetWrittenRowsPerSecondPostgres : kTargetWrittenRowsPerSecondSqlite;
        for (const auto& [employees, pivots] : sizes)
            for (const auto& [id, run] : pivots) {
                const double wanted = run.written ? writtenTarget : kTargetSetBasedRowsPerSecond;
                std::printf("%s %5d employees %-19s %8ld %s rows%s\n", target.c_str(), employees, id.c_str(),
                            run.rows, run.written ? "written" : "source ",
                            run.sound ? "" : "; ROWS MISSING OR GENERATE FAILED");
                bench::ReportRowRate({"sales-pivots", id + " " + std::to_string(employees) + " employees", target}, run,
                                     run.written ? "written rows/s" : "source rows/s", wanted);
                if (!run.sound) sound = false;
            }
        bench::ReportStepGrowth("sales-pivots", target, sizes, "employees", kMostGrowthPerRow,
                                bench::SecondsPerRow<PivotRun>);
    }
    return sound;
}

}  // namespace

int main(int argc, char** argv) {
    procedures::EnsureRegistered();
    const std::vector<Target> targets = bench::Targets("orlan-bench-sales-pivots.db");
    bench::RegisterWholeRuns("salespivots", targets,
                             bench::SizesFrom("ORLAN_BENCH_SALES_PIVOT_EMPLOYEES", {100, 300, 1000}), RunFirm);
    return bench::RunAndReport(argc, argv, targets, Report);
}
