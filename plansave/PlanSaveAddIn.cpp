/*
 * Connects the host application's plan events to the handler that stages saves. The host gets one
 * add-in, which keeps a copy of the caller's context and makes a new event sink for every plan
 * opened. Each sink owns one clsMSProjEvents, so the plan name and read-only state are held per
 * plan, while the database connection belongs to the component shared within a thread.
 */
#include "ScheduleSync/PlanSaveAddIn.h"

#include "ScheduleSync/clsMSProjEvents.h"
#include "orlan/project/Events.h"

namespace ScheduleSync {

namespace {

constexpr const char* kDatabaseType = "SQL Server";
constexpr const char* kCallingObjectID = "MSProject";

// The handler lives as long as this object: construction initialises it and tries to mark the plan
// open, and destruction runs its destructor, which takes the mark away again.
class PlanSaveForwarder final : public orlan::project::PlanEvents {
public:
    PlanSaveForwarder(const orlan::project::Plan& pj, const HostCallerContext& context) {
        // The connection argument is left to its default, and the build number and date are passed
        // empty.
        handler_.pInitializeMSProjectEvents(pj, context.systemUserID, context.pid, kDatabaseType,
                                            context.dateEntryFormat, kCallingObjectID, false, "", "");
    }
    // Every event the application raises goes on, as the host's macro forwards
    // them; only the save is acted on.
    void NewProject(orlan::project::Plan pj) override { handler_.pMSProjectApp_NewProject(pj); }
    // The flag is a copy, so a change the handler made to it would end here. The info object goes
    // through by reference and carries a Cancel back to the application.
    void ProjectBeforeSave2(orlan::project::Plan pj, bool saveAsUi, orlan::project::EventInfo& info) override {
        handler_.pMSProjectApp_ProjectBeforeSave2(pj, saveAsUi, info);
    }
    void ProjectAfterSave() override { handler_.pMSProjectApp_ProjectAfterSave(); }
    void ProjectBeforeClose2(orlan::project::Plan pj, orlan::project::EventInfo& info) override {
        handler_.pMSProjectApp_ProjectBeforeClose2(pj, info);
    }
    void ProjectTaskNew(orlan::project::Plan pj, long id) override { handler_.pMSProjectApp_ProjectTaskNew(pj, id); }
    void ProjectResourceNew(orlan::project::Plan pj, long id) override {
        handler_.pMSProjectApp_ProjectResourceNew(pj, id);
    }
    void ProjectAssignmentNew(orlan::project::Plan pj, long id) override {
        handler_.pMSProjectApp_ProjectAssignmentNew(pj, id);
    }
    void ProjectBeforeTaskDelete2(orlan::project::Task tsk, orlan::project::EventInfo& info) override {
        handler_.pMSProjectApp_ProjectBeforeTaskDelete2(tsk, info);
    }
    void ProjectBeforeResourceDelete2(orlan::project::Resource res, orlan::project::EventInfo& info) override {
        handler_.pMSProjectApp_ProjectBeforeResourceDelete2(res, info);
    }
    void ProjectBeforeAssignmentDelete2(orlan::project::Assignment asg, orlan::project::EventInfo& info) override {
        handler_.pMSProjectApp_ProjectBeforeAssignmentDelete2(asg, info);
    }

private:
    clsMSProjEvents handler_;
};

class PlanSaveAddIn final : public orlan::project::AddIn {
public:
    explicit PlanSaveAddIn(HostCallerContext context) : context_(std::move(context)) {}
    std::shared_ptr<orlan::project::PlanEvents> PlanOpened(orlan::project::Plan pj) override {
        return std::make_shared<PlanSaveForwarder>(pj, context_);
    }

private:
    HostCallerContext context_;
};

}  // namespace

std::shared_ptr<orlan::project::AddIn> MakePlanSaveAddIn(const HostCallerContext& context) {
    return std::make_shared<PlanSaveAddIn>(context);
}

}  // namespace ScheduleSync
