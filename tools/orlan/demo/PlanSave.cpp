#include <fmt/core.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "DemoSteps.h"
#include "ObjectIDs.h"
#include "OrlanShared/Component.h"
#include "OrlanShared/modCalendarHandling.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "ProjectTemplateTasks.h"
#include "orlan/data/Recordset.h"
#include "orlan/project/Application.h"
#include "orlan/project/Assignment.h"
#include "orlan/project/Events.h"
#include "orlan/project/Plan.h"
#include "orlan/project/Project.h"
#include "orlan/project/Task.h"
#include "orlan/project/TimeScaled.h"
#include "orlan/value/DateText.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

constexpr int kSampleProjects = 2;
constexpr int kResourcesPerPlan = 3;
constexpr int kPlannedDays = 5;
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

struct PlanWeek {
    Date first, last;
};

// The first week that lies whole in today's financial period, by the
// calendar's weeks: the plans' week, so that it meets the firm's timesheets
// and forecasts on any day. Nothing when the calendar holds none.
std::optional<PlanWeek> PlanWeekOfToday(DemoContext& demo) {
    OrlanShared::Component calendar("OrlanDemo");
    calendar.Initialize(FrontEndContext(demo, kFinanceObjectID));
    namespace calendars = OrlanShared::modCalendarHandling;
    std::string year, period;
    Date periodStart, periodEnd, weekEnd, weekStart, unused;
    if (!calendars::GetFinancialYearPeriodFromDate(calendar, Today(), year, period) || year.empty() ||
        !calendars::GetFinancialPeriodStartEndDates(calendar, year, period, periodStart, periodEnd) ||
        !calendars::GetWeekEndDateFromDate(calendar, periodStart, weekEnd) ||
        !calendars::GetWeekEndDateStartEndDates(calendar, weekEnd, weekStart, unused))
        return std::nullopt;
    if (weekStart.Serial() < periodStart.Serial()) {
        // The period starts inside a week: its first full week is the next one.
        if (!calendars::GetWeekEndDateFromDate(calendar, Date(weekEnd.Serial() + 1), weekEnd) ||
            !calendars::GetWeekEndDateStartEndDates(calendar, weekEnd, weekStart, unused))
            return std::nullopt;
    }
    if (weekEnd.Serial() > periodEnd.Serial()) return std::nullopt;
    return PlanWeek{weekStart, weekEnd};
}

// A plan with the project template's tasks, an employee on each of the first,
// each working the first five days of the plan's week.
void WritePlan(const std::filesystem::path& path, const std::string& title, Date weekStart,
               const std::vector<std::string>& employees, const std::string& calendar) {
    project::Application& app = project::Application::Instance();
    app.NewPlan();
    if (!calendar.empty()) app.CreateBaseCalendar(calendar);
    project::SummaryInfoArgs info;
    info.title = title;
    info.start = Variant(weekStart);
    app.SetSummaryInfo(info);
    for (std::size_t i = 0; i < std::size(kProjectTemplateTasks); ++i)
        app.SetTaskField("Name", Variant(kProjectTemplateTasks[i]), static_cast<long>(i + 1));
    const Variant first(weekStart), last(Date(weekStart.Serial() + kPlannedDays - 1));
    for (std::size_t i = 0; i < employees.size() && i < std::size(kProjectTemplateTasks); ++i) {
        app.SetResourceField("Name", Variant(employees[i]), static_cast<long>(i + 1));
        const project::Assignment assignment =
            app.ActivePlan().Tasks().Item(static_cast<int>(i + 1)).Assignments().Add(static_cast<long>(i + 1));
        for (int day = 1; day <= kPlannedDays; ++day)
            assignment.TimeScaleData(first, last, 8, project::pjTimescaleDays).Item(day).SetValue(480.0);
        // A baseline of seven hours a day at 350.00, for the project analysis.
        for (int day = 1; day <= kPlannedDays; ++day) {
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
    const std::optional<PlanWeek> week = PlanWeekOfToday(demo);
    if (!week) {
        fmt::print("  today's financial period holds no whole week of the calendar: no plan saved\n");
        return;
    }
    fmt::print("  the plans' week: {} to {}, the first whole week of today's financial period\n",
               IsoDate(week->first), IsoDate(week->last));
    const std::vector<std::string> employees = EmployeeNames(demo);
    const std::string calendar = OfficeCalendar(demo);
    for (const auto& [code, title] : SampleProjects(demo))
        WritePlan(plans / PlanFileName(code, title), title, week->first, employees, calendar);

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
