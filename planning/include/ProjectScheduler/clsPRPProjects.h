#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace orlan::data {
class Recordset;
}

namespace CommonKit {
class clsProgressBar;
}

namespace ProjectScheduler {

namespace prpselection {
class NameList;
}
class clsMSPPlanUpdate;
class clsPlanRunControls;

// The settings of one plan as a run creates or deletes it, and as a project
// item of a run carries them.
struct ProjectPlanValues {
    std::int16_t scheduleFrom = 0;
    orlan::Date startDate;
    orlan::Date finishDate;
    orlan::Date currentDate;
    orlan::Date statusDate;
    std::int16_t calendarID = 0;
    std::string calendarName;
    bool shareResources = false;
    std::string resourcePoolName;
    bool resourcePoolTakesPrecedence = false;
    std::int16_t priority = 0;
    std::string templateFilename;
    bool isToBeResourcePool = false;
};

// The projects a plan run touches and the logon's review of them: which
// saved filter belongs to a run type, the plan values of a direct add or
// delete run and their read-back from the run, and clearing the review rows.
class clsPRPProjects {
public:
    clsPRPProjects();
    // Lets go of the progress bar, the run controls and the plan updater,
    // and releases the component's statement executor.
    ~clsPRPProjects();
    clsPRPProjects(const clsPRPProjects&) = delete;
    clsPRPProjects& operator=(const clsPRPProjects&) = delete;

    // Takes the caller's connection (or opens the component's), stores the
    // context and makes new run controls and a new plan updater.
    void pInitializeProjectsSelected(const OrlanShared::CallerContext& context);
    // The project and plan values of an "Add Project Plan" or "Delete Project Plan" run.
    void pSetupADD_DELETE_PLAN_Parameters(const std::string& strProjectCode, const ProjectPlanValues& values);
    const std::string& ProjectCodeToPlan() const { return mstrProjectCode; }
    const ProjectPlanValues& PlanValues() const { return mPlanValues; }
    // The filter form of the run type's own project filter, of the filter
    // of its related records, and the option both are saved under.
    std::string pProjectPlanUpdateRunFilterObjectID(const std::string& vstrRunType) const;
    std::string pProjectPlanUpdateRunRELATEDFilterObjectID(const std::string& vstrRunType) const;
    std::string pProjectPlanUpdateRunFilterOptionID(const std::string& vstrRunType) const;
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar) { mobjProgressBar = std::move(progressBar); }
    void pClearProgressBar() { mobjProgressBar.reset(); }

    // The project and plan values of the run's first item of the run type.
    // False, with every output empty, when the run has none; False,
    // reported, when a value other than the template file is Null.
    bool pFindProjectAssignedToRun(std::int32_t lngRunNumber, const std::string& strRunType, std::string& rstrProjectCode,
                                   ProjectPlanValues& rvalues);
    // The saved project filter's automatic-detection flag (Null reads as
    // False). False, with the flag untouched, when the filter is not there
    // for the logon, or, reported, on failure.
    bool pRETURNFilterOptionsUsed(std::int32_t lngFilterID, const std::string& strRunType,
                                  bool& rbolAUTOProjectFilterUsed);
    // Every review row's tick onto each run item it stands for, in one
    // transaction; False when the logon has no review rows, or, reported, on failure.
    bool pUpdatedSelectedProjects(std::int32_t lngRunNumber, const std::string& strRunType);
    // Builds the project side of a run: clears the logon's review rows
    // (not for "Add Project Plan" or "Delete Project Plan"), with
    // booUseNewFilter selects the run type's projects (directly, from the
    // saved filter, or with bolRelatedRecordsBuild through the logon's
    // flagged calendar or resource review rows) as run items and stamps the
    // run, then rebuilds the review rows. False when the selection failed
    // (the user was told) or, reported, on failure.
    bool pBuildProjectsSelectedForUpdating(bool booUseNewFilter, std::int32_t lngRunNumber,
                                           const std::string& strRunType, std::int32_t lngFilterID,
                                           const std::string& strView, bool bolRelatedRecordsBuild);
    // Whether the file is a plan template made for the system.
    bool pCheckForValid_Project_Template(const std::string& vstrTemplatePathAndFilename);
    // Deletes the logon's project review rows; False, reported, when they could not be.
    bool pClearWorkfiles();
    // The run's project items of the run type as the logon's review rows, in
    // one statement; True also for a run type without review rows. False,
    // reported, on failure (rows the logon still has included).
    bool pBuildProjectsSelectedWorkfile(std::int32_t lngRunNumber, const std::string& strRunType,
                                        const std::string& strView);


