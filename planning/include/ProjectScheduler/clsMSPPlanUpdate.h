#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrlanShared/CallerContext.h"
#include "orlan/data/Statement.h"
#include "orlan/project/Application.h"
#include "orlan/value/Date.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Variant.h"

namespace CommonKit {
class clsProgressBar;
}
namespace orlan::data {
class Recordset;
}
namespace orlan::project {
class TimeScaledValues;
}

namespace ProjectScheduler {

class clsPlanRunControls;
class clsProjOrlanParams;

// The driver of the planning application (COMCL039): every plan file the
// system creates, opens, shows, changes, saves or closes goes through one
// instance. The members stand in the class's interface order; their bodies
// are split by topic (session, open and close, creation, pool links,
// properties, showing, working calendars).
//
// Public operations answer True when they did their work. An operation
// whose plan cannot be opened changes, saves and closes nothing, so that
// another plan that happens to be active is never touched.
class clsMSPPlanUpdate {
public:
    clsMSPPlanUpdate();
    ~clsMSPPlanUpdate();
    clsMSPPlanUpdate(const clsMSPPlanUpdate&) = delete;
    clsMSPPlanUpdate& operator=(const clsMSPPlanUpdate&) = delete;

    // ---- Session ----
    void pSetProgressBar(std::shared_ptr<CommonKit::clsProgressBar> progressBar);
    void pInitializeMSPPlanUpdateProjects(const OrlanShared::CallerContext& context);
    // True when the application's main window exists; the window is sent 0x412.
    bool pIS_MSProject_Already_Running();

    // ---- Showing, opening and closing ----
    bool pOpenAndShow_MPP_ORLAN_Project(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                        bool vbolOpenReadOnly, bool vbolOpenPoolFile,
                                        const orlan::Variant& vvarOpenView = orlan::Variant::Missing(),
                                        const orlan::Variant& vvarOpenFilterBy = orlan::Variant::Missing(),
                                        const orlan::Variant& vvarOpenSortBy = orlan::Variant::Missing(),
                                        const orlan::Variant& vvarOpenGroupBy = orlan::Variant::Missing());
    // Opens the project's plan and keeps it active for the calls that follow.
    bool pOpen_MPP_ORLAN_Project(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                 bool vbolOpenReadOnly, bool vbolOpenPoolFile);
    bool pOpenPool_MPP_ORLAN_Project(const std::string& vstrResourcePoolName, bool vbolOpenReadOnly,
                                     bool vbolOpenPoolReadOnly);

    // ---- Creation ----
    bool pCREATE_MPP_ORLAN_Project_Plan(
        const std::string& vstrProjectCode, const std::string& vstrProjectTitle, const std::string& vstrTitle,
        const std::string& vstrSubject, const std::string& vstrAuthor, const std::string& vstrCompany,
        const std::string& vstrManager, const std::string& vstrKeywords, const std::string& vstrComments,
        orlan::Date vdteStartDate, orlan::Date vdteFinishDate, std::int32_t vlngScheduleFrom,
        orlan::Date vdteCurrentDate, std::int16_t vintPlanCalendarID, const std::string& vstrPlanCalendarName,
        orlan::Date vdteStatusDate, std::int16_t vintPlanPriority, bool vbolShareResources,
        const std::string& vstrResourcePoolName, bool vbolResourcePoolTakesPrecedence, bool vbolAddCUSTOMTaskFields,
        bool vbolAddCUSTOMResourceFields, bool vbolSetProjectOptionsCalendar,
        const orlan::Variant& vvarTemplateFilename = orlan::Variant::Missing());
    bool pCREATE_A_NEW_MPP_ORLAN_Project(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                         const orlan::Variant& vvarTemplateFilename = orlan::Variant::Missing());

