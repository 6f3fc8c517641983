#include "OrlanShared/modProjectResourcePlanning.h"

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"

namespace OrlanShared::modProjectResourcePlanning {

std::string GetMSPTaskName(Component& component, const std::string& vstrProjectCode, long vlngTaskUID) {
    std::string name;
    const orlan::data::Statement sql{"SELECT MSP_TASKS_Lite.TASK_NAME FROM MSP_TASKS_Lite INNER JOIN "
                                     "ProjectMSPPlanCrossReference ON MSP_TASKS_Lite.PROJ_ID = "
                                     "ProjectMSPPlanCrossReference.MSP_PROJ_ID WHERE "
                                     "ProjectMSPPlanCrossReference.ProjectCode = ? AND MSP_TASKS_Lite.TASK_UID = ?",
                                     {vstrProjectCode, vlngTaskUID}};
    support::ScopedRecordset rs(component);
    try {
        rs.OpenReadOnly(sql);
        if (!rs.Empty()) name = modStringHandler::NzString((*rs)["TASK_NAME"].Value());
        return name;
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, support::Point(messages::kProjectPlanningCode, "-T01"),
                                            messages::kMSPTaskNameError, orlan::data::ShownStatement(sql));
        return {};
    }
}

}  // namespace OrlanShared::modProjectResourcePlanning
