// Whether a plan run may be carried out: the checks every run type passes,
// those of plan add and delete runs, the plan folder, and a plan's open state.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modFSOHandler.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;

namespace {

// A plan's open flags from its look-up; a state that could not be read
// (reported by the look-up) counts as open for editing, so no check lets an
// unsure plan through.
template <class State, class LookUp>
bool OpenStateVia(State& state, LookUp lookUp) {
    // The look-up also fills in a holder, which goes no further than here: callers learn only how
    // the plan is open, not who has it.
    std::string holder;
    std::int32_t readOnly = 0, readWrite = 0;
    // Both flags are cleared before the look-up, so a state the caller has used before cannot
    // carry an old answer into the NoPlan case, which returns without setting either flag.
    state = {};
    switch (lookUp(holder, readOnly, readWrite)) {
        case modProjectResourcePlanning::PlanOpenLookup::Failed:
            state.forEdit = true;
            return true;
        // No plan means nothing is open. Whether a missing plan matters is for the caller to
        // settle, as the delete check does with CheckPlanNameExists before it asks for the open
        // state.
        case modProjectResourcePlanning::PlanOpenLookup::NoPlan:
            return false;
        case modProjectResourcePlanning::PlanOpenLookup::Found:
            break;
    }
    // The flags are independent and any non-zero value sets them: readOnly 1 with readWrite 0
    // gives forView alone, while 1 and 1 sets both. The result is true when at least one is set.
    state.forEdit = readWrite != 0;
    state.forView = readOnly != 0;
    return state.forEdit || state.forView;
}

}  // namespace

// Claims the run, passes it through the checks common to all types, then through the one check
// that fits its type. The type check's result is handed back through the claim's Released, so a
// new run type needs its own branch here that returns in the same way.
bool clsPRPUpdate::pOkToProceedWithProjectPlanUpdate(std::int32_t lngRunNumber, const std::string& strRunType) {
    // The check writes its test file into the plan folder, and a run being carried out is no run to check.
    std::optional<WorkClaim> claim = ClaimRun(lngRunNumber, "-046", messages::kClaimCheckingRun);
    // Without the claim nothing is checked, and the run counts as not ready.
    if (!claim) return false;
    if (!OkToProceedForAllRunTypes(lngRunNumber, strRunType)) return false;
    const clsPlanRunControls& types = RunTypes();
    if (strRunType == types.pAddProjectPlan() || strRunType == types.pDeleteProjectPlan())
        return claim->Released(OkToProceedWithPlanAddDelete(lngRunNumber, strRunType));
    if (strRunType == types.pAddCalendar() || strRunType == types.pChangeCalendarDetail() ||
        strRunType == types.pDeleteCalendar())
        return claim->Released(OkToProceedWithCalendarUpdate(lngRunNumber, strRunType));
    if (strRunType == types.pAddResource() || strRunType == types.pChangeResourceDetail() ||
        strRunType == types.pDeleteResource())
        return claim->Released(OkToProceedWithResourceUpdate(lngRunNumber, strRunType));
    if (strRunType == types.pUpdateActualWork() || strRunType == types.pUpdateRemainingWork())
        return claim->Released(OkToProceedWithTimesheetUpdate(lngRunNumber, strRunType));
    // Planning and analysis share no branch, although both pass false for their trailing flags:
    // the planning check also takes the run type, the analysis check does not.
    if (strRunType == types.pProjectPlanning())
        return claim->Released(pOkToProceedWithProjectPlanning(lngRunNumber, strRunType, false, false));
    if (strRunType == types.pProjectAnalysis())
        return claim->Released(pOkToProceedWithProjectAnalysis(lngRunNumber, false, false));
    // A type that matches none of the branches has passed only the common checks, and no result of
    // a further check is handed over.
    return claim->Released();
}

// The checks stop at the first that fails. The two made here give their own refusal, while a run
// no longer in its created state returns without one from this method.
bool clsPRPUpdate::OkToProceedForAllRunTypes(std::int32_t run, const std::string& runType) {
    try {
        if (!RunStillCreated(run, runType)) return false;
        // The type is compared first, so for a planning run the application is not even asked
        // whether it is running. Every other type is refused while it is open.
        if (runType != RunTypes().pProjectPlanning() && mobjMSPPlanUpdate->pIS_MSProject_Already_Running()) {
            Refuse(messages::kPlanningApplicationOpen);
            return false;
        }
        if (!CheckPlanFolderAccess()) {
            Refuse(messages::kPlanStorageAccessError);
            return false;
        }
        return true;
    } catch (...) {
        ReportFailure("-104", messages::kErrorCheckingAllRunTypes);
        return false;
    }
}

// Answers only yes or no and leaves the refusal to the caller. A root path that is not set, a
// folder that is not there and a failed write test all give the same false.
bool clsPRPUpdate::CheckPlanFolderAccess() {
    try {
        const std::string root = Parameters().pMSProjectPlanStorageRootPath();
        if (modStringHandler::IsNullOrEmpty(orlan::Variant(root))) return false;
        if (!modFSOHandler::FolderExists(root)) return false;
        // The write test returns a text, and an empty one means the folder could be written to.
        return modFSOHandler::CheckFolderWriteAccess(root, messages::kFolderTestFileName).empty();
    } catch (...) {
        // A folder that could not be tested is no folder to write plans into.
        ReportFailure("-FA1", messages::kErrorCheckingFolderAccess, false);
        return false;
    }
}

