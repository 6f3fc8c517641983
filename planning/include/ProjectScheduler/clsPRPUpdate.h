#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OrlanShared/CallerContext.h"
#include "OrlanShared/WorkClaim.h"
#include "orlan/data/Statement.h"
#include "orlan/value/Date.h"

namespace CommonKit {
class clsProgressBar;
}
namespace orlan::data {
class Recordset;
}

namespace ProjectScheduler {

class clsMSPPlanUpdate;
class clsPRPAnalysis;
class clsPRPTimesheets;
class clsPlanRunControls;
class clsProjOrlanParams;

// Carries out a plan run for the front-end: whether a run may go ahead,
// cancelling it, removing its items, and adding or deleting one plan at
// once outside the run machinery. Every refusal is explained to the user in
// a message box before False comes back.
//
// Whatever works through a run (carrying it out, opening its plans, the
// readiness check, cancelling it, removing its items, stamping its
// timesheet lines) first claims the run for this logon: a second logon
// finds it claimed, is told who holds it and since when, and gets False
// with nothing changed.
class clsPRPUpdate {
public:
    clsPRPUpdate();
    // Lets go of the progress bar and the five objects the class owns, and
    // releases the component's statement executor.
    ~clsPRPUpdate();
    clsPRPUpdate(const clsPRPUpdate&) = delete;
    clsPRPUpdate& operator=(const clsPRPUpdate&) = delete;

    // Only the first progress bar handed in is taken.
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> objProgressBar);
    // Takes the caller's connection (or opens the component's), stores the
    // context, makes the run controls, analysis, timesheets, plan updater and
    // planning parameters on that one connection and reads the parameters.
    // Raises when one of them cannot be made.
    void pInitializeUpdateProjects(const OrlanShared::CallerContext& context);

    // Rolls a run back: its items (and the timesheet items of a work run),
    // and the analysis plan of an analysis run. False for a run type it does
    // not know, or when a removal failed (reported).
    bool pCancelProjectPlanRun(std::int32_t lngRunNumber, const std::string& strRunType);
    // Deletes the run's items or timesheet items; False, reported, on failure.
    bool pRemoveProjectsFromProjectPlanRun(std::int32_t lngRunNumber);
    bool pRemoveProjectsFromProjectPlanTimesheetItems(std::int32_t lngRunNumber);

    // Whether the run may be carried out: the checks every run type passes,
    // then those of its type.
    bool pOkToProceedWithProjectPlanUpdate(std::int32_t lngRunNumber, const std::string& strRunType);
    // Whether the plans of a planning run may be opened, consolidated or one
    // by one, for editing or for viewing.
    bool pOkToProceedWithProjectPlanning(std::int32_t lngRunNumber, const std::string& strRunType,
                                         bool bolOpenConsolidated, bool bolOpenForEdit);
    // Whether an analysis run may go on; asks the user when it holds no projects.
    bool pCheckProjectAnalysisProjectsSelected(std::int32_t lngRunNumber);
    // Whether the analysis plan of the run may be opened (open mode) or
    // replaced (check mode; asks the user before an existing analysis goes).
    bool pOkToProceedWithProjectAnalysis(std::int32_t lngRunNumber, bool vbolCheckProjectExists,
                                         bool vbolAnalysisOpenPlanMode);

    // Creates the project's plan at once; marks it as a resource pool when
    // asked, under this logon's mark on the plan. Answers what the creation
    // answered; False when the plan is held by another (reported, naming the
    // holder) and so not marked. The summary texts given are not used: the
    // plan gets empty ones.
    bool pAddProjectPlanViaDirectEntry(
        const std::string& vstrProjectCode, const std::string& vstrProjectTitle, const std::string& vstrTitle,
        const std::string& vstrSubject, const std::string& vstrAuthor, const std::string& vstrCompany,
        const std::string& vstrManager, const std::string& vstrKeywords, const std::string& vstrComments,
        orlan::Date vdtePlanStartDate, orlan::Date vdtePlanFinishDate, std::int32_t vlngScheduleFrom,
        orlan::Date vdtePlanCurrentDate, std::int16_t vintPlanCalendarID, const std::string& vstrPlanCalendarName,
        orlan::Date vdtePlanStatusDate, bool vbolShareResources, const std::string& vstrResourcePoolName,
        bool vbolResourcePoolTakesPrecedence, std::int16_t vintPlanPriority,
        const std::string& vstrPlanTemplateFilename, bool vbolPlanIsToBeResourcePool);
    // Deletes the project's plan file, mirrored rows and cross-references.
    // Refuses, deleting nothing, when no plan has that code and title or the
    // plan is open or locked.
    bool pDeleteProjectPlanViaDirectEntry(const std::string& vstrProjectCode, const std::string& vstrProjectTitle);
    // Whether the project is paired with a plan.
    bool pValidateProjectCode(const std::string& vstrProjectCode);
    // Whether the project may be put on an add (delete) run: not while a
    // created run of that type holds it, nor, for a delete, while its plan
    // shares a resource pool.
    bool pOkToAddProjectToPlanRun(const std::string& vstrProjectCode);
    bool pOkToAddProjectToDELETEPlanRun(const std::string& vstrProjectCode);

