#include "ScheduleSync/PlanSaveAddIn.h"

#include "ScheduleSync/clsMSProjEvents.h"
#include "orlan/project/Events.h"

namespace ScheduleSync {

namespace {

constexpr const char* kDatabaseType = "SQL Server";
constexpr const char* kCallingObjectID = "MSProject";

class PlanSaveForwarder final : public orlan::project::PlanEvents {
public:
    PlanSaveForwarder(const orlan::project::Plan& pj, const HostCallerContext& context) {
        handler_.pInitializeMSProjectEvents(pj, context.systemUserID, context.pid, kDatabaseType,
                                            context.dateEntryFormat, kCallingObjectID, false, "", "");
    }
    void ProjectBeforeSave2(orlan::project::Plan pj, bool saveAsUi, orlan::project::EventInfo& info) override {
        handler_.pMSProjectApp_ProjectBeforeSave2(pj, saveAsUi, info);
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
