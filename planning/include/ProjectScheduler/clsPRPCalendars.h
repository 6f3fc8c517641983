#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"

namespace CommonKit {
class clsProgressBar;
}
namespace orlan::data {
class Recordset;
}

namespace ProjectScheduler {

class clsPlanRunControls;

// The work calendars of a calendar run and the logon's review of them:
// which saved filter belongs to a run type, the run's calendar items chosen
// by the calendar filter or through the reviewed projects, the review rows
// with their ticks and removals, the checks of one calendar, and the
// planning stamp of a work calendar.
class clsPRPCalendars {
public:
    clsPRPCalendars();
    // Lets go of the progress bar and the run controls, and releases the
    // component's statement executor.
    ~clsPRPCalendars();
    clsPRPCalendars(const clsPRPCalendars&) = delete;
    clsPRPCalendars& operator=(const clsPRPCalendars&) = delete;

    // Takes the caller's connection (or opens the component's), stores the
    // context and makes new run controls.
    void pInitializeCalendarsSelected(const OrlanShared::CallerContext& context);
    // The filter form of the run type's calendar filter, of the project
    // filter a related build reads, and the option both are saved under.
    std::string pProjectPlanUpdateRunFilterObjectID(const std::string& vstrRunType) const;
    std::string pProjectPlanUpdateRunRELATEDFilterObjectID(const std::string& vstrRunType) const;
    std::string pProjectPlanUpdateRunFilterOptionID(const std::string& vstrRunType) const;
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) { mobjProgressBar = std::move(progressBar); }
    void pClearProgressBar() { mobjProgressBar.reset(); }

    // Builds the calendar side of a run: clears the logon's review rows,
    // with booUseNewFilter lets the saved calendar filter lngFilterID (or,
    // with bolRelatedRecordsBuild, the logon's project review rows) choose
    // the run's calendar items and stamps the run, then rebuilds the review
    // rows from the run's items. False when the selection (which has shown
    // its message) or the review rows failed.
    bool pBuildCalendarsSelectedForUpdating(bool booUseNewFilter, std::int32_t lngRunNumber,
                                            const std::string& strRunType, std::int32_t lngFilterID,
                                            const std::string& strView, bool bolRelatedRecordsBuild);
    // The saved calendar filter's automatic-detection flag. False, with the
    // flag untouched, when the filter is not there for the logon, or,
    // reported, on failure (a Null flag included).
    bool pRETURNFilterOptionsUsed(std::int32_t lngFilterID, const std::string& strRunType,
                                  bool& rbolAUTOCalendarFilterUsed);

    // The run's calendar items as the logon's review rows, in one statement;
    // True also for a run type without them. False, reported, on failure.
    bool pBuildCalendarsSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                         const std::string& strView);
    // The calendar's review rows out of the review and its items out of the
    // run, each row with its items in one transaction. False when the logon
    // has no such row, or, reported, on failure.
    bool pRemoveRelatedCalendars(std::int32_t lngRunNumber, const std::string& strRunType, std::int16_t vintCalendarID);
    // The same for every unticked row (a Null tick stays); False when the logon has no rows.
    bool pRemoveNonSelectedCalendars(std::int32_t lngRunNumber, const std::string& strRunType);
    // Every review row's tick (Null kept) onto the calendar's items, in one
    // transaction; False when the logon has no rows, or, reported, on failure.
    bool pUpdatedSelectedCalendars(std::int32_t lngRunNumber, const std::string& strRunType);
    // Deletes the logon's calendar review rows; False, reported, when they could not be.
    bool pClearWorkfiles();

    // Whether the calendar has generated days (a first day of 1 January 1900 is none).
    bool pCheckCalendarHasDaysGenerated(std::int16_t vintCalendarID);
    // The ticked projects whose plans already pair a calendar with this one,
    // hold an unpaired plan calendar of the name, or base resource calendars
    // on it (that check lists nine projects and resources, then "and more....").
    bool pCheckProjectsSelectedForThisCalendar(std::int16_t vintCalendarID, std::string& rstrProjectList);
    bool pCheckProjectsAlreadyExistForThisCalendar(const std::string& vstrCalendarName, std::string& rstrProjectList);
    bool pCheckProjectsFor_BASE_CALENDARS_ForThisCalendar(std::int16_t vintCalendarID, std::string& mrstProjectList,
                                                         std::string& rstrResourceList);
    // Stamps the work calendar with its latest change that counts for
    // planning; whether the stamp was written.
    bool pUpdateWorkCalendarLastUpdatedForPlanning(std::int16_t vintWorkCalendarID);

private:
    enum CalendarSelectionMessage { kSelectingFailed = 1, kAddingFailed = 2, kNoProjects = 3, kNoCalendars = 4 };
    // The run type's selection and items; False after a selection message.
    bool AssignCalendarsToPlanRun(std::int32_t run, const std::string& runType, std::int32_t filterID, bool related);
    void ShowCalendarSelectionMessage(int code) const;
    // Each opens the selection, or leaves it closed when the saved filter is
    // not there; False, reported, on failure.
    bool SelectCalendarsViaFilter(const std::string& runType, std::int32_t filterID);
    bool SelectCalendarsViaProjects(const std::string& runType, std::int32_t filterID);
    // Whether a selected calendar is a calendar of a project's plan; False, reported, on failure.
    bool CalendarHasAssignedProjects();
    // Every row of the selection as the run's calendar items, in one
    // transaction; False, reported, on failure.
    bool AddCalendarsToPlanRunItems(std::int32_t run, const std::string& runType);
    bool ReconcileSelectedCalendarCrossReferences(const std::string& runType, std::int32_t filterID);
    // One calendar's review rows (of the logon) out with its run items; whether they went.
    bool RemoveCalendarWithItems(std::int32_t run, std::int32_t calendarID);
    bool IsCalendarRunType(const std::string& runType) const;
    void ReleaseSelection();

    // Raises when the selection was not initialised.
    const clsPlanRunControls& RunTypes() const;

    std::unique_ptr<clsPlanRunControls> mobjPlanRunControls;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    orlan::data::Statement mstatement;
    // The calendars the selection chose, from the selection to the run-item step.
    std::shared_ptr<orlan::data::Recordset> mrstCalendarsSelected;
};

}  // namespace ProjectScheduler
