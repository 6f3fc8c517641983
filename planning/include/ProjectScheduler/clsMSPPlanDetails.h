#pragma once

#include <cstdint>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace ProjectScheduler {

// Facts about a project's plan read from the mirrored plan tables, without
// Microsoft Project (COMCL028): the plan's work totals, the check of a task
// number typed on a timesheet line, and the plan task search.
class clsMSPPlanDetails {
public:
    clsMSPPlanDetails() = default;
    // Releases the component's statement executor; the connection stays open.
    ~clsMSPPlanDetails();
    clsMSPPlanDetails(const clsMSPPlanDetails&) = delete;
    clsMSPPlanDetails& operator=(const clsMSPPlanDetails&) = delete;

    void pInitializeMSPPlanDetails(const OrlanShared::CallerContext& context);

    // The work of the project's plan in hours over its tasks, summary tasks
    // and the plan's own row left out, and actual work as a percentage of
    // work (0 when there is no work). True with zeros when the project has no
    // plan; False with zeros after a failure.
    bool pGET_MSP_PROJECTS_LiteSummaryDetails_By_MSP_TASK(const std::string& vstrProjectCode,
                                                          const std::string& vstrProjectTitle, double& rdblTotalWork,
                                                          double& rdblTotalActualWork, double& rdblTotalRemainingWork,
                                                          double& rdblTotalBaselineWork,
                                                          double& rdblTotalPercentageWorkComplete);

    // Whether time may be entered on the task whose unique id the employee
    // typed: True with the task's name, plan and assignment (0 when found
    // without one); else False with the reason in rstrReturnMessage. A
    // failure of the check answers False with an empty message.
    bool pVALIDATE_TimesheetEntry_TaskID(const std::string& vstrProjectCode, const std::string& vstrEmployeeNumber,
                                         std::int32_t vlngTaskID, bool vbolRestrictTimeEntryToTaskAssignments,
                                         bool vbolDisallowTaskEnttyIfWorkComplete, std::string& rstrTaskName,
                                         std::int32_t& rlngMSP_PROJ_ID, std::int32_t& rlngMSP_ASSN_UID,
                                         std::string& rstrReturnMessage);

    // Replaces the logon's plan task search rows (object PRJFS019) of
    // wkGenericSubFormMapping with the plan tasks and assignments that meet
    // the filters. vstrRequestNumber and vintTASK_UID play no part. False,
    // with no rows written, when the search failed.
    bool pPROJECT_PLAN_TASK_SEARCH(std::int32_t vlngCompanyID, const std::string& vstrProjectCode,
                                   const std::string& vstrCustomerCode, const std::string& vstrEmployeeCode,
                                   const std::string& vstrRequestNumber, std::int16_t vintTASK_ID,
                                   std::int16_t vintTASK_UID, const std::string& vstrTASK_NAME, bool vbolAllDates,
                                   orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                   bool vbolRestrictToTasksWithAssignments, std::int16_t vintCompletedOrOpenOption);

    // The last statement the class built.
    const std::string& StatementText() const { return mstatement.sql; }

private:
    // What a task lookup learnt.
    struct TaskFacts {
        std::string taskName;
        std::int32_t planID = 0;
        std::int32_t assignmentUID = 0;
        bool workComplete = false;
        bool summary = false;
    };
    enum class LookupResult { Found, NotFound, Failed };

    LookupResult ValidateTaskIDAssignment(const std::string& vstrProjectCode, const std::string& vstrEmployeeNumber,
                                          std::int32_t vlngTaskID, TaskFacts& rfacts);
    LookupResult ValidateTaskID(const std::string& vstrProjectCode, std::int32_t vlngTaskID, TaskFacts& rfacts);

    void ClearTaskSearchWorkfile();
    // The condition of one half ("Tasks" or "Assignments") of the search.
    orlan::data::Statement BuildTaskSearchWhereClause(
        const std::string& vstrHalf, std::int32_t vlngCompanyID, const std::string& vstrProjectCode,
        const std::string& vstrCustomerCode, const std::string& vstrEmployeeCode, std::int16_t vintTASK_ID,
        const std::string& vstrTASK_NAME, bool vbolAllDates, orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
        bool vbolRestrictToTasksWithAssignments, std::int16_t vintCompletedOrOpenOption) const;

    void ReportFailure(const char* step, const char* text);

    orlan::data::Statement mstatement;
};

// Actual work as a percentage of work; 0 when there is no work.
double CalculatePercentWorkComplete(double vdblTotalActualWork, double vdblTotalWork);

}  // namespace ProjectScheduler
