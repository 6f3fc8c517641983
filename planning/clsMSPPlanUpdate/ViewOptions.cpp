// The view, filter and group a plan is shown with: the names a plan offers,
// and the user's pick in a plan or in the global template.
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/project/Plan.h"
#include "orlan/ui/MsgBox.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

// Adds "name;" unless the same whole name is listed already.
void AddOptionName(std::string& list, const std::string& name) {
    // Each entry is stored with its own closing semicolon, the first one included, so a list
    // filled here ends in a semicolon and the next name can simply be appended.
    if (modStringHandler::IsNullOrEmpty(orlan::Variant(list))) {
        list = name + ";";
        return;
    }
    // The list is walked entry by entry because a plain search would also match part of a name.
    // With "Gantt;Gantt Chart;" and the name "Gantt Chart", the first entry runs from 0 for 5
    // characters and differs; the second starts at 6, is 11 long and matches, so nothing is added.
    // Upper and lower case count as different.
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = list.find(';', start);
        const std::size_t length = (end == std::string::npos ? list.size() : end) - start;
        if (list.compare(start, length, name) == 0) return;
        // After an entry with no semicolon behind it the walk must stop here, because npos + 1
        // wraps to 0 and would start it again from the front.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    list += name + ";";
}

}  // namespace

// Asks first whether the plan is the resource pool, since that decides the open mode: the pool
// itself is opened read-only, and any other plan is opened without its pool. The plan ID and name
// are only received from that check and are not used further. Nothing is caught here; an exception
// reaches the catch block of the calling method, which reports it under its own step.
bool clsMSPPlanUpdate::OpenPlanForOptions(const std::string& code, const std::string& title) {
    GetMSProjectApplication();
    std::int32_t planID = 0;
    std::string planName;
    const bool isPool = plan::CheckPlanIsResourcePool(ThisComponent(), code, planID, planName);
    return OpenExistingPlan(code, title, false, isPool ? project::pjPoolReadOnly : project::pjDoNotOpenPool);
}

// The remembered own plan is cleared before the new one is made, so a failure in NewPlan leaves no
// earlier plan recorded as this instance's. TakeActivePlanAsOwn has to follow NewPlan directly,
// while the new plan is the active one. The result is true whenever the method returns; failures
// come as exceptions, which is why the callers ignore it.
bool clsMSPPlanUpdate::OpenBlankPlan() {
    GetMSProjectApplication();
    mstrOwnPlan.clear();
    project::Application& app = ApplicationOf(mobjMSProject);
    app.SetPlanDisplay(false);
    app.NewPlan();
    TakeActivePlanAsOwn();
    return true;
}

// The three lists are added to and not cleared, so calls for several plans with the same strings
// gather one union without repeated names. True needs the plan to open, all the names to be read
// and ClosePlan to succeed; after a failure the lists may already hold some of the names.
bool clsMSPPlanUpdate::pBUILD_OpenOptionsFrom_MPP_ProjectPlan(const std::string& vstrProjectCode,
                                                               const std::string& vstrProjectTitle,
                                                               std::string& rstrOpenViewList,
                                                               std::string& rstrOpenGroupByList,
                                                               std::string& rstrOpenFilterByList) {
    bool done = false;
    try {
        if (OpenPlanForOptions(vstrProjectCode, vstrProjectTitle)) {
            // The names below are read from whichever plan is active, so ownership is checked
            // before the first read.
            RequireOwnPlanActive();
            project::Application& app = ApplicationOf(mobjMSProject);
            app.SetPlanDisplay(false);
            app.ApplyView(messages::kOptionsListView, true);
            const project::Plan shown = app.ActivePlan();
            for (const std::string& name : shown.ViewNames()) AddOptionName(rstrOpenViewList, name);
            for (const std::string& name : shown.FilterNames()) AddOptionName(rstrOpenFilterByList, name);
            for (const std::string& name : shown.GroupNames()) AddOptionName(rstrOpenGroupByList, name);
            done = ClosePlan(false, false);
        }
    } catch (...) {
        ReportFailure("-P28", messages::kBuildOpenOptionsError);
        done = false;
    }
    // The application object is let go on success, on failure and when the plan did not open;
    // OpenPlanForOptions gets it anew on the next call.
    mobjMSProject.reset();
    return done;
}

// Shows the view dialog on the project's own plan and returns what is current afterwards. The four
// outputs keep the caller's values if the plan does not open or the dialog throws. There is no
// test for a cancelled dialog, so the plan's existing view, table, group and filter are returned
// then.
bool clsMSPPlanUpdate::pSELECT_OpenOptionsFrom_MPP_ProjectPlan(const std::string& vstrProjectCode,
                                                                const std::string& vstrProjectTitle,
                                                                std::string& rstrOpenView, std::string& rstrOpenTable,
                                                                std::string& rstrOpenGroupBy,
                                                                std::string& rstrOpenFilterBy) {
    bool done = false;
    try {
        if (OpenPlanForOptions(vstrProjectCode, vstrProjectTitle)) {
            RequireOwnPlanActive();
            project::Application& app = ApplicationOf(mobjMSProject);
            app.SetPlanDisplay(false);
            app.ChooseView();
            const project::Plan shown = app.ActivePlan();
            rstrOpenView = shown.CurrentView();
            rstrOpenTable = shown.CurrentTable();
            rstrOpenGroupBy = shown.CurrentGroup();
            rstrOpenFilterBy = shown.CurrentFilter();
            done = ClosePlan(false, false);
        }
    } catch (...) {
        ReportFailure("-P29", messages::kSelectOpenOptionsError);
        done = false;
    }
    mobjMSProject.reset();
    return done;
}

