-- What the plan details and plan time classes write: the task search rows
-- of the generic form table, an employee's planned week for the timesheet
-- grid, and the analysis work tables shared by the time usage build and the
-- project analysis runs; with the plan assignments seen as the system's
-- projects and employees.

-- The plan task search rows (object PRJFS019) of wkGenericSubFormMapping.
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwTextField3 VARCHAR(255) NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwTextField4 VARCHAR(255) NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwNumericField1 INTEGER NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwNumericField2 INTEGER NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwNumericField3 INTEGER NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwDoubleField1 FLOAT NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwDoubleField2 FLOAT NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwDoubleField3 FLOAT NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwDoubleField4 FLOAT NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwDoubleField5 FLOAT NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwDateField1 DATETIME NULL;
ALTER TABLE wkGenericSubFormMapping ADD COLUMN wkgwDateField2 DATETIME NULL;

-- The supplier a time usage analysis is restricted to ("!!!!!!!!": all).
ALTER TABLE "Main Menu" ADD COLUMN SupplierCode VARCHAR(20) NULL;

-- The planned work of a span of days, for the timesheet and time usage builds.
CREATE INDEX IX_MSP_TIMEPHASED_DATA_Lite_Date ON MSP_TIMEPHASED_DATA_Lite (TD_DATE, TD_CATEGORY, TD_FIELD_ID);

-- One logon's planned tasks of one employee's timesheet week: hours per day
-- of the week (Date1 the first day), with the assignment and task that
-- created the row. Work in hours, units in percent, durations in 8-hour days.
CREATE WORK TABLE wkTimesheetPlanTasks (
    wkptSystemUserID VARCHAR(50) NOT NULL,
    wkptSystemPID INTEGER NOT NULL,
    wkptEmployeeNumber VARCHAR(20) NOT NULL,
    wkptProjectCode VARCHAR(20) NOT NULL,
    wkptTaskUniqueID INTEGER NOT NULL,
    wkptTaskName VARCHAR(255) NULL,
    wkptDate1Hours FLOAT NULL DEFAULT 0,
    wkptDate2Hours FLOAT NULL DEFAULT 0,
    wkptDate3Hours FLOAT NULL DEFAULT 0,
    wkptDate4Hours FLOAT NULL DEFAULT 0,
    wkptDate5Hours FLOAT NULL DEFAULT 0,
    wkptDate6Hours FLOAT NULL DEFAULT 0,
    wkptDate7Hours FLOAT NULL DEFAULT 0,
    wkptTotalHours FLOAT NULL DEFAULT 0,
    wkptAssignmentStartDate DATETIME NULL,
    wkptAssignmentFinishDate DATETIME NULL,
    wkptAssignmentPlanWorkHours FLOAT NULL,
    wkptAssignmentBaselineWorkHours FLOAT NULL,
    wkptAssignmentActualWorkHours FLOAT NULL,
    wkptAssignmentRemainingWorkHours FLOAT NULL,
    wkptAssignmentUnits FLOAT NULL,
    wpktAssignmentPercentWorkComplete FLOAT NULL,
    wkptAssignmentNotes VARCHAR(255) NULL,
    wkptAssignmentActualStartDate DATETIME NULL,
    wkptAssignmentActualFinishDate DATETIME NULL,
    wkptTaskStart DATETIME NULL,
    wkptTaskFinish DATETIME NULL,
    wkptTaskNotes VARCHAR(255) NULL,
    wkptTaskEstimated BIT NULL,
    wkptTaskDuration FLOAT NULL,
    wkptTaskPlanWorkHours FLOAT NULL,
    wkptTaskActualWorkHours FLOAT NULL,
    wkptTaskRemainingWorkHours FLOAT NULL,
    wkptTaskDeadlineDate DATETIME NULL,
    wkptTaskConstraintType SMALLINT NULL,
    wkptTaskConstraintDate DATETIME NULL,
    wkptTaskType INTEGER NULL,
    wkptTaskEffortDriven BIT NULL,
    wkptTaskPriority INTEGER NULL,
    wkptTaskPercentComplete SMALLINT NULL,
    wkptPROJ_ID INTEGER NULL,
    wkptRES_UID INTEGER NULL,
    wkptASSN_UID INTEGER NULL,
    PRIMARY KEY (wkptSystemUserID, wkptSystemPID, wkptEmployeeNumber, wkptProjectCode, wkptTaskUniqueID)
);

-- One header per project analysis run.
CREATE WORK TABLE wkProjectPlanAnalysisHeader (
    wkfhUniqueID IDENTITY,
    wkfhMode VARCHAR(10) NULL,
    wkfhSystemUserID VARCHAR(50) NULL,
    wkfhSystemPID INTEGER NULL,
    wkfhCreatedDateTime DATETIME NULL,
    wkfhProjectPlanRunNumber INTEGER NULL
);
CREATE INDEX IX_wkProjectPlanAnalysisHeader_Run ON wkProjectPlanAnalysisHeader (wkfhMode, wkfhProjectPlanRunNumber, wkfhCreatedDateTime);

