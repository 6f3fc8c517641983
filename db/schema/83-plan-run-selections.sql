-- Plan run selections: the saved filters of the plan-run filter forms, the
-- items a run acts on (employees, employee weeks, projects, calendars and the
-- timesheet lines of the work runs), the review work tables of a logon, and
-- what the timesheet lines and projects carry for them.

-- The project's status, and whether each status of a company counts as open.
ALTER TABLE PROJECT ADD COLUMN Status VARCHAR(2) NULL;
CREATE TABLE "PROJECT STATUS" (
    CompanyID INTEGER NOT NULL,
    Status VARCHAR(2) NOT NULL,
    Description VARCHAR(50) NULL,
    IsStatusOpen BIT NULL DEFAULT 0,
    PRIMARY KEY (CompanyID, Status)
);

-- Whether the employee may be planned as a resource.
ALTER TABLE EMPLOYEE ADD COLUMN IsAvailableForResourcePlanning BIT NULL DEFAULT 1;

-- The last actual-work and remaining-work runs that wrote the line into the plans.
ALTER TABLE DAYSHEETDETAIL ADD COLUMN LastACTUALWORKProjectPlanRunID INTEGER NULL;
ALTER TABLE DAYSHEETDETAIL ADD COLUMN LastREMAININGWORKProjectPlanRunID INTEGER NULL;

