#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"
#include "orlan/value/Variant.h"

namespace CommonKit {
class clsProgressBar;
}
namespace orlan::data {
class Recordset;
}

namespace ProjectScheduler {

class clsPlanRunControls;

// The timesheet lines of an "Update Actual Work" or "Update Remaining Work"
// plan run: chosen from the user's saved filter (the run's timesheet items),
// laid out for review in the logon's wkTimesheetApprovalDetail, selected and
// removed as the user decides, tested before they are selected or changed,
// and summed into the run's employee rows and review tables.
class clsPRPTimesheets {
public:
    clsPRPTimesheets();
    // Lets go of the progress bar and the run controls, and releases the
    // component's statement executor.
    ~clsPRPTimesheets();
    clsPRPTimesheets(const clsPRPTimesheets&) = delete;
    clsPRPTimesheets& operator=(const clsPRPTimesheets&) = delete;

    // Takes the caller's connection (or opens the component's), stores the
    // context, makes new run controls and sets 60 minutes a service unit.
    void pInitializeTimesheetsSelected(const OrlanShared::CallerContext& context);
    void pServiceUOMMinutes(double minutes) { mdblServiceUOMMinutes = minutes; }
    double ServiceUOMMinutes() const { return mdblServiceUOMMinutes; }
    // "PRJFS016" for every run type.
    std::string pProjectPlanUpdateRunFilterObjectID(const std::string& vstrRunType) const;
    // "Update" for the two work run types (exactly as spelt), else empty.
    std::string pProjectPlanUpdateRunFilterOptionID(const std::string& vstrRunType) const;
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) { mobjProgressBar = std::move(progressBar); }
    void pClearProgressBar() { mobjProgressBar.reset(); }

    // With a new filter, adds the lines of the saved filter lngFilterID to
    // the run (a line already there is left as it is) and stamps the run;
    // then clears the logon's work file and totals the run's hours per
    // employee week. False, reported, when the lines could not be chosen or
    // added: the lines of this build are then all left out.
    bool pBuildTimesheetsSelectedForUpdating(bool booUseNewFilter, std::int32_t lngRunNumber,
                                             const std::string& strRunType, std::int32_t lngFilterID,
                                             const std::string& strView = {}, bool bolRelatedRecordsBuild = false);

