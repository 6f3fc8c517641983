-- Plan runs: the batches of changes pushed into the project plans, their
-- statuses, the installation's planning parameters, and the plan tables
-- mirrored from the planning application (the tasks are in 24-project-plans.sql).

-- One row per plan run of the installation (runs belong to no company).
CREATE TABLE ProjectPlanRunControl (
    pprcRunID IDENTITY,
    pprcStatus VARCHAR(2) NULL,
    pprcTitle VARCHAR(100) NULL,
    pprcType VARCHAR(50) NULL,
    pprcCreatedBySystemUserID VARCHAR(50) NULL,
    pprcCreatedDateTime DATETIME NULL,
    pprcLastUpdatedBySystemUserID VARCHAR(50) NULL,
    pprcLastUpdatedDateTime DATETIME NULL,
    pprcDateTimeStarted DATETIME NULL,
    pprcDateTimeCompleted DATETIME NULL,
    pprcNoOfProjectRecords FLOAT NULL DEFAULT 0,
    pprcNoOfTimesheetRecords FLOAT NULL DEFAULT 0,
    pprcNoOfEmployeeRecords FLOAT NULL DEFAULT 0,
    pprcNoOfCalendarRecords FLOAT NULL DEFAULT 0,
    pprcPercentComplete INTEGER NULL DEFAULT 0,
    -- Seconds, and the same as text ("1hrs 2mins 5secs").
    pprcUpdateDuration FLOAT NULL DEFAULT 0,
    pprcUpdateDurationText VARCHAR(50) NULL,
    pprcOpenAsIndividualProjectPlans BIT NULL DEFAULT 0,
    pprcOpenAsConsolidatedProjectPlans BIT NULL DEFAULT 0,
    pprcOpenProjectPlansForEdit BIT NULL DEFAULT 0,
    pprcOpenProjectPlansForView BIT NULL DEFAULT 0,
    pprcOpenOptionView VARCHAR(100) NULL,
    pprcOpenOptionFilterBy VARCHAR(100) NULL,
    pprcOpenOptionSortBy VARCHAR(100) NULL,
    pprcOpenOptionGroupBy VARCHAR(100) NULL,
    pprcAnalyzeAvailabilityRequired BIT NULL DEFAULT 0,
    pprcAnalyzeForecastWorkRequired BIT NULL DEFAULT 0,
    pprcAnalyzePlanWorkRequired BIT NULL DEFAULT 0,
    pprcAnalyzeActualWorkRequired BIT NULL DEFAULT 0,
    pprcAnalyzeOngoingProjectsFromDate DATETIME NULL,
    pprcAnalyzeOngoingProjectsToDate DATETIME NULL,
    pprcAnalyzeActualCutOffDate DATETIME NULL,
    pprcAnalyzeMAPForecastResourceUsageTo VARCHAR(50) NULL,
    pprcAnalyzeMAPPlanWorkTo VARCHAR(50) NULL,
    pprcAnalyzeBaselineWorkRequired BIT NULL DEFAULT 0,
    pprcAnalyzeMAPBaselineWorkTo VARCHAR(50) NULL,
    pprcAnalyzeIncludeALLResources BIT NULL DEFAULT 0,
    pprcAnalyzeFixedDurationProjectsFromDate DATETIME NULL,
    pprcAnalyzeFixedDurationProjectsToDate DATETIME NULL,
    pprcAnalyzeUpdateTimescale VARCHAR(20) NULL,
    pprcAnalyzeResourceAvailabilityFromDate DATETIME NULL,
    pprcAnalyzeResourceAvailabilityToDate DATETIME NULL,
    pprcAnalyzeBaselineCostRequired BIT NULL DEFAULT 0,
    pprcAnalyzeMAPBaselineCostTo VARCHAR(50) NULL,
    pprcIsStandardRun BIT NULL DEFAULT 0,
    -- Ids of the saved filters a standard run uses by default.
    pprcDefaultCalendarFilter INTEGER NULL,
    pprcDefaultResourceFilter INTEGER NULL,
    pprcDefaultProjectFilter INTEGER NULL,
    RecordLockedFlag BIT NULL DEFAULT 0
);
CREATE INDEX IX_ProjectPlanRunControl_Status ON ProjectPlanRunControl (pprcStatus);