-- One saved filter per logon, filter form (ppufObjectID), option and number.
-- Codes equal to a run of "!" as long as the code, Null values, and a From
-- date of 1 January 1900 restrict nothing.
CREATE TABLE ProjectPlanUpdateFilter (
    ppufCompanyID INTEGER NOT NULL,
    ppufSystemUserID VARCHAR(50) NOT NULL,
    ppufSystemPID INTEGER NOT NULL,
    ppufObjectID VARCHAR(20) NOT NULL,
    ppufOption VARCHAR(20) NOT NULL,
    ppufUniqueID INTEGER NOT NULL,
    ppufFilterName VARCHAR(100) NULL,
    FromEmployeeProfitCentre VARCHAR(10) NULL,
    EmployeeAnalysis BIT NULL,
    ConsolidatedEmployeeAnalysis1 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis2 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis3 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis4 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis5 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis6 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis7 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis8 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis9 VARCHAR(20) NULL,
    FromEmployeeCode VARCHAR(20) NULL,
    EmployeeSupervisorCode VARCHAR(20) NULL,
    CustomerAnalysis BIT NULL,
    CustomerAnalysis1 VARCHAR(20) NULL,
    CustomerAnalysis2 VARCHAR(20) NULL,
    CustomerAnalysis3 VARCHAR(20) NULL,
    CustomerAnalysis4 VARCHAR(20) NULL,
    CustomerAnalysis5 VARCHAR(20) NULL,
    CustomerAnalysis6 VARCHAR(20) NULL,
    CustomerAnalysis7 VARCHAR(20) NULL,
    CustomerAnalysis8 VARCHAR(20) NULL,
    CustomerAnalysis9 VARCHAR(20) NULL,
    "From Customer Code" VARCHAR(20) NULL,
    ProjectAnalysis BIT NULL,
    ProjectAnalysis1 VARCHAR(20) NULL,
    ProjectAnalysis2 VARCHAR(20) NULL,
    ProjectAnalysis3 VARCHAR(20) NULL,
    ProjectAnalysis4 VARCHAR(20) NULL,
    ProjectAnalysis5 VARCHAR(20) NULL,
    ProjectAnalysis6 VARCHAR(20) NULL,
    ProjectAnalysis7 VARCHAR(20) NULL,
    ProjectAnalysis8 VARCHAR(20) NULL,
    ProjectAnalysis9 VARCHAR(20) NULL,
    FromProjectCode VARCHAR(20) NULL,
    FromProjectCategory VARCHAR(10) NULL,
    FromProjectProfitCentre VARCHAR(10) NULL,
    FromProjectStatus VARCHAR(2) NULL,
    FromLineOfBusinessCode VARCHAR(20) NULL,
    TimesheetEmployeeAnalysis BIT NULL,
    TimesheetEmployeeAnalysis1 VARCHAR(20) NULL,
    TimesheetEmployeeAnalysis2 VARCHAR(20) NULL,
    TimesheetEmployeeAnalysis3 VARCHAR(20) NULL,
    TimesheetEmployeeAnalysis4 VARCHAR(20) NULL,
    TimesheetEmployeeAnalysis5 VARCHAR(20) NULL,
    TimesheetEmployeeAnalysis6 VARCHAR(20) NULL,
    TimesheetEmployeeAnalysis7 VARCHAR(20) NULL,
    TimesheetEmployeeAnalysis8 VARCHAR(20) NULL,
    TimesheetEmployeeAnalysis9 VARCHAR(20) NULL,
    FromTimesheetEmployeeCode VARCHAR(20) NULL,
    -- 1 open projects, 2 completed projects, 3 all.
    OpenCompletedAll SMALLINT NULL,
    RestrictToTimeWithPlanTaskID BIT NULL,
    RestrictToTimeNotYetUpdated BIT NULL,
    ExcludeNegativeTimeRecords BIT NULL,
    FromProjectType VARCHAR(2) NULL,
    BeginDate DATETIME NULL,
    EndDate DATETIME NULL,
    -- "Billed", "Non Billed" or anything else for all.
    BillingStatus VARCHAR(20) NULL,
    tacpProjectProcessID INTEGER NULL,
    tacpProcessStageID INTEGER NULL,
    -- "User Defined Approval", "System Controlled" or Null.
    tacpProcessStageRange VARCHAR(50) NULL,
    PlanRunStatus VARCHAR(2) NULL,
    PlanRunType VARCHAR(50) NULL,
    PlanRunCreatedBySystemUserID VARCHAR(50) NULL,
    PlanRunProcessedBySystemUserID VARCHAR(50) NULL,
    FromDateCreated DATETIME NULL,
    ToDateCreated DATETIME NULL,
    FromDateLastUpdated DATETIME NULL,
    ToDateLastUpdated DATETIME NULL,
    FromProjectStartDate DATETIME NULL,
    ToProjectStartDate DATETIME NULL,
    FromPlanRunDateStarted DATETIME NULL,
    ToPlanRunDateStarted DATETIME NULL,
    FromTimesheetDate DATETIME NULL,
    ToTimesheetDate DATETIME NULL,
    ProjectStartAndFinishSpanDate DATETIME NULL,
    ProjectTaskStartDate DATETIME NULL,
    ProjectTaskFinishDate DATETIME NULL,
    FromAssignmentDate DATETIME NULL,
    ToAssignmentDate DATETIME NULL,
    AutoDetectUpdates BIT NULL,
    RestrictToEmployeesAvailableForPlanning BIT NULL,
    RestrictProjectsToResourcePoolsOnly BIT NULL,
    PrintActiveEmployeesOnly BIT NULL,
    StandardORNormalORAllRuns SMALLINT NULL,
    ForecastORActualORBothTimeUsage SMALLINT NULL,
    PlanORUsageAdvancedCriteria SMALLINT NULL,
    CalendarID INTEGER NULL,
    TimeZoneID INTEGER NULL,
    PRIMARY KEY (ppufCompanyID, ppufSystemUserID, ppufSystemPID, ppufObjectID, ppufOption, ppufUniqueID)
);