// Add and delete runs need opposite things of the same rows: adding wants no plan of that name and
// a template file that exists, deleting wants the plan there and closed.
bool clsPRPUpdate::OkToProceedWithPlanAddDelete(std::int32_t run, const std::string& runType) {
    Component& component = ThisComponent();
    support::ScopedRecordset items(component);
    try {
        mstatement = {
            "SELECT ppriProjectCode, ppriProjectTitle, ppriPlanProjectTemplateFilename, ppriCarriedOutDateTime, "
            "ppriPlanWrittenByRun FROM ProjectPlanRunItems WHERE ppriRunID = ?",
            {run}};
        items.OpenDynamic(mstatement);
        if (items.Empty()) {
            Refuse(messages::kNoProjectOnRun);
            return false;
        }
        const bool adding = runType == RunTypes().pAddProjectPlan();
        const bool deleting = runType == RunTypes().pDeleteProjectPlan();
        CodeList locked, viewed;
        for (; !items->IsEOF(); items->MoveNext()) {
            // What an earlier pass of the run carried out is not checked again.
            if (!(*items)["ppriCarriedOutDateTime"].Value().IsNull()) continue;
            const std::string code = NzString((*items)["ppriProjectCode"].Value());
            const std::string title = NzString((*items)["ppriProjectTitle"].Value());
            const std::string named = code + "-" + title;
            if (adding) {
                // A plan the run wrote itself for this item is its own to write again.
                const bool writtenByRun = modStringHandler::VariantToBoolean((*items)["ppriPlanWrittenByRun"].Value());
                // The run's own mark is tested before the name. Without it, a pass that wrote the
                // plan and then failed would find that plan on the next check and the run could
                // never be carried on.
                if (!writtenByRun &&
                    modProjectResourcePlanning::CheckPlanNameExists(component, RunItemPlanName(code, title))) {
                    Refuse(messages::kPlanAlreadyExistsHead + named + messages::kResetRunTail);
                    return false;
                }
                const orlan::Variant& templateFile = (*items)["ppriPlanProjectTemplateFilename"].Value();
                // An empty template is refused before its text is taken for the file test, so the
                // user is told that none was chosen rather than that a file is missing.
                if (modStringHandler::IsNullOrEmpty(templateFile)) {
                    Refuse(messages::kTemplateNotDefinedHead + named + messages::kSelectRunTail);
                    return false;
                }
                if (!modFSOHandler::FileExists(orlan::CStr(templateFile))) {
                    Refuse(messages::kTemplateNotFoundHead + named + messages::kSelectRunTail);
                    return false;
                }
            } else if (deleting) {
                if (!modProjectResourcePlanning::CheckPlanNameExists(component, RunItemPlanName(code, title))) {
                    Refuse(messages::kPlanMissingForDeleteHead + named + messages::kResetRunTail);
                    return false;
                }
                // Open plans are gathered instead of refused at once, so a plan missing further
                // down the run is reported ahead of one that is merely open.
                AddOpenPlan(code, locked, viewed);
            }
        }
        // Plans open for editing are refused before those open for viewing. A plan whose state
        // could not be read is in this list too, as its look-up counts it as open for editing.
        if (!locked.Empty()) {
            Refuse(messages::kPlanLockedForDelete);
            return false;
        }
        if (!viewed.Empty()) {
            Refuse(messages::kPlanOpenForDelete);
            return false;
        }
        return true;
    } catch (...) {
        ReportFailure("-004", messages::kErrorCheckingPlanAddDelete);
        return false;
    }
}

bool clsPRPUpdate::IsProjectPlanOpen(const std::string& projectCode, OpenState& state) {
    return OpenStateVia(state, [&](std::string& holder, std::int32_t& readOnly, std::int32_t& readWrite) {
        return modProjectResourcePlanning::LookUpPlanOpenState(ThisComponent(), projectCode, holder, readOnly,
                                                               readWrite);
    });
}

bool clsPRPUpdate::IsProjectPlanOpenByName(const std::string& planName, OpenState& state) {
    return OpenStateVia(state, [&](std::string& holder, std::int32_t& readOnly, std::int32_t& readWrite) {
        return modProjectResourcePlanning::LookUpPlanOpenStateByName(ThisComponent(), planName, holder, readOnly,
                                                                     readWrite);
    });
}

// A plan open in both ways goes into both lists, and a project without a plan into neither.
void clsPRPUpdate::AddOpenPlan(const std::string& projectCode, CodeList& locked, CodeList& viewed) {
    OpenState state;
    if (!IsProjectPlanOpen(projectCode, state)) return;
    if (state.forEdit) locked.Add(projectCode);
    if (state.forView) viewed.Add(projectCode);
}

// Only the first list that is not empty is reported. With one plan locked and another viewed, the
// user is told of the locked one, and of the viewed one when the run is checked again.
bool clsPRPUpdate::NoOpenPlans(const CodeList& locked, const CodeList& viewed, const char* lockedHead,
                               const char* viewedHead, const char* tail) {
    if (!locked.Empty()) {
        Refuse(lockedHead + locked.Text() + tail);
        return false;
    }
    if (!viewed.Empty()) {
        Refuse(viewedHead + viewed.Text() + tail);
        return false;
    }
    return true;
}

}  // namespace ProjectScheduler