    // Rebuilds the logon's work file from the run's items: line details,
    // task name, plan state and work in service units. False, reported,
    // when the file could not be cleared, filled or processed.
    bool pBuildTimesheetsSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                          const std::string& strView = {},
                                          const std::optional<std::string>& vvarEmployeeNumber = std::nullopt,
                                          std::optional<orlan::Date> vvarWeekEndDate = std::nullopt);
    // The insert alone, without clearing or processing.
    bool BuildTimesheetsSelectedWorkfile_FromDAYSHEETDETAIL(
        std::int32_t lngRunNumber, const std::string& strRunType,
        const std::optional<std::string>& vvarEmployeeNumber = std::nullopt,
        std::optional<orlan::Date> vvarWeekEndDate = std::nullopt);
    // Work in service units from the hours; False when the logon has no rows.
    bool pRecalculateRESOURCESWorkfile_ActualAndRemainingWork();
    bool pRecalculateDETAILWorkfile_ActualAndRemainingWork();

    // Each work-file row's accept flag onto its run item; False when the logon has no rows.
    bool pUpdatedSelectedTimesheets(std::int32_t lngRunNumber, const std::string& strRunType);
    // Takes the lines not accepted out of the run and of the work file.
    bool pRemoveNonSelectedTimesheets(std::int32_t lngRunNumber, const std::string& strRunType);
    // Takes the run's items that are not selected out of the run.
    bool pRemoveNonSelectedTimesheets_ByProjectPlanTimesheetItems(
        std::int32_t lngRunNumber, const std::string& strRunType,
        const std::optional<std::string>& vvarEmployeeNumber = std::nullopt,
        std::optional<orlan::Date> vvarWeekEndDate = std::nullopt,
        const std::optional<std::string>& vvarProjectCode = std::nullopt);
    // Takes the run's lines that meet the key out of the run. The key is
    // conditions "column = value" on DAYSHEETDETAIL columns joined by AND;
    // any other text is refused (False, reported) and nothing is removed.
    bool pRemoveTimesheetRecordFromProjectPlanRun(std::int32_t lngRunNumber, const std::string& strRunType,
                                                  const std::string& vstrDaysheetDetailKey = {});
    // Sets the select flag of the run's items; selecting refuses the items
    // the eligibility checks refuse, and counts both.
    bool pSELECTTimesheets_ByProjectPlanTimesheetItems(
        std::int32_t lngRunNumber, const std::string& strRunType, bool vbolSelectFlag,
        bool& rbolNotAllRecordsProcessed, double& rdblRecordsSelectedCount, double& rdblRecordsNOTSelectedCount,
        const std::optional<std::string>& vvarEmployeeNumber = std::nullopt,
        std::optional<orlan::Date> vvarWeekEndDate = std::nullopt,
        const std::optional<std::string>& vvarProjectCode = std::nullopt);

    // Whether the line may be written into its plan; the message says why not.
    bool pCanTimesheetBeSelected(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                 std::int32_t vlngTimesheetUniqueID, std::string& rstrReturnMessage);
    // Whether no actual-hours group of the run (narrowed by the filters
    // given) sums below zero.
    bool pCanNegativeTimesheetsBeSelected(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                          std::string& rstrReturnMessage,
                                          const std::optional<std::string>& vstrEmployeeNumber = std::nullopt,
                                          const std::optional<std::string>& vstrProjectCode = std::nullopt,
                                          std::optional<std::int32_t> vlngTaskUID = std::nullopt,
                                          std::optional<orlan::Date> vdteTimesheetDate = std::nullopt);
    // Whether no created, updating or completed actual-work run holds the line.
    bool pCanACTUALTimesheetHoursBeChanged(orlan::Date vdteWeekEndDate, const std::string& vstrEmployeeNumber,
                                           std::int16_t vintItemNumber, orlan::Date vdteServiceDate,
                                           std::string& rstrReturnMessage);

    // The review rows' three-state flags from the items' select flags, and
    // the run's employee weeks' hours from the items' lines; False when
    // there was no row to reconcile.
    bool pReconcileRESOURCESSelectedFlag(std::int32_t lngRunNumber, const std::string& strRunType,
                                         const std::optional<std::string>& vvarEmployeeNumber = std::nullopt,
                                         std::optional<orlan::Date> vvarWeekEndDate = std::nullopt);
    bool pReconcileRESOURCE_PROJECTSSelectedFlag(std::int32_t lngRunNumber, const std::string& strRunType,
                                                 const std::optional<std::string>& vvarEmployeeNumber = std::nullopt,
                                                 std::optional<orlan::Date> vvarWeekEndDate = std::nullopt,
                                                 const std::optional<std::string>& vvarProjectCode = std::nullopt);
    bool pReconcileTimesheetHOURS_ByResource(std::int32_t lngRunNumber, const std::string& strRunType);

    // Deletes the logon's work-file rows; False, reported, when they could not be.
    bool pClearWorkfiles();

private:
    bool IsWorkRunType(const std::string& runType) const;
    // ---- Choosing the run's lines
    bool AssignTimesheetsToRun(std::int32_t run, const std::string& runType, std::int32_t filterID);
    orlan::data::Statement SelectionStatement(std::int32_t run, const std::string& runType,
                                              orlan::data::Recordset& filter,
                                              const orlan::data::Statement& filterStatement);
    orlan::data::Statement BuildFilterCriteria(const std::string& runType, orlan::data::Recordset& filter,
                                               const orlan::data::Statement& filterStatement);
    bool AddRunTimesheetItems(orlan::data::Recordset& candidates, const std::string& runType,
                              bool restrictToTimeNotYetUpdated);
    void ShowRunSelectionError(int kind) const;
    // ---- The work file
    bool ProcessTimesheetsSelectedWorkfile();
    std::string GetMSPTaskName(const std::string& projectCode, std::int32_t taskUID);
    double ServiceUnits(const orlan::Variant& hours) const;
    // ---- Items
    bool UpdateRunTimesheetItemSelectedFlag(std::int32_t run, const std::string& runType, std::int32_t line,
                                            bool flag);
    bool DeleteRunTimesheetItem(std::int32_t run, const std::string& runType, std::int32_t line);
    orlan::data::Statement ItemNarrowing(const std::optional<std::string>& employee, std::optional<orlan::Date> weekEnd,
                                         const std::optional<std::string>& project) const;
    // ---- Reconciling
    bool ReconcileReviewFlags(const char* table, const char* prefix, std::int32_t run, const std::string& runType,
                              const std::optional<std::string>& employee, std::optional<orlan::Date> weekEnd,
                              const std::optional<std::string>& project, const char* step, const char* text);
    // ---- Progress, when a bar is held
    void InitialiseProgress(std::int32_t steps);
    void ShowProgressKey(const std::string& text);
    void IncrementProgress();
    // Reports the error in flight under the class code and the step.
    void ReportFailure(const char* step, const char* text);

    std::unique_ptr<clsPlanRunControls> mobjPlanRunControls;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    double mdblServiceUOMMinutes = 0;
    std::string mstrCallingObjectID;
    orlan::data::Statement mstatement;
};

}  // namespace ProjectScheduler