-- One row per run status; runs are joined to it, so every status in use has a row.
CREATE TABLE ProjectPlanRunStatus (
    pprsStatus VARCHAR(2) NOT NULL PRIMARY KEY,
    pprsDescription VARCHAR(50) NULL,
    pprsIsStageOpen BIT NULL DEFAULT 0
);

-- The installation's planning parameters; the row read is prapUniqueID 1.
CREATE TABLE ProjectOrlanParameters (
    prapUniqueID INTEGER NOT NULL PRIMARY KEY,
    prapYearMonthDayDocumentAlloc BIT NULL,
    prapIncrementingNumberAlloc BIT NULL,
    prapMaximumProjectsAllowedConsolidation SMALLINT NULL,
    prapMaximumProjectsAllowedOpen SMALLINT NULL,
    prapDisallowDirectEditOfResourcePlans BIT NULL,
    prapMSProject24HourCalendarStartYear SMALLINT NULL,
    prapPlanShareResources BIT NULL,
    prapPlanResourcePoolName VARCHAR(255) NULL,
    prapPlanResourcePoolTakesPrecedence BIT NULL,
    prapUseOrlanAvailabilityForTimephasing BIT NULL,
    prapUseAutomationForAnalysisPlanUpdates BIT NULL,
    prapAllowMSProject2003 BIT NULL,
    prapAllowMSProject2007 BIT NULL,
    prapAllowMSProject2010 BIT NULL,
    prapMSProjectPlanStorageRootPath VARCHAR(255) NULL,
    prapMSProjectAnalysisProjectPlanTemplate VARCHAR(255) NULL
);

-- The mirrored plans. Every row carries its plan's PROJ_ID; work is in
-- thousandths of a minute, assignment units a fraction of full time.

-- One header row per plan, with the lock the system puts on a plan it has open.
CREATE TABLE MSP_PROJECTS_Lite (
    PROJ_ID INTEGER NOT NULL PRIMARY KEY,
    PROJ_NAME VARCHAR(255) NULL,
    PROJ_DatabaseProjectUniqueID INTEGER NULL,
    PROJ_INFO_CURRENT_DATE DATETIME NULL,
    PROJ_INFO_FINISH_DATE DATETIME NULL,
    PROJ_LAST_SAVED DATETIME NULL,
    PROJ_INFO_CAL_NAME VARCHAR(255) NULL,
    PROJ_POOL_ATTACHED_TO VARCHAR(255) NULL,
    PROJ_IS_RES_POOL BIT NULL DEFAULT 0,
    PROJ_INFO_SCHED_FROM BIT NULL,
    PROJ_INFO_START_DATE DATETIME NULL,
    PROJ_INFO_STATUS_DATE DATETIME NULL,
    PROJ_READ_ONLY SMALLINT NULL DEFAULT 0,
    PROJ_READ_WRITE SMALLINT NULL DEFAULT 0,
    PROJ_READ_COUNT SMALLINT NULL DEFAULT 0,
    PROJ_LOCKED SMALLINT NULL DEFAULT 0,
    PROJ_MACHINE_ID VARCHAR(50) NULL,
    wkproj_SystemUserID VARCHAR(50) NULL,
    wkproj_SystemPID INTEGER NULL,
    wkproj_LastUpdatedDateTime DATETIME NULL,
    wkproj_ProjectCode VARCHAR(8) NULL,
    IsAnalysisProject BIT NULL DEFAULT 0,
    IsConsolidatedProject BIT NULL DEFAULT 0
);
CREATE INDEX IX_MSP_PROJECTS_Lite_Name ON MSP_PROJECTS_Lite (PROJ_NAME);

-- One row per calendar of a plan; a base calendar has RES_UID -1.
CREATE TABLE MSP_CALENDARS_Lite (
    PROJ_ID INTEGER NOT NULL,
    CAL_UID INTEGER NOT NULL,
    CAL_BASE_UID INTEGER NULL,
    RES_UID INTEGER NULL,
    CAL_IS_BASE_CAL BIT NULL,
    CAL_NAME VARCHAR(255) NULL,
    PRIMARY KEY (PROJ_ID, CAL_UID)
);
CREATE INDEX IX_MSP_CALENDARS_Lite_Resource ON MSP_CALENDARS_Lite (PROJ_ID, RES_UID);
CREATE INDEX IX_MSP_CALENDARS_Lite_Name ON MSP_CALENDARS_Lite (PROJ_ID, CAL_NAME);

