#include <fmt/core.h>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

namespace plan = OrlanShared::modProjectResourcePlanning;

void ShowPairs(DemoContext& demo, const char* heading, const std::string& sql) {
    data::Recordset rs;
    rs.Open(sql, demo.connection);
    fmt::print("  {}:", heading);
    if (rs.IsEOF()) fmt::print(" none");
    fmt::print("\n");
    for (; !rs.IsEOF(); rs.MoveNext())
        fmt::print("    {} with plan {} {} {}\n", CStr(rs.Fields(0L).Value()), CStr(rs.Fields(1L).Value()),
                   CStr(rs.Fields(2L).Value()), CStr(rs.Fields(3L).Value()));
}

}  // namespace

void ReconcilePlanCrossReferences(DemoContext& demo) {
    fmt::print("Plan cross-references\n");
    OrlanShared::Component& component = ProjectScheduler::ThisComponent();
    component.Initialize(FrontEndContext(demo, kPlanRunMaintenanceObjectID));
    plan::CheckMSProjectVersion(component);
    fmt::print("  planning application 12 or 14: {}, 14: {}, save format {}\n",
               plan::gbooMSProjectVersion12Or14 ? "yes" : "no", plan::gbooMSProjectVersion14 ? "yes" : "no",
               plan::gstrMSProjectSaveFormat);

    plan::ReconcileProjectCrossReference(component);
    data::Recordset projects;
    projects.Open("SELECT ProjectCode FROM ProjectMSPPlanCrossReference ORDER BY ProjectCode", demo.connection);
    for (; !projects.IsEOF(); projects.MoveNext()) {
        const std::string code = CStr(projects.Fields(0L).Value());
        plan::ReconcileResourceCrossReference(component, true, true, code);
        plan::ReconcileCalendarCrossReference(component, true, true, code);
    }
    ShowPairs(demo, "projects",
              "SELECT x.ProjectCode, x.MSP_PROJ_ID, p.PROJ_NAME, '' FROM ProjectMSPPlanCrossReference x "
              "INNER JOIN MSP_PROJECTS_Lite p ON p.PROJ_ID = x.MSP_PROJ_ID ORDER BY x.ProjectCode");
    ShowPairs(demo, "employees",
              "SELECT x.EmployeeNumber, x.MSP_PROJ_ID, 'resource', r.RES_NAME FROM EmployeeMSPResourceCrossReference x "
              "INNER JOIN MSP_RESOURCES_Lite r ON r.PROJ_ID = x.MSP_PROJ_ID AND r.RES_UID = x.MSP_RES_UID "
              "ORDER BY x.EmployeeNumber, x.MSP_PROJ_ID");
    ShowPairs(demo, "work calendars",
              "SELECT n.wcnmCalendarName, x.MSP_PROJ_ID, 'calendar', x.MSP_CAL_UID FROM WorkCalendarMSPCalendarCrossReference x "
              "INNER JOIN WorkCalendarNames n ON n.wcnmCalendarID = x.WorkCalendarID ORDER BY n.wcnmCalendarName, x.MSP_PROJ_ID");

    // The look-ups the plan resources make for the first employee paired.
    data::Recordset first;
    first.Open("SELECT EmployeeNumber FROM EmployeeMSPResourceCrossReference ORDER BY EmployeeNumber", demo.connection);
    if (first.IsEOF()) return;
    const std::string employee = CStr(first.Fields(0L).Value());
    std::string calendar;
    std::int32_t calendarID = 0;
    plan::FindResourceWorkingCalendar(component, employee, calendar, calendarID);
    fmt::print("  {}: skills {}; analysis code 1 {}; working calendar {} ({})\n", employee,
               plan::GetEmployeeSkills(component, employee), plan::GetEmployeeAnalysisCodeName(component, employee, "1"),
               calendar, calendarID);
}

}  // namespace orlan::host::demo
