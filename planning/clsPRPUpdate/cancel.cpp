// Rolling a plan run back when the user cancels it. The run's record keeps
// its status: the front-end records the cancellation.
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace {

// Cancels a plan run by deleting what the run has stored, with the extent chosen from the run
// type. CancelStepOf turns the type into a progress text and a Rollback value.
// pCancelProjectPlanRun claims the run, deletes its item rows, and then, where the value asks for
// it, the timesheet items or the analysis plan. The steps stop at the first removal that returns
// false, and the release of the claim decides the final answer.
enum class Rollback { None, Items, ItemsAndTimesheets, ItemsAndAnalysisPlan };

// The defaults stand for a run type that matched nothing. Progress is null in that case, so
// rollback has to be tested before the text is shown: DisplayProgress builds a std::string from
// it.
struct CancelStep {
    const char* progress = nullptr;
    Rollback rollback = Rollback::None;
};

CancelStep CancelStepOf(const clsPlanRunControls& types, const std::string& runType) {
    if (runType == types.pAddCalendar() || runType == types.pChangeCalendarDetail() ||
        runType == types.pDeleteCalendar())
        return {messages::kRollingBackCalendars, Rollback::Items};
    if (runType == types.pAddResource() || runType == types.pChangeResourceDetail() ||
        runType == types.pDeleteResource())
        return {messages::kRollingBackResources, Rollback::Items};
    if (runType == types.pAddProjectPlan() || runType == types.pDeleteProjectPlan())
        return {messages::kRollingBackProjects, Rollback::Items};
    // These runs can have rows in a second table, which removing the items alone would leave
    // behind.
    if (runType == types.pUpdateActualWork() || runType == types.pUpdateRemainingWork())
        return {messages::kRollingBackTimesheets, Rollback::ItemsAndTimesheets};
    if (runType == types.pProjectPlanning()) return {messages::kRollingBackPlanning, Rollback::Items};
    if (runType == types.pProjectAnalysis()) return {messages::kRollingBackAnalysis, Rollback::ItemsAndAnalysisPlan};
    return {};
}

}  // namespace

bool clsPRPUpdate::pCancelProjectPlanRun(std::int32_t lngRunNumber, const std::string& strRunType) {
    std::optional<WorkClaim> claim = ClaimRun(lngRunNumber, "-043", messages::kClaimCancelling);
    if (!claim) return false;
    try {
        const CancelStep step = CancelStepOf(RunTypes(), strRunType);
        // A run type of no title is no run of ours: nothing to roll back, and not a success.
        if (step.rollback == Rollback::None) {
            ReportUnknownRunType("-001", messages::kErrorCancellingPlanRun, strRunType);
            return false;
        }
        DisplayProgress(step.progress);
        InitialiseProgress(2);
        IncrementProgress();
        // This takes a claim of its own on the same run while the one above is still held, so a
        // claim has to admit a second one from the same component.
        if (!pRemoveProjectsFromProjectPlanRun(lngRunNumber)) return false;
        if (step.rollback == Rollback::ItemsAndTimesheets && !pRemoveProjectsFromProjectPlanTimesheetItems(lngRunNumber))
            return false;
        if (step.rollback == Rollback::ItemsAndAnalysisPlan) {
            // The code and title are worked out from the run number alone, so the plan can be
            // found after the run's items are gone. Run 42 gives the code A0000042.
            SetAnalysisProjectCodeAndTitle(lngRunNumber);
            Component& component = ThisComponent();
            // An analysis run may be cancelled before its plan exists; the look-up by name then
            // passes over the delete.
            if (modProjectResourcePlanning::CheckPlanNameExists(
                    component, RunItemPlanName(mstrAnalysisProjectCode, mstrAnalysisProjectTitle)))
                modProjectResourcePlanning::DeletePlanData(component, mstrAnalysisProjectCode, mstrAnalysisProjectTitle,
                                                           Parameters().pMSProjectPlanStorageRootPath());
        }
        IncrementProgress();
        return claim->Released();
    } catch (...) {
        ReportFailure("-001", messages::kErrorCancellingPlanRun, false);
        return false;
    }
}

}  // namespace ProjectScheduler
