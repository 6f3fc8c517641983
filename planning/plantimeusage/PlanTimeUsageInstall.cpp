// Loading ProjectScheduler makes its time usage build available to the
// report components that may not link the plans.
#include <memory>

#include "OrlanShared/PlanTimeUsage.h"
#include "ProjectScheduler/clsMSPPlanTime.h"

namespace ProjectScheduler {
namespace {

class PlanTimeUsageOfPlans final : public OrlanShared::PlanTimeUsage {
public:
    void pInitializeMSPPlanTime(const OrlanShared::CallerContext& context) override {
        planTime_.pInitializeMSPPlanTime(context);
    }
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) override {
        planTime_.pSetProgressBar(std::move(progressBar));
    }
    bool pBuildTimeUsagePlanAnalysisWorkfile(orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                             bool vbolUseMainMenuCriteria) override {
        return planTime_.pBuildTimeUsagePlanAnalysisWorkfile(vdteDateFrom, vdteDateTo, vbolUseMainMenuCriteria);
    }

private:
    clsMSPPlanTime planTime_;
};

const bool kPlanTimeUsageInstalled =
    (OrlanShared::SetPlanTimeUsageFactory([] { return std::make_unique<PlanTimeUsageOfPlans>(); }), true);

}  // namespace
}  // namespace ProjectScheduler