    // ---- Plan properties ----
    bool pUPDATE_MPP_ProjectSummaryInfo(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                        const std::string& vstrTitle, const std::string& vstrSubject,
                                        const std::string& vstrAuthor, const std::string& vstrCompany,
                                        const std::string& vstrManager, const std::string& vstrKeywords,
                                        const std::string& vstrComments, orlan::Date vdteStartDate,
                                        orlan::Date vdteFinishDate, std::int32_t vlngScheduleFrom,
                                        orlan::Date vdteCurrentDate, std::int16_t vintPlanCalendarID,
                                        const std::string& vstrPlanCalendarName, orlan::Date vdteStatusDate,
                                        std::int16_t vintPlanPriority);
    bool pUPDATE_MPP_ProjectOptions_Calendar(const std::string& vstrProjectCode, const std::string& vstrProjectTitle);
    // On the plan active now; the caller saves it.
    bool Set_MPP_ProjectOptions_Calendar();
    bool pUPDATE_MPP_ProjectTitle(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                  const std::string& vstrTitle);
    bool pUPDATE_MPP_CustomResourceFields(const std::string& vstrProjectCode, const std::string& vstrProjectTitle);
    bool pUPDATE_MPP_CustomTaskFields(const std::string& vstrProjectCode, const std::string& vstrProjectTitle);

    // ---- Save as ----
    bool pSAVE_AS_NEW_MPP_Project(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                  const std::string& vstrNEWProjectTitle);

    // ---- Resource pool links ----
    bool pBREAKLINK_ResourcePool_from_MPP(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                          const std::string& vstrResourcePoolName);
    bool pDELINK_MPP_From_ResourcePool(const std::string& vstrProjectCode, const std::string& vstrProjectTitle);
    bool pLINK_MPP_To_ResourcePool(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                   const std::string& vstrResourcePoolName);
    bool pUPDATE_MPP_ResourceSharing(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                     bool vbolShareResources, const std::string& vstrResourcePoolName,
                                     bool vbolResourcePoolTakesPrecedence);
    // On the plan active now; the caller saves it. Code and title are not used.
    bool Set_MPP_ResourceSharing(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                 bool vbolShareResources, const std::string& vstrResourcePoolName,
                                 bool vbolResourcePoolTakesPrecedence);

    // ---- Deletion, consolidation and templates ----
    bool pDELETE_MPP_ProjectPlan(const std::string& vstrProjectCode, const std::string& vstrProjectTitle);
    bool pOPENConsolidated_MPP_ORLAN_Project(const std::vector<std::string>& vstrProjectCodes, bool vbolOpenReadOnly,
                                             const orlan::Variant& vvarOpenView = orlan::Variant::Missing(),
                                             const orlan::Variant& vvarOpenFilterBy = orlan::Variant::Missing(),
                                             const orlan::Variant& vvarOpenSortBy = orlan::Variant::Missing(),
                                             const orlan::Variant& vvarOpenGroupBy = orlan::Variant::Missing());
    bool pOpen_MPT_ORLAN_Template_Project(const std::string& vstrProjectName, bool vbolOpenReadOnly);
    // True when the template's "Publisher" is exactly "ORLAN".
    bool pIS_MPT_Template_Project_for_ORLAN(const std::string& vstrProjectName, bool vbolOpenReadOnly);

    // ---- View, filter and group options ----
    // Adds the plan's view, filter and group names to the lists ("name;" each), a name already listed whole left out.
    bool pBUILD_OpenOptionsFrom_MPP_ProjectPlan(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                                std::string& rstrOpenViewList, std::string& rstrOpenGroupByList,
                                                std::string& rstrOpenFilterByList);
    // The user picks a view in the plan; the view, table, group and filter then in force come back.
    bool pSELECT_OpenOptionsFrom_MPP_ProjectPlan(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                                 std::string& rstrOpenView, std::string& rstrOpenTable,
                                                 std::string& rstrOpenGroupBy, std::string& rstrOpenFilterBy);
    bool pSELECT_ViewOption_From_GLOBAL_MPT(std::string& rstrOpenViewOption, std::string& rstrOpenTableOption,
                                           std::string& rstrOpenGroupByOption, std::string& rstrOpenFilterByOption);
    bool pSELECT_FilterByOption_From_GLOBAL_MPT(std::string& rstrOpenFilterByOption);
    bool pSELECT_GroupByOption_From_GLOBAL_MPT(std::string& rstrOpenGroupByOption);

    // ---- Closing ----
    // Saves and closes the plan this instance opened.
    bool pClose_MPP_for_Orlan_Project();

