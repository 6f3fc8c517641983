#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "DemoSteps.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Application.h"
#include "orlan/project/Assignment.h"
#include "orlan/project/Events.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Project.h"
#include "orlan/project/Task.h"
#include "orlan/project/TimeScaled.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr int kSampleProjects = 2;
constexpr int kResourcesPerPlan = 3;
constexpr const char* kTasks[] = {"Plan", "Build", "Deliver"};
constexpr const char* kMirroredTables[] = {"MSP_CALENDARS_Lite", "MSP_RESOURCES_Lite", "MSP_TASKS_Lite",
                                           "MSP_ASSIGNMENTS_Lite", "MSP_TIMEPHASED_DATA_Lite"};

std::vector<std::pair<std::string, std::string>> SampleProjects(DemoContext& demo) {
    data::Recordset rs;
    rs.Open("SELECT \"Project Code\", \"Project Title\" FROM PROJECT ORDER BY \"Project Code\"", demo.connection);
    std::vector<std::pair<std::string, std::string>> projects;
    for (; !rs.IsEOF() && projects.size() < kSampleProjects; rs.MoveNext())
        projects.emplace_back(CStr(rs.Fields(0L).Value()), rs.Fields(1L).Value().IsNull() ? "" : CStr(rs.Fields(1L).Value()));
    return projects;
}

std::vector<std::string> EmployeeNames(DemoContext& demo) {
    data::Recordset rs;
    rs.Open("SELECT \"First Name\", Surname FROM EMPLOYEE ORDER BY \"Employee Number\"", demo.connection);
    std::vector<std::string> names;
    for (; !rs.IsEOF() && names.size() < kResourcesPerPlan; rs.MoveNext())
        names.push_back(CStr(rs.Fields(0L).Value()) + " " + CStr(rs.Fields(1L).Value()));
    return names;
}

// The plan file of a project, named as the planning side names it.
std::string PlanFileName(const std::string& code, const std::string& title) {
    return OrlanShared::modProjectResourcePlanning::PlanName(code, title);
}

// The first office calendar, which the plans carry as a base calendar of theirs.
std::string OfficeCalendar(DemoContext& demo) {
    data::Recordset rs;
    rs.Open("SELECT wcnmCalendarName FROM WorkCalendarNames WHERE wcnmIsSystemControlledCalendar = 0 "
            "ORDER BY wcnmCalendarID", demo.connection);
    return rs.IsEOF() ? std::string() : CStr(rs.Fields(0L).Value());
}

// A plan with a task per employee, each working the first week of the plan.
void WritePlan(const std::filesystem::path& path, const std::vector<std::string>& employees, const std::string& calendar) {
    project::Application& app = project::Application::Instance();
    app.NewPlan();
    if (!calendar.empty()) app.CreateBaseCalendar(calendar);
    project::SummaryInfoArgs info;
    // The first full week of the sample firm's financial calendar, so that timesheet weeks meet the plans.
    const Date monday = DateSerial(2026, 7, 6);
    info.start = Variant(monday);
    app.SetSummaryInfo(info);
    for (std::size_t i = 0; i < employees.size() && i < std::size(kTasks); ++i) {
        app.SetTaskField("Name", Variant(kTasks[i]), static_cast<long>(i + 1));
        app.SetResourceField("Name", Variant(employees[i]), static_cast<long>(i + 1));
        const project::Assignment assignment =
            app.ActivePlan().Tasks().Item(static_cast<int>(i + 1)).Assignments().Add(static_cast<long>(i + 1));
        const Variant first(monday), last(Date(monday.Serial() + 4));
        for (int day = 1; day <= 5; ++day)
            assignment.TimeScaleData(first, last, 8, project::pjTimescaleDays).Item(day).SetValue(480.0);
        // A baseline of seven hours a day at 350.00, for the project analysis.
        for (int day = 1; day <= 5; ++day) {
            assignment.TimeScaleData(first, last, 16, project::pjTimescaleDays).Item(day).SetValue(420.0);
            assignment.TimeScaleData(first, last, 32, project::pjTimescaleDays).Item(day).SetValue(350.0);
        }
    }
    app.SavePlanAs(path.string());
    app.ClosePlan(0);
}

}  // namespace

void SavePlans(DemoContext& demo) {
    fmt::print("Plan saves\n");
    const std::filesystem::path plans = std::filesystem::absolute(demo.outputFolder.parent_path() / "plans");
    std::filesystem::create_directories(plans);
    const project::ProjectObject planning;
    const std::vector<std::string> employees = EmployeeNames(demo);
    const std::string calendar = OfficeCalendar(demo);
    for (const auto& [code, title] : SampleProjects(demo)) WritePlan(plans / PlanFileName(code, title), employees, calendar);

    data::Recordset mirrored;
    mirrored.Open("SELECT PROJ_ID, PROJ_NAME FROM MSP_PROJECTS_Lite ORDER BY PROJ_ID", demo.connection);
    for (; !mirrored.IsEOF(); mirrored.MoveNext()) {
        const Variant projId = mirrored.Fields(0L).Value();
        fmt::print("  plan {} {}:", CStr(projId), CStr(mirrored.Fields(1L).Value()));
        for (const char* table : kMirroredTables) {
            data::Recordset count;
            count.Open(std::string("SELECT COUNT(*) FROM ") + table + " WHERE PROJ_ID = ?", {projId}, demo.connection);
            fmt::print(" {} {}", CStr(count.Fields(0L).Value()), std::string(table).substr(4, std::string(table).size() - 9));
        }
        fmt::print("\n");
    }
}

}  // namespace orlan::host::demo
