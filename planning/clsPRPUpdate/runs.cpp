// Carrying out a plan run: the dispatch by run type, and opening the plans
// of a planning run (or an analysis run's plan) for the user.
#include <vector>

#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/value/Clock.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

bool clsPRPUpdate::pUpdateProjectPlans(std::int32_t vlngRunNumber, const std::string& vstrRunType) {
    std::optional<WorkClaim> claim = ClaimRun(vlngRunNumber, "-047", messages::kClaimCarryingOut);
    if (!claim) return false;
    try {
        // The readiness check was a look before the claim: a logon that finished
        // the run meanwhile has left nothing to carry out.
        if (!RunStillCreated(vlngRunNumber, vstrRunType)) return false;
        mRun = RunContext{};
        mRun.run = vlngRunNumber;
        mRun.type = vstrRunType;
        mRun.started = orlan::Now();
        const clsPlanRunControls& types = RunTypes();
        if (vstrRunType == types.pAddProjectPlan() || vstrRunType == types.pDeleteProjectPlan())
            return claim->Released(UpdatePlansForProjects());
        if (IsWorkRun(vstrRunType)) return claim->Released(UpdatePlansForWork());
        if (vstrRunType == types.pAddCalendar() || vstrRunType == types.pChangeCalendarDetail() ||
            vstrRunType == types.pDeleteCalendar())
            return claim->Released(UpdatePlansForCalendars());
        if (vstrRunType == types.pAddResource() || vstrRunType == types.pChangeResourceDetail() ||
            vstrRunType == types.pDeleteResource())
            return claim->Released(UpdatePlansForResources());
        // A planning run changes no plan: its plans are opened for the user.
        if (vstrRunType == types.pProjectPlanning()) return claim->Released();
        if (vstrRunType == types.pProjectAnalysis()) return claim->Released(UpdatePlansForAnalysis());
        // Nothing was carried out, which is no success.
        ReportUnknownRunType("-014", messages::kErrorUpdatingProjectPlans, vstrRunType);
        return false;
    } catch (...) {
        ReportFailure("-014", messages::kErrorUpdatingProjectPlans, false);
        return false;
    }
}

bool clsPRPUpdate::pOpenProjectPlansForPlanning(std::int32_t vlngRunNumber, const std::string& vstrRunType) {
    std::optional<WorkClaim> claim = ClaimRun(vlngRunNumber, "-048", messages::kClaimOpeningPlans);
    if (!claim) return false;
    try {
        const std::int32_t projectsBefore = mRun.projects;
        mRun = RunContext{};
        mRun.projects = projectsBefore;
        mRun.run = vlngRunNumber;
        mRun.type = vstrRunType;
        mRun.started = orlan::Now();
        mRun.analysisOpenMode = vstrRunType == RunTypes().pProjectAnalysis();
        // Options that cannot be read keep their defaults; the plans open all the same.
        mRun.openView = "Task Usage";
        mRun.openFilterBy = "All Tasks";
        mRun.openSortBy = "by ID";
        mRun.openGroupBy = "No Group";
        mobjPlanRunControls->pGetProjectOpenMode(vlngRunNumber, mRun.openConsolidated, mRun.openForEdit);
        mobjPlanRunControls->pGetProjectOpenOptions(vlngRunNumber, mRun.openView, mRun.openFilterBy, mRun.openSortBy,
                                                    mRun.openGroupBy);
        return claim->Released(OpenPlansForPlanning());
    } catch (...) {
        ReportFailure("-015", messages::kErrorOpeningProjectPlans, false);
        return false;
    }
}

bool clsPRPUpdate::OpenPlansForPlanning() {
    Component& component = ThisComponent();
    bool opened = true;
    try {
        const clsPlanRunControls& types = RunTypes();
        const bool planning = mRun.type == types.pProjectPlanning();
        const bool analysis = mRun.type == types.pProjectAnalysis();
        // The analysis plan is opened whatever its run holds; its items only size the bar.
        const bool hasItems = (planning || analysis) && GetPlanProjectsSelected();
        if (mobjProgressBar) {
            if (hasItems) InitialiseRunProgressBar();
            else if (analysis) InitialiseProgress(2);
        }
        const orlan::Variant view(mRun.openView), filterBy(mRun.openFilterBy), sortBy(mRun.openSortBy),
            groupBy(mRun.openGroupBy);
        if (planning && hasItems) {
            IncrementProgress();
            std::vector<std::string> consolidated;
            for (; !mrstProjectsSelected->IsEOF(); mrstProjectsSelected->MoveNext()) {
                const std::string code = NzString((*mrstProjectsSelected)["ppriProjectCode"].Value());
                const std::string title = NzString((*mrstProjectsSelected)["Project Title"].Value());
                if (mRun.openConsolidated) {
                    consolidated.push_back(code);
                } else if (!mobjMSPPlanUpdate->pOpenAndShow_MPP_ORLAN_Project(code, title, !mRun.openForEdit, true,
                                                                              view, filterBy, sortBy, groupBy)) {
                    opened = false;
                }
                modProjectResourcePlanning::UpdateProjectCrossReference(component, code, mRun.openForEdit, false, true);
                IncrementProgress();
                ++mRun.projects;
            }
            if (mRun.openConsolidated && !consolidated.empty() &&
                !mobjMSPPlanUpdate->pOPENConsolidated_MPP_ORLAN_Project(consolidated, !mRun.openForEdit, view,
                                                                        filterBy, sortBy, groupBy))
                opened = false;
        } else if (analysis) {
            IncrementProgress();
            SetAnalysisProjectCodeAndTitle(mRun.run);
            opened = mobjMSPPlanUpdate->pOpenAndShow_MPP_ORLAN_Project(
                mstrAnalysisProjectCode, mstrAnalysisProjectTitle, !mRun.openForEdit, false, view, filterBy, sortBy,
                groupBy);
            IncrementProgress();
            mRun.projects = 1;
        }
        mRun.completed = orlan::Now();
        const bool recorded = UpdateRunStatusToComplete();
        modDataAccessHandler::CloseRecordset(component, mrstProjectsSelected);
        return recorded && opened;
    } catch (...) {
        ReportFailure("-016", messages::kErrorOpeningPlansForPlanning, false);
        modDataAccessHandler::CloseRecordset(component, mrstProjectsSelected);
        return false;
    }
}

}  // namespace ProjectScheduler