    // ---- Resources (on the plan active now; the caller saves it) ----
    // Makes the employee (or "~~~~~~~~", the unallocated bucket) a resource
    // of the plan with its details, calendars and cost rates. False when the
    // employee has no row to reconcile or the update itself failed; the later
    // steps log their own failures and do not change the answer. The two
    // dates are accepted and not used.
    bool pUPDATE_MPP_Resources(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                               const std::string& vstrEmployeeNumber, const std::string& vstrEmployeeName,
                               const orlan::Variant& vvarStartDate = orlan::Variant::Missing(),
                               const orlan::Variant& vvarFinishDate = orlan::Variant::Missing());
    // True when a resource of the name was found and deleted.
    bool pDELETE_MPP_Resources(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                               const std::string& vstrEmployeeNumber, const std::string& vstrEmployeeName);

    // ---- Work updates (open the project's plan, write the rows from the current one on, save and close it) ----
    // False when the plan did not open (nothing is written), when the walk
    // itself failed (the plan is closed unsaved) or when the plan could not be
    // saved and closed; a row that failed logs itself and the walk goes on.
    bool pUPDATE_MPP_For_ActualWork(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                    orlan::data::Recordset& vrstTimesheetsSelected, const std::string& vstrProjectCode,
                                    const std::string& vstrProjectTitle);
    // Only the first row of each run of rows of one employee and task is written.
    bool pUPDATE_MPP_For_RemainingWork(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                       orlan::data::Recordset& vrstTimesheetsSelected, const std::string& vstrProjectCode,
                                       const std::string& vstrProjectTitle);

    // ---- Analysis plan (opens the analysis plan, writes the rows from the current one on, saves and closes it) ----
    // The rows are the grouped analysis rows (AnalysisPlanRows.h). A row that
    // fails logs itself and the walk goes on; False when the plan did not
    // open, when the walk itself failed (the plan is then closed unsaved) or
    // when it could not be saved and closed.
    bool pUPDATE_MPP_ProjectAnalysis_VIA_Workfile(std::int32_t vlngRunNumber, const std::string& vstrRunType,
                                                  orlan::data::Recordset& vrstProjectAnalysisWorkfile,
                                                  const std::string& vstrAnalysisProjectCode,
                                                  const std::string& vstrAnalysisProjectTitle,
                                                  const std::string& vstrAnalysisUpdateTimescale);

    // ---- Working calendars (on the plan active now) ----
    // False when one of the six calendar steps failed.
    bool pUPDATE_MPP_WorkingCalendar(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                     std::int16_t vintCalendarID, const std::string& vstrCalendarName);
    bool pDELETE_MPP_WorkingCalendar(const std::string& vstrProjectCode, const std::string& vstrProjectTitle,
                                     std::int16_t vintCalendarID, const std::string& vstrCalendarName);
    bool pGetResourceBaseWorkingCalendar(const std::string& vstrEmployeeNumber, std::string& rstrWorkingCalendarName,
                                         std::int16_t& rintWorkingCalendarID);

    // The busy rejections counted since the last reset (for tests and callers that report).
    int RetryCount() const { return mintRetryCount; }
    // The statement text last built.
    const std::string& StatementText() const { return mstatement.sql; }

private:
    friend struct clsMSPPlanUpdateCalendarAccess;  // the calendar fills, for their tests
    friend struct clsMSPPlanUpdateResourceAccess;  // the resource steps, for their tests
    friend struct clsMSPPlanUpdateWorkAccess;  // the look-ups and assignment steps, for their tests
    friend struct clsMSPPlanUpdateAnalysisAccess;  // the analysis plan steps, for their tests

    // Session
    void InitializePlanRunControls(const OrlanShared::CallerContext& context);
    void InitializePlanningParameters(const OrlanShared::CallerContext& context);
    void GetMSProjectApplication();
    bool FindMSProjectViaGetObject();
    bool FindMSProjectWindow();
    void StartMSProject();
    bool RetryRejectedCall(long errorNumber);
    // Runs a step again while the application rejects it as busy and the
    // allowance lasts; anything else raises on.
    template <class Step>
    void Retrying(Step&& step);
    // Logs the error in flight under "COMCL039" and the step.
    void ReportFailure(const char* step, const char* text, const std::optional<std::string>& detail = std::nullopt);
    // ... with the statement that failed, its values in their places.
    void ReportFailure(const char* step, const char* text, const orlan::data::Statement& statement);
    // The application reached through a project object; raises 91 when the object is not set.
    static orlan::project::Application& ApplicationOf(const std::optional<orlan::project::ProjectObject>& object);
    std::string PlanRootPath() const;
    std::string PlanPath(const std::string& code, const std::string& title) const;
    std::string PoolPath(const std::string& poolName) const;
    void StoreDataSource() const;