-- Work per project task, employee, day and plan task: the rows of an
-- analysis run (mode "UPDATE", under its header) and a logon's planned time
-- usage (mode "USAGE", numbered per build). Hours are hours; costs amounts.
CREATE WORK TABLE wkProjectPlanAnalysisDetail (
    wkfuUniqueID IDENTITY,
    wkfuForecastHeaderID INTEGER NULL,
    wkfuMode VARCHAR(10) NOT NULL,
    wkfuSystemUserID VARCHAR(50) NOT NULL,
    wkfuSystemPID INTEGER NOT NULL,
    wkfuProjectCode VARCHAR(20) NULL,
    wkfuProjectTaskName VARCHAR(255) NULL,
    wkfuEmployeeNumber VARCHAR(20) NULL,
    wkfuDate DATETIME NULL,
    wkfuTask_UID INTEGER NULL,
    wkfuWeekEndDate DATETIME NULL,
    wkfuEmployeeName VARCHAR(101) NULL,
    wkfuProjectTitle VARCHAR(100) NULL,
    wkfuCustomerCode VARCHAR(20) NULL,
    wkfuCustomerName VARCHAR(100) NULL,
    wkfuProjectCategoryCode VARCHAR(10) NULL,
    wkfuProjectCategoryName VARCHAR(50) NULL,
    wkfuProjectProfitCentre VARCHAR(10) NULL,
    wkfuProjectProfitCentreDescription VARCHAR(50) NULL,
    wkfuProjectStatus VARCHAR(10) NULL,
    wkfuProjectStatusDescription VARCHAR(50) NULL,
    wkfuLineOfBusinessCode VARCHAR(20) NULL,
    wkfuLineOfBusinessDescription VARCHAR(50) NULL,
    wkfuIsProjectOpen BIT NULL,
    wkfuIsProjectOngoing BIT NULL,
    wkfuProjectAnalysisCode1 VARCHAR(20) NULL,
    wkfuProjectAnalysisCode2 VARCHAR(20) NULL,
    wkfuProjectAnalysisCode3 VARCHAR(20) NULL,
    wkfuProjectAnalysisCode4 VARCHAR(20) NULL,
    wkfuProjectAnalysisCode5 VARCHAR(20) NULL,
    wkfuProjectAnalysisCode6 VARCHAR(20) NULL,
    wkfuProjectAnalysisCode7 VARCHAR(20) NULL,
    wkfuProjectAnalysisCode8 VARCHAR(20) NULL,
    wkfuProjectAnalysisCode9 VARCHAR(20) NULL,
    wkfuPlanWorkHours FLOAT NULL DEFAULT 0,
    wkfuBaselineWorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline1WorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline2WorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline3WorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline4WorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline5WorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline6WorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline7WorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline8WorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline9WorkHours FLOAT NULL DEFAULT 0,
    wkfuBaseline10WorkHours FLOAT NULL DEFAULT 0,
    wkfuActualWorkHours FLOAT NULL DEFAULT 0,
    wkfuBudgetHours FLOAT NULL DEFAULT 0,
    wkfuBaselineCost MONEY NULL DEFAULT 0,
    wkfuBaseline1Cost MONEY NULL DEFAULT 0,
    wkfuBaseline2Cost MONEY NULL DEFAULT 0,
    wkfuBaseline3Cost MONEY NULL DEFAULT 0,
    wkfuBaseline4Cost MONEY NULL DEFAULT 0,
    wkfuBaseline5Cost MONEY NULL DEFAULT 0,
    wkfuBaseline6Cost MONEY NULL DEFAULT 0,
    wkfuBaseline7Cost MONEY NULL DEFAULT 0,
    wkfuBaseline8Cost MONEY NULL DEFAULT 0,
    wkfuBaseline9Cost MONEY NULL DEFAULT 0,
    wkfuBaseline10Cost MONEY NULL DEFAULT 0,
    wkfuTaskName VARCHAR(255) NULL
);
CREATE INDEX IX_wkProjectPlanAnalysisDetail_Logon ON wkProjectPlanAnalysisDetail (wkfuSystemPID, wkfuForecastHeaderID, wkfuMode, wkfuSystemUserID);

