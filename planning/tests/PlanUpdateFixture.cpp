/*
 * Prepares the shared planning application for each plan update test and turns its call log into
 * strings the tests can compare. Application::Instance() outlives a test, so the constructor and
 * destructor both quit it, and the destructor also empties the log. A test calls Initialise before
 * it uses update, which is null until then.
 */
#include "PlanUpdateFixture.h"

#include <gtest/gtest.h>

#include <iostream>

#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/project/Plan.h"

namespace ProjectScheduler::testing {

PlanUpdateTest::PlanUpdateTest() {
    App().Quit();
    App().SetAddIn(nullptr);
    App().SetCallLogging(true);
}

PlanUpdateTest::~PlanUpdateTest() {
    // The error log is printed only for a failed test, while the fixture's database still exists.
    if (::testing::Test::HasFailure())
        for (const auto& row : ErrorLog()) std::cerr << row.point << ": " << row.description << "\n";
    // The update object goes before the application quits, and the log is cleared last, so that
    // calls made during this teardown do not reach the next test.
    update.reset();
    App().Quit();
    App().ClearCallLog();
}

void PlanUpdateTest::Initialise(const std::string& version, const orlan::Variant& startYear) {
    // The version is registered before the update object is created and initialised; "14" gives
    // "MSProject.Application.14".
    registry.SetText(orlan::registry::HKEY_CLASSES_ROOT, "MSProject.Application\\CurVer", "",
                     "MSProject.Application." + version);
    Insert("ProjectOrlanParameters", {{"prapUniqueID", 1},
                                      {"prapMSProject24HourCalendarStartYear", startYear},
                                      {"prapMSProjectPlanStorageRootPath", Root()},
                                      {"prapMSProjectAnalysisProjectPlanTemplate", PathOf("Analysis.mpt")}});
    update = std::make_unique<clsMSPPlanUpdate>();
    update->pInitializeMSPPlanUpdateProjects(context);
}

void PlanUpdateTest::WritePlanFile(const std::string& file, const std::string& calendar) {
    orlan::project::ProjectObject holder;
    App().NewPlan();
    if (!calendar.empty()) App().CreateBaseCalendar(calendar);
    App().SavePlanAs(PathOf(file));
    App().ClosePlan(0);
}

void PlanUpdateTest::AddProject(const std::string& code, const std::string& title) {
    Insert("PROJECT", {{"CompanyID", 1}, {"Project Code", code}, {"Project Title", title}});
}

void PlanUpdateTest::AddPlanRow(long planID, const std::string& name, const std::string& code,
                                const orlan::Variant& poolAttachedTo, bool isPool) {
    Insert("MSP_PROJECTS_Lite",
           {{"PROJ_ID", planID}, {"PROJ_NAME", name}, {"PROJ_POOL_ATTACHED_TO", poolAttachedTo}, {"PROJ_IS_RES_POOL", isPool}});
    if (!code.empty()) Insert("ProjectMSPPlanCrossReference", {{"ProjectCode", code}, {"MSP_PROJ_ID", planID}});
}

std::vector<std::string> PlanUpdateTest::Calls(const std::string& operation) const {
    std::vector<std::string> calls;
    // An empty operation starts the copy at the first call; an operation that was never logged
    // gives an empty list.
    bool started = operation.empty();
    for (const auto& call : orlan::project::Application::Instance().CallLog()) {
        started = started || call.operation == operation;
        if (started) calls.push_back(call.operation + "(" + call.arguments + ")");
    }
    return calls;
}

std::vector<std::string> PlanUpdateTest::OptionCalls() const {
    std::vector<std::string> calls;
    for (const auto& call : orlan::project::Application::Instance().CallLog())
        if (call.operation == "SetPlanOption") calls.push_back(std::to_string(call.dispatchID) + " " + call.arguments);
    return calls;
}

std::vector<std::string> PlanUpdateTest::OpenPlanNames() {
    std::vector<std::string> names;
    // A stopped application gives an empty list without being asked for its plans.
    if (!App().Running()) return names;
    for (int index = 1; index <= App().OpenPlanCount(); ++index) {
        const std::string name = App().OpenPlanAt(index).Name();
        // Plan indexes start at 1. A dot in the name, as before a file extension, marks a saved
        // plan.
        if (name.find('.') != std::string::npos) names.push_back(name);
    }
    return names;
}

std::vector<std::string> PlanUpdateTest::CallsOf(const std::string& operation) const {
    std::vector<std::string> calls;
    // A call whose outcome is not "ok" gets " -> " and that outcome appended, so expected failures
    // show in the comparison.
    for (const auto& call : orlan::project::Application::Instance().CallLog())
        if (call.operation == operation) calls.push_back(call.arguments + (call.outcome == "ok" ? "" : " -> " + call.outcome));
    return calls;
}

}  // namespace ProjectScheduler::testing