    // Open and close
    bool OpenExistingPlan(const std::string& code, const std::string& title, bool readOnly, long poolOption);
    bool OpenResourcePoolPlan(std::optional<orlan::project::ProjectObject>& object, const std::string& poolName,
                              bool readOnly, long poolOption);
    // Opens a plan file. When the open is not read-only, a copy the
    // application held read-only already (a sharer's pool, opened with the
    // sharer) is closed unsaved and the file read again.
    void OpenPlanFile(std::optional<orlan::project::ProjectObject>& object, const std::string& path, bool readOnly,
                      long poolOption);
    bool GetResourcePoolProjectCode(const std::string& poolAttachedTo, std::string& rstrProjectCode);
    bool ClosePlan(bool save, bool closeAll);
    bool CloseResourcePoolPlan(bool save, bool closeAll);
    // Whether the plan this instance opened or created is the active plan;
    // raises when not, so that no other plan is changed, saved or closed.
    void RequireOwnPlanActive() const;
    void TakeActivePlanAsOwn();

    // Creation
    bool CreateNewPlanFile(const std::string& code, const std::string& title, bool save,
                           const orlan::Variant& templateFilename);
    bool SaveAsNewPlanFile(const std::string& code, const std::string& newTitle);
    bool OpenTemplatePlan(const std::string& templateName, bool readOnly);

    // Properties
    // Opens the plan without its pool, runs the change, saves and closes it.
    bool UpdateOpenedPlan(const char* step, const char* text, const std::string& code, const std::string& title,
                          const std::function<bool()>& change);
    bool SetProjectSummaryInfo(const std::string& code, const std::string& title, orlan::Date startDate,
                               orlan::Date finishDate, std::int32_t scheduleFrom, orlan::Date currentDate,
                               const std::string& calendarName, orlan::Date statusDate, std::int16_t priority);
    bool SetProjectTitle(const std::string& title);
    bool SetCustomResourceFields();
    bool SetCustomTaskFields();

    // Showing
    bool ShowPlan(const orlan::Variant& view, const orlan::Variant& filterBy, const orlan::Variant& sortBy,
                  const orlan::Variant& groupBy);
    bool CheckViewExists(const std::string& view);
    // Opens the project's plan read-write, with its pool when the plan is itself a pool.
    bool OpenPlanForOptions(const std::string& code, const std::string& title);
    // A blank plan carrying the global template's views, filters and groups.
    bool OpenBlankPlan();
    // Has the user pick a filter or group on a blank plan and hands back its name.
    bool PickOnBlankPlan(void (orlan::project::Application::*pick)(),
                         std::string (orlan::project::Plan::*picked)() const, std::string& rstrPicked,
                         const char* step, const char* failure);
    bool OpenExistingPlanForConsolidation(const std::vector<std::string>& codes, bool readOnly);

