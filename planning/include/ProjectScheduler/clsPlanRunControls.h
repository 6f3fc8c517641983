#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "ProjectScheduler/clsPlanRunControl.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace orlan::data {
class Recordset;
}

namespace ProjectScheduler {

// The plan runs of the installation (table ProjectPlanRunControl, of which
// this class is the only writer): adding a run, reading one, changing its
// values, the fixed status codes and type titles, whether every run is idle,
// and the options a run is carried out with.
class clsPlanRunControls {
public:
    clsPlanRunControls() = default;
    // Releases the component's statement executor.
    ~clsPlanRunControls();
    clsPlanRunControls(const clsPlanRunControls&) = delete;
    clsPlanRunControls& operator=(const clsPlanRunControls&) = delete;

    // Takes the caller's connection (or opens the component's) and stores the context.
    void pInitializeProjectPlanRunControls(const OrlanShared::CallerContext& context);

    std::string pCreatedStatus() const { return "10"; }
    std::string pUpdatingProjectsStatus() const { return "20"; }
    std::string pReviewStatus() const { return "30"; }
    std::string pCancelledStatus() const { return "90"; }
    std::string pCompletedStatus() const { return "99"; }

    std::string pAddProjectPlan() const { return "Add Project Plan"; }
    std::string pDeleteProjectPlan() const { return "Delete Project Plan"; }
    std::string pAddCalendar() const { return "Add Calendar"; }
    std::string pChangeCalendarDetail() const { return "Change Calendar Detail"; }
    std::string pDeleteCalendar() const { return "Delete Calendar"; }
    std::string pAddResource() const { return "Add Resource"; }
    std::string pChangeResourceDetail() const { return "Change Resource Detail"; }
    std::string pDeleteResource() const { return "Delete Resource"; }
    std::string pUpdateActualWork() const { return "Update Actual Work"; }
    std::string pUpdateRemainingWork() const { return "Update Remaining Work"; }
    std::string pProjectPlanning() const { return "Planning"; }
    std::string pProjectAnalysis() const { return "Analysis"; }

    // The title of a run type; nothing for a value outside the twelve.
    std::optional<std::string> RunTypeTitle(RunType type) const;
    // The stored code of a status; nothing for a value outside the five.
    static std::optional<std::string> RunStatusCode(RunStatus status);

    // Adds a created run of the type with the record's title (Null when
    // blank; no type for a value outside the twelve). The record then holds
    // the new run's number, the type's number as text, and who created it when.
    // False, reported, when no run was added.
    bool pAddNew(clsPlanRunControl& ProjectPlanRunControl, RunType plngRunType);
    // The run; nothing when there is none. Raises what the database raises.
    std::optional<clsPlanRunControl> pItem(std::int32_t lngProjectPlanRunNumber);
    // Writes the values given, and nothing else. A status outside the five
    // (0 when omitted) changes no status; a start or completion time of 0
    // clears it; a duration of 0 clears its text. A run that does not exist
    // is left alone and answers True. False, reported, when the row could
    // not be saved.
    bool pUpdate(std::int32_t lngProjectPlanRunNumber, RunStatus lngProjectPlanRunStatus = RunStatus{0},
                 const std::optional<std::string>& strTitle = std::nullopt,
                 const std::optional<std::string>& strType = std::nullopt,
                 const std::optional<std::string>& strLastUpdatedBySystemUserID = std::nullopt,
                 std::optional<orlan::Date> datLastUpdatedDateTime = std::nullopt,
                 std::optional<orlan::Date> datDateTimeStarted = std::nullopt,
                 std::optional<orlan::Date> datDateTimeCompleted = std::nullopt,
                 std::optional<double> dblNoOfProjectRecords = std::nullopt,
                 std::optional<double> dblNoOfTimesheetRecords = std::nullopt,
                 std::optional<double> dblNoOfEmployeeRecords = std::nullopt,
                 std::optional<double> dblNoOfCalendarRecords = std::nullopt,
                 std::optional<std::int32_t> lngPercentComplete = std::nullopt,
                 std::optional<double> dblUpdateDuration = std::nullopt,
                 std::optional<bool> bolStandardRun = std::nullopt);
    // True when every run is created, cancelled or completed and none is
    // locked; False also when the runs could not be read (reported).
    bool pAllProjectPlanRunsFinished();

    // The options of a run. Each answers True when it read the run's row; on
    // a failure (reported) the results keep their defaults or what was read.
    bool pGetProjectOpenMode(std::int32_t lngProjectPlanRunNumber, bool& rbolOpenAsConsolidatedProject,
                             bool& rbolOpenInEditMode);
    // Defaults "Task Usage", "All Tasks", "by ID", "No Group"; a Null column gives the empty text.
    bool pGetProjectOpenOptions(std::int32_t lngProjectPlanRunNumber, std::string& rstrOpenView,
                                std::string& rstrOpenFilterBy, std::string& rstrOpenSortBy,
                                std::string& rstrOpenGroupBy);
    // A mapping text is read only when its flag is set; a Null date keeps the
    // zero date; a Null flag is a failure. The time scale defaults to "Daily".
    bool pGetProjectAnalysisUpdateOptions(
        std::int32_t vlngProjectPlanRunNumber, bool& rbolAnalyzeAvailabilityRequired,
        bool& pprcAnalyzeActualWorkRequired, bool& rbolAnalyzeForecastWorkRequired,
        std::string& rstrAnalyzeMAPForecastResourceUsageTo, bool& rbolAnalyzePlanWorkRequired,
        std::string& rstrAnalyzeMAPPlanWorkTo, bool& rbolAnalyzeBaselineWorkRequired,
        std::string& rstrAnalyzeMAPBaselineWorkTo, bool& rbolAnalyzeBaselineCostRequired,
        std::string& rstrAnalyzeMAPBaselineCostTo, orlan::Date& rdteAnalyzeOngoingProjectsFromDate,
        orlan::Date& rdteAnalyzeOngoingProjectsToDate, orlan::Date& rdteAnalyzeActualCutOffDate,
        bool& rbolAnalyzeIncludeALLResources, orlan::Date& rdteAnalyzeFixedDurationFromDate,
        orlan::Date& rdteAnalyzeFixedDurationToDate, std::string& rstrAnalyzeUpdateTimescale,
        orlan::Date& rdteAnalyzeAvailabilityFromDate, orlan::Date& rdteAnalyzeAvailabilityToDate);
    // False, with zeros, when the run has no row; a Null filter reads 0.
    bool pGetStandardRunDefaultFilters(std::int32_t vlngProjectPlanRunNumber, std::int32_t& rlngDefaultCalendarFilter,
                                       std::int32_t& rlngDefaultResourceFilter, std::int32_t& rlngDefaultProjectFilter);
    // Writes the filters given; False when the run has no row.
    bool pUpdateStandardRunDefaultFilters(std::int32_t vlngProjectPlanRunNumber,
                                          std::optional<std::int32_t> vlngDefaultCalendarFilter = std::nullopt,
                                          std::optional<std::int32_t> vlngDefaultResourceFilter = std::nullopt,
                                          std::optional<std::int32_t> vlngDefaultProjectFilter = std::nullopt);

private:
    static clsPlanRunControl LoadPlanRunControl(orlan::data::Recordset& row);
    orlan::data::Statement RunSelect(const std::string& columns, std::int32_t run) const;
    // Reports the error in flight under the class code and the step.
    void ReportFailure(const char* step, const char* text);

    orlan::data::Statement mstatement;
};

}  // namespace ProjectScheduler
