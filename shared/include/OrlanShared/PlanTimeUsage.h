#pragma once

#include <functional>
#include <memory>

#include "OrlanShared/CallerContext.h"
#include "orlan/value/Date.h"

namespace CommonKit {
class clsProgressBar;
}

namespace OrlanShared {

// The plans' time usage (ProjectScheduler's clsMSPPlanTime) as a report sees
// it. A report component may not link the plans, so ProjectScheduler
// implements this and installs a factory when it loads.
class PlanTimeUsage {
public:
    virtual ~PlanTimeUsage() = default;
    virtual void pInitializeMSPPlanTime(const CallerContext& context) = 0;
    virtual void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) = 0;
    // Replaces the logon's "USAGE" rows of wkProjectPlanAnalysisDetail with
    // the planned hours per project, employee, task and day of the range.
    virtual bool pBuildTimeUsagePlanAnalysisWorkfile(orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                                     bool vbolUseMainMenuCriteria) = 0;
};

using PlanTimeUsageFactory = std::function<std::unique_ptr<PlanTimeUsage>()>;

// Installed by ProjectScheduler; nullptr when it is not loaded.
void SetPlanTimeUsageFactory(PlanTimeUsageFactory factory);
std::unique_ptr<PlanTimeUsage> CreatePlanTimeUsage();

}  // namespace OrlanShared
