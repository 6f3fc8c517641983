-- The pairs of the system's projects, employees and work calendars with the
-- plans, plan resources and plan calendars mirrored from Microsoft Project,
-- with when and by whom each pair was made, brought in step and opened; and
-- the employees' skills and analysis-code names that plan resources show.

ALTER TABLE ProjectMSPPlanCrossReference ADD COLUMN CreatedDateTime DATETIME NULL;
ALTER TABLE ProjectMSPPlanCrossReference ADD COLUMN CreatedBySystemUserID VARCHAR(50) NULL;
ALTER TABLE ProjectMSPPlanCrossReference ADD COLUMN LastUpdatedDateTime DATETIME NULL;
ALTER TABLE ProjectMSPPlanCrossReference ADD COLUMN LastUpdatedBySystemUserID VARCHAR(50) NULL;
ALTER TABLE ProjectMSPPlanCrossReference ADD COLUMN LastSynchronisedDateTime DATETIME NULL;
ALTER TABLE ProjectMSPPlanCrossReference ADD COLUMN LastSynchronisedBySystemUserID VARCHAR(50) NULL;
ALTER TABLE ProjectMSPPlanCrossReference ADD COLUMN LastOpenedDateTime DATETIME NULL;
ALTER TABLE ProjectMSPPlanCrossReference ADD COLUMN LastOpenedBySystemUserID VARCHAR(50) NULL;

-- An employee and the employee's resource in one plan.
CREATE TABLE EmployeeMSPResourceCrossReference (
    EmployeeNumber VARCHAR(20) NOT NULL,
    MSP_PROJ_ID INTEGER NOT NULL,
    MSP_RES_UID INTEGER NOT NULL,
    CreatedDateTime DATETIME NULL,
    CreatedBySystemUserID VARCHAR(50) NULL,
    LastUpdatedDateTime DATETIME NULL,
    LastUpdatedBySystemUserID VARCHAR(50) NULL,
    LastSynchronisedDateTime DATETIME NULL,
    LastSynchronisedBySystemUserID VARCHAR(50) NULL,
    PRIMARY KEY (EmployeeNumber, MSP_PROJ_ID, MSP_RES_UID)
);
CREATE INDEX IX_EmployeeMSPResourceCrossReference_Plan ON EmployeeMSPResourceCrossReference (MSP_PROJ_ID);

-- A work calendar and the calendar of the same name in one plan.
CREATE TABLE WorkCalendarMSPCalendarCrossReference (
    WorkCalendarID INTEGER NOT NULL,
    MSP_PROJ_ID INTEGER NOT NULL,
    MSP_CAL_UID INTEGER NOT NULL,
    CreatedDateTime DATETIME NULL,
    CreatedBySystemUserID VARCHAR(50) NULL,
    LastUpdatedDateTime DATETIME NULL,
    LastUpdatedBySystemUserID VARCHAR(50) NULL,
    LastSynchronisedDateTime DATETIME NULL,
    LastSynchronisedBySystemUserID VARCHAR(50) NULL,
    PRIMARY KEY (WorkCalendarID, MSP_PROJ_ID, MSP_CAL_UID)
);
CREATE INDEX IX_WorkCalendarMSPCalendarCrossReference_Plan ON WorkCalendarMSPCalendarCrossReference (MSP_PROJ_ID);

-- The skills, and which employee has which.
CREATE TABLE SKILLS (
    SkillCodes VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100) NULL
);

CREATE TABLE "EMPLOYEE SKILLS" (
    "Employee Number" VARCHAR(20) NOT NULL,
    SkillCodes VARCHAR(20) NOT NULL,
    PRIMARY KEY ("Employee Number", SkillCodes)
);

-- The names of the values of the numbered analysis codes, by company and table.
CREATE TABLE AnalysisCodes (
    CompanyID INTEGER NOT NULL,
    AnalysisTableID VARCHAR(20) NOT NULL,
    AnalysisCodeID VARCHAR(2) NOT NULL,
    CodeValue VARCHAR(20) NOT NULL,
    CodeName VARCHAR(100) NULL,
    PRIMARY KEY (CompanyID, AnalysisTableID, AnalysisCodeID, CodeValue)
);
