#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Recordset.h"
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
    const std::string& StatementText() const { return mstrSQL; }

private:
    // A work-file row being gathered during a walk: the values it is created
    // with and the hours its days receive. Rows are written when the walk ends.
    struct PendingPlanRow {
        std::vector<orlan::Variant> values;
        std::array<double, 7> dayHours{};
        double hours = 0;
    };

    void CreateProjOrlanParams(const OrlanShared::CallerContext& context);
    void InitialiseProgress(std::int32_t lngSteps = 0);
    void IncrementProgress();

    bool SelectTimesheetPlanData(const std::string& vstrEmployeeNumber, orlan::Date vdteWeekEndDate);
    bool SelectTimeUsagePlanData(orlan::Date vdteDateFrom, orlan::Date vdteDateTo, bool vbolUseMainMenuCriteria);
    std::string TimeUsageMainMenuConditions();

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
    bool StoreTimesheetPlanHours(orlan::data::Recordset& rstSelection, orlan::Date vdteDay, double vdblHours);
    bool StoreProjectAnalysisWorkfile(orlan::data::Recordset& rstSelection, orlan::Date vdteDay, double vdblHours);
    // Writes the gathered rows of the walk in one transaction.
    bool WriteTimesheetPlanRows();
    bool WriteProjectAnalysisRows();
    void ForgetPendingRows();
    // Logs the error in flight under the class code and the step; the
    // statement text is the detail when asked for.
    void ReportPlanTimeFailure(const char* step, const char* text, bool withStatement);

    std::string mstrSQL;
    std::string mstrWhere;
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
};

}  // namespace ProjectScheduler
