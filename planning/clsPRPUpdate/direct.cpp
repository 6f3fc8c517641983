// One plan added or deleted at once, outside the run machinery, and whether
// a project may be put on a plan add or delete run.
#include "OrlanShared/ModuleSupport.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/clsPRPUpdate.h"
#include "ProjectScheduler/clsPlanRunControls.h"
#include "ProjectScheduler/clsProjOrlanParams.h"
#include "ProjectScheduler/messages.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "orlan/value/Value.h"
#include "prpselection/SavedFilter.h"

namespace ProjectScheduler {

using namespace OrlanShared;
using modStringHandler::NzString;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

// Creates or deletes one plan at the moment of the call, with no run claimed for it, and answers
// whether a project may go on an add or delete run. Adding hands the values to the plan update
// object and, for a resource pool, sets the pool flag under the plan's lock. Deleting checks the
// plan's name and that it is not open, then removes its data, then the references to it.
// OkToAddProjectToRun serves both kinds of run. Exceptions are reported and end in false.
bool clsPRPUpdate::pAddProjectPlanViaDirectEntry(
    const std::string& vstrProjectCode, const std::string& vstrProjectTitle, const std::string&, const std::string&,
    const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
    orlan::Date vdtePlanStartDate, orlan::Date vdtePlanFinishDate, std::int32_t vlngScheduleFrom,
    orlan::Date vdtePlanCurrentDate, std::int16_t vintPlanCalendarID, const std::string& vstrPlanCalendarName,
    orlan::Date vdtePlanStatusDate, bool vbolShareResources, const std::string& vstrResourcePoolName,
    bool vbolResourcePoolTakesPrecedence, std::int16_t vintPlanPriority, const std::string& vstrPlanTemplateFilename,
    bool vbolPlanIsToBeResourcePool) {
    try {
        // pInitializeUpdateProjects must have run before. The error is raised inside the try, so
        // the caller gets a report and false instead of an exception.
        if (!mobjMSPPlanUpdate) orlan::Raise(orlan::err::InvalidProcedureCall, messages::kPlanRunUpdateNotInitialised);
        // The plan's summary texts start empty whatever the screen held.
        const std::string none;
        // The seven empty texts fill the places of this method's seven unnamed parameters. The
        // order is not quite that of the signature: the priority goes ahead of the resource
        // sharing values here.
        const bool created = mobjMSPPlanUpdate->pCREATE_MPP_ORLAN_Project_Plan(
            vstrProjectCode, vstrProjectTitle, none, none, none, none, none, none, none, vdtePlanStartDate,
            vdtePlanFinishDate, vlngScheduleFrom, vdtePlanCurrentDate, vintPlanCalendarID, vstrPlanCalendarName,
            vdtePlanStatusDate, vintPlanPriority, vbolShareResources, vstrResourcePoolName,
            vbolResourcePoolTakesPrecedence, false, false, false, orlan::Variant(vstrPlanTemplateFilename));
        // Two cases end here: a failed creation returns false, and a plan that is not to be a pool
        // returns true with no lock taken.
        if (!created || !vbolPlanIsToBeResourcePool) return created;
        Component& component = ThisComponent();
        // The flag is set only under this logon's mark; a plan without a pairing has no row to flag.
        switch (plan::TakePlanLock(component, vstrProjectCode)) {
            case plan::PlanLock::NoPlan:
                return true;
            // The plan has been created by now and stays. False from here on tells that its pool
            // flag was not set, not that there is no plan.
            case plan::PlanLock::Held:
            case plan::PlanLock::Failed:
                return false;
            case plan::PlanLock::Taken:
                break;
        }
        // The result is kept so that the lock is given back before returning, whether or not the
        // flag could be set.
        const bool flagged = plan::SetPlanResourcePoolFlag(component, vstrProjectCode, true);
        plan::UnlockPlan(component, vstrProjectCode);
        return flagged;
    } catch (...) {
        ReportFailure("-010", messages::kErrorAddingProjectPlans, false);
        return false;
    }
}

bool clsPRPUpdate::pDeleteProjectPlanViaDirectEntry(const std::string& vstrProjectCode,
                                                    const std::string& vstrProjectTitle) {
    try {
        Component& component = ThisComponent();
        const std::string root = Parameters().pMSProjectPlanStorageRootPath();
        const std::string named = RunItemPlanName(vstrProjectCode, vstrProjectTitle);
        // A wrong title would delete the pairings and leave the plan's file and
        // rows behind; an open plan would lose its rows under its user.
        if (!plan::CheckPlanNameExists(component, named)) {
            Refuse(messages::kPlanMissingForDeleteHead + named);
            return false;
        }
        OpenState state;
        // The edit state is tested before the view state, so a plan open both ways gets the locked
        // message.
        IsProjectPlanOpen(vstrProjectCode, state);
        if (state.forEdit) {
            Refuse(messages::kPlanLockedForDelete);
            return false;
        }
        if (state.forView) {
            Refuse(messages::kPlanOpenForDelete);
            return false;
        }
        // The plan's data goes first, found by code and title under the storage root; the calls
        // after it need the code alone. If this one throws, the reference rows are still there and
        // the method returns false.
        plan::DeletePlanData(component, vstrProjectCode, vstrProjectTitle, root);
        plan::DeletePlanCalendarRows(component, vstrProjectCode);
        plan::DeletePlanResourceReference(component, vstrProjectCode);
        plan::DeletePlanProjectReference(component, vstrProjectCode);
        plan::DeleteCalendarCrossReference(component, vstrProjectCode);
        plan::DeleteResourceCrossReference(component, vstrProjectCode);
        plan::DeleteProjectCrossReference(component, vstrProjectCode);
        return true;
    } catch (...) {
        ReportFailure("-011", messages::kErrorDeletingProjectPlans, false);
        return false;
    }
}

// True means a cross-reference row exists for the code. False can also come from a failed look-up,
// which is told apart by the error report.
bool clsPRPUpdate::pValidateProjectCode(const std::string& vstrProjectCode) {
    try {
        return plan::CheckProjectCrossReferenceExists(ThisComponent(), vstrProjectCode);
    } catch (...) {
        ReportFailure("-012", messages::kErrorValidatingPlanExists, false);
        return false;
    }
}

bool clsPRPUpdate::pOkToAddProjectToPlanRun(const std::string& vstrProjectCode) {
    return OkToAddProjectToRun(vstrProjectCode, false);
}

bool clsPRPUpdate::pOkToAddProjectToDELETEPlanRun(const std::string& vstrProjectCode) {
    return OkToAddProjectToRun(vstrProjectCode, true);
}

// Refuses a project that already waits on a run of the same kind in created status; a waiting add
// run does not stop a delete run, or the reverse. For a delete run it also refuses a plan attached
// to a pool. The user is told the reason before false is returned.
bool clsPRPUpdate::OkToAddProjectToRun(const std::string& projectCode, bool deleteRun) {
    Component& component = ThisComponent();
    try {
        const clsPlanRunControls& types = RunTypes();
        // Stays empty while no waiting run is found. With several matches the last row read
        // supplies the number shown.
        std::string createdRun;
        {
            // The inner block ends the recordset's life before a message box can wait on the user.
            support::ScopedRecordset runs(component);
            // The query narrows by project and run type only. The status is compared row by row
            // below, so finished runs are read and passed over.
            mstatement = {
                "SELECT ProjectPlanRunItems.ppriRunID, ProjectPlanRunControl.pprcStatus, "
                "ProjectPlanRunItems.ppriProjectCode FROM ProjectPlanRunItems INNER JOIN ProjectPlanRunControl "
                "ON ProjectPlanRunItems.ppriRunID = ProjectPlanRunControl.pprcRunID "
                "WHERE ProjectPlanRunItems.ppriProjectCode = ? AND ProjectPlanRunControl.pprcType = ?",
                {projectCode, deleteRun ? types.pDeleteProjectPlan() : types.pAddProjectPlan()}};
            runs.OpenDynamic(mstatement);
            for (; !runs->IsEOF(); runs->MoveNext())
                if (NzString((*runs)["pprcStatus"].Value()) == types.pCreatedStatus())
                    createdRun = orlan::CStr((*runs)["ppriRunID"].Value());
        }
        if (!createdRun.empty()) {
            Refuse((deleteRun ? messages::kAlreadyOnDeleteRunHead : messages::kAlreadyOnAddRunHead) + createdRun +
                   messages::kAlreadyOnRunTail);
            return false;
        }
        // The pool link matters to deletion alone, so an add run is accepted at this point.
        if (!deleteRun) return true;
        std::string poolPath;
        bool isPool = false;
        // The call fills poolPath, which goes into the message so the user can see which pool
        // holds the plan.
        if (plan::CheckPlanAttachedToPool(component, projectCode, poolPath, isPool)) {
            Refuse(messages::kLinkedToPoolHead + poolPath + messages::kLinkedToPoolTail);
            return false;
        }
        return true;
    } catch (...) {
        ReportFailure("-013", messages::kErrorCheckingPlanning);
        return false;
    }
}

}  // namespace ProjectScheduler
