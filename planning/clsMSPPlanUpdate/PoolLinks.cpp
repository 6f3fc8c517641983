// A plan's link to a resource pool: linking, delinking, breaking the link
// from the pool's side, and the sharing options of an open plan.
#include "ProjectScheduler/ProjectScheduler.h"
#include "ProjectScheduler/clsMSPPlanUpdate.h"
#include "ProjectScheduler/messages.h"

namespace ProjectScheduler {

namespace project = orlan::project;

namespace {
// The kind of link break that takes a sharer out of the pool open now.
constexpr long kBreakSharerLink = 5;
}  // namespace

// Works from the pool's side: the pool itself is opened, read-write because the break changes it,
// and the sharing plan is named by its path instead of being opened. The result is true when the
// pool opened, the link was broken and the close reported success. A pool that does not open gives
// false with nothing logged here.
bool clsMSPPlanUpdate::pBREAKLINK_ResourcePool_from_MPP(const std::string& vstrProjectCode,
                                                        const std::string& vstrProjectTitle,
                                                        const std::string& vstrResourcePoolName) {
    bool done = false;
    try {
        GetMSProjectApplication();
        if (OpenResourcePoolPlan(mobjMSProject, vstrResourcePoolName, false, project::pjPoolReadWrite)) {
            const std::string sharer = PlanPath(vstrProjectCode, vstrProjectTitle);
            // The active-plan check sits inside the retried step, so a repeated attempt checks
            // again before it acts. Checked once outside, a later attempt could act on whichever
            // plan had become active in the meantime.
            Retrying([&] {
                RequireOwnPlanActive();
                ApplicationOf(mobjMSProject).BreakSharerLink(kBreakSharerLink, sharer);
            });
            done = CloseResourcePoolPlan(true, false);
        }
    } catch (...) {
        ReportFailure("-P15", messages::kBreakLinkError);
        done = false;
    }
    // Reached on success and on failure, since the catch block does not rethrow. The plan
    // reference is dropped either way, and the next call gets its application again through
    // GetMSProjectApplication.
    mobjMSProject.reset();
    return done;
}

// Works from the plan's side: the plan is opened, with the pool read-only, and stops sharing. No
// pool name is needed because the plan gives up whatever link it has.
bool clsMSPPlanUpdate::pDELINK_MPP_From_ResourcePool(const std::string& vstrProjectCode,
                                                     const std::string& vstrProjectTitle) {
    bool done = false;
    try {
        GetMSProjectApplication();
        if (OpenExistingPlan(vstrProjectCode, vstrProjectTitle, false, project::pjPoolReadOnly)) {
            Retrying([&] {
                RequireOwnPlanActive();
                ApplicationOf(mobjMSProject).SetResourceSharing(false);
            });
            done = ClosePlan(true, false);
        }
    } catch (...) {
        ReportFailure("-P16", messages::kDelinkError);
        done = false;
    }
    mobjMSProject.reset();
    return done;
}

// The counterpart of pDELINK_MPP_From_ResourcePool, with the same open, change and close steps. No
// precedence is passed here; a caller who has to state it goes through
// pUPDATE_MPP_ResourceSharing.
bool clsMSPPlanUpdate::pLINK_MPP_To_ResourcePool(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                                 const std::string& vstrResourcePoolName) {
    bool done = false;
    try {
        GetMSProjectApplication();
        if (OpenExistingPlan(vstrProjectCode, vstrProjectTitle, false, project::pjPoolReadOnly)) {
            Retrying([&] {
                RequireOwnPlanActive();
                ApplicationOf(mobjMSProject).SetResourceSharing(true, vstrResourcePoolName);
            });
            done = ClosePlan(true, false);
        }
    } catch (...) {
        ReportFailure("-P17", messages::kLinkError);
        done = false;
    }
    mobjMSProject.reset();
    return done;
}

bool clsMSPPlanUpdate::pUPDATE_MPP_ResourceSharing(const std::string& vstrProjectCode,
                                                   const std::string& vstrProjectTitle, bool vbolShareResources,
                                                   const std::string& vstrResourcePoolName,
                                                   bool vbolResourcePoolTakesPrecedence) {
    bool done = false;
    try {
        GetMSProjectApplication();
        if (OpenExistingPlan(vstrProjectCode, vstrProjectTitle, false, project::pjPoolReadOnly)) {
            // Set_MPP_ResourceSharing catches its own exceptions and answers false, so a failed
            // change still reaches the close below.
            done = Set_MPP_ResourceSharing(vstrProjectCode, vstrProjectTitle, vbolShareResources, vstrResourcePoolName,
                                           vbolResourcePoolTakesPrecedence);
            // ClosePlan stands on the left of && so that it runs even when the sharing step
            // failed. With the operands swapped, a false would short-circuit and leave the plan
            // open. Sharing false and close true gives false.
            done = ClosePlan(true, false) && done;
        }
    } catch (...) {
        ReportFailure("-P18", messages::kUpdateSharingError);
        // Needed here: done may already be true from the sharing step when ClosePlan throws.
        done = false;
    }
    mobjMSProject.reset();
    return done;
}

// Acts on the plan that is active, so the caller must have opened it; the project code and title
// are accepted but not used.
bool clsMSPPlanUpdate::Set_MPP_ResourceSharing(const std::string&, const std::string&, bool vbolShareResources,
                                               const std::string& vstrResourcePoolName,
                                               bool vbolResourcePoolTakesPrecedence) {
    try {
        Retrying([&] { RequireOwnPlanActive(); });
        project::Application& app = ApplicationOf(mobjMSProject);
        Retrying([&] { app.SetPlanDisplay(false); });
        // The pool name goes along when sharing is switched on and is left out when it is switched
        // off. The precedence choice is passed in both cases.
        if (vbolShareResources)
            Retrying([&] { app.SetResourceSharing(true, vstrResourcePoolName, vbolResourcePoolTakesPrecedence); });
        else
            Retrying([&] { app.SetResourceSharing(false, std::nullopt, vbolResourcePoolTakesPrecedence); });
        return true;
    } catch (...) {
        ReportFailure("-P19", messages::kSetSharingError);
        return false;
    }
}

}  // namespace ProjectScheduler