-- The items a plan run acts on. The kind of an item follows from which of
-- employee, week, project and calendar are set; within a run and a kind an
-- item is unique by them, which each writer checks before it adds one.
CREATE TABLE ProjectPlanRunItems (
    ppriItemID IDENTITY,
    ppriRunID INTEGER NOT NULL,
    ppriType VARCHAR(50) NULL,
    ppriCreatedBySystemUserID VARCHAR(50) NULL,
    ppriCreatedDateTime DATETIME NULL,
    ppriEmployeeNumber VARCHAR(20) NULL,
    ppriEmployeeName VARCHAR(100) NULL,
    ppriEmployeeEmailAddress VARCHAR(255) NULL,
    ppriEmployeeProfitCentre VARCHAR(10) NULL,
    ppriEmployeePositionCode VARCHAR(20) NULL,
    ppriEmployeeEmploymentBasisCode VARCHAR(20) NULL,
    ppriEmployeeSupervisor VARCHAR(100) NULL,
    ppriEmployeeDataChangedList VARCHAR(255) NULL,
    ppriLastUpdatedBySystemUserID VARCHAR(50) NULL,
    ppriLastUpdatedDateTime DATETIME NULL,
    ppriLastSynchronisedBySystemUserID VARCHAR(50) NULL,
    ppriLastSynchronisedDateTime DATETIME NULL,
    ppriLastOpenedBySystemUserID VARCHAR(50) NULL,
    ppriLastOpenedDateTime DATETIME NULL,
    ppriProjectCode VARCHAR(20) NULL,
    ppriProjectTitle VARCHAR(100) NULL,
    ppriProjectStatus VARCHAR(2) NULL,
    ppriTimesheetWeekEndDate DATETIME NULL,
    ppriTimesheeetTotalActualHours FLOAT NULL DEFAULT 0,
    ppriTimesheeetTotalRemainingHours FLOAT NULL DEFAULT 0,
    ppriCalendarID INTEGER NULL,
    ppriCalendarName VARCHAR(255) NULL,
    ppriCalendarTimeZoneID INTEGER NULL,
    ppriPlanScheduleFrom SMALLINT NULL,
    ppriPlanStartDate DATETIME NULL,
    ppriPlanFinishDate DATETIME NULL,
    ppriPlanCurrentDate DATETIME NULL,
    ppriPlanStatusDate DATETIME NULL,
    ppriPlanCalendarID INTEGER NULL,
    ppriPlanCalendarName VARCHAR(255) NULL,
    ppriPlanShareResources BIT NULL DEFAULT 0,
    ppriPlanResourcePoolName VARCHAR(255) NULL,
    ppriPlanResourcePoolTakesPrecedence BIT NULL DEFAULT 0,
    ppriPlanStatus SMALLINT NULL,
    ppriPlanLockedByName VARCHAR(100) NULL,
    ppriPlanLockedDateTime DATETIME NULL,
    ppriPlanPriority INTEGER NULL,
    ppriPlanProjectTemplateFilename VARCHAR(255) NULL,
    ppriPlanIsToBeResourcePool BIT NULL DEFAULT 0,
    ppriSelectedFlag BIT NULL DEFAULT 0,
    -- The selection of an item of a work run: 0 not selected, 1 selected.
    ppriSelectedFlagForWorkRunType SMALLINT NULL DEFAULT 0,
    ppriRefreshRelatedRecordsFlag BIT NULL DEFAULT 0,
    -- When the run carried the item out; Null until then, so that a run that
    -- failed part-way is carried out again for the rest of its items only.
    ppriCarriedOutDateTime DATETIME NULL,
    -- An add-plan item whose plan file the run wrote itself: a retry takes
    -- such a file for its own leftover, not for a plan that was there before.
    ppriPlanWrittenByRun BIT NULL DEFAULT 0
);
CREATE INDEX IX_ProjectPlanRunItems_Employee ON ProjectPlanRunItems (ppriRunID, ppriEmployeeNumber, ppriTimesheetWeekEndDate);
CREATE INDEX IX_ProjectPlanRunItems_Project ON ProjectPlanRunItems (ppriRunID, ppriProjectCode);
CREATE INDEX IX_ProjectPlanRunItems_Calendar ON ProjectPlanRunItems (ppriRunID, ppriCalendarID);

