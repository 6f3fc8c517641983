#pragma once

// The texts ProjectScheduler shows and logs.
namespace ProjectScheduler::messages {

// clsPlanRunControls (COMCL025)
inline constexpr const char* kRunControlsCode = "COMCL025";
inline constexpr const char* kErrorAddingRun = ":- Error Adding new Project Plan run.";
inline constexpr const char* kErrorUpdatingRun = ":- Error updating Project Plan run.";
inline constexpr const char* kErrorCheckingRunsFinished = ":- Error Checking Project Plans Finished.";
inline constexpr const char* kErrorGettingOpenMode = ":- Error Getting Project Open Mode.";
inline constexpr const char* kErrorGettingOpenOptions = ":- Error Getting Project Open Options.";
inline constexpr const char* kErrorGettingAnalysisOptions = ":- Error Getting Project Analysis Update Options.";
inline constexpr const char* kErrorGettingStandardRunFilters = ":- Error Getting Standard Run Filters.";
inline constexpr const char* kErrorUpdatingStandardRunFilters = ":- Error Updating Standard Run Filters.";
inline constexpr const char* kDefaultOpenView = "Task Usage";
inline constexpr const char* kDefaultOpenFilter = "All Tasks";
inline constexpr const char* kDefaultOpenSort = "by ID";
inline constexpr const char* kDefaultOpenGroup = "No Group";
inline constexpr const char* kDefaultAnalysisTimescale = "Daily";
inline constexpr const char* kNewRunAnalysisTimescale = "Weekly";

// clsProjOrlanParams (COMCL029)
inline constexpr const char* kParametersCode = "COMCL029";
inline constexpr const char* kErrorReadingParameters = ":- Read Project Orlan Parameters.";

// modFSOHandler (SYSMD037)
inline constexpr const char* kFileHandlerCode = "SYSMD037";
inline constexpr const char* kErrorFindingFile = ":- Error while trying to find file:-";
inline constexpr const char* kErrorDeletingFile = ":- Error while trying to delete file:-";
inline constexpr const char* kErrorRenamingFile = ":- Error while trying to rename file:-";
inline constexpr const char* kGeneralScriptingProblem = "General Scripting Problem";
inline constexpr const char* kReadOnlyDirectory = "Read Only Permissions on Directory";
inline constexpr const char* kFileCreateDeleteFailed = "File Create/Delete could not be completed";

// modResourceCalendarHandling (COMMD019)
inline constexpr const char* kCalendarHandlingCode = "COMMD019";
inline constexpr const char* kClearArraysError = ":- Clear Base Calendar Arrays.";
inline constexpr const char* kFindResourceCalendarError = ":- Find Resource Availability - Proj/ResCal/Date.";
inline constexpr const char* kLoadByExceptionError = ":- Load Resource Availability By Exception.";
inline constexpr const char* kResourceCalendarLoadedError = ":- Is Resource Base Calendar Loaded.";
inline constexpr const char* kLoadByDayError = ":- Load Resource Availability By Day.";
inline constexpr const char* kBaseCalendarLoadedError = ":- Is Base Calendar Loaded.";
inline constexpr const char* kAvailabilityByDayError = ":- Find Resource Availability - Proj/ResCal/Day.";
inline constexpr const char* kAvailabilityExceptionError = ":- Find Resource Availability Exception.";
inline constexpr const char* kAvailabilityByWeekDayError = ":- Find Resource Availability By Day.";
inline constexpr const char* kFirstAvailabilityDateError = ":- Setup 1st Availability Date to check.";
inline constexpr const char* kNextAvailabilityDateError = ":- Setup Next Availability Date to check.";

// clsMSPPlanUpdate (COMCL039)
inline constexpr const char* kPlanUpdateCode = "COMCL039";
inline constexpr const char* kFindViaGetObjectError = ":- Find MS Project via GetObject.";
inline constexpr const char* kFindWindowError = ":- Find MS Project via FindWindow.";
inline constexpr const char* kCheckRunningError = ":- Check if MS Project is Running.";
inline constexpr const char* kOpenPlanError = ":- Open MPP Orlan Project Plan.";
inline constexpr const char* kOpenPoolError = ":- Open Pool MPP Orlan Project Plan.";
inline constexpr const char* kPoolProjectCodeError = ":- Get Resource Pool Project Code.";
inline constexpr const char* kOpenExistingPlanError = ":- Open Existing MPP Orlan Project Plan.";
inline constexpr const char* kOpenPoolPlanError = ":- Open Existing MPP RESOURCE POOL Project Plan.";
inline constexpr const char* kClosePlanError = ":- Close MPP Orlan Project Plan.";
inline constexpr const char* kClosePoolPlanError = ":- Close MPP RESOURCE POOL Project Plan.";
inline constexpr const char* kCreatePlanDetailsError = ":- Create MPP Orlan Project Details.";
inline constexpr const char* kCreatePlanError = ":- Create MPP Orlan Project.";
inline constexpr const char* kSaveAsError = ":- Update MPP Orlan Project Title.";
inline constexpr const char* kDeletePlanError = ":- Delete MPP Orlan Project.";
inline constexpr const char* kCreateNewPlanFileError = ":- Create New MPP Orlan Project Plan.";
inline constexpr const char* kSaveAsNewPlanFileError = ":- Save As New MPP Orlan Project Plan.";
inline constexpr const char* kOpenTemplateError = ":- Open MPT Project.";
inline constexpr const char* kBreakLinkError = ":- Break Link MPP from Resource Pool.";
inline constexpr const char* kDelinkError = ":- Delink MPP from Resource Pool.";
inline constexpr const char* kLinkError = ":- Link MPP to Resource Pool.";
inline constexpr const char* kUpdateSharingError = ":- Update MPP Orlan Project Summary Info.";
inline constexpr const char* kSetSharingError = ":- Set MPP Orlan Project Summary Info.";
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
inline constexpr const char* kOpenAndShowError = ":- Open and Show MPP Orlan Project Plan.";
inline constexpr const char* kShowPlanError = ":- Show MPP Orlan Project Plan.";
inline constexpr const char* kCheckViewError = ":- Check MSP View Exists.";
inline constexpr const char* kUpdateCalendarsError = ":- Update MPP Orlan Working Calendars.";
inline constexpr const char* kDeleteCalendarError = ":- Delete MPP Orlan Working Calendar.";
inline constexpr const char* kCreateCalendarError = ":- Create Working Calendar.";
inline constexpr const char* kDeleteWorkingCalendarError = ":- Delete Working Calendar.";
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
inline constexpr const char* kResource24HourWorkingError = ":- Set Resource Calendar Working Times to 24Hour Control.";
inline constexpr const char* kResource24HourNonWorkingError = ":- Set Resource Calendar Non Working Upto 24Hour Control.";
inline constexpr const char* kAvailabilityGapsError = ":- Set Resource Non Working for Resource Availability Gaps.";
inline constexpr const char* kEmployeeCostRatesError = ":- Set Employee Cost Rates to RESOURCE POOL.";
inline constexpr const char* kActualWorkError = ":- Update MPP Actual Work.";
inline constexpr const char* kRemainingWorkMemberError = ":- Update MPP Remaing Work.";
inline constexpr const char* kRemainingWorkRowError = ":- Update MPP Remaining Work.";
inline constexpr const char* kCheckTaskError = ":- Check MSP_TASK Exists.";
inline constexpr const char* kCheckTaskByIDError = ":- Check MSP_TASK Exists by ID.";
inline constexpr const char* kNextTaskIDError = ":- Get Next MPP Task ID.";
inline constexpr const char* kCheckAssignmentError = ":- Check MSP_ASSIGNMENT Exists.";
inline constexpr const char* kCreateAssignmentError = ":- Create a MSP_ASSIGNMENT.";
inline constexpr const char* kDeleteAssignmentError = ":- Delete a MSP_ASSIGMENT.";
inline constexpr const char* kGetResourceIDError = ":- Get MSP_RESOURCE ID.";
inline constexpr const char* kNextAssignmentUIDError = ":- Get Next MSP_ASSN_UID.";
inline constexpr const char* kAssignmentUIDError = ":- Get MSP_ASSN_UID.";
inline constexpr const char* kTimephasedActualWorkError = ":- Update MSP_ASSIGNMENT Timephased Actual Work.";
inline constexpr const char* kAssignmentRemainingWorkError = ":- Update MSP_ASSIGNMENT Remaining Work.";
inline constexpr const char* kAuditLogError = ":- Log to Project Plan Update Audit Logfile.";
inline constexpr const char* kTaskNotFoundAudit = "Task Not Found in MS Project file.";
inline constexpr const char* kResourceNotFoundAudit = "Resource not found in MS Project.";
inline constexpr const char* kAssignmentNotFoundAudit = "Assignment just created not found in MS Project.";
inline constexpr const char* kBuildOpenOptionsError = ":- Build Open Options from MPP Orlan Project.";
inline constexpr const char* kSelectOpenOptionsError = ":- Select Filter By Option.";
inline constexpr const char* kSelectViewError = ":- Select View from GLOBAL MPT.";
inline constexpr const char* kSelectFilterError = ":- Select Filter By Option from GLOBAL MPT.";
inline constexpr const char* kSelectGroupError = ":- Select Group By Option from GLOBAL MPT.";
inline constexpr const char* kApplyViewQuestion = "Do you wish to apply the view:- '";
inline constexpr const char* kMessageTitle = "Orlan";
inline constexpr const char* kOptionsListView = "Task Usage";
inline constexpr const char* kNotOwnPlan = "The plan this operation opened is not open and active.";
inline constexpr const char* kAnalysisPlanTitle = "Analysis Project for Run";
inline constexpr const char* kConsolidatedPlanCode = "Consolidated Project";
inline constexpr const char* kTemplatePublisher = "ORLAN";
inline constexpr const char* kTemplateFormat = "MSProject.mpt";
inline constexpr const char* kVersion14SaveFormat = "MSProject.mpp.14";
inline constexpr const char* kReadOnlyMark = "(R/O)";

// clsMSPPlanDetails (COMCL028)
inline constexpr const char* kPlanDetailsCode = "COMCL028";
inline constexpr const char* kSummaryByTaskError = ":- Getting MSP Project Summary By Task.";
inline constexpr const char* kValidateTaskEntryError = ":- Validate Task ID Entry from Timesheets.";
inline constexpr const char* kValidateTaskError = ":- Validate Task ID.";
inline constexpr const char* kValidateAssignmentError = ":- Validate Task ID Assignment.";
inline constexpr const char* kTaskSearchError = ":- Build Project Plan Task Search.";
inline constexpr const char* kClearSearchError = ":- Error Clearing SEARCH FORM Workfiles.";
inline constexpr const char* kTaskSearchObjectID = "PRJFS019";
inline constexpr const char* kNoAssignmentForEmployee = "No Assignment exists for this Task ID for this Employee.";
inline constexpr const char* kRestrictedToAssignments =
    "Project is restricted to 'Time Entry for Tasks With Assignments' only";
inline constexpr const char* kAssignmentWorkComplete = "Task Assignment Work Complete.";
inline constexpr const char* kTaskWorkComplete = "Task Work Complete.";
inline constexpr const char* kDisallowedWhenComplete =
    "Project is flagged to 'Disallow' entry of Tasks where Employee Assignment or Task work is complete.";
inline constexpr const char* kSummaryTask = "Task is a Summary Task.";
inline constexpr const char* kNoTimeOnSummaryTasks =
    "Actual Work and Remaining Work may not be recorded against Summary Tasks.";
inline constexpr const char* kNoSuchTask = "No such Task ID";

// clsMSPPlanTime (COMCL042)
inline constexpr const char* kPlanTimeCode = "COMCL042";
inline constexpr const char* kBuildPlanError = ":- Error Building Plan.";
inline constexpr const char* kTimesheetPlanSelectError = ":- Error Building Timesheet Plan via Timephase Data.";
inline constexpr const char* kProcessTimephasedError = ":- Process Timephased Data.";
inline constexpr const char* kProcessTimephasedDaysError = ":- Process Timephased Data Days.";
inline constexpr const char* kAllocateTimephasedError = ":- Allocate Timephased Data to Employee Availability.";
inline constexpr const char* kTimephaseValueError = ":- Setup and Return Timephase Value.";
inline constexpr const char* kStoreAnalysisWorkfileError = ":- Store Project Analysis Workfile.";
inline constexpr const char* kTimeUsageBuildError = ":- Error Building Time Usage Plan Workfile.";
inline constexpr const char* kUsageMode = "USAGE";
// clsPRPAnalysis (COMCL030) and clsMSPAnalysis (COMCL041): the analysis work tables
inline constexpr const char* kProjectAnalysisCode = "COMCL030";
inline constexpr const char* kPlanAnalysisCode = "COMCL041";
inline constexpr const char* kAnalysisUpdateMode = "UPDATE";
inline constexpr const char* kUnallocatedEmployeeNumber = "~~~~~~~~";
inline constexpr const char* kUnallocatedEmployeeName = "Unallocated";
inline constexpr const char* kCreateAnalysisHeaderError = ":- Create Project Analysis Header Workfile.";
inline constexpr const char* kAnalysisHeaderIdError = "- Get Project Analysis Header Workfile Unique ID.";
inline constexpr const char* kAnalysisHeaderIdMissing = "The new analysis header's id could not be read back.";
inline constexpr const char* kLoadingAnalysisWorkfilesError = ":- Error Loading Project Analysis Workfiles.";
inline constexpr const char* kLoadAnalysisWorkfileError = ":- Load Project Analysis Workfile.";
inline constexpr const char* kAnalysisStartDateError = ":- Determine Project START Date from Analysis Workfile.";
inline constexpr const char* kAvailabilityDatesError = ":- Calculate Resource Availability Date Ranges.";
inline constexpr const char* kAnalysisNotInitialised = "The project analysis was not initialised.";
inline constexpr const char* kAllocateTimephasedCostError = ":- Allocate Timephased Cost By Date.";
inline constexpr const char* kAnalysisAdjustmentError = ":- Error Processing Project Analysis Workfile Detail.";
// clsPRPTimesheets (COMCL036)
inline constexpr const char* kTimesheetsSelectedCode = "COMCL036";
inline constexpr const char* kTimesheetFilterObjectID = "PRJFS016";
inline constexpr const char* kTimesheetFilterOption = "Update";
inline constexpr const char* kPreparingToRunFilter = "Preparing to Run Filter...";
inline constexpr const char* kClearingWorkfiles = "Clearing workfiles...";
inline constexpr const char* kAssigningTimesheets = "Assigning Timesheets to Project Plan run...";
inline constexpr const char* kPreparingToBuildDetail = "Preparing to Build Detail...";
inline constexpr const char* kBuildingDetailWorkfile = "Building Detail Workfile...";
inline constexpr const char* kProcessingDetailWorkfile = "Processing Detail Workfile...";
inline constexpr const char* kErrorSelectingProjectsForRun = "Error Selecting Projects for Project Planning Run";
inline constexpr const char* kErrorAddingProjectsForRun = "Error Adding Projects for Project Planning Run";
inline constexpr const char* kContactSupportForAssistance = "Please contact Orlan Support for assistance.";
inline constexpr const char* kErrorBuildingProjectsSelected = ":- Error Building Projects Selected for Updating.";
inline constexpr const char* kErrorSelectingProjectFilter = ":- Error Selecting Project Filter.";
inline constexpr const char* kErrorAddingRunTimesheetItems = ":- Error Adding Project Plan Run Timesheet Items.";
inline constexpr const char* kErrorBuildingSelectedWorkfile = ":- Error Building Selected Workfile.";
inline constexpr const char* kErrorProcessingSelectedWorkfile = ":- Error Processing Selected Workfile.";
inline constexpr const char* kErrorGettingTaskName = ":- Error getting MSP Task Name.";
inline constexpr const char* kErrorRecalculatingResourcesWork = ":- Recalculate Resources Work.";
inline constexpr const char* kErrorRecalculatingWorkfileWork = ":- Recalculate Workfile Work.";
inline constexpr const char* kErrorUpdatingSelectFlag = ":- Error Updating Select Flag.";
inline constexpr const char* kErrorUpdatingRunTimesheetItems = ":- Error Updating Project Plan Run Timesheet Items.";
inline constexpr const char* kErrorRemovingNonSelectedTimesheets = ":- Error Removing Non Selected Timesheets.";
inline constexpr const char* kErrorRemovingTimesheetFromRun = ":- Error removing Timesheet record from Project Plan run.";
inline constexpr const char* kErrorDeletingRunTimesheetItems = ":- Error Deleting Project Plan Run Timesheet Items.";
inline constexpr const char* kErrorSelectingTimesheets = ":- Error Selecting/Deselecting Timesheets.";
inline constexpr const char* kErrorCheckingTimesheetSelectable = ":- Error Checking Can Timesheets be Selected.";
inline constexpr const char* kErrorCheckingNegativeTimesheets = ":- Error Checking Can Negative Timesheets be Selected.";
inline constexpr const char* kErrorCheckingHoursChangeable = ":- Error Checking Can ACTUAL Timesheets Hours be Changed.";
inline constexpr const char* kErrorReconcilingResources = ":- Error Reconciling Resources Selected.";
inline constexpr const char* kErrorReconcilingResourceProjects = ":- Error Reconciling Resource/Projects Selected.";
inline constexpr const char* kErrorReconcilingHours = ":- Error Reconciling Timesheet Hours By Resource.";
inline constexpr const char* kErrorClearingWorkfiles = ":- Error Clearing Workfiles.";
inline constexpr const char* kFilterAnalysisUnread = "The analysis codes of the saved filter could not be read.";
inline constexpr const char* kUnreadableDaysheetKey =
    "The timesheet key must be conditions 'column = value' on timesheet line columns joined by AND.";
inline constexpr const char* kNoProjectPlan = "This project does not have a project plan and may not be selected.";
inline constexpr const char* kNoTaskUID =
    "This timesheet does not have a Project Plan 'Task UID' and may not be selected. \r\n\r\n"
    "Only timesheets with a 'Task UID' may be updated to Project Plans.";
inline constexpr const char* kTaskNoLongerInPlan =
    "This timesheet Project Plan 'Task UID' no longer exists on the Project Plan and may not be selected. \r\n\r\n"
    "Only timesheets with a 'Task UID' that exists on Project Plans may be updated.\r\n";
inline constexpr const char* kSummaryTaskNotSelectable =
    "This timesheet Project Plan Task is a Summary Task and may not be selected. \r\n\r\n"
    "Actual and Remaining Work may not be updated to Summary Tasks.\r\n";
inline constexpr const char* kPostedTaskNote =
    "NOTE:- A 'System Administration' function can be used that allows Tasks linked to posted Timesheets to be "
    "changed.";
inline constexpr const char* kPlanLockedForEditing = "This project plan is locked for editing and may not be selected.";
inline constexpr const char* kNegativeGroupSum =
    "The sum of timesheets for this Employee/Project/Task/Date is negative and may not be selected. \r\n\r\n"
    "Negative Hours may only be selected where the above sum is greather than or equal to zero.";
inline constexpr const char* kAlreadyAssignedToRun = "Timesheet already assigned to 'Update Actual Work' Project Plan Run# ";
inline constexpr const char* kAlreadyUploadedOnRun =
    "Timesheet already uploaded to Microsoft Project Plans on 'Update Actual Work' Project Plan Run# ";

// clsPRPPlanRunView (COMCL038)
inline constexpr const char* kPlanRunViewCode = "COMCL038";
inline constexpr const char* kPlanRunViewFilterObjectID = "PRJFS018";
inline constexpr const char* kPlanRunViewFilterOption = "Select";
inline constexpr const char* kFindingPlanRuns = "Finding Project Plan Runs...";
inline constexpr const char* kNoPlanRunsFound = "No Project Plan Runs found for this filter selection";
inline constexpr const char* kErrorBuildingPlanRunsForView = ":- Error Building Plan Runs Selected for Viewing.";
inline constexpr const char* kSavedFilterMissing = "The saved filter is not there for this logon.";

// clsPRPResources (COMCL035)
inline constexpr const char* kResourcesSelectedCode = "COMCL035";
inline constexpr const char* kResourcesNotInitialised = "The resource selection was not initialised.";
inline constexpr const char* kErrorFindingResourceCalendar = ":- Find Resources Working Calendar.";
inline constexpr const char* kErrorUpdatingEmployeeLastUpdated = ":- Update Employee Last Updated for Planning.";
inline constexpr const char* kErrorRemovingRelatedResources = ":- Error Removing Related Resource Records.";
inline constexpr const char* kErrorRemovingResourcesByProject = ":- Error Removing Related Resource By Project.";
inline constexpr const char* kErrorRemovingNonSelectedRecords = ":- Error Removing Non Selected Records.";
inline constexpr const char* kErrorRemovingNonSelectedProjectResources =
    ":- Error Removing Non Selected Project Resource Records.";
inline constexpr const char* kErrorDeletingPlanRunItems = ":- Error Deleting Project Plan Run Items.";
inline constexpr const char* kErrorUpdatingPlanRunItems = ":- Error Updating Project Plan Run Items.";
inline constexpr const char* kErrorCheckingProjectsForResource = ":- Check Projects Selected for Resource.";
inline constexpr const char* kErrorCheckingProjectsBaseCalendar =
    ":- Check Projects Selected Have Base Calendar for Resource.";
inline constexpr const char* kErrorCheckingEmployeeAvailability = ":- Check Resource has Employee Availability.";
inline constexpr const char* kErrorCheckingAvailableForPlanning = ":- Check Resource Available for Planning.";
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
inline constexpr const char* kNoRelatedProjectsForResources = "No related projects found for this resource selection";
inline constexpr const char* kNoRelatedResourcesForProjects = "No related resources for this project selection";

// clsPRPProjects (COMCL034)
inline constexpr const char* kProjectsSelectedCode = "COMCL034";
inline constexpr const char* kProjectsNotInitialised = "The project selection was not initialised.";
inline constexpr const char* kErrorReadingPlanRunItems = ":- Error Reading Project Plan Run Items.";
inline constexpr const char* kErrorReturningFilterOptions = ":- Error Returning Filter Options.";
inline constexpr const char* kErrorCheckingProjectTemplate = ":- Check for valid Project Template.";
inline constexpr const char* kErrorSelectingProject = ":- Error Selecting Project.";
inline constexpr const char* kErrorSelectingProjectViaCalendars = ":- Error Selecting Project VIA Calendars.";
inline constexpr const char* kErrorSelectingProjectViaResources = ":- Error Selecting Project VIA Resources.";
inline constexpr const char* kAssigningProjects = "Assigning Projects to Project Plan run...";
inline constexpr const char* kErrorUpdatingProjectSelectFlag = ":- Error Updating Select Flag.";
inline constexpr const char* kErrorBuildingProjectsWorkfile = ":- Error Building Selected Workfile.";
inline constexpr const char* kErrorAddingProjectPlanRunItems = ":- Error Adding Project Plan Run Items.";
inline constexpr const char* kErrorReadingProjectPlanDetails = ":- Read MSP PROJECT PLAN Details.";
inline constexpr const char* kErrorRemovingNonSelectedCalendarProjects =
    ":- Error Removing Non Selected Project Calendar Records.";
inline constexpr const char* kErrorRemovingNonSelectedResourceProjects =
    ":- Error Removing Non Selected Project Resource Records.";
inline constexpr const char* kErrorRemovingNonSelectedProjects = ":- Error Removing Non Selected Records.";
inline constexpr const char* kErrorDeletingProjectPlanRunItems = ":- Error Deleting Project Plan Run Items.";
inline constexpr const char* kErrorCheckingCalendarsForProject = ":- Check Calendars Selected for Project.";
inline constexpr const char* kErrorCheckingCalendarIsBaseCalendar = ":- Check Calendar for Projects for Base Calendar.";
inline constexpr const char* kErrorCheckingResourcesForProject = ":- Check Resources Selected for Project.";
inline constexpr const char* kErrorCheckingResourcesBaseCalendar =
    ":- Check Resources Selected Have Base Calendar for Project.";
inline constexpr const char* kErrorCheckingBaseCalendarForProject = ":- Check for Base Calendar for Project.";
inline constexpr const char* kErrorCheckingBaseCalendarForProjectResource =
    ":- Check for Base Calendar for Project/Resource.";
inline constexpr const char* kErrorCheckingResourcesAvailability =
    ":- Check Resources have Employee Availability for Project.";
inline constexpr const char* kErrorReadingAvailabilityCalendar = "The employee's availability calendar could not be read.";
inline constexpr const char* kErrorCheckingProjectAllowsResourceDelete = ":- Check project Allows Resource Delete.";
inline constexpr const char* kErrorCheckingAllProjectsForTime = ":- Check All Projects for Time Recorded.";
inline constexpr const char* kErrorCheckingProjectAssignmentWork = ":- Check for any Project Assignment Work.";
inline constexpr const char* kErrorCheckingProjectsExist = ":- Error Checking Projects Exist.";
inline constexpr const char* kErrorCheckingProjectsAssigned = ":- Error Checking Projects Assigned.";
inline constexpr const char* kErrorCheckingResourcesAssigned = ":- Error Checking Resources Assigned.";
inline constexpr const char* kErrorReconcilingCalendarCrossReference = ":- Reconcile Calendar Cross Reference.";
inline constexpr const char* kErrorReconcilingResourcesCrossReference = ":- Reconcile Resources Cross Reference.";
inline constexpr const char* kErrorFindingResourcesWorkingCalendar = ":- Find Resources Working Calendar.";
inline constexpr const char* kErrorReconcilingProjectDetails = ":- Error Reconciling Project Details.";
inline constexpr const char* kErrorReconcilingProjectDetailsViaItems =
    ":- Error Reconciling Project Details via Run Items.";
inline constexpr const char* kErrorRefreshingProjectPlanRunItems = ":- Error Refreshing Project Plan Run Items.";

// clsPRPCalendars (COMCL033)
inline constexpr const char* kCalendarsSelectedCode = "COMCL033";
inline constexpr const char* kCalendarsNotInitialised = "The calendar selection was not initialised.";
inline constexpr const char* kErrorBuildingCalendarsSelected = ":- Error Building Calendars Selected fopr Updating.";
inline constexpr const char* kErrorSelectingCalendarsViaProjects = ":- Error Selecting Calendars VIA Projects.";
inline constexpr const char* kAssigningCalendars = "Assigning calendars to Project Plan run...";
inline constexpr const char* kErrorSelectingCalendarsForRun = "Error Selecting Calendars for Project Planning Run";
inline constexpr const char* kErrorAddingCalendarsForRun = "Error Adding Calendars for Project Planning Run";
inline constexpr const char* kNoRelatedProjectsForCalendars = "No related projects found for this calendar selection";
inline constexpr const char* kNoRelatedCalendarsForProjects = "No related calendars for this project selection";
inline constexpr const char* kErrorRemovingRelatedCalendars = ":- Error Removing Related Calendar Records.";
inline constexpr const char* kErrorCheckingCalendarDays = ":- Check Calendar has Days Generated.";
inline constexpr const char* kErrorCheckingProjectsForCalendar = ":- Check Projects Selected for Calendar.";
inline constexpr const char* kErrorCheckingProjectsExistForCalendar =
    ":- Check Projects Selected Already Exist for Calendar.";
inline constexpr const char* kErrorCheckingProjectsBaseCalendars = ":- Check Projects for Base Calendars for Calendar.";
inline constexpr const char* kErrorCheckingCalendarProjects = ":- Calendar has assigned Projects.";
inline constexpr const char* kErrorUpdatingCalendarForPlanning = ":- Update Employee Last Updated for Planning.";

}  // namespace ProjectScheduler::messages