    // Working calendars: each logs its own failure and answers whether it did its work.
    bool RunCalendarSteps(std::int16_t calendarID, const std::string& calendarName);
    bool CreateWorkingCalendar(const std::string& calendarName);
    bool DeleteWorkingCalendar(const std::string& calendarName);
    bool ResetBaseCalendarToDefaults(const std::string& calendarName);
    bool ResetBaseCalendarWeekDaysAndShifts(std::int16_t calendarID, const std::string& calendarName);
    bool SetResourcePoolWorkingTimes(std::int16_t calendarID, const std::string& calendarName,
                                     const std::optional<orlan::Date>& firstDay = std::nullopt,
                                     const std::optional<orlan::Date>& lastDay = std::nullopt);
    bool SetBaseCalendarNonWorking(std::int16_t calendarID, const std::string& calendarName);
    bool SetBaseCalendar24HourControl(std::int16_t calendarID, const std::string& calendarName);
    bool ResetWorkingTimesFor24Hours(const std::string& calendarName);
    // Where an edit of days goes: a base calendar of the active plan, or the
    // own calendar of a resource of a named plan. A busy rejection is retried
    // unless the step that edits says otherwise.
    struct CalendarTarget {
        std::string calendar;
        std::string plan;
        std::string resource;
        bool retryRejected = true;
    };
    static CalendarTarget BaseCalendarOf(const std::string& calendarName) {
        return CalendarTarget{calendarName, "", "", true};
    }
    static CalendarTarget ResourceCalendarOf(const std::string& planName, const std::string& resourceName,
                                             bool retryRejected = true) {
        return CalendarTarget{"", planName, resourceName, retryRejected};
    }
    // Fills the days first to last with blocks of one kind parted by single days of another.
    enum class DayKind { NonWorking, OneMinute, WholeDay };
    void FillCalendarStretch(const CalendarTarget& target, orlan::Date first, orlan::Date last, DayKind block,
                             DayKind separator);
    void EditCalendarDays(const CalendarTarget& target, orlan::Date first, orlan::Date last, DayKind kind);
    void SendCalendarEdit(const CalendarTarget& target, const orlan::project::CalendarDaysEdit& edit);
    // The day before the calendar's first generated day, not before the first
    // day a calendar handles; none when the calendar has no generated day.
    std::optional<orlan::Date> LastDayBeforeCalendar(std::int16_t calendarID);
    // The 24-hour calendar start year when it lies from next year to the last
    // year a calendar handles; none otherwise. Raises when it cannot be read.
    std::optional<int> AcceptedStartYear() const;
    std::string DayText(orlan::Date day) const;

    // Resource pool: each step logs its own failure.
    bool ReconcileEmployeesToResourcePool(const std::string& employeeNumber);
    // 0 after a logged failure, which no resource has.
    std::int32_t GetNextResourceID();
    bool CheckResourceAlreadyAdded(const std::string& resourceName);
    bool DeleteResource(const std::string& resourceName);
    void SetResourceGeneralDetails(orlan::data::Recordset& employee);
    void SetResourceCustomDetails(orlan::data::Recordset& employee);
    void SetResourceBaseCalendar(const std::string& resourceName, const std::string& calendarName);
    void ResetResourceCalendar(const std::string& planName, const std::string& resourceName,
                               const std::string& calendarName);
    void SetResourceCalendarNonWorkingDates(const std::string& planName, const std::string& resourceName,
                                            std::int16_t masterCalendarID);
    void SetResourceCalendarWorkingTimes(const std::string& planName, const std::string& resourceName,
                                         std::int16_t calendarID, orlan::Date hireDate);
    void SetResourceCalendarOverrideWorkingTimes(const std::string& planName, const std::string& employeeNumber,
                                                 const std::string& resourceName, std::int16_t calendarID,
                                                 orlan::Date hireDate);
    void SetResourceCalendar24HourWorkingTimes(const std::string& planName, const std::string& resourceName);
    void SetResourceCalendar24HourNonWorking(const std::string& planName, const std::string& resourceName,
                                             orlan::Date terminationDate);
    void SetResourceNonWorkingForAvailabilityGaps(const std::string& planName, const std::string& employeeNumber,
                                                  const std::string& resourceName);
    void SetEmployeeCostRates(const std::string& employeeNumber, const std::string& resourceName);

