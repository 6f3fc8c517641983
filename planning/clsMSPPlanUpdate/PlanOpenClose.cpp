// Bringing a project's plan, or a resource pool, into the planning
// application and taking it out again.
#include "OrlanShared/ModuleSupport.h"
#include "ProjectScheduler/modProjectResourcePlanning.h"
#include "OrlanShared/modStringHandler.h"
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"
#include "orlan/project/Plan.h"
#include "orlan/value/Value.h"

namespace ProjectScheduler {

using namespace OrlanShared;
namespace project = orlan::project;
namespace plan = ProjectScheduler::modProjectResourcePlanning;

// Opens a project's plan with the pool option that suits it: no pool when the caller does not want
// one or the plan has none, a read-only pool for a sharer, and the plan's own mode when it is
// itself a pool. The application handle is kept for later calls.
bool clsMSPPlanUpdate::pOpen_MPP_ORLAN_Project(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                               bool vbolOpenReadOnly, bool vbolOpenPoolFile) {
    try {
        GetMSProjectApplication();
        if (!vbolOpenPoolFile) return OpenExistingPlan(vstrProjectCode, vstrProjectTitle, vbolOpenReadOnly, project::pjDoNotOpenPool);
        std::string poolAttachedTo;
        bool isPool = false;
        const bool sharesPool = plan::CheckPlanAttachedToPool(ThisComponent(), vstrProjectCode, poolAttachedTo, isPool);
        if (sharesPool) {
            std::string poolProjectCode;
            // Finding the pool's project code matters only for the cross-reference update. Without
            // a code the update is skipped and the plan is opened all the same.
            if (GetResourcePoolProjectCode(poolAttachedTo, poolProjectCode))
                plan::UpdateProjectCrossReference(ThisComponent(), poolProjectCode, !vbolOpenReadOnly, false, true);
            // A sharer gets its pool read-only even when the plan itself is opened for writing.
            return OpenExistingPlan(vstrProjectCode, vstrProjectTitle, vbolOpenReadOnly, project::pjPoolReadOnly);
        }
        if (isPool)
            return OpenExistingPlan(vstrProjectCode, vstrProjectTitle, vbolOpenReadOnly,
                                    vbolOpenReadOnly ? project::pjPoolReadOnly : project::pjPoolReadWrite);
        return OpenExistingPlan(vstrProjectCode, vstrProjectTitle, vbolOpenReadOnly, project::pjDoNotOpenPool);
    } catch (...) {
        ReportFailure("-P51", messages::kOpenPlanError);
        return false;
    }
}

// Finds the project code of the pool a plan is attached to by looking up the pool's plan name.
// False means there was no pool text, no matching row, or an error before a code was read. The
// output is emptied first, so no old value survives.
bool clsMSPPlanUpdate::GetResourcePoolProjectCode(const std::string& poolAttachedTo, std::string& rstrProjectCode) {
    rstrProjectCode.clear();
    Component& component = ThisComponent();
    support::ScopedRecordset rows(component);
    try {
        if (modStringHandler::IsNullOrEmpty(orlan::Variant(poolAttachedTo))) return false;
        // The pool's plan name: after ">\" in the stored form, or after the last path separator of a
        // plain path, which is how the save handler records a sharer's pool; a bare name names none.
        std::string name;
        // The stored form is tried first and both mark characters are skipped: in "Files>\North"
        // the mark is at 5 and the name starts at 7, giving "North". For "/pools/North" the last
        // separator is at 6, which also gives "North".
        if (const std::size_t mark = poolAttachedTo.find(">\\"); mark != std::string::npos)
            name = poolAttachedTo.substr(mark + 2);
        else if (const std::size_t separator = poolAttachedTo.find_last_of("/\\"); separator != std::string::npos)
            name = poolAttachedTo.substr(separator + 1);
        mstatement = {
            "SELECT ProjectMSPPlanCrossReference.ProjectCode, MSP_PROJECTS_Lite.PROJ_ID FROM MSP_PROJECTS_Lite "
            "INNER JOIN ProjectMSPPlanCrossReference ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
            "WHERE MSP_PROJECTS_Lite.PROJ_NAME = ?",
            {name}};
        rows.OpenReadOnly(mstatement);

        if (rows.Empty()) return false;
        // Only the first row is read, so if several plans carry the same name the first one
        // returned decides.
        rstrProjectCode = orlan::CStr(rows->Fields(0L).Value());
        return true;
    } catch (...) {
        ReportFailure("-P81", messages::kPoolProjectCodeError, mstatement);
        // The code was emptied at the start, so text found here was read by this call and still
        // counts as a result.
        return !rstrProjectCode.empty();
    }
}

// Opens the plan file for a code and title and makes it the own plan. The record is emptied before
// anything can fail, so after a failure RequireOwnPlanActive cannot be met by a plan from an
// earlier call. The data source is stored before the file is opened.
bool clsMSPPlanUpdate::OpenExistingPlan(const std::string& code, const std::string& title, bool readOnly,
                                        long poolOption) {
    mstrOwnPlan.clear();
    try {
        const std::string path = PlanPath(code, title);
        StoreDataSource();
        Retrying([&] { ApplicationOf(mobjMSProject).SetFileDisplay(false); });
        OpenPlanFile(mobjMSProject, path, readOnly, poolOption);
        TakeActivePlanAsOwn();
        return true;
    } catch (...) {
        ReportFailure("-P22", messages::kOpenExistingPlanError);
        return false;
    }
}

// Works like OpenExistingPlan but for a pool path and for either of the two application objects.
// The caller's object is compared by address, so passing a copy of the main object would not make
// the pool the own plan.
bool clsMSPPlanUpdate::OpenResourcePoolPlan(std::optional<project::ProjectObject>& object, const std::string& poolName,
                                            bool readOnly, long poolOption) {
    // The pool opened through the main project object is this instance's to change and close.
    const bool ownPool = &object == &mobjMSProject;
    if (ownPool) mstrOwnPlan.clear();
    try {
        const std::string path = PoolPath(poolName);
        StoreDataSource();
        Retrying([&] { ApplicationOf(object).SetFileDisplay(false); });
        OpenPlanFile(object, path, readOnly, poolOption);
        if (ownPool) TakeActivePlanAsOwn();
        return true;
    } catch (...) {
        ReportFailure("-RP1", messages::kOpenPoolPlanError);
        return false;
    }
}

// Opens a file and makes sure that a caller who wants to write does not end up with a copy already
// held read-only. Such a copy is closed and the file opened once more; the second result is not
// checked again.
void clsMSPPlanUpdate::OpenPlanFile(std::optional<project::ProjectObject>& object, const std::string& path,
                                    bool readOnly, long poolOption) {
    project::Application& app = ApplicationOf(object);
    const auto open = [&] { Retrying([&] { app.OpenPlan(path, plan::gstrMSProjectSaveFormat, poolOption, readOnly); }); };
    int before = 0;
    // The count must be taken before opening. If it was 2 and is still 2 afterwards, the plan was
    // already open; if it is 3, the plan was opened just now and is kept even when it is
    // read-only.
    Retrying([&] { before = app.OpenPlanCount(); });
    open();
    if (readOnly) return;
    // Opening a plan already open only makes it active; changes to a read-only copy could never be saved.
    bool heldReadOnly = false;
    Retrying([&] { heldReadOnly = app.OpenPlanCount() == before && app.ActivePlan().ReadOnly(); });
    if (!heldReadOnly) return;
    // Closing has to come before the second open, which would otherwise just activate the same
    // read-only copy again.
    Retrying([&] { app.ClosePlan(0); });
    open();
}

// Opens a pool through the separate pool object, so the own-plan record is left as it was. The
// handle is released before returning, whatever the outcome; the result tells only whether the
// pool was opened.
bool clsMSPPlanUpdate::pOpenPool_MPP_ORLAN_Project(const std::string& vstrResourcePoolName, bool vbolOpenReadOnly,
                                                   bool vbolOpenPoolReadOnly) {
    bool opened = false;
    try {
        StartMSProject();
        opened = OpenResourcePoolPlan(mobjResourcePoolProject, vstrResourcePoolName, vbolOpenReadOnly,
                                      vbolOpenPoolReadOnly ? project::pjPoolReadOnly : project::pjPoolReadWrite);
    } catch (...) {
        ReportFailure("-P02", messages::kOpenPoolError);
    }
    mobjResourcePoolProject.reset();
    return opened;
}

// Closes the own plan after checking that it is the active one, saving it first if asked. The
// own-plan record is emptied only once closing has worked, so after a failure the plan still
// counts as own.
bool clsMSPPlanUpdate::ClosePlan(bool save, bool closeAll) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetPlanDisplay(false); });
        if (save) Retrying([&] { app.SavePlan(); });
        // A request to close all plans is followed only when the application was already running;
        // in the other case just the one plan is closed.
        if (closeAll && mbooMSProjectAlreadyRunning)
            Retrying([&] { app.CloseAllPlans(1); });
        else
            Retrying([&] { app.ClosePlan(1); });
        mstrOwnPlan.clear();
        return true;
    } catch (...) {
        ReportFailure("-P35", messages::kClosePlanError);
        return false;
    }
}