-- The rows of a calendar: a weekday row (CD_DAY_OR_EXCEPTION 1 Sunday to 7
-- Saturday) or a dated exception period, with up to five shifts. Nothing in
-- the system fills it yet; rows are kept in the order they were added.
CREATE TABLE MSP_CALENDAR_DATA (
    CD_ROW_ID IDENTITY,
    PROJ_ID INTEGER NOT NULL,
    CAL_UID INTEGER NOT NULL,
    CD_DAY_OR_EXCEPTION SMALLINT NULL,
    CD_WORKING SMALLINT NULL,
    CD_FROM_DATE DATETIME NULL,
    CD_TO_DATE DATETIME NULL,
    CD_FROM_TIME1 DATETIME NULL,
    CD_TO_TIME1 DATETIME NULL,
    CD_FROM_TIME2 DATETIME NULL,
    CD_TO_TIME2 DATETIME NULL,
    CD_FROM_TIME3 DATETIME NULL,
    CD_TO_TIME3 DATETIME NULL,
    CD_FROM_TIME4 DATETIME NULL,
    CD_TO_TIME4 DATETIME NULL,
    CD_FROM_TIME5 DATETIME NULL,
    CD_TO_TIME5 DATETIME NULL
);
CREATE INDEX IX_MSP_CALENDAR_DATA_Calendar ON MSP_CALENDAR_DATA (PROJ_ID, CAL_UID);

CREATE TABLE MSP_RESOURCES_Lite (
    PROJ_ID INTEGER NOT NULL,
    RES_UID INTEGER NOT NULL,
    RES_ID INTEGER NULL,
    RES_CAL_UID INTEGER NULL,
    RES_NAME VARCHAR(255) NULL,
    PRIMARY KEY (PROJ_ID, RES_UID)
);
CREATE INDEX IX_MSP_RESOURCES_Lite_Name ON MSP_RESOURCES_Lite (RES_NAME);

CREATE TABLE MSP_ASSIGNMENTS_Lite (
    PROJ_ID INTEGER NOT NULL,
    ASSN_UID INTEGER NOT NULL,
    ASSN_ACT_FINISH DATETIME NULL,
    ASSN_ACT_START DATETIME NULL,
    ASSN_RES_TYPE INTEGER NULL,
    TASK_UID INTEGER NULL,
    RES_UID INTEGER NULL,
    ASSN_START_DATE DATETIME NULL,
    ASSN_FINISH_DATE DATETIME NULL,
    ASSN_UNITS FLOAT NULL,
    ASSN_WORK FLOAT NULL,
    ASSN_ACT_WORK FLOAT NULL,
    ASSN_REM_WORK FLOAT NULL,
    ASSN_BASE_WORK FLOAT NULL,
    ASSN_RTF_NOTES TEXT NULL,
    PRIMARY KEY (PROJ_ID, ASSN_UID)
);
CREATE INDEX IX_MSP_ASSIGNMENTS_Lite_Task ON MSP_ASSIGNMENTS_Lite (PROJ_ID, TASK_UID);
CREATE INDEX IX_MSP_ASSIGNMENTS_Lite_Resource ON MSP_ASSIGNMENTS_Lite (PROJ_ID, RES_UID);

-- One row per day of a series (TD_FIELD_ID 1 work, 4 baseline work, 5
-- baseline cost) of an assignment (TD_REF_UID).
CREATE TABLE MSP_TIMEPHASED_DATA_Lite (
    PROJ_ID INTEGER NOT NULL,
    TD_UID INTEGER NOT NULL,
    TD_FIELD_ID SMALLINT NULL,
    TD_CATEGORY SMALLINT NULL,
    TD_REF_UID INTEGER NULL,
    TD_DATE DATETIME NULL,
    TD_VALUE FLOAT NULL,
    PRIMARY KEY (PROJ_ID, TD_UID)
);
CREATE INDEX IX_MSP_TIMEPHASED_DATA_Lite_Assignment ON MSP_TIMEPHASED_DATA_Lite (PROJ_ID, TD_REF_UID, TD_DATE);