    // Work updates: each row step logs its own failure.
    enum class WorkKind { Actual, Remaining };
    bool UpdatePlanWork(WorkKind kind, std::int32_t runNumber, const std::string& runType,
                        orlan::data::Recordset& rows, const std::string& projectCode, const std::string& projectTitle);
    bool UpdateRowWork(WorkKind kind, std::int32_t runNumber, const std::string& runType, orlan::data::Recordset& row);
    // Task and assignment look-ups on the active plan; ids are 32-bit.
    enum class TaskLookup { Found, Missing, Failed };
    bool CheckTaskExists(const std::string& taskName, std::int32_t& taskID, std::int32_t& taskUID,
                         std::int32_t& nextTaskID, orlan::Date& start);
    // Missing only when the plan has no task of the unique ID; any other failure is logged and Failed.
    TaskLookup CheckTaskExistsByID(std::int32_t taskUID, std::string& taskName, std::int32_t& taskID,
                                   orlan::Date& start);
    std::int32_t GetNextTaskID();
    // The task with that ID (its line) in the active plan; raises when the line is blank.
    static orlan::project::Task TaskWithID(orlan::project::Application& app, std::int32_t taskID);
    // Sets the remaining work of the task with that ID, in minutes. The
    // answer is False whether or not it was set: the plan, and after a
    // failure the error log, tell the outcome.
    bool UpdateTaskRemainingWork(std::int32_t taskID, double hours);
    // Deletes the task with that ID; the plan takes the task's assignments with it.
    void DeleteTask(std::int32_t taskID);
    bool CheckAssignmentExists(std::int32_t taskID, const std::string& resourceName, std::int32_t& resourceID,
                               std::int32_t& assignmentUID);
    // Assignments: creation writes an audit row when the resource or the new assignment is not found.
    bool CreateAssignment(std::int32_t runNumber, const std::string& runType, std::int32_t taskID, std::int32_t taskUID,
                          const std::string& projectCode, const std::string& employeeNumber,
                          const std::string& resourceName, std::int32_t& resourceID, std::int32_t& assignmentUID);
    std::int32_t GetResourceID(const std::string& resourceName);
    void DeleteAssignment(std::int32_t taskID, std::int32_t assignmentUID);
    std::int32_t GetNextAssignmentUID(const std::string& projectCode);
    std::int32_t GetAssignmentUID(const std::string& projectCode, std::int32_t taskUID, std::int32_t resourceUID);
    // An assignment's actual work is never set as a total: it follows from
    // the day's time-phased value written next. This step only reaches the
    // application, and writes nothing.
    void UpdateAssignmentActualWork();
    void UpdateAssignmentTimephasedActualWork(std::int32_t runNumber, const std::string& runType, std::int32_t taskUID,
                                              std::int32_t assignmentUID, const std::string& projectCode,
                                              const std::string& employeeName, orlan::Date day, double hours);
    void UpdateAssignmentRemainingWork(std::int32_t taskID, std::int32_t taskUID, std::int32_t assignmentUID,
                                       double hours);
    // One row of ProjectPlanUpdateAuditLog; the work in minutes is stored in hours, Null as Null.
    bool LogPlanUpdateAudit(std::int32_t runNumber, const std::string& runType, const std::string& projectCode,
                            std::int32_t taskUID, const std::string& employeeNumber, orlan::Date day,
                            const orlan::Variant& minutes, const std::string& comment);

