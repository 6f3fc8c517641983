/*
 * Holds the wording that the plan run classes and modules show and log, as compile-time constants
 * grouped by the class or module that reports them. A group opens with a code such as "COMCL025",
 * and most failure texts begin with ":- " so that they read on from the code and step reported
 * before them. Longer messages come whole, or as a Head and a Tail between which the caller puts a
 * name or a list. Some constants are values rather than sentences, such as view names, format
 * identifiers and a file extension. All of them point to literals that live as long as the
 * program, so nothing is freed and they can be used at any time; compare their contents, because
 * == on two of them compares addresses.
 */
#pragma once

// The texts ProjectScheduler shows and logs.
namespace ProjectScheduler::messages {

// clsPlanRunControls (COMCL025)
inline constexpr const char* kRunControlsCode = "COMCL025";
// pAddNew reports and answers False when no run was added, and the return value carries no reason,
// so the report is where the cause is found. The leading ":- " joins the text to the class code
// and step that ReportFailure puts the error under.
inline constexpr const char* kErrorAddingRun = ":- Error Adding new Project Plan run.";
// pUpdate reports when the row could not be saved. A run that does not exist is no failure there:
// it answers True without this report, so a quiet call does not prove that a row was changed.
inline constexpr const char* kErrorUpdatingRun = ":- Error updating Project Plan run.";
// pAllProjectPlanRunsFinished answers False both when a run is unfinished or locked and when the
// runs could not be read. The report of this text is what tells the second case from the first.
inline constexpr const char* kErrorCheckingRunsFinished = ":- Error Checking Project Plans Finished.";
// After this report the two flags of pGetProjectOpenMode may hold their defaults or values already
// read, so a caller has to test the return value before using them.
inline constexpr const char* kErrorGettingOpenMode = ":- Error Getting Project Open Mode.";
inline constexpr const char* kErrorGettingOpenOptions = ":- Error Getting Project Open Options.";
// A Null flag column is enough to cause this failure, while a Null date is not and leaves the zero
// date. The report can therefore concern a run whose row exists.
inline constexpr const char* kErrorGettingAnalysisOptions = ":- Error Getting Project Analysis Update Options.";
// Zeros alone do not show a failure here: pGetStandardRunDefaultFilters gives them for a run
// without a row, answering False, and also for a Null filter in a row that was read.
inline constexpr const char* kErrorGettingStandardRunFilters = ":- Error Getting Standard Run Filters.";
// In pUpdateStandardRunDefaultFilters an omitted filter is left as stored, while a filter of 0 is
// a value and is written. Passing 0 to mean "no change" would overwrite the stored filter.
inline constexpr const char* kErrorUpdatingStandardRunFilters = ":- Error Updating Standard Run Filters.";
// This and the next three texts are the defaults of pGetProjectOpenOptions. They survive when a
// column is not read; a Null column replaces them with the empty text. A failed read can thus
// leave "Task Usage", while a row with a Null view gives "".
inline constexpr const char* kDefaultOpenView = "Task Usage";
inline constexpr const char* kDefaultOpenFilter = "All Tasks";
inline constexpr const char* kDefaultOpenSort = "by ID";
inline constexpr const char* kDefaultOpenGroup = "No Group";
// Starting value of the time scale in pGetProjectAnalysisUpdateOptions, kept when the run's row
// gives no other because the read failed.
inline constexpr const char* kDefaultAnalysisTimescale = "Daily";
// Kept apart from the "Daily" that reading falls back on. Folding the two constants into one would
// change either what a new run gets or what a failed read answers.
inline constexpr const char* kNewRunAnalysisTimescale = "Weekly";

// clsProjOrlanParams (COMCL029)
inline constexpr const char* kParametersCode = "COMCL029";
// pReadProjectOrlanParameters answers False in two cases but reports in one: a failed read gives
// this text, and a missing row gives no report. A caller that sees False with nothing logged
// should look for the row numbered 1.
inline constexpr const char* kErrorReadingParameters = ":- Read Project Orlan Parameters.";

// modFSOHandler (SYSMD037)
inline constexpr const char* kFileHandlerCode = "SYSMD037";
// Ends in ":-" as well as starting with it, because the file's name follows. The next two texts
// are built the same way, so the three read alike apart from the verb.
inline constexpr const char* kErrorFindingFile = ":- Error while trying to find file:-";
inline constexpr const char* kErrorDeletingFile = ":- Error while trying to delete file:-";
inline constexpr const char* kErrorRenamingFile = ":- Error while trying to rename file:-";
// This and the next two phrases carry no leading ":- ". They describe a cause and can stand on
// their own, unlike the three step texts above, which expect a code before them and a file name
// after them.
inline constexpr const char* kGeneralScriptingProblem = "General Scripting Problem";
inline constexpr const char* kReadOnlyDirectory = "Read Only Permissions on Directory";
inline constexpr const char* kFileCreateDeleteFailed = "File Create/Delete could not be completed";

// modResourceCalendarHandling (COMMD019)
inline constexpr const char* kCalendarHandlingCode = "COMMD019";
inline constexpr const char* kClearArraysError = ":- Clear Base Calendar Arrays.";
// Differs from kAvailabilityByDayError in its last word, "Date" against "Day". Both are reported
// under COMMD019, so that word is what tells a failed search by date from a failed search by day.
inline constexpr const char* kFindResourceCalendarError = ":- Find Resource Availability - Proj/ResCal/Date.";
inline constexpr const char* kLoadByExceptionError = ":- Load Resource Availability By Exception.";
// Names the resource base calendar, where kBaseCalendarLoadedError names the base calendar alone.
// Keep the word "Resource", or the two checks can no longer be told apart in a log.
inline constexpr const char* kResourceCalendarLoadedError = ":- Is Resource Base Calendar Loaded.";
inline constexpr const char* kLoadByDayError = ":- Load Resource Availability By Day.";
inline constexpr const char* kBaseCalendarLoadedError = ":- Is Base Calendar Loaded.";
inline constexpr const char* kAvailabilityByDayError = ":- Find Resource Availability - Proj/ResCal/Day.";
inline constexpr const char* kAvailabilityExceptionError = ":- Find Resource Availability Exception.";
inline constexpr const char* kAvailabilityByWeekDayError = ":- Find Resource Availability By Day.";
// Pairs with the "Next" text below: this one marks a failure in finding the date a check starts
// from, the other a failure in moving on from a date already checked.
inline constexpr const char* kFirstAvailabilityDateError = ":- Setup 1st Availability Date to check.";
inline constexpr const char* kNextAvailabilityDateError = ":- Setup Next Availability Date to check.";

// clsMSPPlanUpdate (COMCL039)
inline constexpr const char* kPlanUpdateCode = "COMCL039";
// GetObject is the COM way to attach to an application that is already running, and it raises an
// error when no instance is registered. FindWindow, named in the next text, looks for a top-level
// window instead. Separate texts show which of the two searches failed.
inline constexpr const char* kFindViaGetObjectError = ":- Find MS Project via GetObject.";
inline constexpr const char* kFindWindowError = ":- Find MS Project via FindWindow.";
inline constexpr const char* kCheckRunningError = ":- Check if MS Project is Running.";
// Four texts cover opening a plan: this one, the pool, an existing plan and an existing pool plan.
// The words "Existing" and "Pool" carry the difference, so rewording one means checking it against
// the other three.
inline constexpr const char* kOpenPlanError = ":- Open MPP Orlan Project Plan.";
inline constexpr const char* kOpenPoolError = ":- Open Pool MPP Orlan Project Plan.";
inline constexpr const char* kPoolProjectCodeError = ":- Get Resource Pool Project Code.";
inline constexpr const char* kOpenExistingPlanError = ":- Open Existing MPP Orlan Project Plan.";
inline constexpr const char* kOpenPoolPlanError = ":- Open Existing MPP RESOURCE POOL Project Plan.";
inline constexpr const char* kClosePlanError = ":- Close MPP Orlan Project Plan.";
inline constexpr const char* kClosePoolPlanError = ":- Close MPP RESOURCE POOL Project Plan.";
inline constexpr const char* kCreatePlanDetailsError = ":- Create MPP Orlan Project Details.";
inline constexpr const char* kCreatePlanError = ":- Create MPP Orlan Project.";
// Has the same wording as kUpdateTitleError. Both are reported for this class, so the text alone
// does not say whether saving under another name or updating the title went wrong; the step
// reported with it has to.
inline constexpr const char* kSaveAsError = ":- Update MPP Orlan Project Title.";
inline constexpr const char* kDeletePlanError = ":- Delete MPP Orlan Project.";
inline constexpr const char* kCreateNewPlanFileError = ":- Create New MPP Orlan Project Plan.";
inline constexpr const char* kSaveAsNewPlanFileError = ":- Save As New MPP Orlan Project Plan.";
inline constexpr const char* kOpenTemplateError = ":- Open MPT Project.";
inline constexpr const char* kBreakLinkError = ":- Break Link MPP from Resource Pool.";
inline constexpr const char* kDelinkError = ":- Delink MPP from Resource Pool.";
inline constexpr const char* kLinkError = ":- Link MPP to Resource Pool.";
// From here to kSetTaskFieldsError the texts come in pairs, one starting "Update" and one starting
// "Set", with the rest of the sentence equal. The verb is the sole mark of which half of a pair
// failed.
inline constexpr const char* kUpdateSharingError = ":- Update MPP Orlan Project Summary Info.";
inline constexpr const char* kSetSharingError = ":- Set MPP Orlan Project Summary Info.";
// Word for word the text of kUpdateSharingError, just as kSetSummaryError repeats
// kSetSharingError. A log line with "Project Summary Info." may come from sharing or from the
// summary, so read the step beside it.
inline constexpr const char* kUpdateSummaryError = ":- Update MPP Orlan Project Summary Info.";
inline constexpr const char* kSetSummaryError = ":- Set MPP Orlan Project Summary Info.";
inline constexpr const char* kUpdateCalendarOptionsError = ":- Update MPP Orlan Project Calendar Options.";
inline constexpr const char* kSetCalendarOptionsError = ":- Set MPP Orlan Project Calendar Options.";
inline constexpr const char* kUpdateTitleError = ":- Update MPP Orlan Project Title.";
inline constexpr const char* kSetTitleError = ":- Set MPP Orlan Project Title.";
inline constexpr const char* kUpdateResourceFieldsError = ":- Update MPP Orlan Custom Resource Fields.";
inline constexpr const char* kSetResourceFieldsError = ":- Set MPP Orlan Custom Resource Fields.";
inline constexpr const char* kUpdateTaskFieldsError = ":- Update MPP Orlan Custom Task Fields.";
inline constexpr const char* kSetTaskFieldsError = ":- Set MPP Orlan Custom Task Fields.";
// Covers opening and showing together, while the next text covers showing alone. Seeing the second
// suggests that the plan was already open when the failure came.
inline constexpr const char* kOpenAndShowError = ":- Open and Show MPP Orlan Project Plan.";
inline constexpr const char* kShowPlanError = ":- Show MPP Orlan Project Plan.";
inline constexpr const char* kCheckViewError = ":- Check MSP View Exists.";
inline constexpr const char* kUpdateCalendarsError = ":- Update MPP Orlan Working Calendars.";
// Says "MPP Orlan Working Calendar", while kDeleteWorkingCalendarError says just "Working
// Calendar". Search a log for the whole sentence, as the shorter phrase occurs in both.
inline constexpr const char* kDeleteCalendarError = ":- Delete MPP Orlan Working Calendar.";
inline constexpr const char* kCreateCalendarError = ":- Create Working Calendar.";
inline constexpr const char* kDeleteWorkingCalendarError = ":- Delete Working Calendar.";
// The same words serve as kErrorFindingResourceCalendar for COMCL035 and as
// kErrorFindingResourcesWorkingCalendar for COMCL034. Across classes the code in front, here
// COMCL039, is what identifies the source.
inline constexpr const char* kFindResourceCalendarStepError = ":- Find Resources Working Calendar.";
inline constexpr const char* kPoolWorkingTimesError = ":- Set Resources Pool Working Times.";
inline constexpr const char* kResetCalendarError = ":- Reset Base Calendar to Defaults.";
inline constexpr const char* kResetWeekDaysError = ":- ReSet Base Calendar WeekDays and Shifts.";
inline constexpr const char* kNonWorkingError = ":- Setup Base Calendar as Non Working.";
inline constexpr const char* kTwentyFourHourError = ":- Setup Base Calendar for 24Hour Control.";
inline constexpr const char* kResetFor24HoursError = ":- Reset Working Times for 24 Hours.";
inline constexpr const char* kUpdateResourcesError = ":- Update MPP Orlan Resources.";
inline constexpr const char* kDeleteResourcesError = ":- Delete MPP Orlan Resources.";
inline constexpr const char* kReconcileEmployeesError = ":- Reconcile Employees to RESOURCE POOL.";
inline constexpr const char* kDeleteResourceError = ":- Delete Resource.";
inline constexpr const char* kNextResourceIDError = ":- Get Next MPP Resource ID.";
inline constexpr const char* kResourceAlreadyAddedError = ":- Check MPP Resource Already Added.";
inline constexpr const char* kResourceGeneralDetailsError = ":- Set Resources General Details in RESOURCE POOL.";
inline constexpr const char* kResourceCustomDetailsError = ":- Set Resources Custom Details in RESOURCE POOL.";
inline constexpr const char* kSetResourceBaseCalendarError = ":- Set Resource Base Calendar.";
inline constexpr const char* kResetResourceCalendarError = ":- Reset Resources Resource Calendar.";
inline constexpr const char* kResourceNonWorkingDatesError = ":- Set Resource Calendar Non Working Dates.";
inline constexpr const char* kResourceWorkingTimesError = ":- Set Resource Calendar Working Times.";
inline constexpr const char* kResourceOverrideTimesError = ":- Set Resource Calendar Override Working Times.";
// Working and non-working time under 24 hour control have separate texts, this one and the next,
// so a report shows which side of the calendar was being set when it failed.
inline constexpr const char* kResource24HourWorkingError = ":- Set Resource Calendar Working Times to 24Hour Control.";
inline constexpr const char* kResource24HourNonWorkingError = ":- Set Resource Calendar Non Working Upto 24Hour Control.";
inline constexpr const char* kAvailabilityGapsError = ":- Set Resource Non Working for Resource Availability Gaps.";
inline constexpr const char* kEmployeeCostRatesError = ":- Set Employee Cost Rates to RESOURCE POOL.";
inline constexpr const char* kActualWorkError = ":- Update MPP Actual Work.";
inline constexpr const char* kRemainingWorkMemberError = ":- Update MPP Remaing Work.";
inline constexpr const char* kRemainingWorkRowError = ":- Update MPP Remaining Work.";
// Checks for a task are reported by two texts, this one and the next, which adds "by ID". The
// shorter is the start of the longer except for its full stop, so include the stop when searching.
inline constexpr const char* kCheckTaskError = ":- Check MSP_TASK Exists.";
inline constexpr const char* kCheckTaskByIDError = ":- Check MSP_TASK Exists by ID.";
inline constexpr const char* kNextTaskIDError = ":- Get Next MPP Task ID.";
inline constexpr const char* kCheckAssignmentError = ":- Check MSP_ASSIGNMENT Exists.";
inline constexpr const char* kCreateAssignmentError = ":- Create a MSP_ASSIGNMENT.";
inline constexpr const char* kDeleteAssignmentError = ":- Delete a MSP_ASSIGMENT.";
inline constexpr const char* kGetResourceIDError = ":- Get MSP_RESOURCE ID.";
// Concerns working out a new assignment's number, while the next text concerns looking up the
// number of an assignment already there. The word "Next" separates the two.
inline constexpr const char* kNextAssignmentUIDError = ":- Get Next MSP_ASSN_UID.";
inline constexpr const char* kAssignmentUIDError = ":- Get MSP_ASSN_UID.";
inline constexpr const char* kAssignmentActualWorkError = ":- Update MSP_ASSIGNMENT Actual Work.";
// Adds "Timephased" to the sentence above. In Microsoft Project, timephased values are the spread
// of work over periods, as distinct from the assignment's total, so the two reports point to
// different stages of writing actual work.
inline constexpr const char* kTimephasedActualWorkError = ":- Update MSP_ASSIGNMENT Timephased Actual Work.";
inline constexpr const char* kAssignmentRemainingWorkError = ":- Update MSP_ASSIGNMENT Remaining Work.";
// Concerns the audit log itself. Where this is reported, an audit entry such as one of the three
// texts below may be missing from the log, so the absence of an entry then proves nothing.
inline constexpr const char* kAuditLogError = ":- Log to Project Plan Update Audit Logfile.";
// This and the next two are full sentences without ":- ", meant as entries about a task, a
// resource or an assignment and not as failure reports naming a step.
inline constexpr const char* kTaskNotFoundAudit = "Task Not Found in MS Project file.";
inline constexpr const char* kResourceNotFoundAudit = "Resource not found in MS Project.";
// Says "just created" on purpose: it speaks of an assignment that was added and then not found
// again, which is a different case from a task or resource that was missing from the start.
inline constexpr const char* kAssignmentNotFoundAudit = "Assignment just created not found in MS Project.";
inline constexpr const char* kBuildOpenOptionsError = ":- Build Open Options from MPP Orlan Project.";
inline constexpr const char* kSelectOpenOptionsError = ":- Select Filter By Option.";
inline constexpr const char* kSelectViewError = ":- Select View from GLOBAL MPT.";
inline constexpr const char* kSelectFilterError = ":- Select Filter By Option from GLOBAL MPT.";
inline constexpr const char* kSelectGroupError = ":- Select Group By Option from GLOBAL MPT.";
// Opens a quotation and has no matching tail constant. The caller adds the view's name, the
// closing quote and the question mark, as in: Do you wish to apply the view:- 'Task Usage'?
inline constexpr const char* kApplyViewQuestion = "Do you wish to apply the view:- '";
inline constexpr const char* kMessageTitle = "Orlan";
// The same view name also stands in kDefaultOpenView and kAnalysisView. The three are separate
// constants, so changing one leaves the others as they are; decide for each use whether it should
// follow.
inline constexpr const char* kOptionsListView = "Task Usage";
// States a precondition: an operation works on the plan it opened itself, and that plan has to be
// both open and active. Activating another plan half way breaks the condition even though the
// first is still open.
inline constexpr const char* kNotOwnPlan = "The plan this operation opened is not open and active.";
// Has no trailing space, unlike kAnalysisProjectTitlePrefix, which is otherwise the same text.
// Code that appends a run number here has to add its own space: "Analysis Project for Run" with "
// 12", not with "12".
inline constexpr const char* kAnalysisPlanTitle = "Analysis Project for Run";
inline constexpr const char* kConsolidatedPlanCode = "Consolidated Project";
inline constexpr const char* kTemplatePublisher = "ORLAN";
// A file format identifier of the kind Microsoft Project takes when it saves, here for a template.
// It is matched by the application and not read by a user, so it must not be translated or
// reworded.
inline constexpr const char* kTemplateFormat = "MSProject.mpt";
// Like the template identifier above, but for a plan file, with the file version at its end. It is
// a format name and not a file name; kPlanFileExtension holds the extension.
inline constexpr const char* kVersion14SaveFormat = "MSProject.mpp.14";
inline constexpr const char* kReadOnlyMark = "(R/O)";
// The analysis plan of clsMSPPlanUpdate
inline constexpr const char* kAnalysisPlanError = ":- Update MPP Project Analysis Via Workfile.";
// Shorter than kAnalysisPlanError by the words "Via Workfile". That text speaks of the update as a
// whole from the workfile, this one of the update itself, so a failure may show which level was
// reached.
inline constexpr const char* kAnalysisRowError = ":- Update MPP Project Analysis.";
inline constexpr const char* kCreateTaskError = ":- Create a MSP_TASK.";
// Three lookups of a start date are told apart by what they look at: a task here, a project task
// next, an assignment after that. Writing a start date back has texts of its own, which begin with
// "Update".
inline constexpr const char* kTaskStartDateError = ":- Determine Task START Date.";
inline constexpr const char* kProjectTaskStartDateError = ":- Determine Project Task START Date.";
inline constexpr const char* kAssignmentStartDateLookupError = ":- Determine Assignment START Date.";
inline constexpr const char* kUpdateTaskError = ":- Update a MSP_TASK.";
inline constexpr const char* kTotalTaskError = ":- Update Total MSP_TASK.";
inline constexpr const char* kTaskTimephasedWorkError = ":- Update MSP_TASK Timephased Work.";
inline constexpr const char* kTaskRemainingWorkError = ":- Update MSP_TASK for Remaining Work.";
inline constexpr const char* kDeleteTaskError = ":- Delete a MSP_TASK.";
inline constexpr const char* kProjectStartDateError = ":- Update a MSP_TASK Project Start Date.";
// Covers the assignment's work, and the next text its timephased work. The same split is made for
// tasks, where kTaskTimephasedWorkError stands beside kUpdateTaskError.
inline constexpr const char* kAssignmentWorkError = ":- Update MSP_ASSIGNMENT Work.";
inline constexpr const char* kAssignmentTimephasedWorkError = ":- Update MSP_ASSIGNMENT Timephased Work.";
inline constexpr const char* kAssignmentStartDateError = ":- Update a MSP_ASSIGNMENT Start Date.";
// Explains hours that a plan did not take because its calendar has no working time on the
// assignment's date. The remedy it points to lies in the calendar, not in the hours.
inline constexpr const char* kNonWorkingTimeAudit =
    "Mismatch on Non-Working Time. MS Project set to non-working for assignment date.";
// Begins with "Total" where the next text begins with "Update a": this one is about adding up
// baseline work for a resource, the other about changing a resource.
inline constexpr const char* kTotalResourceBaselineError = ":- Total MSP_RESOURCE Baseline Work.";
inline constexpr const char* kUpdateResourceError = ":- Update a MSP_RESOURCE.";
inline constexpr const char* kResourceTimephasedWorkError = ":- Update MSP_RESOURCE Timephased Work.";
inline constexpr const char* kTaskCustomDetailsError = ":- Set Task Custom Details.";
inline constexpr const char* kAnalysisCodeNameError = ":- Get Project Analysis Code Name.";
// The view for the analysis plan. It equals kOptionsListView today but is a separate constant, so
// the analysis can be given another view without touching the options list.
inline constexpr const char* kAnalysisView = "Task Usage";

// clsMSPPlanDetails (COMCL028)
inline constexpr const char* kPlanDetailsCode = "COMCL028";
inline constexpr const char* kSummaryByTaskError = ":- Getting MSP Project Summary By Task.";
// Speaks of a task ID entered on a timesheet, while the next text speaks of validating a task ID
// in general and kValidateAssignmentError of the employee's assignment to it. The three name
// successive narrower questions about one ID.
inline constexpr const char* kValidateTaskEntryError = ":- Validate Task ID Entry from Timesheets.";
inline constexpr const char* kValidateTaskError = ":- Validate Task ID.";
inline constexpr const char* kValidateAssignmentError = ":- Validate Task ID Assignment.";
inline constexpr const char* kTaskSearchError = ":- Build Project Plan Task Search.";
inline constexpr const char* kClearSearchError = ":- Error Clearing SEARCH FORM Workfiles.";
// An identifier, not wording for a reader. It must stay distinct from kTimesheetFilterObjectID
// ("PRJFS016") and kPlanRunViewFilterObjectID ("PRJFS018"), which have the same shape.
inline constexpr const char* kTaskSearchObjectID = "PRJFS019";
// States what was found, and the next text states the project setting that turns it into a
// refusal. A missing assignment matters when the project is restricted to tasks with assignments.
inline constexpr const char* kNoAssignmentForEmployee = "No Assignment exists for this Task ID for this Employee.";
inline constexpr const char* kRestrictedToAssignments =
    "Project is restricted to 'Time Entry for Tasks With Assignments' only";
// Assignment work and task work are told apart because one employee's assignment can be complete
// while the task still has work left for others. kDisallowedWhenComplete names the setting that
// refuses either case.
inline constexpr const char* kAssignmentWorkComplete = "Task Assignment Work Complete.";
inline constexpr const char* kTaskWorkComplete = "Task Work Complete.";
// The setting covers both completed assignments and completed tasks, so this one sentence can
// explain kAssignmentWorkComplete as well as kTaskWorkComplete.
inline constexpr const char* kDisallowedWhenComplete =
    "Project is flagged to 'Disallow' entry of Tasks where Employee Assignment or Task work is complete.";
// A summary task in Microsoft Project gets its figures from the tasks below it. That is why the
// next text refuses actual and remaining work on it: hours belong on the tasks beneath.
inline constexpr const char* kSummaryTask = "Task is a Summary Task.";
inline constexpr const char* kNoTimeOnSummaryTasks =
    "Actual Work and Remaining Work may not be recorded against Summary Tasks.";
inline constexpr const char* kNoSuchTask = "No such Task ID";

// clsMSPPlanTime (COMCL042)
inline constexpr const char* kPlanTimeCode = "COMCL042";
inline constexpr const char* kBuildPlanError = ":- Error Building Plan.";
inline constexpr const char* kTimesheetPlanSelectError = ":- Error Building Timesheet Plan via Timephase Data.";
// The next text is this one with "Days" added. Treat the two as an outer and an inner part of the
// same processing when reading a log, and search with the full stop to separate them.
inline constexpr const char* kProcessTimephasedError = ":- Process Timephased Data.";
inline constexpr const char* kProcessTimephasedDaysError = ":- Process Timephased Data Days.";
inline constexpr const char* kAllocateTimephasedError = ":- Allocate Timephased Data to Employee Availability.";
inline constexpr const char* kTimephaseValueError = ":- Setup and Return Timephase Value.";
inline constexpr const char* kStoreAnalysisWorkfileError = ":- Store Project Analysis Workfile.";
inline constexpr const char* kTimeUsageBuildError = ":- Error Building Time Usage Plan Workfile.";
// A mode word in capitals, like kAnalysisUpdateMode ("UPDATE"). Comparing it by == with a plain C
// string compares addresses; turn one side into std::string or std::string_view to compare the
// letters.
inline constexpr const char* kUsageMode = "USAGE";
// clsPRPAnalysis (COMCL030) and clsMSPAnalysis (COMCL041): the analysis work tables
inline constexpr const char* kProjectAnalysisCode = "COMCL030";
inline constexpr const char* kPlanAnalysisCode = "COMCL041";
inline constexpr const char* kAnalysisUpdateMode = "UPDATE";
// Eight tildes stand in the place of an employee number for work that belongs to no employee, with
// kUnallocatedEmployeeName as the name beside it. In ASCII the tilde comes after digits and
// letters, so a comparison by character code sorts it last; a database collation may order it
// differently.
inline constexpr const char* kUnallocatedEmployeeNumber = "~~~~~~~~";
inline constexpr const char* kUnallocatedEmployeeName = "Unallocated";
inline constexpr const char* kCreateAnalysisHeaderError = ":- Create Project Analysis Header Workfile.";
inline constexpr const char* kAnalysisHeaderIdError = "- Get Project Analysis Header Workfile Unique ID.";
// The header can have been written when this appears: the failure lies in reading its id back.
// Detail rows need that id, so loading cannot sensibly go on without it.
inline constexpr const char* kAnalysisHeaderIdMissing = "The new analysis header's id could not be read back.";
inline constexpr const char* kLoadingAnalysisWorkfilesError = ":- Error Loading Project Analysis Workfiles.";
inline constexpr const char* kLoadAnalysisWorkfileError = ":- Load Project Analysis Workfile.";
inline constexpr const char* kAnalysisStartDateError = ":- Determine Project START Date from Analysis Workfile.";
inline constexpr const char* kAvailabilityDatesError = ":- Calculate Resource Availability Date Ranges.";
// Names an order of calls: the analysis has to be initialised before it is used. Similar texts
// exist for the resource, project and calendar selections and for the plan run update.
inline constexpr const char* kAnalysisNotInitialised = "The project analysis was not initialised.";
inline constexpr const char* kAllocateTimephasedCostError = ":- Allocate Timephased Cost By Date.";
inline constexpr const char* kAnalysisAdjustmentError = ":- Error Processing Project Analysis Workfile Detail.";
// clsPRPTimesheets (COMCL036)
inline constexpr const char* kTimesheetsSelectedCode = "COMCL036";
// Identifies the filter, with kTimesheetFilterOption as the option that goes with it. The plan run
// view has a pair of its own, "PRJFS018" with "Select", so an identifier and an option from
// different pairs should not be mixed.
inline constexpr const char* kTimesheetFilterObjectID = "PRJFS016";
inline constexpr const char* kTimesheetFilterOption = "Update";
// From here to kProcessingDetailWorkfile the texts tell the user what is going on. They end in
// three dots, carry no ":- " and report no failure, so they do not belong in an error report.
inline constexpr const char* kPreparingToRunFilter = "Preparing to Run Filter...";
inline constexpr const char* kClearingWorkfiles = "Clearing workfiles...";
inline constexpr const char* kAssigningTimesheets = "Assigning Timesheets to Project Plan run...";
inline constexpr const char* kPreparingToBuildDetail = "Preparing to Build Detail...";
inline constexpr const char* kBuildingDetailWorkfile = "Building Detail Workfile...";
inline constexpr const char* kProcessingDetailWorkfile = "Processing Detail Workfile...";
// Has neither a leading ":- " nor a closing full stop, unlike the log texts below it. It reads as
// a heading to which kContactSupportForAssistance can be added as a sentence of its own.
inline constexpr const char* kErrorSelectingProjectsForRun = "Error Selecting Projects for Project Planning Run";
inline constexpr const char* kErrorAddingProjectsForRun = "Error Adding Projects for Project Planning Run";
inline constexpr const char* kContactSupportForAssistance = "Please contact Orlan Support for assistance.";
inline constexpr const char* kErrorBuildingProjectsSelected = ":- Error Building Projects Selected for Updating.";
inline constexpr const char* kErrorSelectingProjectFilter = ":- Error Selecting Project Filter.";
inline constexpr const char* kErrorAddingRunTimesheetItems = ":- Error Adding Project Plan Run Timesheet Items.";
inline constexpr const char* kErrorBuildingSelectedWorkfile = ":- Error Building Selected Workfile.";
inline constexpr const char* kErrorProcessingSelectedWorkfile = ":- Error Processing Selected Workfile.";
inline constexpr const char* kErrorGettingTaskName = ":- Error getting MSP Task Name.";
// Names resources, where the next text names the workfile. Both begin ":- Recalculate", so that
// noun is what shows which totals were being worked out.
inline constexpr const char* kErrorRecalculatingResourcesWork = ":- Recalculate Resources Work.";
inline constexpr const char* kErrorRecalculatingWorkfileWork = ":- Recalculate Workfile Work.";
// Repeated word for word as kErrorUpdatingProjectSelectFlag for COMCL034. A report has to carry
// the class code, here COMCL036, to show whether timesheets or projects were being selected.
inline constexpr const char* kErrorUpdatingSelectFlag = ":- Error Updating Select Flag.";
inline constexpr const char* kErrorUpdatingRunTimesheetItems = ":- Error Updating Project Plan Run Timesheet Items.";
inline constexpr const char* kErrorRemovingNonSelectedTimesheets = ":- Error Removing Non Selected Timesheets.";
inline constexpr const char* kErrorRemovingTimesheetFromRun = ":- Error removing Timesheet record from Project Plan run.";
inline constexpr const char* kErrorDeletingRunTimesheetItems = ":- Error Deleting Project Plan Run Timesheet Items.";
inline constexpr const char* kErrorSelectingTimesheets = ":- Error Selecting/Deselecting Timesheets.";
inline constexpr const char* kErrorCheckingTimesheetSelectable = ":- Error Checking Can Timesheets be Selected.";
// Negative hours have a check and a failure text of their own, apart from the general one above.
// This text means that the check could not be made; kNegativeGroupSum is the answer when it was
// made and the line was refused.
inline constexpr const char* kErrorCheckingNegativeTimesheets = ":- Error Checking Can Negative Timesheets be Selected.";
inline constexpr const char* kErrorCheckingHoursChangeable = ":- Error Checking Can ACTUAL Timesheets Hours be Changed.";
inline constexpr const char* kErrorReconcilingResources = ":- Error Reconciling Resources Selected.";
inline constexpr const char* kErrorReconcilingResourceProjects = ":- Error Reconciling Resource/Projects Selected.";
inline constexpr const char* kErrorReconcilingHours = ":- Error Reconciling Timesheet Hours By Resource.";
inline constexpr const char* kErrorClearingWorkfiles = ":- Error Clearing Workfiles.";
inline constexpr const char* kFilterAnalysisUnread = "The analysis codes of the saved filter could not be read.";
// Gives the form a key must have: conditions "column = value" joined by AND, on columns of the
// timesheet line. A key using OR, or another comparison such as ">", does not have that form.
inline constexpr const char* kUnreadableDaysheetKey =
    "The timesheet key must be conditions 'column = value' on timesheet line columns joined by AND.";
inline constexpr const char* kNoProjectPlan = "This project does not have a project plan and may not be selected.";
// The pieces of a literal are joined by the compiler with nothing between them. The blank line
// before "Only" therefore comes from the \r\n\r\n that ends the first piece, not from the line
// break in the source.
inline constexpr const char* kNoTaskUID =
    "This timesheet does not have a Project Plan 'Task UID' and may not be selected. \r\n\r\n"
    "Only timesheets with a 'Task UID' may be updated to Project Plans.";
// Unlike kNoTaskUID, the timesheet has a Task UID here, but the plan no longer holds it. The text
// ends in a line break, so anything appended, such as a note, starts on a new line.
inline constexpr const char* kTaskNoLongerInPlan =
    "This timesheet Project Plan 'Task UID' no longer exists on the Project Plan and may not be selected. \r\n\r\n"
    "Only timesheets with a 'Task UID' that exists on Project Plans may be updated.\r\n";
// Refuses a task that exists, because of its kind. It ends in a line break just as
// kTaskNoLongerInPlan does, which kNoTaskUID does not, so a caller that appends text gets a
// different layout there.
inline constexpr const char* kSummaryTaskNotSelectable =
    "This timesheet Project Plan Task is a Summary Task and may not be selected. \r\n\r\n"
    "Actual and Remaining Work may not be updated to Summary Tasks.\r\n";
// A note to go with a refusal, not a refusal itself. The first piece ends in "be " with a space,
// which must stay or the joined sentence reads "bechanged".
inline constexpr const char* kPostedTaskNote =
    "NOTE:- A 'System Administration' function can be used that allows Tasks linked to posted Timesheets to be "
    "changed.";
inline constexpr const char* kPlanLockedForEditing = "This project plan is locked for editing and may not be selected.";
// Tells the user the rule: what counts is the sum for one employee, project, task and date, and a
// sum of zero is accepted. Lines of 8 and -3 hours give 5 and pass, 4 and -4 give 0 and pass,
// while 2 and -3 give -1 and are refused.
inline constexpr const char* kNegativeGroupSum =
    "The sum of timesheets for this Employee/Project/Task/Date is negative and may not be selected. \r\n\r\n"
    "Negative Hours may only be selected where the above sum is greather than or equal to zero.";
// Ends in "Run# " with a space, so the run's number goes straight after it, as in "Run# 42". The
// type named in quotes is the title that pUpdateActualWork returns; a change of that title has to
// be made here as well.
inline constexpr const char* kAlreadyAssignedToRun = "Timesheet already assigned to 'Update Actual Work' Project Plan Run# ";
// A later state than kAlreadyAssignedToRun: there the timesheet waits on a run, here its hours
// have already gone into the plans. Taking it up again would count the hours twice. The run's
// number follows here too.
inline constexpr const char* kAlreadyUploadedOnRun =
    "Timesheet already uploaded to Microsoft Project Plans on 'Update Actual Work' Project Plan Run# ";

// clsPRPPlanRunView (COMCL038)
inline constexpr const char* kPlanRunViewCode = "COMCL038";
// Goes with kPlanRunViewFilterOption, "Select". The timesheet selection uses another pair, so both
// constants have to be changed together if this view is to read a different filter.
inline constexpr const char* kPlanRunViewFilterObjectID = "PRJFS018";
inline constexpr const char* kPlanRunViewFilterOption = "Select";
inline constexpr const char* kFindingPlanRuns = "Finding Project Plan Runs...";
// An empty result, not a failure, which is why there is no ":- ". A search that breaks off is
// reported with kErrorBuildingPlanRunsForView instead.
inline constexpr const char* kNoPlanRunsFound = "No Project Plan Runs found for this filter selection";
inline constexpr const char* kErrorBuildingPlanRunsForView = ":- Error Building Plan Runs Selected for Viewing.";
// Saved filters belong to a logon, so a filter that one logon saved does not serve another. The
// message means that no filter was there to run, not that the filter found nothing.
inline constexpr const char* kSavedFilterMissing = "The saved filter is not there for this logon.";

// clsPRPResources (COMCL035)
inline constexpr const char* kResourcesSelectedCode = "COMCL035";
// The selection depends on an earlier call that gives it what it works with, as the initialising
// methods of clsPlanRunControls and clsProjOrlanParams take the connection and the context. This
// is a mistake in the order of calls, not in the data.
inline constexpr const char* kResourcesNotInitialised = "The resource selection was not initialised.";
inline constexpr const char* kErrorFindingResourceCalendar = ":- Find Resources Working Calendar.";
inline constexpr const char* kErrorUpdatingEmployeeLastUpdated = ":- Update Employee Last Updated for Planning.";
// This text has "Records" in it, and the next has "By Project" instead. They separate removing the
// resources related to a selection from removing those that came in through a project.
inline constexpr const char* kErrorRemovingRelatedResources = ":- Error Removing Related Resource Records.";
inline constexpr const char* kErrorRemovingResourcesByProject = ":- Error Removing Related Resource By Project.";
// The same sentence is used as kErrorRemovingNonSelectedProjects for COMCL034, and
// kErrorRemovingNonSelectedProjectResources below also has a twin there. The class code decides
// whether resources or projects were being removed.
inline constexpr const char* kErrorRemovingNonSelectedRecords = ":- Error Removing Non Selected Records.";
inline constexpr const char* kErrorRemovingNonSelectedProjectResources =
    ":- Error Removing Non Selected Project Resource Records.";
// Shares its words with kErrorDeletingProjectPlanRunItems of COMCL034. The items of a run are
// handled by several selections, so the words do not say which one was at work.
inline constexpr const char* kErrorDeletingPlanRunItems = ":- Error Deleting Project Plan Run Items.";
inline constexpr const char* kErrorUpdatingPlanRunItems = ":- Error Updating Project Plan Run Items.";
inline constexpr const char* kErrorCheckingProjectsForResource = ":- Check Projects Selected for Resource.";
inline constexpr const char* kErrorCheckingProjectsBaseCalendar =
    ":- Check Projects Selected Have Base Calendar for Resource.";
// Asks whether the employee has any availability, while the next text asks whether the resource is
// available for planning. A resource can pass one and fail the other, so keep both texts.
inline constexpr const char* kErrorCheckingEmployeeAvailability = ":- Check Resource has Employee Availability.";
inline constexpr const char* kErrorCheckingAvailableForPlanning = ":- Check Resource Available for Planning.";
// Closes a list that was cut short. It starts in lower case because it continues the entries
// before it and is not a sentence of its own.
inline constexpr const char* kAndMore = "and more....";
inline constexpr const char* kErrorBuildingResourcesSelected = ":- Error Building Resources Selected fopr Updating.";
inline constexpr const char* kErrorSelectingResourcesViaProjects = ":- Error Selecting Resources VIA Projects.";
inline constexpr const char* kErrorReturnFilterOptions = ":- Error Return Filter Options.";
inline constexpr const char* kErrorAddingPlanRunItems = ":- Error Adding Project Plan Run Items.";
inline constexpr const char* kErrorBuildingDataChangedList = ":- Error Building Employee Data Changed List.";
inline constexpr const char* kErrorCheckingResourcesHaveProjects = ":- Resource has assigned Projects.";
inline constexpr const char* kErrorReconcilingResourceCrossReferences = ":- Reconcile Resources Cross Reference.";
inline constexpr const char* kAssigningResources = "Assigning resources to Project Plan run...";
inline constexpr const char* kGeneratingWorkfile = "Generating workfile...";
inline constexpr const char* kErrorSelectingResourcesForRun = "Error Selecting Resources for Project Planning Run";
inline constexpr const char* kErrorAddingResourcesForRun = "Error Adding Resources for Project Planning Run";
// Looks from resources to projects, and the next text from projects to resources. The calendar
// selection has the same two directions in kNoRelatedProjectsForCalendars and
// kNoRelatedCalendarsForProjects.
inline constexpr const char* kNoRelatedProjectsForResources = "No related projects found for this resource selection";
inline constexpr const char* kNoRelatedResourcesForProjects = "No related resources for this project selection";

// clsPRPProjects (COMCL034)
inline constexpr const char* kProjectsSelectedCode = "COMCL034";
// As with the resource selection, this points to a missing initialising call before use. Each
// selection names itself in its own text, so the sentence shows which object was not set up.
inline constexpr const char* kProjectsNotInitialised = "The project selection was not initialised.";
inline constexpr const char* kErrorReadingPlanRunItems = ":- Error Reading Project Plan Run Items.";
inline constexpr const char* kErrorReturningFilterOptions = ":- Error Returning Filter Options.";
inline constexpr const char* kErrorCheckingProjectTemplate = ":- Check for valid Project Template.";
inline constexpr const char* kErrorSelectingProject = ":- Error Selecting Project.";
// Projects can be selected directly, through calendars or through resources, and each way has its
// own text. "VIA" in a report shows that the projects were derived from another selection rather
// than chosen by the user.
inline constexpr const char* kErrorSelectingProjectViaCalendars = ":- Error Selecting Project VIA Calendars.";
inline constexpr const char* kErrorSelectingProjectViaResources = ":- Error Selecting Project VIA Resources.";
inline constexpr const char* kAssigningProjects = "Assigning Projects to Project Plan run...";
inline constexpr const char* kErrorUpdatingProjectSelectFlag = ":- Error Updating Select Flag.";
inline constexpr const char* kErrorBuildingProjectsWorkfile = ":- Error Building Selected Workfile.";
inline constexpr const char* kErrorAddingProjectPlanRunItems = ":- Error Adding Project Plan Run Items.";
inline constexpr const char* kErrorReadingProjectPlanDetails = ":- Read MSP PROJECT PLAN Details.";
// Projects that are not selected are removed in three ways, told apart by "Calendar", "Resource"
// or neither. The one naming resources has the same words as a text of COMCL035, so the code in
// front matters there.
inline constexpr const char* kErrorRemovingNonSelectedCalendarProjects =
    ":- Error Removing Non Selected Project Calendar Records.";
inline constexpr const char* kErrorRemovingNonSelectedResourceProjects =
    ":- Error Removing Non Selected Project Resource Records.";
inline constexpr const char* kErrorRemovingNonSelectedProjects = ":- Error Removing Non Selected Records.";
inline constexpr const char* kErrorDeletingProjectPlanRunItems = ":- Error Deleting Project Plan Run Items.";
inline constexpr const char* kErrorCheckingCalendarsForProject = ":- Check Calendars Selected for Project.";
// Concerns whether a calendar is a base calendar. In Microsoft Project a base calendar is one that
// projects, tasks and resources can be built on, whereas a resource's own calendar holds
// departures from it.
inline constexpr const char* kErrorCheckingCalendarIsBaseCalendar = ":- Check Calendar for Projects for Base Calendar.";
inline constexpr const char* kErrorCheckingResourcesForProject = ":- Check Resources Selected for Project.";
inline constexpr const char* kErrorCheckingResourcesBaseCalendar =
    ":- Check Resources Selected Have Base Calendar for Project.";
inline constexpr const char* kErrorCheckingBaseCalendarForProject = ":- Check for Base Calendar for Project.";
// The combination of project and resource is checked here, and the text before it checks the
// project alone. The "/Resource" in the wording is what keeps the two apart.
inline constexpr const char* kErrorCheckingBaseCalendarForProjectResource =
    ":- Check for Base Calendar for Project/Resource.";
inline constexpr const char* kErrorCheckingResourcesAvailability =
    ":- Check Resources have Employee Availability for Project.";
// A plain sentence without ":- ", giving a cause. It says that the calendar could not be read,
// which must not be taken to mean that the employee has no availability.
inline constexpr const char* kErrorReadingAvailabilityCalendar = "The employee's availability calendar could not be read.";
inline constexpr const char* kErrorCheckingProjectAllowsResourceDelete = ":- Check project Allows Resource Delete.";
// Asks about recorded time, while the next text asks about assignment work. A plan may hold
// assigned work with no hours recorded yet, so neither check stands in for the other.
inline constexpr const char* kErrorCheckingAllProjectsForTime = ":- Check All Projects for Time Recorded.";
inline constexpr const char* kErrorCheckingProjectAssignmentWork = ":- Check for any Project Assignment Work.";
inline constexpr const char* kErrorCheckingProjectsExist = ":- Error Checking Projects Exist.";
inline constexpr const char* kErrorCheckingProjectsAssigned = ":- Error Checking Projects Assigned.";
inline constexpr const char* kErrorCheckingResourcesAssigned = ":- Error Checking Resources Assigned.";
inline constexpr const char* kErrorReconcilingCalendarCrossReference = ":- Reconcile Calendar Cross Reference.";
inline constexpr const char* kErrorReconcilingResourcesCrossReference = ":- Reconcile Resources Cross Reference.";
inline constexpr const char* kErrorFindingResourcesWorkingCalendar = ":- Find Resources Working Calendar.";
// Two ways of bringing project details into line have separate texts; the next one adds "via Run
// Items" for the way that goes through the items of the run.
inline constexpr const char* kErrorReconcilingProjectDetails = ":- Error Reconciling Project Details.";
inline constexpr const char* kErrorReconcilingProjectDetailsViaItems =
    ":- Error Reconciling Project Details via Run Items.";
inline constexpr const char* kErrorRefreshingProjectPlanRunItems = ":- Error Refreshing Project Plan Run Items.";

// clsPRPCalendars (COMCL033)
inline constexpr const char* kCalendarsSelectedCode = "COMCL033";
inline constexpr const char* kCalendarsNotInitialised = "The calendar selection was not initialised.";
inline constexpr const char* kErrorBuildingCalendarsSelected = ":- Error Building Calendars Selected fopr Updating.";
// Mirrors kErrorSelectingResourcesViaProjects: the calendars are reached through the projects, so
// a failure here may have its cause in the project selection.
inline constexpr const char* kErrorSelectingCalendarsViaProjects = ":- Error Selecting Calendars VIA Projects.";
inline constexpr const char* kAssigningCalendars = "Assigning calendars to Project Plan run...";
inline constexpr const char* kErrorSelectingCalendarsForRun = "Error Selecting Calendars for Project Planning Run";
inline constexpr const char* kErrorAddingCalendarsForRun = "Error Adding Calendars for Project Planning Run";
// The selection was read correctly and nothing matched it. As with the resource texts of the same
// kind there is no ":- ", because nothing failed.
inline constexpr const char* kNoRelatedProjectsForCalendars = "No related projects found for this calendar selection";
inline constexpr const char* kNoRelatedCalendarsForProjects = "No related calendars for this project selection";
inline constexpr const char* kErrorRemovingRelatedCalendars = ":- Error Removing Related Calendar Records.";
inline constexpr const char* kErrorCheckingCalendarDays = ":- Check Calendar has Days Generated.";
// Asks whether projects are selected for the calendar, while the next text asks whether they
// already exist for it. The second matters when adding, since something already there cannot be
// added anew.
inline constexpr const char* kErrorCheckingProjectsForCalendar = ":- Check Projects Selected for Calendar.";
inline constexpr const char* kErrorCheckingProjectsExistForCalendar =
    ":- Check Projects Selected Already Exist for Calendar.";
inline constexpr const char* kErrorCheckingProjectsBaseCalendars = ":- Check Projects for Base Calendars for Calendar.";
inline constexpr const char* kErrorCheckingCalendarProjects = ":- Calendar has assigned Projects.";
inline constexpr const char* kErrorUpdatingCalendarForPlanning = ":- Update Employee Last Updated for Planning.";

// clsPRPUpdate (COMCL037)
inline constexpr const char* kPlanRunUpdateCode = "COMCL037";
// Tells the caller that the run was not attempted because initialising was left out. That is
// unlike a failed update, where a step and its cause are reported.
inline constexpr const char* kPlanRunUpdateNotInitialised = "The plan run update was not initialised.";
// What a logon holding a run's claim is doing, as a second logon is told.
inline constexpr const char* kClaimCancelling = "cancelling the plan run";
// The claim texts start in lower case, begin with a verb in "-ing" and have no full stop because
// they are set into a longer sentence. A new one has to keep that shape to read properly for the
// second logon.
inline constexpr const char* kClaimRemovingItems = "removing the plan run's items";
inline constexpr const char* kClaimRemovingTimesheetItems = "removing the plan run's timesheet items";
// Even checking a run holds the claim, so a second logon can be turned away before anything has
// been changed.
inline constexpr const char* kClaimCheckingRun = "checking the plan run may be carried out";
inline constexpr const char* kClaimCarryingOut = "carrying out the plan run";
inline constexpr const char* kClaimOpeningPlans = "opening the plan run's plans";
inline constexpr const char* kClaimStampingTimesheets = "stamping the plan run on its timesheet lines";
inline constexpr const char* kErrorCancellingPlanRun = ":- Error Cancelling project plan run.";
inline constexpr const char* kErrorRemovingProjectsFromRun = ":- Error removing Projects from Planning run.";
inline constexpr const char* kErrorRemovingTimesheetItemsFromRun =
    ":- Error removing Projects from Timeshet Items Planning run.";
// Covers the checks common to every run type, as its ending says. The texts below cover checks for
// particular kinds of run, so this one says nothing about which type was being checked.
inline constexpr const char* kErrorCheckingAllRunTypes =
    ":- Error Checking Okay to Proceed with Project Update - All Run Types.";
// The text names no kind of run, although the constant does. In a log it is the sentence with
// "Project Update." and nothing after it; the one for all run types goes on.
inline constexpr const char* kErrorCheckingPlanAddDelete = ":- Error Checking Okay to Proceed with Project Update.";
// Means that testing the folder broke off. The user's message about storage that cannot be used is
// kPlanStorageAccessError.
inline constexpr const char* kErrorCheckingFolderAccess = ":- Error Checking MS Project Folder Access.";
inline constexpr const char* kErrorCheckingCalendarUpdate = ":- Error Checking Okay to Proceed with Calendar Update.";
inline constexpr const char* kErrorCheckingResourceUpdate = ":- Error Checking Okay to Proceed with Resource Update.";
inline constexpr const char* kErrorCheckingTimesheetUpdate =
    ":- Error Checking Okay to Proceed with Timesheet Update.";
inline constexpr const char* kErrorCheckingPlanning = ":- Error Checking Okay to Proceed with Planning.";
inline constexpr const char* kErrorCheckingAnalysisProjects = ":- Check Project Analysis Projects selected.";
inline constexpr const char* kErrorCheckingAnalysis = ":- Error Checking Okay to Proceed with Analysis.";
inline constexpr const char* kErrorAddingProjectPlans = ":- Error Adding Project Plans.";
inline constexpr const char* kErrorDeletingProjectPlans = ":- Error Deleting Project Plans.";
inline constexpr const char* kErrorValidatingPlanExists = ":- Validate Orlan Project Plan Exists.";

// The general failure of an update. kErrorUpdatingPlansForProjects, kErrorUpdatingPlansForWork and
// kErrorUpdatingPlansForAnalysis begin with the same words and add what was being updated, so
// search with the full stop to find this one.
inline constexpr const char* kErrorUpdatingProjectPlans = ":- Error Updating Project Plans.";
// A run type the operation does not know, named between the two.
inline constexpr const char* kRunTypeUnknown = "The run type ";
// Starts with a space because the type's title stands right before it. Titles are matched with
// letter case: the stored title is "Planning", so a run holding "planning" gives "The run type
// planning is none of the plan run types..." and is not changed.
inline constexpr const char* kRunTypeUnknownLeft =
    " is none of the plan run types (matched exactly, letter case included): the run is left as it is.";
inline constexpr const char* kErrorOpeningProjectPlans = ":- Error Opening Project Plans.";
inline constexpr const char* kErrorOpeningPlansForPlanning = ":- Error Opening Project Plans for Planning.";
inline constexpr const char* kErrorStampingTimesheetRun = ":- Error Updating DAYSHEETDETAIL Plan Run ID.";
inline constexpr const char* kErrorGettingPlanProjectsSelected = ":- Get Plan Projects Selected.";
inline constexpr const char* kErrorGettingPlanTimesheetsSelected = ":- Get Plan Timesheets Selected.";
inline constexpr const char* kErrorInitialisingRunProgress = ":- Error Initialising Calendar Run Progress Bar.";
// The plans may already have been changed when this is reported, as it is the run's status that
// could not be set. The status then does not show how far the work got.
inline constexpr const char* kErrorUpdatingRunToComplete = ":- Error Updating Project Plan Status to Complete.";
inline constexpr const char* kErrorUpdatingPlansForProjects = ":- Error Updating Project Plans for Projects.";
inline constexpr const char* kErrorUpdatingPlansForWork = ":- Error Updating Project Plans for Actual/Remaining Work.";
inline constexpr const char* kErrorBuildingOpenOptions = ":- Error Building Open Options List.";
inline constexpr const char* kErrorSelectingViewOption = ":- Error Selecting View Option.";
inline constexpr const char* kErrorSelectingFilterByOption = ":- Error Selecting Filter By Options.";
inline constexpr const char* kErrorSelectingGroupByOption = ":- Error Selecting Group By Option.";
// The open options come from a criteria row that belongs to the caller. With the row gone there is
// nothing to fall back on, which is why it has a message of its own.
inline constexpr const char* kNoMenuCriteriaRow = "The caller's menu criteria row is missing.";
inline constexpr const char* kAnalysisRangeFailed = "The project analysis codes could not be read.";
inline constexpr const char* kErrorGettingPlanCalendarsSelected = ":- Get Plan Calendars Selected.";
inline constexpr const char* kErrorGettingPlanResourcesSelected = ":- Get Plan Resources Selected.";
inline constexpr const char* kErrorDeletingSharerCalendars = ":- Error Deleting Sharer Project Calendars.";
inline constexpr const char* kErrorDeletingSharerResources = ":- Error Deleting Sharer Project Resources.";
// Begins with a space so that it can be put straight after a name: "Night Shift" becomes "Night
// Shift Master Calendar". Without the space the words would run together.
inline constexpr const char* kMasterCalendarSuffix = " Master Calendar";
// Ends in a colon and a space, so the plan or the cause is appended directly. Several texts
// further down, such as kPlanNotCreated and kPlanNotDeleted, are built in the same way.
inline constexpr const char* kPlanNotChanged = "The plan did not take the change: ";
inline constexpr const char* kErrorCheckingProjectLocking = ":- Error Checking Project Locking.";
inline constexpr const char* kErrorUpdatingPlanRunItemTitles = ":- Error Updating Project Plan Run Items.";
inline constexpr const char* kErrorValidatingEmployeeOnPlans = ":- Validate Employee Exists on Project Plans.";
inline constexpr const char* kErrorCheckingCalendarLocking = ":- Error Checking Project Calendar Locking.";
inline constexpr const char* kErrorUpdatingEmployeeCalendarName = ":- Error Updating Employee Working Calendar Name.";
inline constexpr const char* kErrorDeletingEmployeeCalendar = ":- Error Deleting Employee Working Calendar.";
inline constexpr const char* kErrorUpdatingEmployeeResourceName = ":- Error Updating Employee Resource Name.";
inline constexpr const char* kErrorValidatingCalendarOnPlans = ":- Validate Calendar Exists on Project Plans.";
inline constexpr const char* kErrorUpdatingCalendarName = ":- Error Updating Calendar Name.";
// An announcement before the work starts, not an error: changing a title on a plan linked to a
// resource pool needs Microsoft Project itself. The pieces join without a separator, so the space
// after "Microsoft" at the end of the first one must stay.
inline constexpr const char* kPoolUpdateRequired =
    "Microsoft Project Resource Pool Update Required.\r\n\r\nPLEASE NOTE: This Project is linked to a Microsoft "
    "Project Resource Pool.  Microsoft Project will be invoked during this process to effect the 'Project Title' "
    "change.  Please wait until all updating has completed before continuing to use Orlan.";
inline constexpr const char* kErrorUpdatingPlansForAnalysis = ":- Error Updating Project Plans for Analysis.";
inline constexpr const char* kErrorCreatingAnalysisPlan = ":- Create the Analsysi MSP project Plans.";
inline constexpr const char* kErrorAddingAnalysisTasks = ":- Update MSP Project from Project Analysis.";
inline constexpr const char* kErrorAddingAnalysisResources = ":- Update MSP Project with Resources.";
inline constexpr const char* kErrorAddingAnalysisCalendars = ":- Update MSP Project with Calendars.";
// The five stages run from data and plan through calendars and resources to tasks with
// assignments. In Microsoft Project an assignment joins a task to a resource, so the resource has
// to be there before the assignment can be made.
inline constexpr const char* kBuildingAnalysisData = "Updating (Build Analysis Data)...";
inline constexpr const char* kCreatingAnalysisPlan = "Updating (Create Project Plan)...";
inline constexpr const char* kAddingAnalysisCalendars = "Updating (Add Calendars)...";
inline constexpr const char* kAddingAnalysisResources = "Updating (Add Resources)...";
inline constexpr const char* kAddingAnalysisTasks = "Updating (Add Tasks/Assignments)...";
// Includes the dot, so it is added to a name as it stands: "Plan" becomes "Plan.mpp". Adding
// another dot would give "Plan..mpp".
inline constexpr const char* kPlanFileExtension = ".mpp";
// Opens a quotation that kCalendarStopTail closes. With a calendar named "Night Shift" the two
// give: STOP:- Calendar 'Night Shift' could not be added to analysis plan. Using one without the
// other leaves a stray quote.
inline constexpr const char* kCalendarStopHead = "STOP:- Calendar '";
inline constexpr const char* kCalendarStopTail =
    "' could not be added to analysis plan.\r\n\r\nPlease check 'Calendar' details in ORLAN to ensure that the "
    "following are correctly defined:-\r\n\r\n(a) Working Calendar Days\r\n(b) Time Ranges (Shifts)\r\nIf "
    "problems persist, please contact Orlan Support for assistance.";
// Works with kResourceStopTail as the calendar pair above does. The tails are not interchangeable:
// this one sends the user to the employee's details, the other to the calendar's days and shifts.
inline constexpr const char* kResourceStopHead = "STOP:- Resource '";
inline constexpr const char* kResourceStopTail =
    "' could not be added to analysis plan.\r\n\r\nPlease check 'Employee' details in ORLAN to ensure that the "
    "following are defined:-\r\n\r\n(a) Profit Centre\r\n(b) Country Code\r\n(c) Employee Position\r\n(d) "
    "Employement Basis\r\n(e) Supplier\r\n\r\nIf problems persist, please contact Orlan Support for assistance.";
// What follows the colon is supplied by the caller. The texts from here to kPlanNotUpdated
// separate a plan that was not made, not removed, already present, not marked as pool or not given
// its hours, since each leaves the files in a different state.
inline constexpr const char* kPlanNotCreated = "The plan was not created: ";
inline constexpr const char* kPlanNotDeleted = "The plan was not deleted: ";
// Protects a file that the run did not make: a plan already present under the name is kept and the
// run does not replace it. Cleaning up after such a run must spare that file too.
inline constexpr const char* kPlanAlreadyThere =
    "A plan of that name was there before the run and is not written over: ";
inline constexpr const char* kPlanNotMadePool = "The plan was not marked as the resource pool: ";
// The run's own file is still on disk after this message. Because a plan already there is not
// written over, the leftover can get in the way of the next attempt until it is removed.
inline constexpr const char* kPlanLeftBehind = "The plan the run wrote could not be removed: ";
inline constexpr const char* kPlanNotUpdated = "The plan did not take the run's hours: ";
// From here to kUpdatingRemainingWork the texts tell the user which kind of run is being carried
// out. They are separate from the titles in clsPlanRunControls, which are stored in the table and
// matched; these can be reworded without touching stored runs.
inline constexpr const char* kAddingProjectPlans = "Adding Project Plans...";
inline constexpr const char* kDeletingProjectPlans = "Deleting Project Plans...";
inline constexpr const char* kAddingCalendars = "Adding Calendars to Project Plans...";
inline constexpr const char* kChangingCalendarDetails = "Changing Calendar Details...";
inline constexpr const char* kDeletingCalendars = "Deleting Calendars from Project Plans...";
inline constexpr const char* kAddingResources = "Adding Resources to Project Plans...";
inline constexpr const char* kChangingResourceDetails = "Changing Resource Details...";
inline constexpr const char* kDeletingResources = "Deleting Resource from Project Plans...";
inline constexpr const char* kOpeningPlansForPlanning = "Opening Project Plans for Planning...";
// Analysis has two progress texts, one for opening the plan and the next but one line for updating
// it, because creating an analysis and looking at it are separate actions. Planning has a text for
// opening only.
inline constexpr const char* kOpeningPlansForAnalysis = "Opening Project Plans for Analysis...";
inline constexpr const char* kUpdatingPlansForAnalysis = "Updating Project Plans for Analysis...";
inline constexpr const char* kUpdatingActualWork = "Updating Actual Work...";
inline constexpr const char* kUpdatingRemainingWork = "Updating Remaining Work...";

// The rollback texts name what is being released: calendars, resources, projects or timesheets.
// The planning one names projects and resources together, as such a run holds both.
inline constexpr const char* kRollingBackCalendars = "Rolling back calendar assignments...";
inline constexpr const char* kRollingBackResources = "Rolling back resource assignments...";
inline constexpr const char* kRollingBackProjects = "Rolling back project assignments...";
inline constexpr const char* kRollingBackTimesheets = "Rolling back timesheet assignments...";
inline constexpr const char* kRollingBackPlanning = "Rolling back project and resource assignments...";
// Goes further than the other rollback texts: besides the project assignments it covers the
// Analysis Project, which the run itself created.
inline constexpr const char* kRollingBackAnalysis = "Rolling back project assignments and Analysis Project...";
// Ends in a space, so the run's number is added directly: run 12 gives "Analysis Project for Run
// 12". kAnalysisPlanTitle has the same words without that space.
inline constexpr const char* kAnalysisProjectTitlePrefix = "Analysis Project for Run ";

// The run was gone when it was looked for, for instance because the user's list was out of date.
// That is why the advice is to refresh and not to correct anything.
inline constexpr const char* kRunControlMissing =
    "Project Plan Run Control does not exist.\r\n\r\nPlease refresh run details and try again.";
// A run has to be in the status stored as "10" before it may change plans. One that is under way,
// in review, cancelled or completed is refused, which keeps the same run from being carried out
// twice.
inline constexpr const char* kRunStatusNotCreated =
    "Project Plan run status does not allow update.\r\n\r\nRun status must be 'Created' in order to update project "
    "plans.  Please refresh project plan runs and try again.";
// Microsoft Project has to be closed on starting, since a session the user has open could hold
// plans or be mistaken for the one the operation uses.
inline constexpr const char* kPlanningApplicationOpen =
    "Microsoft Project is currently open and must be closed in order to be able to Add, Change, Update or Delete "
    "information from Project Plans using Orlan.\r\n\r\nPlease close all Microsoft Project sessions and try again.";
// Names two possible causes, a wrong root path and missing permissions, because a failed test of
// the folder does not tell them apart. The root path is the parameter handed out by
// clsProjOrlanParams::pMSProjectPlanStorageRootPath.
inline constexpr const char* kPlanStorageAccessError =
    "Project Plan file storage access error.\r\n\r\nUnable to open or update Microsoft Project plans due to issues "
    "with accessing the file storage area.\r\n\r\nThis problem could be caused by either:-\r\n\r\n(a) Project Orlan "
    "Parameters for 'MS Project Plan Root Path' being invalid\r\n(b) Permissions at 'MS Project Plan Root Path' "
    "insufficient to enable storing or updating of data\r\n\r\nPlease contact your Orlan System Administrator for "
    "assistance.";
// A bare file name without a folder, so the caller has to join it to the folder being tested. The
// name is fixed, so two tests in the same folder at once would meet on the same file.
inline constexpr const char* kFolderTestFileName = "permissions.txt";
inline constexpr const char* kNoProjectOnRun =
    "No Project Assigned to Plan Run.\r\n\r\nPlease assign a project to this plan run prior to updating.";
// Ends in a blank line after which the plan is named. kResetRunTail and kSelectRunTail begin with
// a blank line of their own, so the caller adds no line breaks around the name.
inline constexpr const char* kPlanAlreadyExistsHead =
    "Project Plan already exists.\r\n\r\nThe following plan already exists and cannot be added again:-\r\n\r\n";
inline constexpr const char* kResetRunTail = "\r\n\r\nPlease 'Reset' run details and try again.";
// The project has no template set at all. kTemplateNotFoundHead below is for a template that is
// set but whose file is not found, so the user must mend the project in one case and the file in
// the other.
inline constexpr const char* kTemplateNotDefinedHead =
    "Project Template not defined.\r\n\r\nThe following project does not have a project template defined and cannot "
    "be added:-\r\n\r\n";
inline constexpr const char* kTemplateNotFoundHead =
    "Project Template not found.\r\n\r\nThe following project has a project template defined which cannot be "
    "found:-\r\n\r\n";
// Sends the user to 'Select', where kResetRunTail sends them to 'Reset'. The words in quotes name
// actions the user is to look for, so they have to match the labels on the screen.
inline constexpr const char* kSelectRunTail = "\r\n\r\nPlease 'Select' run details, update and try again.";
inline constexpr const char* kPlanMissingForDeleteHead =
    "Project Plan Does not exist.\r\n\r\nThe following plan does not exist and therefore cannot be deleted:-\r\n\r\n";
// Locked for editing and open for viewing are told apart, here and in the next text. Either one
// stops the deletion, but the user has to look for a different kind of user holding the plan.
inline constexpr const char* kPlanLockedForDelete =
    "Project Plan Locked.\r\n\r\nProject Plan locked for editing and may not be deleted.";
inline constexpr const char* kPlanOpenForDelete =
    "Project Plan currently Open.\r\n\r\nProject Plan currently opened in View mode and may not be deleted.";

// Says "or", so a run with calendars but no projects is refused just as one with projects but no
// calendars: the update needs both sides.
inline constexpr const char* kNoCalendarsOrProjects =
    "No Calendars or Projects Assigned to Plan Run.\r\n\r\nPlease assign calendars and projects to this run prior to "
    "updating.";
inline constexpr const char* kNoResourcesOrProjects =
    "No Resources or Projects Assigned to Plan Run.\r\n\r\nPlease assign resources and projects to this run prior to "
    "updating.";
// A run may hold rows that are not selected, and these have to be removed before the update goes
// ahead. The rule is repeated for resources and projects below, so that what is listed on the run
// is exactly what gets updated.
inline constexpr const char* kNonSelectedCalendars =
    "Project Plan Run has non selected calendars.\r\n\r\nPlease remove non selected calendars from this run prior to "
    "updating.";
inline constexpr const char* kNonSelectedResources =
    "Project Plan Run has non selected resources.\r\n\r\nPlease remove non selected resources from this run prior to "
    "updating.";
inline constexpr const char* kNonSelectedProjects =
    "Project Plan Run has non selected projects.\r\n\r\nPlease remove non selected projects from this run prior to "
    "updating.";
// One of four heads that differ in the kind of run they name: calendar, resource, timesheet or
// planning. The plan's name goes after the blank line at the end, and a tail with the advice
// follows it.
inline constexpr const char* kCalendarRunPlanMissingHead =
    "Project Plan Does not exist.\r\n\r\nThe following plan does not exist and therefore this calendar run cannot be "
    "processed:-\r\n\r\n";
inline constexpr const char* kResourceRunPlanMissingHead =
    "Project Plan Does not exist.\r\n\r\nThe following plan does not exist and therefore this resource run cannot be "
    "processed:-\r\n\r\n";
inline constexpr const char* kTimesheetRunPlanMissingHead =
    "Project Plan Does not exist.\r\n\r\nThe following plan does not exist and therefore this timesheet run cannot "
    "be processed:-\r\n\r\n";
inline constexpr const char* kPlanningRunPlanMissingHead =
    "Project Plan Does not exist.\r\n\r\nThe following plan does not exist and therefore this planning run cannot be "
    "processed:-\r\n\r\n";
// Differs from kRefreshOrRemoveTimesheetTail by a single space after 'Refresh'. Comparing the two
// as text will find them unequal although they read alike.
inline constexpr const char* kRefreshOrRemoveTail =
    "\r\n\r\nPlease 'Refresh'  or 'Remove' this project from the run and try again.";
inline constexpr const char* kRefreshOrRemoveTimesheetTail =
    "\r\n\r\nPlease 'Refresh' or 'Remove' this project from the run and try again.";
// Speaks of calendars alone, whereas kNoCalendarsOrProjects covers both sides at once. The two
// texts below do the same for resources and projects, so the user learns which side is lacking.
inline constexpr const char* kNoCalendarsAssigned =
    "Project Plan Run has no calendars assigned.\r\n\r\nPlease add calendars for this run prior to updating.";
inline constexpr const char* kNoResourcesAssigned =
    "Project Plan Run has no resources assigned.\r\n\r\nPlease add resources for this run prior to updating.";
inline constexpr const char* kNoProjectsAssigned =
    "Project Plan Run has no projects assigned.\r\n\r\nPlease add projects for this run prior to updating.";
// The names of the locked plans are listed after the blank line, then kPlansNotLockedTail closes
// the message. kPlansViewedHead is the same for plans that are open for viewing, and the one tail
// fits both.
inline constexpr const char* kPlansLockedHead =
    "Project Plans currently locked on this run.\r\n\r\nThe following plans are locked for editing and may not be "
    "updated:-\r\n\r\n";
inline constexpr const char* kPlansViewedHead =
    "Project Plans currently open for this run.\r\n\r\nThe following plans are currently opened in View mode and may "
    "not be updated:-\r\n\r\n";
// Asks for another try later and no change to the run, since the lock is held elsewhere. It begins
// with a blank line, so the list before it needs no line break at its end.
inline constexpr const char* kPlansNotLockedTail = "\r\n\r\nPlease try again when plans are not locked.";
inline constexpr const char* kNoTimesheetsOnRun =
    "No Timesheets assigned to plan run.\r\n\r\nPlease assign Timesheets to this plan run prior to updating.";
inline constexpr const char* kNonSelectedTimesheets =
    "Plan Run has non selected timesheets.\r\n\r\nPlease remove non selected timesheets from this project plan run "
    "\r\nprior to updating project plans.";
// A head whose blank line is followed by the reason, after which kDeselectSelectTail gives the
// advice. Without a reason between them the user would see two blank lines and no cause.
inline constexpr const char* kPlanTimeCannotBeUpdated = "Project Plan Time Cannot be updated.\r\n\r\n";
inline constexpr const char* kDeselectSelectTail =
    "\r\n\r\nPlease 'Deselect/Select' timesheets for this project on this run and try again.";

inline constexpr const char* kNoProjectsForPlanning =
    "No Projects Assigned to Plan Run.\r\n\r\nPlease assign projects to this run prior to opening plans.";
// "Exceeds" means that reaching the maximum is still allowed: with a maximum of 10, ten projects
// open and eleven are refused. The number itself is not quoted; clsProjOrlanParams hands it out as
// pMaximumProjectsAllowedConsolidation.
inline constexpr const char* kTooManyForConsolidation =
    "Number of projects to open exceeds consolidation maximum.\r\n\r\nPlease remove some projects from run prior to "
    "opening consolidated plan.";
// Opening plans one by one has a limit separate from the consolidated one, handed out as
// pMaximumProjectsAllowedOpen. The same set of projects can thus pass in one way of opening and be
// refused in the other.
inline constexpr const char* kTooManyForIndividual =
    "Number of projects to open exceeds individual projects maximum.\r\n\r\nPlease remove some projects from run "
    "prior to opening individual plans.";
inline constexpr const char* kNonSelectedProjectsForPlanning =
    "Project Plan Run has non selected projects.\r\n\r\nPlease remove non selected projects from this run prior to "
    "opening plans.";
// Quotes the label of the parameter that clsProjOrlanParams hands out as
// pDisallowDirectEditOfResourcePlans. The refusal is about editing; if the label on the parameters
// screen changes, this text has to follow.
inline constexpr const char* kPoolEditDisallowed =
    "Project Plan Run has 'Resource Pool' projects assigned which cannot be edited.\r\n\r\nThe 'Disallow Direct "
    "Editing of Resource Pool Plans?' field in Project Orlan Parameters > Planning tab is set to 'Yes'.";
// A pool cannot be opened for editing while a plan that shares its resources is locked, so the
// plans listed here are the sharers and not the pools on the run. kPoolsLockedHead covers the
// opposite direction.
inline constexpr const char* kSharersLockedHead =
    "'Sharer' projects for resource pools currently locked on this run.\r\n\r\nThe following 'Sharer' projects are "
    "locked for editing which prevent the 'Resource Pools' on this run from being opened for edit:-\r\n\r\n";
inline constexpr const char* kSharersLockedTail = "\r\n\r\nPlease try again when 'Sharer' projects are not locked.";
// A pool is refused in a consolidated project whether or not anything is locked, so waiting does
// not help; the pool has to leave the run or the plans have to be opened one by one.
inline constexpr const char* kPoolInConsolidation =
    "Project Plan Run has 'Resource Pool' projects assigned which may not be opened in a consolidated project.";
// Like kPlansLockedHead except for the ending, "opened" in place of "updated", because a planning
// run opens plans for the user. Using the other head here would describe the wrong action.
inline constexpr const char* kPlanningPlansLockedHead =
    "Project Plans currently locked on this run.\r\n\r\nThe following plans are locked for editing and may not be "
    "opened:-\r\n\r\n";
inline constexpr const char* kPlanningPlansViewedHead =
    "Project Plans currently open for this run.\r\n\r\nThe following plans are currently opened in View mode and may "
    "not be opened:-\r\n\r\n";
// Here the sharers are on the run and the pools are the plans listed, since a locked pool keeps
// its sharers from being opened. Its tail names pools as well, so the sharers' tail does not fit
// it.
inline constexpr const char* kPoolsLockedHead =
    "'Resource Pool' projects currently locked for sharer projects on this run.\r\n\r\nThe following 'Resource "
    "Pools' are locked for editing which prevent the sharer projects from being opened:-\r\n\r\n";
inline constexpr const char* kPoolsLockedTail = "\r\n\r\nPlease try again when 'Resource Pools' are not locked.";
// Waiting does not cure this one either: pools are planned on their own, so the user has to split
// the run into one for pools and one for sharers.
inline constexpr const char* kSharersAndPoolsTogether =
    "'Sharer' and 'Resource Pool' projects assigned to the same run.\r\n\r\n'Resource Pool' projects may only be "
    "opened for planning on their own.\r\n\r\nPlease review the projects assigned to the planning run and try again.";
// A question and not a stop, unlike kNoProjectsForPlanning: an analysis can go on without
// projects, but then updates nothing beyond resource availability. The caller has to offer yes and
// no and act on the answer.
inline constexpr const char* kNoProjectsForAnalysis =
    "WARNING:- No Projects Assigned to Plan Run.\r\n\r\nIf you continue then the only updating allowed will be for "
    "'Resource Availability'.\r\n\r\nDo you wish to continue?";
inline constexpr const char* kNonSelectedProjectsForAnalysis =
    "Project Plan Run has non selected projects.\r\n\r\nPlease remove non selected projects from this run prior to "
    "analysis update.";
// Opening comes after updating for an analysis: the plan does not exist until the run has been
// updated once. A user who opens first gets this text and no empty plan.
inline constexpr const char* kAnalysisPlanNotCreated =
    "An 'Analysis' Microsoft Project Plan has not yet been created. \r\n\r\nPlease press the 'Update' button for "
    "this run to create the Microsoft Project Plan before attempting to Open the Analysis Microsoft Project Plan.";
// Concerns the one plan the analysis writes, not the projects it reads, so no list of names
// follows. The next text covers the same plan when it is open for viewing.
inline constexpr const char* kAnalysisPlanLocked =
    "Analysis Project Plan currently Locked.\r\n\r\nProject Plan is currently locked for edit and may not be updated.";
inline constexpr const char* kAnalysisPlanOpen =
    "Analysis Project Plan currently Open.\r\n\r\nProject Plan currently opened in View mode and may not be updated.";
// Ends in a line break after which the user's ID is put. kAnalysisExistsTail starts with the full
// stop for that line, so user ABC gives "ABC." and then the warning.
inline constexpr const char* kAnalysisExistsHead =
    "WARNING:- Project Analysis for this run already exists.\r\n\r\nProject analysis was previously updated by "
    "user:- \r\n";
// Ends in a question, and going on deletes the existing analysis before the new one is loaded. The
// caller should treat anything but a clear yes as a no, because the old analysis is not kept.
inline constexpr const char* kAnalysisExistsTail =
    ".\r\n\r\nIf you continue then existing project analysis will be deleted and new project analysis loaded based "
    "on the current 'Update Plan Options' selected.\r\n\r\nAre you sure you wish to do this?";

// The run's number goes between this head and kAlreadyOnRunTail, which closes the quote: run 7
// gives "...Update Run '7' and may not be selected." The quoted title equals the one
// pAddProjectPlan returns.
inline constexpr const char* kAlreadyOnAddRunHead = "This project has already been assigned to 'Add Project Plan' Update Run '";
// Shares kAlreadyOnRunTail with the head for adding. A project already waiting on a delete run is
// kept off a second one, as its plan can be deleted once.
inline constexpr const char* kAlreadyOnDeleteRunHead =
    "This project has already been assigned to 'Delete Project Plan' Update Run '";
inline constexpr const char* kAlreadyOnRunTail = "' and may not be selected.";
// Takes the pool's name, and the tail begins with the quote that ends it. The plan has to be
// delinked first because the pool keeps its own record of the plans that share it.
inline constexpr const char* kLinkedToPoolHead = "STOP:- Microsoft Project Plan linked to Resource Pool '";
// The step numbers are typed into the text, so adding or removing a step means renumbering those
// after it. A piece that breaks off within a sentence has to end in a space, and one that ends a
// step in \r\n, since the compiler joins the pieces as they stand.
inline constexpr const char* kLinkedToPoolTail =
    "'\r\n\r\nYou cannot delete a project plan that is linked to a resource pool without firstly delinking it from "
    "the pool. To do this, following these procedures:- \r\n\r\n"
    "1. Open the resource pool that contains the resources that you are sharing in read/write mode.\r\n"
    "Keep in mind that opening the pool with read/write permission keeps others from updating the pool with new "
    "information.\r\n"
    "2. With the resource pool project open, on the Tools menu, point to Resource Sharing, and then click Share "
    "Resources.You will see a options dialogue open which shows all the sharing project links.  Select the sharer "
    "project you wish to delink and select the 'Open' option (i.e. ensure you open read/write).  You will now have "
    "both the POOL and SHARER projects open read/write.3. With your resource pool project open, select the 'Break "
    "Link' option from the share resources dialgoue.\r\n"
    "4. With your sharer project open, on the Tools menu, point to Resource Sharing, and then click Share "
    "Resources.\r\n"
    "5. Click Use own resources, and then click OK. \r\n"
    "6. Click Save\r\n"
    "7. On the Window menu, click the resource pool file.\r\n"
    "8. On the File menu, click Save.\r\n\r\n"
    "Once completed you may attempt the 'Delete Project Plan' run again.";

}  // namespace ProjectScheduler::messages