    // Carries out a run the checks passed: its selected items only, and of
    // those only what no earlier pass of the run carried out. False when the
    // run is no longer Created (completed meanwhile: the user is told), when
    // an item's plan could not be changed (reported; the run goes on with
    // the next item and is not completed, so that it can be carried out
    // again), when the run type is none of ours, or when the run could not
    // be completed. An add never writes over a plan file that was there
    // before the run, and leaves no plan behind for an item it did not finish.
    bool pUpdateProjectPlans(std::int32_t vlngRunNumber, const std::string& vstrRunType);
    // Opens the plans of a planning run, one by one or consolidated, or the
    // analysis plan of an analysis run, with the run's open options, and
    // records the opening on the run. False when the plans were not opened.
    bool pOpenProjectPlansForPlanning(std::int32_t vlngRunNumber, const std::string& vstrRunType);
    // Appends to the three lists ("name;" each, a whole name once) the
    // views, group-bys and filters of the run's selected plans. False when
    // the run has no selected project.
    bool pBuildOpenOptionLists(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                               std::string& rstrOpenViewList, std::string& rstrOpenGroupByList,
                               std::string& rstrOpenFilterByList);
    // The user picks a view, filter or group-by in the planning application.
    bool pSELECT_ViewOption_Via_MSP_Project(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                            std::string& rstrOpenViewOption, std::string& rstrOpenTableOption,
                                            std::string& rstrOpenGroupByOption, std::string& rstrOpenFilterByOption);
    bool pSELECT_FilterByOption_Via_MSP_Project(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                                std::string& rstrOpenFilterByOption);
    bool pSELECT_GroupByOption_Via_MSP_Project(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                               std::string& rstrOpenGroupByOption);
    // Stamps the run on the timesheet lines of its timesheet items (of the
    // employee, week and project when given); nothing for other run types.
    bool pUpdateDAYSHEETDETAILLastProjectPlanRun(std::int32_t lngRunNumber, const std::string& strRunType,
                                                 const std::optional<std::string>& vvarEmployeeNumber = std::nullopt,
                                                 std::optional<orlan::Date> vvarWeekEndDate = std::nullopt,
                                                 const std::optional<std::string>& vvarProjectCode = std::nullopt);
    // Pairs the projects the caller's menu criteria choose (one project, by
    // analysis codes, or all) with their plans, and the plans' calendars and
    // resources with work calendars and employees. False when none was chosen.
    bool pReconcileProjectPlanCrossReferenceTables();

    // ---- Locks and name changes ----
    // The project's plan's holder and open counts (empty and 0 without a plan).
    bool pCheck_MSP_PROJECT_LockedBy_Project(const std::string& vstrProjectCode, std::string& rstrMSPMachineID,
                                             std::int32_t& rlngMSPReadOnlyCount, std::int32_t& rlngMSPReadWriteCount);
    // Renames the project's plan file and mirrored row together (detached
    // from its pool meanwhile) and retitles the items of unfinished runs.
    // False, reported, when the plan is held by another (nothing changes)
    // or the file could not be renamed: the row and the items then keep the
    // old title.
    bool pUpdateProject_To_MSP_PROJECT_ProjectTitle(const std::string& vstrProjectCode,
                                                    const std::string& vstrOLDProjectTitle,
                                                    const std::string& vstrNEWProjectTitle);
    bool pValidateEmployeeExistsOnProjectPlans(const std::string& vstrEmployeeNumber);
    // The locked plans holding a resource (calendar) of the name, one a line.
    bool pCheck_MSP_PROJECT_LockedBy_Resource(const std::string& vstrEmployeeName, std::string& rstrProjectsLockedList);
    bool pUpdateEmployee_To_WorkingCalendar_Name(std::int16_t vintWorkCalendarID, const std::string& vstrOLDCalendarName,
                                                 const std::string& vstrNEWCalendarName);
    bool pDELETE_EmployeeMasterCalendar(std::int16_t vintWorkCalendarID);
    // Call before the employee's (calendar's) new name is saved: the plans are searched by the current one.
    // False, with nothing renamed, when one of the plans is held by another (reported, naming the holder).
    bool pUpdateEmployee_To_MSP_RESOURCE_ResourceName(const std::string& vstrEmployeeNumber,
                                                      const std::string& vstrOLDEmployeeName,
                                                      const std::string& vstrNEWEmployeeName);
    bool pValidateCalendarExistsOnProjectPlans(std::int16_t vintWorkCalendarID);
    bool pCheck_MSP_PROJECT_LockedBy_Calendar(const std::string& vstrCalendarName, std::string& rstrProjectsLockedList);
    bool pUpdateCalendar_To_MSP_CALENDAR_CalendarName(std::int16_t vintWorkCalendarID,
                                                      const std::string& vstrOLDCalendarName,
                                                      const std::string& vstrNEWCalendarName);