    // Analysis plan. Baseline figures come in one fixed order: baseline work,
    // baseline 1 to 10 work (minutes), baseline cost, baseline 1 to 10 cost.
    static constexpr int kBaselineFigureCount = 22;
    using BaselineFigures = std::array<double, kBaselineFigureCount>;
    // The row's figure of that place in the order: hours as minutes, costs as
    // they are; raises on a Null.
    static double RowBaselineFigure(orlan::data::Recordset& row, int figure);
    static BaselineFigures RowBaselineFigures(orlan::data::Recordset& row);
    // A date as task and assignment starts take it: the short date and a time of day.
    static std::string PlanDateText(orlan::Date day, const char* timeOfDay = " 12:00 AM");
    // Closes the plan this instance opened without saving; logs a failure.
    void CloseOwnPlanUnsaved();
    bool UpdateProjectAnalysis(std::int32_t runNumber, const std::string& runType, const std::string& analysisProjectCode,
                               orlan::data::Recordset& row, const std::string& timescale);
    void CreateTask(std::int32_t taskID, const std::string& taskName, orlan::data::Recordset& row,
                    const std::string& timescale);
    // First (or last) day with actual or planned hours in the analysis rows;
    // the zero date when none. False after a logged failure, the date then untouched.
    bool DetermineTaskStartDate(std::int32_t analysisID, const std::string& projectCode, const std::string& taskName,
                                const std::string& timescale, orlan::Date& start);
    bool DetermineProjectTaskStartDate(std::int32_t analysisID, const std::string& projectCode,
                                       const std::string& timescale, const std::string& direction, orlan::Date& date);
    bool DetermineAssignmentStartDate(std::int32_t analysisID, const std::string& projectCode,
                                      const std::string& taskName, const std::string& resourceName,
                                      const std::string& timescale, orlan::Date& start);
    bool FirstWorkDate(const char* step, const char* text, const orlan::data::Statement& conditions,
                       const std::string& direction, const std::string& timescale, orlan::Date& date);
    void UpdateTotalTask(orlan::data::Recordset& row);
    void ClearTotalTask();
    void ClearTotalTaskSummary();
    void UpdateTask(std::int32_t taskID);
    void UpdateTaskTimephasedWork(std::int32_t taskUID, orlan::data::Recordset& row, const std::string& timescale);
    void UpdateTaskProjectStartDate(std::int32_t analysisID, const std::string& timescale);
    void UpdateAssignmentWork(std::int32_t taskID, std::int32_t assignmentUID, orlan::data::Recordset& row);
    void UpdateAssignmentTimephasedWork(std::int32_t runNumber, const std::string& runType, std::int32_t taskUID,
                                        std::int32_t assignmentUID, orlan::data::Recordset& row,
                                        const std::string& timescale);
    void UpdateAssignmentStartDate(std::int32_t analysisID, const std::string& timescale);
    void ClearResourceBaselineWork();
    void TotalResourceBaselineWork(orlan::data::Recordset& row);
    void UpdateResource(std::int32_t resourceID);
    void UpdateResourceTimephasedWork(std::int32_t resourceID, orlan::data::Recordset& row,
                                      const std::string& timescale);
    void SetTaskCustomDetails(const std::string& taskName, orlan::data::Recordset& row);
    std::string GetProjectAnalysisCodeName(const std::string& projectCode, int codeNumber);
    // The first period of a series, read as a number (blank reads 0), and written.
    using SeriesOf = std::function<orlan::project::TimeScaledValues()>;
    double ReadFirstPeriod(const SeriesOf& series);
    void WriteFirstPeriod(const SeriesOf& series, double value, bool throughCollection = false);
    // Adds a figure above 0 to a named baseline field of a task, assignment or resource.
    using FieldAccess = std::function<orlan::Variant(const std::string& field, const orlan::Variant* write)>;
    void AddToBaselineFields(const FieldAccess& access, const BaselineFigures& totals, bool numberedBaselines);

    // The analysis walk's state: what the last completed row named, and the
    // running baseline totals of its task, its resource and a project's summary.
    std::string mstrCurrentProjectCode;
    std::string mstrCurrentTaskName;
    std::string mstrCurrentResourceName;
    std::int32_t mlngCurrentTaskID = 0;
    std::int32_t mlngCurrentTaskUID = 0;
    std::int32_t mlngCurrentResourceID = 0;
    std::int32_t mlngCurrentAssignmentUID = 0;
    std::int32_t mlngProjectTaskID = 0;
    std::int32_t mlngProjectTaskUID = 0;
    BaselineFigures mdblTaskTotals{};
    BaselineFigures mdblTaskSummaryTotals{};
    BaselineFigures mdblResourceTotals{};

    orlan::data::Statement mstatement;
    std::shared_ptr<CommonKit::clsProgressBar> mobjProgressBar;
    std::unique_ptr<clsPlanRunControls> mclsPlanRunControls;
    std::unique_ptr<clsProjOrlanParams> mclsProjOrlanParams;
    std::optional<orlan::project::ProjectObject> mobjMSProject;
    std::optional<orlan::project::ProjectObject> mobjResourcePoolProject;
    int mintRetryCount = 0;
    bool mbooMSProjectAlreadyRunning = false;
    // The full name of the plan this instance opened or created and still
    // holds open; empty when none.
    std::string mstrOwnPlan;
};

template <class Step>
void clsMSPPlanUpdate::Retrying(Step&& step) {
    for (;;) {
        try {
            step();
            return;
        } catch (const orlan::RuntimeError& error) {
            if (!RetryRejectedCall(error.Number())) throw;
        } catch (...) {
            mintRetryCount = 0;
            throw;
        }
    }
}

}  // namespace ProjectScheduler