-- The timesheet lines an actual-work or remaining-work run writes into the
-- plans, each with the user's select flag; a line is in a run once.
CREATE TABLE ProjectPlanRunTimesheetItems (
    pprtRunID INTEGER NOT NULL,
    pprtType VARCHAR(50) NOT NULL,
    pprtTimesheetUniqueID INTEGER NOT NULL,
    pprtEmployeeNumber VARCHAR(20) NULL,
    pprtWeekEndDate DATETIME NULL,
    pprtProjectCode VARCHAR(20) NULL,
    pprtSelectedFlag BIT NULL DEFAULT 0,
    pprtLastUpdatedBySystemUserID VARCHAR(50) NULL,
    pprtLastUpdatedDateTime DATETIME NULL,
    PRIMARY KEY (pprtRunID, pprtType, pprtTimesheetUniqueID)
);
CREATE INDEX IX_ProjectPlanRunTimesheetItems_Line ON ProjectPlanRunTimesheetItems (pprtTimesheetUniqueID);
CREATE INDEX IX_ProjectPlanRunTimesheetItems_Week ON ProjectPlanRunTimesheetItems (pprtRunID, pprtType, pprtEmployeeNumber, pprtWeekEndDate);

-- A logon's review of a run's employees: one row per employee and project
-- (" " when none) or employee and week (1 January 1900 when none).
CREATE WORK TABLE wkProjectPlanResourcesSelected (
    wkprSystemUserID VARCHAR(50) NOT NULL,
    wkprSystemPID INTEGER NOT NULL,
    wkprEmployeeNumber VARCHAR(20) NOT NULL,
    wkprProjectCode VARCHAR(20) NOT NULL DEFAULT ' ',
    wkprWeekEndDate DATETIME NOT NULL,
    wkprEmployeeName VARCHAR(100) NULL,
    wkprEmployeeProfitCentre VARCHAR(10) NULL,
    wkprEmployeePositionCode VARCHAR(20) NULL,
    wkprEmployeeEmploymentBasisCode VARCHAR(20) NULL,
    wkprEmployeeSupervisor VARCHAR(100) NULL,
    wkprLastUpdatedDateTime DATETIME NULL,
    wkprLastUpdatedBySystemUserID VARCHAR(50) NULL,
    wkprLastSynchronisedDateTime DATETIME NULL,
    wkprLastSynchronisedBySystemUserID VARCHAR(50) NULL,
    wkprSelect BIT NULL DEFAULT 0,
    -- True, False, or Null when some of the employee's lines are selected.
    wkprSelectFlagForWorkRunType BIT NULL DEFAULT 0,
    wkprRefreshRelatedRecordsFlag BIT NULL DEFAULT 0,
    wkprEmployeeDataChangedList VARCHAR(255) NULL,
    wkprActualWorkHours FLOAT NULL,
    wkprRemainingWorkHours FLOAT NULL,
    wkprActualWork FLOAT NULL,
    wkprRemainingWork FLOAT NULL,
    PRIMARY KEY (wkprSystemUserID, wkprSystemPID, wkprEmployeeNumber, wkprProjectCode, wkprWeekEndDate)
);

