// Building the project side of a run: which selection a run type takes, the
// messages of a failed selection, and the build.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "ProjectCriteria.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsPRPProjects.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/messages.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"
#include "prpselection/SelectionProgress.h"

namespace ProjectScheduler {

using namespace OrlanShared;

namespace {

// DisplaySelectionMessage compares its number with kProjectSelectingFailed alone and gives every
// other value the text for a failed adding, so a further member here needs a change there too.
enum ProjectSelectionMessage { kProjectSelectingFailed = 1, kProjectAddingFailed = 2 };

}  // namespace

// Clears the workfiles, makes a new selection if asked, then generates the workfile for the run.
// False means the build stopped and the user or the error handler has been told.
bool clsPRPProjects::pBuildProjectsSelectedForUpdating(bool booUseNewFilter, std::int32_t lngRunNumber,
                                                       const std::string& strRunType, std::int32_t lngFilterID,
                                                       const std::string& strView, bool bolRelatedRecordsBuild) {
    try {
        const clsPlanRunControls& types = RunTypes();
        // Runs that add or delete a project plan leave the workfiles alone: they skip both the
        // clearing and the generating, and only a new selection does anything for them.
        const bool planRun = strRunType == types.pAddProjectPlan() || strRunType == types.pDeleteProjectPlan();
        prpselection::ShowProgressKey(mobjProgressBar, messages::kPreparingToRunFilter);
        prpselection::InitialiseProgress(mobjProgressBar, booUseNewFilter ? 4 : 3);
        // Clearing comes before the selection, so if the selection then fails the workfiles stay
        // cleared and are not built again.
        if (!planRun) {
            prpselection::ShowProgressKey(mobjProgressBar, messages::kClearingWorkfiles);
            pClearWorkfiles();
            prpselection::IncrementProgress(mobjProgressBar);
        }
        // Without a new filter no projects are selected and the run record is not updated; the
        // workfile is generated from the run number, run type and view alone.
        if (booUseNewFilter) {
            prpselection::ShowProgressKey(mobjProgressBar, messages::kAssigningProjects);
            // The failure message has already been shown inside SelectProjectsForRunType, so this
            // returns without reporting again.
            if (!SelectProjectsForRunType(lngRunNumber, strRunType, lngFilterID, bolRelatedRecordsBuild)) return false;
            prpselection::IncrementProgress(mobjProgressBar);
            // Reached only once the selection has succeeded, so a failed one leaves the run record
            // as it was.
            mobjPlanRunControls->pUpdate(lngRunNumber, RunStatus{0}, std::nullopt, std::nullopt,
                                         ThisComponent().vstrSystemUserID, orlan::Now());
        }
        if (!planRun) {
            prpselection::ShowProgressKey(mobjProgressBar, messages::kGeneratingWorkfile);
            pBuildProjectsSelectedWorkfile(lngRunNumber, strRunType, strView);
            prpselection::IncrementProgress(mobjProgressBar);
        }
        return true;
    } catch (...) {
        // An exception thrown while run items are being added skips the release at the end of
        // SelectProjectsForRunType, so the source may still be open here.
        ReleaseSource();
        modErrorHandler::ReportCurrentError(ThisComponent(), support::Point(messages::kProjectsSelectedCode, "-002"),
                                            messages::kErrorBuildingProjectsSelected);
        return false;
    }
}

// Opens the selection that suits the run type into `mrstSource`, passes it to
// AddProjectPlanRunItems and releases it again. `related` chooses between the filter itself and
// the related calendars or resources; it has no effect on the types in the first two branches.
bool clsPRPProjects::SelectProjectsForRunType(std::int32_t run, const std::string& runType, std::int32_t filterID,
                                              bool related) {
    const clsPlanRunControls& types = RunTypes();
    bool selected = true;
    // The plan types take the one project in `mstrProjectCode`; `filterID` is not used for them.
    if (runType == types.pAddProjectPlan() || runType == types.pDeleteProjectPlan()) selected = SelectProjectDirect();
    else if (runType == types.pAddCalendar() || runType == types.pAddResource() ||
             runType == types.pUpdateActualWork() || runType == types.pUpdateRemainingWork())
        selected = SelectProjectsViaFilter(run, runType, filterID);
    else if (runType == types.pChangeCalendarDetail() || runType == types.pDeleteCalendar()) {
        // The filter selects through the pairings: bring them up to date first.
        if (!related) ReconcileFilterCalendarCrossReferences(runType, filterID);
        // The final argument picks the statement and the error texts: true goes through calendars,
        // false, in the branch below, through resources.
        selected = related ? SelectProjectsRelated(runType, filterID, true) : SelectProjectsViaFilter(run, runType, filterID);
    } else if (runType == types.pChangeResourceDetail() || runType == types.pDeleteResource() ||
               runType == types.pProjectPlanning() || runType == types.pProjectAnalysis()) {
        // As with calendars, the pairings must be reconciled before the filter reads them, and the
        // related selection goes without that step.
        if (!related) ReconcileFilterResourceCrossReferences(runType, filterID);
        selected = related ? SelectProjectsRelated(runType, filterID, false) : SelectProjectsViaFilter(run, runType, filterID);
    }
    else
        return true;
    bool answer = true;
    // The run items are added only after a successful selection. A saved filter that was not found
    // also counts as success but leaves no source open, so AddProjectPlanRunItems is then handed a
    // null pointer.
    if (!selected) {
        DisplaySelectionMessage(kProjectSelectingFailed);
        answer = false;
    } else if (!prpprojects::AddProjectPlanRunItems(types, run, runType, mrstSource.get(), mPlanValues)) {
        DisplaySelectionMessage(kProjectAddingFailed);
        answer = false;
    }
    // Reached on success and on both reported failures, so the source does not stay open after a
    // normal return.
    ReleaseSource();
    return answer;
}

void clsPRPProjects::DisplaySelectionMessage(int number) const {
    const char* failure =
        number == kProjectSelectingFailed ? messages::kErrorSelectingProjectsForRun : messages::kErrorAddingProjectsForRun;
    orlan::ui::MsgBox(std::string(failure) + "\r\n\r\n" + messages::kContactSupportForAssistance,
                      orlan::ui::vbOKOnly + orlan::ui::vbCritical, messages::kMessageTitle);
}

// Leaves the recordset open in `mrstSource` for the caller to read and release. Whether a row was
// found is not tested: an unknown project code gives an empty recordset and still returns true.
bool clsPRPProjects::SelectProjectDirect() {
    Component& component = ThisComponent();
    try {
        // Closes what an earlier selection may have left, before the member is filled again.
        ReleaseSource();
        mstatement = {"SELECT * FROM PROJECT WHERE PROJECT.\"Project Code\" = ?", {mstrProjectCode}};
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters, mrstSource);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-003"),
                                            messages::kErrorSelectingProject, orlan::data::ShownStatement(mstatement));
        return false;
    }
}