-- One row per plan assignment of a plan paired with a project, whose
-- resource bears an employee's name: the assignment with its project,
-- customer and employee. Facts the system does not keep are Null.
CREATE VIEW vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment AS
SELECT MSP_ASSIGNMENTS_Lite.PROJ_ID AS PROJ_ID,
       MSP_ASSIGNMENTS_Lite.ASSN_UID AS ASSN_UID,
       MSP_ASSIGNMENTS_Lite.RES_UID AS RES_UID,
       MSP_ASSIGNMENTS_Lite.TASK_UID AS TASK_UID,
       MSP_TASKS_Lite.TASK_NAME AS TASK_NAME,
       MSP_ASSIGNMENTS_Lite.ASSN_START_DATE AS ASSN_START_DATE,
       MSP_ASSIGNMENTS_Lite.ASSN_FINISH_DATE AS ASSN_FINISH_DATE,
       PROJECT.CompanyID AS CompanyID,
       PROJECT."Project Code" AS ProjectCode,
       PROJECT."Project Title" AS "Project Title",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT."Profit Centre" AS "Profit Centre",
       PROJECT.Category AS Category,
       CAST(NULL AS VARCHAR(10)) AS Status,
       CAST(NULL AS SMALLINT) AS IsStatusOpen,
       PROJECT.LineOfBusinessCode AS LineOfBusinessCode,
       PROJECT.AnalysisCode1 AS ProjectAnalysisCode1,
       PROJECT.AnalysisCode2 AS ProjectAnalysisCode2,
       PROJECT.AnalysisCode3 AS ProjectAnalysisCode3,
       PROJECT.AnalysisCode4 AS ProjectAnalysisCode4,
       PROJECT.AnalysisCode5 AS ProjectAnalysisCode5,
       PROJECT.AnalysisCode6 AS ProjectAnalysisCode6,
       PROJECT.AnalysisCode7 AS ProjectAnalysisCode7,
       PROJECT.AnalysisCode8 AS ProjectAnalysisCode8,
       PROJECT.AnalysisCode9 AS ProjectAnalysisCode9,
       CUSTOMER.AnalysisCode1 AS CustomerAnalysisCode1,
       CUSTOMER.AnalysisCode2 AS CustomerAnalysisCode2,
       CUSTOMER.AnalysisCode3 AS CustomerAnalysisCode3,
       CUSTOMER.AnalysisCode4 AS CustomerAnalysisCode4,
       CUSTOMER.AnalysisCode5 AS CustomerAnalysisCode5,
       CUSTOMER.AnalysisCode6 AS CustomerAnalysisCode6,
       CUSTOMER.AnalysisCode7 AS CustomerAnalysisCode7,
       CUSTOMER.AnalysisCode8 AS CustomerAnalysisCode8,
       CUSTOMER.AnalysisCode9 AS CustomerAnalysisCode9,
       EMPLOYEE."Employee Number" AS "Employee Number",
       vwORLANEMPLOYEE."Employee Name" AS "Employee Name",
       EMPLOYEE.Supervisor AS Supervisor,
       CAST(NULL AS VARCHAR(100)) AS Email,
       EMPLOYEE.ProfitCentre AS ProfitCentre,
       CAST(NULL AS VARCHAR(20)) AS EmployeePositionCode,
       CAST(NULL AS VARCHAR(20)) AS EmploymentBasisCode,
       EMPLOYEE.ConsolidatedAnalysisCode1 AS EmployeeConsolidatedAnalysisCode1,
       EMPLOYEE.ConsolidatedAnalysisCode2 AS EmployeeConsolidatedAnalysisCode2,
       EMPLOYEE.ConsolidatedAnalysisCode3 AS EmployeeConsolidatedAnalysisCode3,
       EMPLOYEE.ConsolidatedAnalysisCode4 AS EmployeeConsolidatedAnalysisCode4,
       EMPLOYEE.ConsolidatedAnalysisCode5 AS EmployeeConsolidatedAnalysisCode5,
       EMPLOYEE.ConsolidatedAnalysisCode6 AS EmployeeConsolidatedAnalysisCode6,
       EMPLOYEE.ConsolidatedAnalysisCode7 AS EmployeeConsolidatedAnalysisCode7,
       EMPLOYEE.ConsolidatedAnalysisCode8 AS EmployeeConsolidatedAnalysisCode8,
       EMPLOYEE.ConsolidatedAnalysisCode9 AS EmployeeConsolidatedAnalysisCode9,
       CAST(NULL AS SMALLINT) AS Active,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierCode,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierAnalysisCode1,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierAnalysisCode2,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierAnalysisCode3,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierAnalysisCode4,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierAnalysisCode5,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierAnalysisCode6,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierAnalysisCode7,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierAnalysisCode8,
       CAST(NULL AS VARCHAR(20)) AS EmployeeSupplierAnalysisCode9
FROM MSP_ASSIGNMENTS_Lite
INNER JOIN MSP_TASKS_Lite ON MSP_TASKS_Lite.PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID
    AND MSP_TASKS_Lite.TASK_UID = MSP_ASSIGNMENTS_Lite.TASK_UID
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.MSP_PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID
INNER JOIN PROJECT ON PROJECT."Project Code" = ProjectMSPPlanCrossReference.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
INNER JOIN MSP_RESOURCES_Lite ON MSP_RESOURCES_Lite.PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID
    AND MSP_RESOURCES_Lite.RES_UID = MSP_ASSIGNMENTS_Lite.RES_UID
INNER JOIN vwORLANEMPLOYEE ON MSP_RESOURCES_Lite.RES_NAME = vwORLANEMPLOYEE."Employee Name"
INNER JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = vwORLANEMPLOYEE."Employee Number";
