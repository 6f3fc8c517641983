#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace CommonKit {
class clsProgressBar;
}

namespace ProjectScheduler {

class clsProjOrlanParams;

// The plans' mirrored time-phased work spread over days (COMCL042): an
// employee's planned tasks of a timesheet week (wkTimesheetPlanTasks) and the
// planned hours per project, employee, task and day of a date range (the
// logon's "USAGE" rows of wkProjectPlanAnalysisDetail).
class clsMSPPlanTime {
public:
    clsMSPPlanTime();
    ~clsMSPPlanTime();
    clsMSPPlanTime(const clsMSPPlanTime&) = delete;
    clsMSPPlanTime& operator=(const clsMSPPlanTime&) = delete;

    void pInitializeMSPPlanTime(const OrlanShared::CallerContext& context);
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);

    // Replaces the logon's timesheet plan rows with the employee's planned
    // tasks of the week ending on the date. False when the employee has no
    // planned work that week or the build failed (the log tells which).
    bool pBuildTimesheetEntryPlanWorkfile(const std::string& vstrEmployeeNumber, orlan::Date vdteWeekEndDate);
    void pClearProjectPlanEntryWorkfile();

    // Replaces the logon's "USAGE" rows with the planned work of the days
    // from vdteDateFrom to vdteDateTo, optionally restricted by the calling
    // object's main-menu criteria. False when nothing was selected or the
    // build failed.
    bool pBuildTimeUsagePlanAnalysisWorkfile(orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                             bool vbolUseMainMenuCriteria);
    void pClearPlanAnalysisDetailWorkfile();

    // The last statement the class built.
    const std::string& StatementText() const { return mstatement.sql; }

private:
    // A work-file row being gathered during a walk: the values it is created
    // with and the hours its days receive. Rows are written when the walk ends.
    struct PendingPlanRow {
        std::vector<orlan::Variant> values;
        std::array<double, 7> dayHours{};
        double hours = 0;
        // Values many rows share, written after the row's own (a usage row's assignment facts).
        const std::vector<orlan::Variant>* sharedValues = nullptr;
        std::size_t sharedFrom = 0;
    };

    void CreateProjOrlanParams(const OrlanShared::CallerContext& context);
    void InitialiseProgress(std::int32_t lngSteps = 0);
    void IncrementProgress();

    bool SelectTimesheetPlanData(const std::string& vstrEmployeeNumber, orlan::Date vdteWeekEndDate);
    bool SelectTimeUsagePlanData(orlan::Date vdteDateFrom, orlan::Date vdteDateTo, bool vbolUseMainMenuCriteria);
    orlan::data::Statement TimeUsageMainMenuConditions();
    // The facts a usage row takes from its plan assignment and employee, read
    // once per build rather than with every time-phased value.
    void ReadTimeUsageAssignmentFacts(orlan::Date vdteDateFrom, orlan::Date vdteDateTo,
                                      const orlan::data::Statement& mainMenuConditions);
    struct UsageAssignmentFacts;
    // The facts of the selection row's assignment and employee; raises when the first read lacks them.
    const UsageAssignmentFacts& UsageFactsOf(orlan::data::Recordset& rstSelection);
    void ForgetUsageAssignmentFacts();
    // The plan assignments with their remaining and actual work values,
    // optionally with the assignment and task rows: FROM and the first
    // conditions of both selections.
    static std::string PlannedWorkFrom(bool vbooWithTaskAndAssignment);
    // Assignments whose span meets the window, and their values on its days.
    static orlan::data::Statement PlannedWorkWindow(orlan::Date vdteFirst, orlan::Date vdteLast);
    static constexpr const char* kPlanAssignmentView = "vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment";

    // The spreading: walks the selection and stores each day's hours.
    bool ProcessTimephasedData(std::int32_t vlngMode, orlan::data::Recordset& rstSelection, orlan::Date vdteFirst,
                               orlan::Date vdteLast);
    void ProcessTimephasedDataDays(std::int32_t vlngMode, orlan::data::Recordset& rstSelection, orlan::Date vdteFirst,
                                   orlan::Date vdteLast, orlan::Date vdteRowDate);
    double SetupAndReturnTimephaseValue(orlan::data::Recordset& rstSelection);
    void AllocateTimephasedData(std::int32_t vlngMode, orlan::data::Recordset& rstSelection, orlan::Date vdtePeriodStart,
                                orlan::Date vdtePeriodFinish, orlan::Date vdteFirst, orlan::Date vdteLast,
                                double vdblValue);
    int DetermineCounterFromDateArray(orlan::Date vdteDay) const;
    // The values a timesheet plan row is created with, from the selection's row.
    std::vector<orlan::Variant> TimesheetPlanValues(orlan::data::Recordset& row);
    bool StoreTimesheetPlanHours(orlan::data::Recordset& rstSelection, orlan::Date vdteDay, double vdblHours);
    bool StoreProjectAnalysisWorkfile(orlan::data::Recordset& rstSelection, orlan::Date vdteDay, double vdblHours);
    // Writes the gathered rows of the walk in one transaction.
    bool WriteTimesheetPlanRows();
    bool WriteProjectAnalysisRows();
    // Inserts the gathered rows, many to a statement, in one transaction;
    // a failure writes none and is reported under the step.
    bool WritePendingRows(const std::string& vstrInsertHead, std::size_t vlngColumns,
                          const std::function<void(PendingPlanRow&, std::vector<orlan::Variant>&)>& rowValues,
                          const char* vstrStep);
    void ForgetPendingRows();
    // A field of the selection being walked, found by name once per walk.
    const orlan::Variant& SelectionValue(orlan::data::Recordset& rstSelection, std::string_view vstrName);
    // Logs the error in flight under the class code and the step; the
    // statement text is the detail when asked for.
    void ReportPlanTimeFailure(const char* step, const char* text, bool withStatement);

    orlan::data::Statement mstatement;
    orlan::data::Statement mwhere;

    std::string mstrOrderBy;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<clsProjOrlanParams> mobjProjOrlanParams;
    std::array<orlan::Date, 7> mdteWeekDates{};
    std::int32_t mlngAnalysisRowID = 0;
    double mdblPeriodMinutes = 0;
    std::string mstrCallingObjectID;

    std::vector<PendingPlanRow> mPendingRows;
    std::unordered_map<std::string, std::size_t> mPendingRowIndex;
    std::map<double, orlan::Date> mWeekEndDateOfDay;
    std::unordered_map<std::string_view, orlan::data::Field*> mSelectionFields;
    // By plan, assignment and employee: the usage row's project, task and
    // employee facts, and the start of the key of its rows ("project,
    // employee, task,"), to which the day is added.
    struct UsageAssignmentFacts {
        std::vector<orlan::Variant> values;
        std::string rowKeyPrefix;
    };
    std::unordered_map<std::string, UsageAssignmentFacts> mUsageAssignmentFacts;
    // The facts of the selection row before, which the next rows of the same
    // assignment and employee share.
    const UsageAssignmentFacts* mLastUsageFacts = nullptr;
    orlan::Variant mLastUsagePlanID, mLastUsageAssignmentUID, mLastUsageEmployee;
};

}  // namespace ProjectScheduler
