#include "PlanCommand.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "HostFolders.h"
#include "StandardOutput.h"
#include "orlan/project/Project.h"
#include "orlan/value/DateText.h"

namespace orlan::host {
namespace {

using project::Plan;
using project::Task;

std::string DateText(const Variant& value) { return value.IsDate() ? FormatDate(value.AsDate(), "yyyy-mm-dd hh:nn") : ""; }

// Durations in working days of the plan, work in hours, both as short as they read.
std::string Amount(double value, double per, const char* unit) {
    std::string text = fmt::format("{:.2f}", value / per);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + unit;
}

std::string Resources(const Task& task) {
    std::string names;
    const project::AssignmentList assignments = task.Assignments();
    for (int i = 1; i <= assignments.Count(); ++i) {
        const project::Assignment a = assignments.Item(i);
        if (!names.empty()) names += ", ";
        names += a.ResourceName();
        if (a.Units() != 1.0) names += fmt::format("[{:g}%]", a.Units() * 100);
    }
    return names;
}

}  // namespace

int ShowPlan(const std::string& file, std::ostream& out) {
    RequirePlanPath(file, "the plan file");
    RequireFileToRead(file, "plan file");
    const project::ProjectObject holder;
    project::Application& app = holder.GetApplication();
    app.OpenPlan(file, "", project::pjDoNotOpenPool, true);
    const Plan plan = app.ActivePlan();
    const double day = static_cast<double>(plan.MinutesPerDay());

    std::vector<std::vector<std::string>> rows = {
        {"ID", "Name", "Start", "Finish", "Duration", "Work", "Actual", "% Done", "Resources"}};
    const project::TaskList tasks = plan.Tasks();
    for (int i = 1; i <= tasks.Count(); ++i) {
        const Task task = tasks.Item(i);
        if (task.IsNothing()) {
            rows.push_back({std::to_string(i), "", "", "", "", "", "", "", ""});
            continue;
        }
        rows.push_back({std::to_string(task.ID()), std::string(2 * (task.OutlineLevel() - 1), ' ') + task.Name(),
                        DateText(task.Start()), DateText(task.Finish()), Amount(task.Duration(), day, "d"),
                        Amount(task.Work(), 60, "h"), Amount(task.ActualWork(), 60, "h"),
                        fmt::format("{:g}%", task.PercentComplete()), Resources(task)});
    }
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());

    // The span is the tasks' as the plan's summary task has it; the plan's own
    // start date, from which it schedules, is told apart when the tasks began earlier.
    Variant spanStart = plan.StartDate(), spanFinish = plan.FinishDate();
    for (int i = 1; i <= tasks.Count(); ++i) {
        const Task task = tasks.Item(i);
        if (task.IsNothing() || !task.Start().IsDate() || !task.Finish().IsDate() || !spanStart.IsDate() ||
            !spanFinish.IsDate())
            continue;
        if (task.Start().AsDate().Serial() < spanStart.AsDate().Serial()) spanStart = task.Start();
        if (task.Finish().AsDate().Serial() > spanFinish.AsDate().Serial()) spanFinish = task.Finish();
    }
    const std::string ownStart = DateText(spanStart) == DateText(plan.StartDate())
                                     ? std::string()
                                     : "; the plan's start date " + DateText(plan.StartDate());
    out << fmt::format("{} ({}): {} to {}{}\n", plan.Name(), plan.Title().empty() ? "no title" : plan.Title(),
                       DateText(spanStart), DateText(spanFinish), ownStart);
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Numbers line up on the right, texts on the left.
            const bool right = c == 0 || (c >= 4 && c <= 7);
            line += c == 0 ? "" : "  ";
            line += right ? fmt::format("{:>{}}", row[c], widths[c]) : fmt::format("{:<{}}", row[c], widths[c]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << '\n';
    }
    app.ClosePlan(0);
    return 0;
}

int SavePlanCopy(const std::string& file, const std::string& copy, std::ostream& out, std::ostream& err) {
    RequirePlanPath(file, "the plan file");
    RequirePlanPath(copy, "OUT");
    RequireFileToRead(file, "plan file");
    RequireFolderToWriteFileIn(copy, "OUT");
    std::ostream& told = ToldBeside(copy, out, err);
    const project::ProjectObject holder;
    project::Application& app = holder.GetApplication();
    app.OpenPlan(file, "", project::pjDoNotOpenPool, true);
    app.SavePlanAs(copy);
    app.ClosePlan(0);
    told << fmt::format("{} saved as {}\n", file, copy);
    return 0;
}

}  // namespace orlan::host
