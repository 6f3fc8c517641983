#include "model/Views.h"

#include <algorithm>
#include <utility>

namespace orlan::project::model {
namespace {

const std::vector<std::pair<std::string, std::string>>& ViewTables() {
    static const std::vector<std::pair<std::string, std::string>> views = {
        {"Calendar", "Entry"},          {"Gantt Chart", "Entry"},          {"Network Diagram", "Entry"},
        {"Task Usage", "Usage"},         {"Tracking Gantt", "Tracking"},    {"Resource Graph", "Entry"},
        {"Resource Sheet", "Entry"},     {"Resource Usage", "Usage"},       {"Task Sheet", "Entry"},
        {"Task Form", "Entry"},          {"Resource Form", "Entry"},        {"Detail Gantt", "Delay"},
        {"Leveling Gantt", "Delay"},     {"Multiple Baselines Gantt", "Entry"}, {"Task Details Form", "Entry"},
        {"Resource Allocation", "Usage"}, {"Team Planner", "Entry"},         {"Timeline", "Entry"}};
    return views;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

const std::vector<std::string>& ViewNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [view, table] : ViewTables()) out.push_back(view);
        return out;
    }();
    return names;
}

const std::vector<std::string>& FilterNames() {
    static const std::vector<std::string> names = {
        "All Tasks",       "Active Tasks",       "Completed Tasks", "Critical",          "Incomplete Tasks",
        "Late Tasks",      "Milestones",         "Summary Tasks",   "Tasks With Estimated Durations",
        "Unstarted Tasks", "All Resources",      "Overallocated Resources", "Resources - Work"};
    return names;
}

const std::vector<std::string>& GroupNames() {
    static const std::vector<std::string> names = {
        "No Group", "Active v. Inactive", "Complete and Incomplete Tasks", "Constraint Type", "Critical",
        "Duration", "Milestones",         "Priority",                      "Resource",        "Status",
        "Assignments Keeping Outline Structure", "Resource Type", "Work vs. Material Resources"};
    return names;
}

bool IsView(std::string_view name) { return Contains(ViewNames(), name); }
bool IsFilter(std::string_view name) { return Contains(FilterNames(), name); }
bool IsGroup(std::string_view name) { return Contains(GroupNames(), name); }

std::string TableOfView(std::string_view view) {
    for (const auto& [name, table] : ViewTables())
        if (name == view) return table;
    return "Entry";
}

bool IsResourceView(std::string_view view) {
    return view == "Resource Graph" || view == "Resource Sheet" || view == "Resource Usage" || view == "Resource Form" ||
           view == "Resource Allocation" || view == "Team Planner";
}

}  // namespace orlan::project::model
