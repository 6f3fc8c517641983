#include "ProjectScheduler/modProjectResourcePlanning.h"

#include "ProjectScheduler/modFSOHandler.h"

namespace ProjectScheduler::modProjectResourcePlanning {

bool DeletePlanData(OrlanShared::Component& component, const std::string& vstrProjectCode,
                    const std::string& vstrProjectTitle, const std::string& vstrPlanRootPath) {
    if (!DeletePlanRows(component, PlanName(vstrProjectCode, vstrProjectTitle))) return false;
    const std::string planFile = PlanFilePath(vstrPlanRootPath, vstrProjectCode, vstrProjectTitle);
    if (modFSOHandler::FileExists(planFile)) modFSOHandler::DeleteFile(planFile);
    return true;
}

}  // namespace ProjectScheduler::modProjectResourcePlanning