    // Removing what the review left unticked: each takes the logon's
    // candidate review rows and, row by row and in one transaction each,
    // deletes the run items the row stands for together with the row. A row
    // whose run type has no run items to delete stays. True when a candidate
    // (or, for the first two, an unticked calendar or resource) was found and
    // every row was processed; False when none was, or, reported, on failure.
    // The projects of every calendar left unticked in the calendar review.
    bool pRemoveNonSelectedCalendarProjects(std::int32_t lngRunNumber, const std::string& strRunType);
    // The projects of every resource (of a work run: resource week) left unticked in the resource review.
    bool pRemoveNonSelectedResourceProjects(std::int32_t lngRunNumber, const std::string& strRunType);
    // The unticked project rows; on a work run narrowed to the employee and week when given.
    bool pRemoveNonSelectedProjects(std::int32_t lngRunNumber, const std::string& strRunType,
                                    const std::optional<std::string>& vvarEmployeeNumber = std::nullopt,
                                    std::optional<orlan::Date> vvarWeekEndDate = std::nullopt);
    // The unticked project rows, of one calendar (0: every calendar) on a
    // calendar change or delete run; False, removing nothing, on a work run.
    bool pRemoveNonSelectedProjectsByCalendar(std::int32_t lngRunNumber, const std::string& strRunType,
                                              std::int16_t vintCalendarID);
    // The unticked project rows, of one employee (blank: every employee) on
    // a resource change or delete run, of one employee's week on a work run.
    bool pRemoveNonSelectedProjectsByResource(std::int32_t lngRunNumber, const std::string& strRunType,
                                              const std::string& vstrEmployeeNumber, orlan::Date vdteWeekEndDate);

    // What the review of a calendar or resource run asks of one project.
    // Each hands back the names that decided its answer, one a line; a capped
    // list names nine resources (ten calendars) and ends "and more....". A
    // check that fails is reported and answers as a refusal would.
    // Ticked calendars already paired with a calendar of the project's plan.
    bool pCheckCalendarsSelectedForThisProject(const std::string& vstrProjectCode, std::string& rstrCalendarList);
    // Ticked calendars whose name an unpaired calendar of the project's plan bears.
    bool pCheckCalendarsAlreadyExistForThisProject(const std::string& vstrProjectCode, std::string& rstrCalendarList);
    // The ticked calendar, under review for the project, is the base of a
    // resource calendar of the project's plan.
    bool pCheckIfCalendar_IS_BASE_CALENDAR_ForThisProject(std::int32_t lngRunNumber, const std::string& strRunType,
                                                          const std::string& vstrProjectCode, std::int16_t vintCalendarID,
                                                          std::string& mrstCalendarList, std::string& rstrResourceList);
    // On an "Add Resource" run: ticked resources the project's plan already holds by name.
    bool pCheckResourcesSelectedForThisProject(std::int32_t lngRunNumber, const std::string& strRunType,
                                               const std::string& vstrProjectCode, std::string& rstrResourceList);
    // On a resource add or change run: every examined resource's availability
    // calendar is a base calendar of the project's plan.
    bool pCheckResourcesSelected_Have_BASE_CALENDAR_ForThisProject(std::int32_t lngRunNumber,
                                                                   const std::string& strRunType,
                                                                   const std::string& vstrProjectCode,
                                                                   const std::string& vstrEmployeeNumber,
                                                                   std::string& rstrResourceList,
                                                                   std::string& rstrCalendarList);
    // On a resource add or change run: every ticked resource has an availability calendar.
    bool pCheckResourcesSelected_Have_EmployeeAvailability(std::int32_t lngRunNumber, const std::string& strRunType,
                                                           const std::string& vstrProjectCode,
                                                           std::string& rstrResourceList);

    // Whether the project lets resources be deleted from its plan (False after a failure).
    bool pCheckProjectAllowsResourceDelete(const std::string& vstrProjectCode);
    // Whether the project refuses to drop the employee because the employee
    // has work in its plan (or, for a pool, in a plan sharing it). True
    // after a failure: the resource is then kept.
    bool pCheckProjectDisAllowsResourceDelete(const std::string& vstrProjectCode, const std::string& vstrEmployeeNumber);
    // Whether the logon's review rows hold the calendar, the employee (on a
    // work run: in that week) or the project, ticked or not. True after a
    // failure: nothing is then taken to be free of projects or resources.
    bool pCheckIfAnyProjectsAssignedForCalendar(std::int32_t lngRunNumber, const std::string& strRunType,
                                                std::int16_t vintCalendarID);
    bool pCheckIfAnyProjectsAssignedForResource(std::int32_t lngRunNumber, const std::string& strRunType,
                                                const std::string& vstrEmployeeNumber, orlan::Date vdteWeekEndDate);
    bool pCheckIfAnyResourcesAssignedForProject(std::int32_t lngRunNumber, const std::string& strRunType,
                                                const std::string& vstrProjectCode);
    // The employee's master work calendar ("Standard" and 0 when none), from
    // the plan updater. Always False: callers read the outputs.
    bool pGetEmployeeBaseWorkingCalendar(const std::string& vstrEmployeeNumber, std::string& rstrWorkingCalendarName,
                                         std::int16_t& rintWorkingCalendarID);