-- A logon's review of a run's projects, by project, calendar (0 when none),
-- employee (" " when none) and week (1 January 1900 when none).
CREATE WORK TABLE wkProjectPlanProjectsSelected (
    wkppSystemUserID VARCHAR(50) NOT NULL,
    wkppSystemPID INTEGER NOT NULL,
    wkppProjectCode VARCHAR(20) NOT NULL,
    wkppCalendarID SMALLINT NOT NULL DEFAULT 0,
    wkppEmployeeNumber VARCHAR(20) NOT NULL DEFAULT ' ',
    wkppWeekEndDate DATETIME NOT NULL,
    wkppProjectTitle VARCHAR(100) NULL,
    wkppProjectStatus VARCHAR(2) NULL,
    wkppPlanStatus SMALLINT NULL,
    wkppPlanShareResources BIT NULL DEFAULT 0,
    wkppPlanResourcePoolName VARCHAR(255) NULL,
    wkppPlanLockedByName VARCHAR(100) NULL,
    wkppPlanLockedDateTime DATETIME NULL,
    wkppPlanLastUpdatedDateTime DATETIME NULL,
    wkppPlanLastUpdatedBySystemUserID VARCHAR(50) NULL,
    wkppPlanLastSynchronisedDateTime DATETIME NULL,
    wkppPlanLastSynchronisedBySystemUserID VARCHAR(50) NULL,
    wkppSelect BIT NULL DEFAULT 0,
    -- True, False, or Null when some of the lines are selected.
    wkppSelectFlagForWorkRunType SMALLINT NULL DEFAULT 0,
    wkppRefreshRelatedRecordsFlag BIT NULL DEFAULT 0,
    wkppIsPlanAResourcePool BIT NULL DEFAULT 0,
    PRIMARY KEY (wkppSystemUserID, wkppSystemPID, wkppProjectCode, wkppCalendarID, wkppEmployeeNumber, wkppWeekEndDate)
);

-- A logon's review of a calendar run's calendars.
CREATE WORK TABLE wkProjectPlanCalendarsSelected (
    wkpcSystemUserID VARCHAR(50) NOT NULL,
    wkpcSystemPID INTEGER NOT NULL,
    wkpcCalendarID SMALLINT NOT NULL,
    wkpcProjectCode VARCHAR(20) NOT NULL DEFAULT ' ',
    wkpcCalendarName VARCHAR(255) NULL,
    wkpcPlanCalendarName VARCHAR(255) NULL,
    wkpcLastUpdatedDateTime DATETIME NULL,
    wkpcLastUpdatedBySystemUserID VARCHAR(50) NULL,
    wkpcLastSynchronisedDateTime DATETIME NULL,
    wkpcLastSynchronisedBySystemUserID VARCHAR(50) NULL,
    wkpcSelect BIT NULL DEFAULT 0,
    wkpcRefreshRelatedRecordsFlag BIT NULL DEFAULT 0,
    PRIMARY KEY (wkpcSystemUserID, wkpcSystemPID, wkpcCalendarID, wkpcProjectCode)
);

-- Each timesheet line with the plan of its project (through the project's
-- plan cross-reference) and that plan's open state.
CREATE VIEW vwORLAN_PRP_USE_ActualUsage_Plan AS
SELECT DAYSHEETDETAIL.TimesheetUniqueID AS TimesheetUniqueID,
       DAYSHEETDETAIL."Week End Date" AS "Week End Date",
       DAYSHEETDETAIL."Employee Number" AS "Employee Number",
       DAYSHEETDETAIL."Item Number" AS "Item Number",
       DAYSHEETDETAIL."Todays Date" AS "Todays Date",
       DAYSHEETDETAIL."Project Code" AS "Project Code",
       DAYSHEETDETAIL.Hours AS Hours,
       DAYSHEETDETAIL.HoursRemaining AS HoursRemaining,
       ProjectMSPPlanCrossReference.MSP_PROJ_ID AS MSP_PROJ_ID,
       DAYSHEETDETAIL.MSP_TASK_UID AS MSP_TASK_UID,
       MSP_PROJECTS_Lite.PROJ_READ_ONLY AS PROJ_READ_ONLY,
       MSP_PROJECTS_Lite.PROJ_READ_WRITE AS PROJ_READ_WRITE,
       MSP_PROJECTS_Lite.PROJ_READ_COUNT AS PROJ_READ_COUNT,
       MSP_PROJECTS_Lite.PROJ_LOCKED AS PROJ_LOCKED,
       MSP_PROJECTS_Lite.PROJ_MACHINE_ID AS PROJ_MACHINE_ID
FROM DAYSHEETDETAIL
LEFT JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = DAYSHEETDETAIL."Project Code"
LEFT JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID;