    // The analysis plan of the run: "A" and the run number in seven digits,
    // "Analysis Project for Run " and the run number.
    const std::string& AnalysisProjectCode() const { return mstrAnalysisProjectCode; }
    const std::string& AnalysisProjectTitle() const { return mstrAnalysisProjectTitle; }

private:
    // Which of the open-state flags a look-up set.
    struct OpenState {
        bool forEdit = false;
        bool forView = false;
    };
    // Codes joined by "," with no blanks, each once, in the order first met.
    class CodeList {
    public:
        void Add(const std::string& code);
        bool Empty() const { return text_.empty(); }
        const std::string& Text() const { return text_; }

    private:
        std::string text_;
    };

    bool OkToProceedForAllRunTypes(std::int32_t run, const std::string& runType);
    bool OkToProceedWithPlanAddDelete(std::int32_t run, const std::string& runType);
    bool OkToProceedWithCalendarUpdate(std::int32_t run, const std::string& runType);
    bool OkToProceedWithResourceUpdate(std::int32_t run, const std::string& runType);
    bool OkToProceedWithTimesheetUpdate(std::int32_t run, const std::string& runType);
    // The calendar and resource checks are twins over their key column.
    bool OkToProceedWithItemUpdate(std::int32_t run, const std::string& runType, bool calendars);
    bool CheckPlanFolderAccess();
    // True when the plan is open; a state that cannot be read counts as open for editing.
    bool IsProjectPlanOpen(const std::string& projectCode, OpenState& state);
    bool IsProjectPlanOpenByName(const std::string& planName, OpenState& state);
    void AddOpenPlan(const std::string& projectCode, CodeList& locked, CodeList& viewed);
    // Shows the locked or view-open list; False when one was shown.
    bool NoOpenPlans(const CodeList& locked, const CodeList& viewed, const char* lockedHead, const char* viewedHead,
                     const char* tail);
    bool OkToAddProjectToRun(const std::string& projectCode, bool deleteRun);

    // A plan's name without extension, as its file and mirrored row carry it.
    static std::string RunItemPlanName(const std::string& code, const std::string& title);

    // ---- Claims on a run ----
    // Claims the run for this logon before anything of it is read; when
    // another logon holds it, reports the holder under the step and answers none.
    std::optional<OrlanShared::WorkClaim> ClaimRun(std::int32_t run, const char* step, const char* operation);
    enum class RunState { Missing, NotCreated, Created };
    // The run's row of that type, and whether it is still Created; raises on failure.
    RunState ReadRunState(std::int32_t run, const std::string& runType);
    // Under the run's claim: True while the run is there and Created; else
    // the user is told why (a run another logon completed meanwhile) and False.
    bool RunStillCreated(std::int32_t run, const std::string& runType);
    // What a run's items record of it being carried out, so that a retry does the rest.
    void MarkItemCarriedOut(std::int32_t itemID);
    void MarkProjectItemsCarriedOut(const std::string& projectCode);
    void MarkPlanWrittenByRun(std::int32_t itemID);
    static bool ItemCarriedOut(orlan::data::Recordset& item);
    void SetAnalysisProjectCodeAndTitle(std::int32_t run);

