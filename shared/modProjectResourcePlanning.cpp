/*
 * Finds the name of a plan task from a project code and a task UID. One helper builds the
 * statement, which reaches the project's plan through the cross-reference table; the public
 * function runs it and turns an error into a report and an empty string.
 */
#include "OrlanShared/modProjectResourcePlanning.h"

#include "ModuleSupport.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"

namespace OrlanShared::modProjectResourcePlanning {

orlan::data::Statement TaskNameLookup(const std::string& projectCode, long taskUID) {
    return {"SELECT MSP_TASKS_Lite.TASK_NAME FROM ProjectMSPPlanCrossReference "
            "INNER JOIN MSP_TASKS_Lite ON MSP_TASKS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID "
            "WHERE ProjectMSPPlanCrossReference.ProjectCode = ? AND MSP_TASKS_Lite.TASK_UID = ?",
            {projectCode, taskUID}};
}

// An empty result covers both no matching row and a failure that was already reported.
std::string GetMSPTaskName(Component& component, const std::string& vstrProjectCode, long vlngTaskUID) {
    std::string name;
    // Built before the try block, so the handler can still show it.
    const orlan::data::Statement sql = TaskNameLookup(vstrProjectCode, vlngTaskUID);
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
