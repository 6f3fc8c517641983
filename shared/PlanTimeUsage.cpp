#include "OrlanShared/PlanTimeUsage.h"

#include <mutex>

namespace OrlanShared {
namespace {

struct InstalledPlanTimeUsage {
    std::mutex mutex;
    PlanTimeUsageFactory factory;
};

InstalledPlanTimeUsage& PlanTimeUsageFactorySlot() {
    static InstalledPlanTimeUsage installed;
    return installed;
}

}  // namespace

void SetPlanTimeUsageFactory(PlanTimeUsageFactory factory) {
    std::lock_guard lock(PlanTimeUsageFactorySlot().mutex);
    PlanTimeUsageFactorySlot().factory = std::move(factory);
}

std::unique_ptr<PlanTimeUsage> CreatePlanTimeUsage() {
    PlanTimeUsageFactory factory;
    {
        std::lock_guard lock(PlanTimeUsageFactorySlot().mutex);
        factory = PlanTimeUsageFactorySlot().factory;
    }
    return factory ? factory() : nullptr;
}

}  // namespace OrlanShared