bool clsPRPProjects::SelectProjectsViaFilter(std::int32_t run, const std::string& runType, std::int32_t filterID) {
    Component& component = ThisComponent();
    support::ScopedRecordset filter(component);
    try {
        ReleaseSource();
        // Kept apart from `mstatement`, which is overwritten below with the project select. The
        // criteria builders still need the text that fetched the filter, as `filterStatement`, for
        // the analysis ranges.
        const orlan::data::Statement fetch = prpselection::SavedFilterStatement(
            pProjectPlanUpdateRunFilterObjectID(runType), pProjectPlanUpdateRunFilterOptionID(runType), filterID);
        mstatement = fetch;
        filter.OpenReadOnly(mstatement);
        // No saved filter means nothing to select, which is not an error. `mrstSource` was
        // released above and stays empty.
        if (filter.Empty()) return true;
        // The builders read the options straight from the open filter row, so `filter` has to stay
        // open until the statement is complete.
        mstatement = prpprojects::BuildProjectsViaFilterStatement({RunTypes(), mstrCallingObjectID, *filter, fetch},
                                                                  run, runType);
        // A filter whose options name no select cannot be run.
        if (mstatement.sql.empty())
            orlan::Raise(orlan::err::InvalidProcedureCall, messages::kErrorSelectingProjectFilter);
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters, mrstSource);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectsSelectedCode, "-006"),
                                            messages::kErrorSelectingProjectFilter,
                                            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// Works like SelectProjectsViaFilter, but finds the filter under the RELATED object ID and selects
// by way of calendars or resources. The run number is not needed for it.
bool clsPRPProjects::SelectProjectsRelated(const std::string& runType, std::int32_t filterID, bool viaCalendars) {
    Component& component = ThisComponent();
    support::ScopedRecordset filter(component);
    try {
        ReleaseSource();
        const orlan::data::Statement fetch =
            prpselection::SavedFilterStatement(pProjectPlanUpdateRunRELATEDFilterObjectID(runType),
                                               pProjectPlanUpdateRunFilterOptionID(runType), filterID);
        filter.OpenReadOnly(fetch);
        if (filter.Empty()) return true;
        const prpprojects::ProjectFilterSource source{RunTypes(), mstrCallingObjectID, *filter, fetch};
        mstatement = viaCalendars ? prpprojects::BuildProjectsViaCalendarsStatement(source, runType)
                                  : prpprojects::BuildProjectsViaResourcesStatement(source, runType);
        // An empty statement is turned into an error here, so that it is reported under this
        // method's own code instead of being sent to the database.
        if (mstatement.sql.empty())
            orlan::Raise(orlan::err::InvalidProcedureCall, messages::kErrorSelectingProjectFilter);
        modDataAccessHandler::OpenRecordsetKeysetReadOnly(component, mstatement.sql, mstatement.parameters, mrstSource);
        return true;
    } catch (...) {
        modErrorHandler::ReportCurrentError(
            component, support::Point(messages::kProjectsSelectedCode, viaCalendars ? "-004" : "-005"),
            viaCalendars ? messages::kErrorSelectingProjectViaCalendars : messages::kErrorSelectingProjectViaResources,
            orlan::data::ShownStatement(mstatement));
        return false;
    }
}

// May be called repeatedly: once the pointer has been reset, a further call finds nothing to
// close. The selecting methods depend on this, as they call it before they open anything.
void clsPRPProjects::ReleaseSource() {
    if (mrstSource) modDataAccessHandler::CloseRecordset(ThisComponent(), mrstSource);
    mrstSource.reset();
}

}  // namespace ProjectScheduler
