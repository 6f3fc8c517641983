// Putting plans in front of the user: one plan shown with its view and
// sort, or several opened together as a consolidated plan.
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

namespace {

struct SortChoice {
    const char* choice;
    const char* keyField;
    bool ascending;
};

constexpr SortChoice kSortChoices[] = {{"By Start Date", "Start", true},
                                       {"By Finish Date", "Finish", true},
                                       {"By Priority", "Priority", false},
                                       {"By Cost", "Cost", false},
                                       {"By ID", "ID", true}};

bool GivenOption(const orlan::Variant& value) { return !value.IsMissing() && !value.IsNull() && !value.IsEmpty(); }

}  // namespace

bool clsMSPPlanUpdate::ShowPlan(const orlan::Variant& view, const orlan::Variant&, const orlan::Variant& sortBy,
                                const orlan::Variant&) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetPlanDisplay(true); });
        Retrying([&] { app.SetFileDisplay(true); });
        if (GivenOption(view) && CheckViewExists(orlan::CStr(view)))
            Retrying([&] { app.ApplyView(orlan::CStr(view)); });
        if (GivenOption(sortBy)) {
            const std::string choice = orlan::CStr(sortBy);
            for (const SortChoice& sort : kSortChoices)
                if (choice == sort.choice) {
                    Retrying([&] { app.SortPlan(sort.keyField, sort.ascending, false); });
                    break;
                }
        }
        return true;
    } catch (...) {
        ReportFailure("-P24", messages::kShowPlanError);
        return false;
    }
}

bool clsMSPPlanUpdate::CheckViewExists(const std::string& view) {
    try {
        bool exists = false;
        Retrying([&] {
            for (const std::string& name : ApplicationOf(mobjMSProject).ActivePlan().ViewNames())
                if (name == view) {
                    exists = true;
                    break;
                }
        });
        return exists;
    } catch (...) {
        ReportFailure("-P25", messages::kCheckViewError);
        return false;
    }
}

bool clsMSPPlanUpdate::pOpenAndShow_MPP_ORLAN_Project(const std::string& vstrProjectCode,
                                                      const std::string& vstrProjectTitle, bool vbolOpenReadOnly,
                                                      bool vbolOpenPoolFile, const orlan::Variant& vvarOpenView,
                                                      const orlan::Variant& vvarOpenFilterBy,
                                                      const orlan::Variant& vvarOpenSortBy,
                                                      const orlan::Variant& vvarOpenGroupBy) {
    bool done = false;
    try {
        if (pOpen_MPP_ORLAN_Project(vstrProjectCode, vstrProjectTitle, vbolOpenReadOnly, vbolOpenPoolFile))
            done = ShowPlan(vvarOpenView, vvarOpenFilterBy, vvarOpenSortBy, vvarOpenGroupBy);
    } catch (...) {
        ReportFailure("-P01", messages::kOpenAndShowError);
        done = false;
    }
    // The plan stays open with the user.
    mstrOwnPlan.clear();
    mobjMSProject.reset();
    return done;
}

bool clsMSPPlanUpdate::pOPENConsolidated_MPP_ORLAN_Project(const std::vector<std::string>& vstrProjectCodes,
                                                           bool vbolOpenReadOnly, const orlan::Variant& vvarOpenView,
                                                           const orlan::Variant& vvarOpenFilterBy,
                                                           const orlan::Variant& vvarOpenSortBy,
                                                           const orlan::Variant& vvarOpenGroupBy) {
    bool done = false;
    try {
        Component& component = ThisComponent();
        GetMSProjectApplication();
        const std::string logonTitle = component.vstrSystemUserID + "-" + std::to_string(component.vlngPID);
        if (plan::CheckPlanNameExists(component, std::string(messages::kConsolidatedPlanCode) + "-" + logonTitle))
            plan::DeletePlanData(component, messages::kConsolidatedPlanCode, logonTitle, PlanRootPath());
        CreateNewPlanFile(messages::kConsolidatedPlanCode, logonTitle, true,
                          orlan::Variant(mclsProjOrlanParams->pMSProjectAnalysisProjectPlanTemplate()));
        if (OpenExistingPlanForConsolidation(vstrProjectCodes, vbolOpenReadOnly)) {
            TakeActivePlanAsOwn();
            done = ShowPlan(vvarOpenView, vvarOpenFilterBy, vvarOpenSortBy, vvarOpenGroupBy);
            // The mirrored row exists once the save handler has copied the new plan; without it nothing is flagged.
            plan::SetPlanConsolidatedProjectFlag(component, plan::PlanName(messages::kConsolidatedPlanCode, logonTitle),
                                                 true);
        }
    } catch (...) {
        ReportFailure("-P21", messages::kOpenPlanError);
        done = false;
    }
    mstrOwnPlan.clear();
    mobjMSProject.reset();
    return done;
}

bool clsMSPPlanUpdate::OpenExistingPlanForConsolidation(const std::vector<std::string>& codes, bool readOnly) {
    try {
        Component& component = ThisComponent();
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetFileDisplay(false); });
        std::string fileList;
        for (const std::string& code : codes) {
            std::string title;
            if (!plan::GetProjectTitle(component, code, title)) continue;
            if (!plan::CheckPlanNameExists(component, code + "-" + title)) continue;
            if (!fileList.empty()) Retrying([&] { fileList += app.ListSeparator(); });
            fileList += PlanPath(code, title);
            if (readOnly) fileList += messages::kReadOnlyMark;
        }
        if (fileList.empty()) return false;
        project::ConsolidationArgs arguments;
        arguments.position1 = false;
        arguments.position2 = true;
        arguments.position4 = false;
        arguments.position5 = 1;
        Retrying([&] { app.ConsolidatePlans(fileList, arguments); });
        return true;
    } catch (...) {
        ReportFailure("-P38", messages::kOpenExistingPlanError);
        return false;
    }
}

}  // namespace ProjectScheduler