    // The plan details of the run items brought up to date from the mirrored
    // plans: every item each of the logon's review rows stands for (False
    // when the logon has none), or every project item of the run. An item
    // whose plan could not be read keeps its values. False, reported, on failure.
    bool pRefreshProjectPlanDetailsViaWorkfile(std::int32_t lngRunNumber, const std::string& strRunType);
    bool pRefreshProjectPlanDetailsViaPlanItems(std::int32_t lngRunNumber, const std::string& strRunType);

private:
    // The run type's selection and run items; False after a selection message.
    bool SelectProjectsForRunType(std::int32_t run, const std::string& runType, std::int32_t filterID, bool related);
    void DisplaySelectionMessage(int number) const;
    // Each opens the selection; True also when the saved filter is not
    // there (the selection then stays closed). False, reported, on failure.
    bool SelectProjectDirect();
    bool SelectProjectsViaFilter(std::int32_t run, const std::string& runType, std::int32_t filterID);
    bool SelectProjectsRelated(const std::string& runType, std::int32_t filterID, bool viaCalendars);
    void ReleaseSource();

    // A candidate row of the project review, as its key.
    struct ReviewCandidate {
        std::string projectCode;
        std::int32_t calendarID = 0;
        std::string employeeNumber;
        orlan::Date weekEndDate;
    };
    enum class RunItemKey { ByCalendar, ByResource };
    std::vector<ReviewCandidate> ReadReviewCandidates(const orlan::data::Statement& where);
    // Removes the candidates and their run items; the number removed.
    int RemoveReviewCandidates(std::int32_t run, const std::string& runType, const std::vector<ReviewCandidate>& rows,
                               RunItemKey key, bool showProgress);
    // The run items a review row stands for; empty text when the run type has none to delete.
    orlan::data::Statement RunItemsByCalendar(std::int32_t run, const std::string& runType,
                                              const ReviewCandidate& row) const;
    orlan::data::Statement RunItemsByResource(std::int32_t run, const std::string& runType,
                                              const ReviewCandidate& row) const;
    bool DeleteProjectPlanRunItems(std::int32_t run, const std::string& runType, const ReviewCandidate& row,
                                   RunItemKey key);

    // Each examined resource's availability calendar against the project's
    // plan; False (the failing names listed) when one is missing or on failure.
    bool CheckBaseCalendarForProject(const std::string& project, prpselection::NameList& resources,
                                     prpselection::NameList& calendars);
    bool CheckBaseCalendarForProjectResource(const std::string& project, const std::string& employee,
                                             prpselection::NameList& resources, prpselection::NameList& calendars);
    bool PlanHasBaseCalendar(const std::string& project, std::int32_t workCalendarID);
    bool CheckAllProjectsForTimeRecorded(const std::string& project, const std::string& employee);
    bool CheckForAnyProjectAssignmentWork(const std::string& project, const std::string& employee);
    // Whether a query on the logon's review rows finds one; True, reported, on failure.
    bool ReviewHoldsRow(const orlan::data::Statement& sql, const char* step, const char* text);

    // Brings the pairing of plan calendars (resources) with work calendars
    // (employees) up to date for the projects the saved filter covers.
    void ReconcileFilterCalendarCrossReferences(const std::string& runType, std::int32_t filterID);
    void ReconcileFilterResourceCrossReferences(const std::string& runType, std::int32_t filterID);

    // The plan details into each item of the run the key names; True unless it failed.
    bool RefreshProjectPlanRunItem(std::int32_t run, const std::string& runType, const std::string& project,
                                   const std::string& employee, std::int32_t calendarID);

    // Raises when the selection was not initialised.
    const clsPlanRunControls& RunTypes() const;

    std::unique_ptr<clsPlanRunControls> mobjPlanRunControls;
    std::unique_ptr<clsMSPPlanUpdate> mobjMSPPlanUpdate;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::string mstrCallingObjectID;
    std::string mstrProjectCode;
    ProjectPlanValues mPlanValues;
    orlan::data::Statement mstatement;
    // The rows the selection chose, from the selection to the run-item step.
    std::shared_ptr<orlan::data::Recordset> mrstSource;
};

}  // namespace ProjectScheduler