// The view option is both input and output: on entry it names the view to preset, on return the
// view picked. True together with four empty strings means that the dialog ran but no new choice
// was made.
bool clsMSPPlanUpdate::pSELECT_ViewOption_From_GLOBAL_MPT(std::string& rstrOpenViewOption,
                                                           std::string& rstrOpenTableOption,
                                                           std::string& rstrOpenGroupByOption,
                                                           std::string& rstrOpenFilterByOption) {
    bool done = false;
    try {
        OpenBlankPlan();
        project::Application& app = ApplicationOf(mobjMSProject);
        bool viewApplied = false;
        // The preset is applied only if it is named and exists; viewApplied records this, because
        // it decides below whether an unchanged view needs a question.
        if (!modStringHandler::IsNullOrEmpty(orlan::Variant(rstrOpenViewOption)) && CheckViewExists(rstrOpenViewOption)) {
            app.ApplyView(rstrOpenViewOption);
            viewApplied = true;
        }
        // Taken after the preset and before the dialog, so that the comparisons below see only
        // what the user changed. The outputs may be cleared only now, as the preset name was read
        // from one of them.
        std::string viewBefore = app.ActivePlan().CurrentView();
        rstrOpenViewOption.clear();
        rstrOpenTableOption.clear();
        rstrOpenGroupByOption.clear();
        rstrOpenFilterByOption.clear();
        app.ChooseView();
        const project::Plan blank = app.ActivePlan();
        // With no preset, an unchanged view is ambiguous: the user may have cancelled, or may want
        // the view that was already showing. Only this case is put to the user.
        if (!viewApplied && blank.CurrentView() == viewBefore) {
            const int answer = orlan::ui::MsgBox(messages::kApplyViewQuestion + blank.CurrentView() + "'",
                                                 orlan::ui::vbYesNo + orlan::ui::vbExclamation, messages::kMessageTitle);
            // Any answer but Yes leaves the four outputs empty, and the plan is closed and the
            // application released here because of the early return.
            if (answer != orlan::ui::vbYes) {
                done = ClosePlan(false, false);
                mobjMSProject.reset();
                return done;
            }
            // Emptying the earlier name makes the next comparison see a change, so the confirmed
            // view is returned like a newly picked one.
            viewBefore.clear();
        }
        // Example: with "Gantt Chart" preset and kept, no question is asked, the names are equal
        // and all outputs stay empty. If "Task Usage" is picked instead, its name is returned with
        // the current table, group and filter.
        if (blank.CurrentView() != viewBefore) {
            rstrOpenViewOption = blank.CurrentView();
            rstrOpenTableOption = blank.CurrentTable();
            rstrOpenGroupByOption = blank.CurrentGroup();
            rstrOpenFilterByOption = blank.CurrentFilter();
        }
        done = ClosePlan(false, false);
    } catch (...) {
        ReportFailure("-P30", messages::kSelectViewError);
        done = false;
    }
    mobjMSProject.reset();
    return done;
}

bool clsMSPPlanUpdate::pSELECT_FilterByOption_From_GLOBAL_MPT(std::string& rstrOpenFilterByOption) {
    return PickOnBlankPlan(&project::Application::ChooseFilter, &project::Plan::CurrentFilter,
                           rstrOpenFilterByOption, "-P31", messages::kSelectFilterError);
}

bool clsMSPPlanUpdate::pSELECT_GroupByOption_From_GLOBAL_MPT(std::string& rstrOpenGroupByOption) {
    return PickOnBlankPlan(&project::Application::ChooseGroup, &project::Plan::CurrentGroup, rstrOpenGroupByOption,
                           "-P32", messages::kSelectGroupError);
}

// Shared by the filter and group pickers, which differ only in the dialog to show, the plan
// property to read and the failure text; the first two come as member pointers. The output is
// written once the dialog has returned and stays as it was if anything before that throws.
bool clsMSPPlanUpdate::PickOnBlankPlan(void (project::Application::*pick)(),
                                       std::string (project::Plan::*picked)() const, std::string& rstrPicked,
                                       const char* step, const char* failure) {
    bool done = false;
    try {
        OpenBlankPlan();
        project::Application& app = ApplicationOf(mobjMSProject);
        (app.*pick)();
        // The active plan is fetched again after the dialog, so that the value read reflects the
        // pick.
        rstrPicked = (app.ActivePlan().*picked)();
        done = ClosePlan(false, false);
    } catch (...) {
        ReportFailure(step, failure);
        done = false;
    }
    mobjMSProject.reset();
    return done;
}

}  // namespace ProjectScheduler
