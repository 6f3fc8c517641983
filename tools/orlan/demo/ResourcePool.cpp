#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "DemoSteps.h"
#include "EmployeeAvailability.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/sample/SamplePlanRuns.h"
#include "ObjectIDs.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Application.h"
#include "orlan/project/Plan.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Format.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr const char* kPoolCode = sample::kSamplePoolCode;
constexpr const char* kPoolTitle = sample::kSamplePoolTitle;
constexpr const char* kUnallocated = "~~~~~~~~";

struct PoolEmployee {
    std::string number;
    std::string name;
};

std::vector<PoolEmployee> PoolEmployees(DemoContext& demo) {
    data::Recordset rs;
    rs.Open("SELECT \"Employee Number\", \"Employee Name\" FROM vwORLANEMPLOYEE ORDER BY \"Employee Number\"",
            demo.connection);
    std::vector<PoolEmployee> employees;
    for (; !rs.IsEOF(); rs.MoveNext()) employees.push_back({CStr(rs.Fields(0L).Value()), CStr(rs.Fields(1L).Value())});
    return employees;
}

std::optional<std::string> FirstNumber(DemoContext& demo, const std::string& sql) {
    data::Recordset rs;
    rs.Open(sql, demo.connection);
    if (rs.IsEOF()) return std::nullopt;
    return CStr(rs.Fields(0L).Value());
}

// What the pool shows besides the sample firm's usual staff (one of whom has
// a break between two availability periods): the unallocated bucket and an
// employee whose period names no work calendar. Made here, on the demo's own
// database, because the earlier steps read every employee's periods.
void AddPoolCases(DemoContext& demo) {
    demo.connection->Execute("INSERT INTO EMPLOYEE (\"Employee Number\", \"First Name\", Surname) VALUES (?, ?, ?)",
                             {Variant(kUnallocated), Variant("Unallocated"), Variant("")});
    if (const auto last = FirstNumber(demo, "SELECT \"Employee Number\" FROM EMPLOYEE WHERE Active <> 0 "
                                            "ORDER BY \"Employee Number\" DESC"))
        demo.connection->Execute("UPDATE EmployeeAvailability SET CalendarID = NULL WHERE EmployeeNumber = ?",
                                 {Variant(*last)});
}

std::string DayOf(Date day) { return IsoDate(day); }

// The pool as its plan holds it: each resource's base calendar and rates;
// the days it does not work are told as the availability it was made from
// gives them, the same rows the pool's calendars were marked from.
void ShowPool(DemoContext& demo, const std::string& path, const std::vector<PoolEmployee>& employees) {
    project::Application& app = project::Application::Instance();
    app.OpenPlan(path);
    const project::Plan plan = app.ActivePlan();
    const project::ResourceList resources = plan.Resources();
    // The rates are texts the plan holds in the planning application's own
    // form, "$" and the hourly amount, whatever the company's currency.
    fmt::print("  {} resources in {}; the cost rates as the plan holds them, hourly amounts in {}\n", resources.Count(),
               std::filesystem::path(path).filename().string(), sample::kSampleCurrencyCode);
    for (int position = 1; position <= resources.Count(); ++position) {
        const project::Resource resource = resources.Item(position);
        if (resource.IsNothing()) continue;
        std::string rates;
        const project::PayRateList entries = resource.CostRateTables().Item("A").PayRates();
        for (int entry = 2; entry <= entries.Count(); ++entry)
            rates += fmt::format("{}{} from {}", rates.empty() ? "" : ", ", entries.Item(entry).StandardRate(),
                                 DayOf(CDate(entries.Item(entry).EffectiveDate())));
        const auto employee = std::find_if(employees.begin(), employees.end(),
                                           [&](const PoolEmployee& e) { return e.name == resource.Name(); });
        const EmployeeAvailability told =
            employee == employees.end() ? EmployeeAvailability{} : AvailabilityOf(demo, employee->number);
        fmt::print("  {}: base calendar \"{}\"{}{}\n", resource.Name(), resource.BaseCalendar(),
                   told.newestFrom.empty() ? "" : " (its newest availability's, from " + told.newestFrom + ")",
                   rates.empty() ? "" : ", rates " + rates);
        for (const auto& days : told.notWorking) fmt::print("    {}\n", NotWorkingText(days));
    }
    app.ClosePlan(0);
}

}  // namespace

void FillResourcePool(DemoContext& demo) {
    fmt::print("Resource pool\n");
    AddPoolCases(demo);
    const project::ProjectObject planning;
    ProjectScheduler::clsMSPPlanUpdate update;
    update.pInitializeMSPPlanUpdateProjects(FrontEndContext(demo, kPlanRunMaintenanceObjectID));
    // The pool the plans were linked to; made here only when the plan files step made none.
    const std::string poolFile = ProjectScheduler::modProjectResourcePlanning::PlanFilePath(
        std::filesystem::absolute(demo.outputFolder.parent_path() / "plans").string(), kPoolCode, kPoolTitle);
    const bool poolThere = std::filesystem::exists(poolFile);
    if ((!poolThere && !update.pCREATE_A_NEW_MPP_ORLAN_Project(kPoolCode, kPoolTitle)) ||
        !update.pOpen_MPP_ORLAN_Project(kPoolCode, kPoolTitle, false, false)) {
        fmt::print("  the pool plan could not be opened (see the error log)\n");
        return;
    }
    const std::string path = project::Application::Instance().ActivePlan().FullName();
    // The work calendars of the availability periods become the pool's base calendars first.
    data::Recordset calendars;
    calendars.Open("SELECT DISTINCT WorkCalendarNames.wcnmCalendarID, WorkCalendarNames.wcnmCalendarName "
                   "FROM WorkCalendarNames INNER JOIN EmployeeAvailability "
                   "ON WorkCalendarNames.wcnmCalendarID = EmployeeAvailability.CalendarID ORDER BY 1",
                   demo.connection);
    for (; !calendars.IsEOF(); calendars.MoveNext())
        update.pUPDATE_MPP_WorkingCalendar(kPoolCode, kPoolTitle, static_cast<std::int16_t>(CLng(calendars.Fields(0L).Value())),
                                           CStr(calendars.Fields(1L).Value()));
    int added = 0;
    const std::vector<PoolEmployee> employees = PoolEmployees(demo);
    for (const PoolEmployee& e : employees) {
        const std::string name = e.number == kUnallocated ? "Unallocated" : e.name;
        if (update.pUPDATE_MPP_Resources(kPoolCode, kPoolTitle, e.number, name)) ++added;
    }
    if (!update.pClose_MPP_for_Orlan_Project()) {
        fmt::print("  the pool plan was not saved, its {} of {} employees' resources with it (see the error log)\n",
                   added, employees.size());
        return;
    }
    fmt::print("  {} of {} employees made resources of {}-{}\n", added, employees.size(), kPoolCode, kPoolTitle);
    ShowPool(demo, path, employees);
}

}  // namespace orlan::host::demo