    // ---- Carrying out a run ----
    // What one call of a run entry point works on.
    struct RunContext {
        std::int32_t run = 0;
        std::string type;
        orlan::Date started;
        orlan::Date completed;
        std::int32_t projects = 0;
        std::int32_t timesheets = 0;
        std::int32_t employees = 0;
        std::int32_t calendars = 0;
        bool openConsolidated = false;
        bool openForEdit = false;
        // An analysis plan opened for viewing: its completion records the status alone.
        bool analysisOpenMode = false;
        std::string openView, openFilterBy, openSortBy, openGroupBy;
    };
    bool UpdatePlansForProjects();
    // One item of a plan add (delete) run; False when its plan was not
    // created (deleted): reported by name, and an add leaves no plan behind.
    bool AddPlanOfItem(orlan::data::Recordset& item);
    bool DeletePlanOfItem(orlan::data::Recordset& item);
    // Pairs the new plan with its project and marks it as the pool when asked.
    bool SettleNewPlan(const std::string& code, const std::string& title, std::int32_t calendarID, bool isPool);
    // Removes a plan this run wrote for an item it did not finish: its
    // mirrored rows, its pairings and its file, or all but the file when the
    // plan written next is to replace it whole. False (reported) when some remain.
    enum class PlanFileKept { No, UntilReplaced };
    bool RemovePlanWrittenByRun(const std::string& code, const std::string& title,
                                PlanFileKept file = PlanFileKept::No);
    bool UpdatePlansForWork();
    // Stamps the run on a project's timesheet lines and its plan pairing, once its plan took the hours.
    void StampWorkTaken(const std::string& code);
    // The run type's analysis options as the run record holds them.
    struct AnalysisOptions {
        bool availability = false, actual = false, forecast = false, plan = false, baseline = false;
        bool baselineCost = false, includeAllResources = false;
        std::string mapForecastTo, mapPlanTo, mapBaselineTo, mapBaselineCostTo, timescale;
        orlan::Date ongoingFrom, ongoingTo, actualCutOff, fixedFrom, fixedTo, availabilityFrom, availabilityTo;
    };
    bool UpdatePlansForAnalysis();
    void CreateAnalysisPlans(const std::string& code, const std::string& title, orlan::Date start);
    // False, with the name that was refused, when a calendar (resource) could not be added.
    bool UpdateAnalysisPlanCalendars(std::int32_t analysisID, bool includeAll, std::string& failing);
    bool UpdateAnalysisPlanResources(std::int32_t analysisID, orlan::Date availableFrom, orlan::Date availableTo,
                                     bool includeAll, std::string& failing);
    bool UpdateAnalysisPlanTasks(std::int32_t analysisID, const std::string& timescale);
    bool UpdatePlansForCalendars();
    bool UpdatePlansForResources();
    bool UpdatePlansForKeyItems(bool calendars);
    // One project item of a calendar or resource run; False when its plan
    // did not take the change (reported).
    // Counts a project item an earlier pass carried out as if it were done again.
    void CountCarriedOutKeyItem(bool calendars);
    bool UpdatePlanCalendars(const std::string& projectCode);
    bool UpdatePlanResources(const std::string& projectCode);
    // Opens the project's plan with its pool, makes the change and saves and
    // closes it; False, reported by name, when a step failed.
    bool ChangePlan(const std::string& code, const std::string& title, bool calendars,
                    const std::function<bool()>& change);
    // The plans sharing the pool, each opened without the pool, changed and closed.
    void DeleteSharerProjectItems(const std::string& poolName,
                                  const std::function<void(const std::string&, const std::string&)>& deleteFrom);
    // The run's selected calendar (or resource) items that name no project.
    bool OpenKeyItemsSelected(bool calendars);
    bool UpdateRunItemsProjectTitle(const std::string& projectCode, const std::string& oldTitle,
                                    const std::string& newTitle);
    bool OpenPlansForPlanning();
    // The run's selected items of a kind; False when there are none or the
    // selection failed (reported).
    bool GetPlanProjectsSelected();
    bool GetPlanTimesheetsSelected(const std::string& projectCode);
    void InitialiseRunProgressBar();
    bool UpdateRunStatusToComplete();
    bool IsWorkRun(const std::string& runType) const;
    void InitialiseProgress(std::int32_t steps = 0);
    void DisplayProgress(const std::string& text);
    void IncrementProgress();
    // Raises when the class was not initialised.
    const clsPlanRunControls& RunTypes() const;
    const clsProjOrlanParams& Parameters() const;
    void Refuse(const std::string& text) const;
    bool Ask(const std::string& text) const;
    void ReportFailure(const char* step, const char* text, bool withStatement = true);
    // A failure that is no error in flight, told by its description.
    void ReportCondition(const char* step, const char* text, const std::string& description,
                         const std::optional<std::string>& detail);
    // An item of a run whose plan step answered a failure, named in the report.
    void ReportItemFailure(const char* step, const char* text, const std::string& description);
    // A run type none of the plan run types: the run is left as it is, and the report says why.
    void ReportUnknownRunType(const char* step, const char* text, const std::string& runType);

    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<clsPlanRunControls> mobjPlanRunControls;
    std::unique_ptr<clsPRPAnalysis> mobjProjectAnalysis;
    std::unique_ptr<clsPRPTimesheets> mobjTimesheetsSelected;
    std::unique_ptr<clsMSPPlanUpdate> mobjMSPPlanUpdate;
    std::unique_ptr<clsProjOrlanParams> mobjProjOrlanParams;
    RunContext mRun;
    std::shared_ptr<orlan::data::Recordset> mrstProjectsSelected;
    std::shared_ptr<orlan::data::Recordset> mrstTimesheetsSelected;
    std::shared_ptr<orlan::data::Recordset> mrstKeyItemsSelected;
    orlan::data::Statement mstatement;
    std::string mstrAnalysisProjectCode;
    std::string mstrAnalysisProjectTitle;
    std::string mstrCallingObjectID;
};

}  // namespace ProjectScheduler