// Follows ClosePlan but leaves out the display setting. It acts on the main application object and
// needs an own plan, so it fits a pool opened through that object and not one opened by
// pOpenPool_MPP_ORLAN_Project.
bool clsMSPPlanUpdate::CloseResourcePoolPlan(bool save, bool closeAll) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::Application& app = ApplicationOf(mobjMSProject);
        if (save) Retrying([&] { app.SavePlan(); });
        if (closeAll && mbooMSProjectAlreadyRunning)
            Retrying([&] { app.CloseAllPlans(1); });
        else
            Retrying([&] { app.ClosePlan(1); });
        mstrOwnPlan.clear();
        return true;
    } catch (...) {
        ReportFailure("-RP2", messages::kClosePoolPlanError);
        return false;
    }
}

// Saves and closes the plan that an earlier open left in place. It does not fetch the application
// itself, so it depends on the handle kept by pOpen_MPP_ORLAN_Project. The handle is released even
// when closing fails.
bool clsMSPPlanUpdate::pClose_MPP_for_Orlan_Project() {
    bool closed = false;
    try {
        closed = ClosePlan(true, false);
    } catch (...) {
        ReportFailure("-P95", messages::kClosePlanError);
    }
    mobjMSProject.reset();
    return closed;
}

}  // namespace ProjectScheduler
