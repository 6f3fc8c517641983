// Building the resource side of a run: which selection and checks a run
// type takes, the messages of a failed or empty selection, and the build.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectScheduler/clsPRPResources.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"
#include "prpselection/SelectionProgress.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace {

// Builds the resource side of a run: it clears the work files, selects resources when a new filter
// is used, and copies the run's items into the review. SelectResourcesForRunType chooses the way
// of selecting, has the result checked where the run type asks for it, and turns it into run
// items. The selected rows pass between these steps in the member mrstSource, which has to be
// released after each selection. Each way a selection can fail has a number here, which
// DisplaySelectionMessage turns into a message for the user.
enum ResourceSelectionMessage {
    kSelectingFailed = 1,
    kAddingFailed = 2,
    kNoProjectsForResources = 3,
    kNoResourcesForProjects = 4,
};

}  // namespace

// True needs each step to succeed. Without a new filter the selection is skipped, and the work
// file is rebuilt from the items the run already has.
bool clsPRPResources::pBuildResourcesSelectedForUpdating(bool booUseNewFilter, std::int32_t lngRunNumber,
                                                         const std::string& strRunType, std::int32_t lngFilterID,
                                                         const std::string& strView, bool bolRelatedRecordsBuild) {
    try {
        prpselection::ShowProgressKey(mobjProgressBar, messages::kPreparingToRunFilter);
        prpselection::InitialiseProgress(mobjProgressBar, booUseNewFilter ? 4 : 3);
        prpselection::ShowProgressKey(mobjProgressBar, messages::kClearingWorkfiles);
        // A failed clearing is remembered for the result but does not stop the steps that follow.
        bool built = pClearWorkfiles();
        prpselection::IncrementProgress(mobjProgressBar);
        if (booUseNewFilter) {
            prpselection::ShowProgressKey(mobjProgressBar, messages::kAssigningResources);
            if (SelectResourcesForRunType(lngRunNumber, strRunType, lngFilterID, bolRelatedRecordsBuild)) {
                prpselection::IncrementProgress(mobjProgressBar);
                // Only the update of the run record needs this object, so it is tested here and
                // not at the start. The raise ends in the handler below and makes the build false.
                if (!mobjPlanRunControls) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kResourcesNotInitialised);
                mobjPlanRunControls->pUpdate(lngRunNumber, RunStatus{0}, std::nullopt, std::nullopt,
                                   ThisComponent().vstrSystemUserID, orlan::Now());
            } else {
                built = false;
            }
        }
        prpselection::ShowProgressKey(mobjProgressBar, messages::kGeneratingWorkfile);
        // The review shows the run's items as they stand, also after a failed selection.
        built = pBuildResourcesSelectedWorkfile(lngRunNumber, strRunType, strView) && built;
        prpselection::IncrementProgress(mobjProgressBar);
        return built;
    } catch (...) {
        // An error can leave the selection before its own release, so the source is closed here
        // too.
        ReleaseSource();
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kResourcesSelectedCode, "-001"),
                                            messages::kErrorBuildingResourcesSelected);
        return false;
    }
}

// Related change and delete runs select through the projects and are checked, and related planning
// runs are not checked. Add and work runs use the filter without the check, whatever `related`
// says. A run type without a family has nothing to select and gives true.
bool clsPRPResources::SelectResourcesForRunType(std::int32_t run, const std::string& runType, std::int32_t filterID,
                                                bool related) {
    const clsPlanRunControls& types = RunTypes();
    const Family family = FamilyOf(runType);
    if (family == Family::None) return true;
    const bool resourceOrProject = runType != types.pAddResource() && family != Family::Work;
    const bool viaProjects = resourceOrProject && related;
    // Planning through the ticked projects takes whoever works on them; the
    // other selections of change, delete and planning runs must meet the plans.
    const bool checked = resourceOrProject && !(viaProjects && family == Family::Project);
    bool answer = true;
    // Has to come before the selection, so that the selection works on reconciled cross
    // references. Its outcome does not affect the answer.
    if (resourceOrProject && !related) ReconcileFilterResourceCrossReferences(runType, filterID);
    const Selected selected =
        viaProjects ? SelectResourcesViaProjects(runType, filterID) : SelectResourcesViaFilter(run, runType, filterID);
    if (selected == Selected::Failed) {
        DisplaySelectionMessage(kSelectingFailed);
        answer = false;
    } else if (checked && !CheckResourcesHaveAssignedProjects()) {
        DisplaySelectionMessage(viaProjects ? kNoResourcesForProjects : kNoProjectsForResources);
        answer = false;
    } else {
        // Every source row becomes an item, also those before the first one the check found.
        if (mrstSource && !(mrstSource->IsBOF() && mrstSource->IsEOF())) mrstSource->MoveFirst();
        // The check may have moved the source, so it was set back to its first row above. An empty
        // source is left alone, as MoveFirst raises an error without rows.
        if (!AddProjectPlanRunItems(run, runType)) {
            DisplaySelectionMessage(kAddingFailed);
            answer = false;
        }
    }
    // Reached after success and after each reported failure; only an exception bypasses it.
    ReleaseSource();
    return answer;
}

// Failures show as critical with a hint to contact support, empty results as a warning. A number
// outside the list shows nothing.
void clsPRPResources::DisplaySelectionMessage(int number) const {
    const char* failure = number == kSelectingFailed ? messages::kErrorSelectingResourcesForRun
                          : number == kAddingFailed  ? messages::kErrorAddingResourcesForRun
                                                     : nullptr;
    if (failure) {
        orlan::ui::MsgBox(std::string(failure) + "\r\n\r\n" + messages::kContactSupportForAssistance,
                          orlan::ui::vbOKOnly + orlan::ui::vbCritical, messages::kMessageTitle);
        return;
    }
    const char* empty = number == kNoProjectsForResources   ? messages::kNoRelatedProjectsForResources
                        : number == kNoResourcesForProjects ? messages::kNoRelatedResourcesForProjects
                                                            : nullptr;
    if (empty) orlan::ui::MsgBox(empty, orlan::ui::vbOKOnly + orlan::ui::vbExclamation, messages::kMessageTitle);
}

// Resetting the pointer makes a second call do nothing, so the handler may call this whether or
// not a source was opened.
void clsPRPResources::ReleaseSource() {
    if (mrstSource) modDataAccessHandler::CloseRecordset(ThisComponent(), mrstSource);
    mrstSource.reset();
}

}  // namespace ProjectScheduler
