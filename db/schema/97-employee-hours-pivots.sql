-- The employee hours pivots: available hours per day, forecast hours by task
-- and day, and actual against forecast hours.

-- The service unit the employee hours pivots give their hours in.
ALTER TABLE "Main Menu" ADD COLUMN ServiceUnitOfMeasure VARCHAR(10) NULL;

-- A logon's rows of the employee available-hours and forecast-hours pivots.
-- A row with a project code is a forecast line of an employee's day; a row
-- without one is the employee's available hours of the day.
CREATE WORK TABLE wkEmployeeAvailablePivot (
    wkeaUniqueID IDENTITY,
    wkeaSystemUserID VARCHAR(50) NOT NULL,
    wkeaSystemPID INTEGER NOT NULL,
    wkeaManagementYear VARCHAR(4) NULL,
    wkeaManagementPeriod VARCHAR(2) NULL,
    wkeaWeekEndDate DATETIME NULL,
    wkeaDay DATETIME NULL,
    wkeaProjectCode VARCHAR(20) NULL,
    wkeaProjectTitle VARCHAR(100) NULL,
    wkeaCustomerCode VARCHAR(20) NULL,
    wkeaCustomerName VARCHAR(100) NULL,
    wkeaLineOfBusinessDescription VARCHAR(100) NULL,
    wkeaProjectCategoryName VARCHAR(100) NULL,
    wkeaProjectProfitCentreDescription VARCHAR(100) NULL,
    wkeaProjectCompanyID INTEGER NULL,
    wkeaProjectCompanyName VARCHAR(100) NULL,
    wkeaEmployeeNumber VARCHAR(20) NULL,
    wkeaEmployeeName VARCHAR(120) NULL,
    wkeaSupervisorName VARCHAR(120) NULL,
    wkeaEmploymentBasisDescription VARCHAR(50) NULL,
    wkeaEmployeeProfitCentreDescription VARCHAR(100) NULL,
    wkeaEmployeeLineOfBusinessDescription VARCHAR(100) NULL,
    wkeaEmployeeCompanyID INTEGER NULL,
    wkeaEmployeeCompanyName VARCHAR(100) NULL,
    wkeaCalendarID INTEGER NULL,
    wkeaCalendarName VARCHAR(100) NULL,
    wkeaServiceId VARCHAR(20) NULL,
    wkeaWorkType VARCHAR(2) NULL,
    wkeaWorkId VARCHAR(20) NULL,
    wkeaRequestNumber VARCHAR(8) NULL,
    wkeaRequestTitle VARCHAR(100) NULL,
    wkeaMSP_PROJ_ID INTEGER NULL,
    wkeaMSP_TASK_UID INTEGER NULL,
    wkeaHoursAvailable FLOAT NULL,
    wkeaHoursForecast FLOAT NULL,
    wkeaBillable BIT NULL,
    wkeaServiceChargeBasis VARCHAR(2) NULL,
    wkeaCustomerQuoteNumber VARCHAR(8) NULL,
    wkeaCosted BIT NULL,
    wkeaServiceCostBasis VARCHAR(2) NULL,
    wkeaSupplierPurchaseOrderNumber VARCHAR(8) NULL
);
CREATE INDEX IX_wkEmployeeAvailablePivot_Logon ON wkEmployeeAvailablePivot (wkeaSystemUserID, wkeaSystemPID);

-- The employees as the hours pivots describe them: the supervisor by name,
-- and the employment basis by its description.
CREATE VIEW vwORLANHRMFR007 AS
SELECT EMPLOYEE."Employee Number" AS "Employee Number",
       TRIM(CONCAT(COALESCE(EMPLOYEE."First Name", ''), ' ', COALESCE(EMPLOYEE.Surname, ''))) AS "Employee Name",
       TRIM(CONCAT(COALESCE(SupervisorEmployee."First Name", ''), ' ', COALESCE(SupervisorEmployee.Surname, ''))) AS Supervisor,
       COALESCE(EmploymentBasis.EmploymentBasisDescription, EMPLOYEE.EmploymentBasisCode) AS "Employment Basis",
       EMPLOYEE.ProfitCentre AS "Employee Profit Centre",
       EMPLOYEE.LineOfBusinessCode AS "Employee Line Of Business"
FROM EMPLOYEE
LEFT JOIN EMPLOYEE SupervisorEmployee ON SupervisorEmployee."Employee Number" = EMPLOYEE.Supervisor
LEFT JOIN EmploymentBasis ON EmploymentBasis.EmploymentBasisCode = EMPLOYEE.EmploymentBasisCode;

-- The forecast lines summed by the keys they carry. The names the pivot
-- shows depend on these keys alone, so they are joined after the sum
-- (vwORLANHRMFR008): grouping by a few keys instead of every name is what
-- keeps the view quick. The employee number is also grouped as written
-- (CONCAT gives plain text), since the pivot's "Name (number)" shows it so.
-- A line's task without a plan of its own is a task of the plan of the
-- line's project. The project is grouped last: a sorted grouping on
-- PostgreSQL tells neighbouring rows apart by comparing from the last key
-- back, and the project is the key that most often differs there.
-- ServiceDay, the day as 'yyyy-mm-dd', lets a range of days bound the lines
-- before they are grouped: SQLite applies a bound on a grouped column of a
-- date or case-blind collation only to the groups, after every line of the
-- history is grouped, but moves a bound on a plain text key to the lines.
-- It is grouped first: a day's dates sort within it as they would alone,
-- and a plain text compares faster than a date.
CREATE VIEW vwORLANEmployeeForecastSums AS
SELECT Lines."Todays Date" AS ServiceDate,
       SUBSTRING(CAST(Lines."Todays Date" AS VARCHAR(19)), 1, 10) AS ServiceDay,
       Lines."Employee Number" AS EmployeeNumber,
       CONCAT(Lines."Employee Number", '') AS EmployeeNumberAsWritten,
       Lines."Week End Date" AS WeekEndDate,
       Lines."Project Code" AS ProjectCode,
       Lines.ProjectCompanyID AS ProjectCompanyID,
       Lines.EmployeeCompanyID AS EmployeeCompanyID,
       Lines.ServiceID AS ServiceID,
       Lines."Work Type" AS WorkType,
       Lines."Work Id" AS WorkId,
       COALESCE(Lines.MSP_PROJ_ID, ProjectMSPPlanCrossReference.MSP_PROJ_ID) AS MSP_PROJ_ID,
       Lines.MSP_TASK_UID AS MSP_TASK_UID,
       Lines.Billable AS Billable,
       Lines.ServiceChargeBasis AS ServiceChargeBasis,
       Lines.Costed AS Costed,
       Lines.ServiceCostBasis AS ServiceCostBasis,
       Lines.CustomerQuoteNumber AS CustomerQuoteNumber,
       Lines.SupplierPurchaseOrderNumber AS SupplierPurchaseOrderNumber,
       SUM(Lines.Hours) AS Hours
FROM ForecastTimesheetDetail Lines
LEFT JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = Lines."Project Code"
GROUP BY SUBSTRING(CAST(Lines."Todays Date" AS VARCHAR(19)), 1, 10), Lines."Todays Date", Lines."Employee Number",
         CONCAT(Lines."Employee Number", ''), Lines."Week End Date", Lines.ProjectCompanyID, Lines.EmployeeCompanyID,
         Lines.ServiceID, Lines."Work Type", Lines."Work Id",
         COALESCE(Lines.MSP_PROJ_ID, ProjectMSPPlanCrossReference.MSP_PROJ_ID), Lines.MSP_TASK_UID, Lines.Billable,
         Lines.ServiceChargeBasis, Lines.Costed, Lines.ServiceCostBasis, Lines.CustomerQuoteNumber,
         Lines.SupplierPurchaseOrderNumber, Lines."Project Code";

-- Forecast hours by employee, day, project, service and plan task, with the
-- names the pivots show: the management year and period of the line's week,
-- the project with its customer, the employee ("Name (number)", so that two
-- employees of one name stay apart), the request that the line's work id
-- names in the project's company, and both companies. The forecast lines
-- alike in every column are summed, so that a selection of distinct rows
-- never drops the hours of a second such line.
CREATE VIEW vwORLANHRMFR008 AS
SELECT WEEKS.Year AS "Management Year",
       WEEKS.Period AS "Management Period",
       Sums.WeekEndDate AS "Week End Date",
       Sums.ServiceDate AS "Service Date",
       Sums.ServiceDay AS ServiceDay,
       Sums.ProjectCode AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT.Category AS "Project Category",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       Sums.ProjectCompanyID AS ProjectCompanyID,
       ProjectCompany.CompanyName AS "Project Company",
       Sums.EmployeeNumber AS "Employee Number",
       CONCAT(COALESCE(vwORLANHRMFR007."Employee Name", ''), ' (', Sums.EmployeeNumberAsWritten, ')') AS Employee,
       vwORLANHRMFR007."Employee Name" AS "Employee Name",
       vwORLANHRMFR007.Supervisor AS Supervisor,
       vwORLANHRMFR007."Employment Basis" AS "Employment Basis",
       vwORLANHRMFR007."Employee Profit Centre" AS "Employee Profit Centre",
       vwORLANHRMFR007."Employee Line Of Business" AS "Employee Line Of Business",
       Sums.EmployeeCompanyID AS EmployeeCompanyID,
       EmployeeCompany.CompanyName AS "Employee Company",
       Sums.ServiceID AS Service,
       Sums.WorkType AS "Work Type",
       Sums.WorkId AS "Work Id",
       RequestMaster.RequestNumber AS "Request Number",
       RequestMaster.RequestTitle AS "Request Title",
       Sums.MSP_PROJ_ID AS MSP_PROJ_ID,
       Sums.MSP_TASK_UID AS "Task ID",
       Sums.Billable AS Billable,
       Sums.ServiceChargeBasis AS "Service Charge Basis",
       Sums.CustomerQuoteNumber AS CustomerQuoteNumber,
       Sums.Costed AS Costed,
       Sums.ServiceCostBasis AS "Service Cost Basis",
       Sums.SupplierPurchaseOrderNumber AS SupplierPurchaseOrderNumber,
       Sums.Hours AS Hours
FROM vwORLANEmployeeForecastSums Sums
LEFT JOIN WEEKS ON WEEKS."Week End Date" = Sums.WeekEndDate
LEFT JOIN PROJECT ON PROJECT."Project Code" = Sums.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN vwORLANHRMFR007 ON vwORLANHRMFR007."Employee Number" = Sums.EmployeeNumber
LEFT JOIN RequestMaster ON RequestMaster.CompanyID = Sums.ProjectCompanyID
    AND RequestMaster.RequestNumber = Sums.WorkId
LEFT JOIN Company EmployeeCompany ON EmployeeCompany.CompanyID = Sums.EmployeeCompanyID
LEFT JOIN Company ProjectCompany ON ProjectCompany.CompanyID = Sums.ProjectCompanyID;

-- The employee task and forecast pivot's forecast lines.
CREATE VIEW vwORLANHRMFR005 AS
SELECT "Management Year", "Management Period", "Week End Date", "Service Date", "Customer Code", "Customer Name",
       "Project Category", "Project Line Of Business", "Project Profit Centre", "Project Code", "Project Title",
       Employee, Service, "Work Type", "Work Id", "Task ID", Hours, Billable, "Service Charge Basis", Costed,
       "Service Cost Basis", "Request Number", "Request Title", Supervisor, "Employee Profit Centre",
       "Employment Basis", "Employee Line Of Business", "Employee Company", "Project Company", "Employee Number",
       MSP_PROJ_ID, ServiceDay
FROM vwORLANHRMFR008;

-- The hour lines of each kind summed as the actual and forecast pivot
-- groups them: by the companies' and the request's names rather than by
-- their ids, and without the quote and order numbers. The other names
-- depend on these keys alone and are joined after the sum. The project is
-- grouped last, and the day kept as text, as in vwORLANEmployeeForecastSums.
-- Each kind has views of its own, read from its own table: a union of the
-- two kinds, even with the other kind's lines left out, cost the actual
-- pivot a third of its time on SQLite, as every line passed through it.
-- The timesheet lines are those of a charge approval stage, with the
-- stage's process type and posted flag; a line without a stage is not here.
CREATE VIEW vwORLANEmployeeActualSumsByName AS
SELECT Lines."Todays Date" AS ServiceDate,
       SUBSTRING(CAST(Lines."Todays Date" AS VARCHAR(19)), 1, 10) AS ServiceDay,
       Lines."Employee Number" AS EmployeeNumber,
       CONCAT(Lines."Employee Number", '') AS EmployeeNumberAsWritten,
       Lines."Week End Date" AS WeekEndDate,
       Lines."Project Code" AS ProjectCode,
       Lines.ServiceID AS ServiceID,
       Lines."Work Type" AS WorkType,
       Lines."Work Id" AS WorkId,
       COALESCE(Lines.MSP_PROJ_ID, ProjectMSPPlanCrossReference.MSP_PROJ_ID) AS MSP_PROJ_ID,
       Lines.MSP_TASK_UID AS MSP_TASK_UID,
       Lines.Billable AS Billable,
       Lines.ServiceChargeBasis AS ServiceChargeBasis,
       Lines.Costed AS Costed,
       Lines.ServiceCostBasis AS ServiceCostBasis,
       RequestMaster.RequestNumber AS RequestNumber,
       RequestMaster.RequestTitle AS RequestTitle,
       EmployeeCompany.CompanyName AS EmployeeCompanyName,
       ProjectCompany.CompanyName AS ProjectCompanyName,
       Stages.tiasProcessType AS tiasProcessType,
       Stages.tiasProcessIsPosted AS tiasProcessIsPosted,
       SUM(Lines.Hours) AS Hours
FROM DAYSHEETDETAIL Lines
INNER JOIN TimesheetAppProStages Stages ON Stages.tiasProcessID = Lines.TimeApprovalChargeProcessID
    AND Stages.tiasProcessStageID = Lines.TimeApprovalChargeStageID
LEFT JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = Lines."Project Code"
LEFT JOIN RequestMaster ON RequestMaster.CompanyID = Lines.ProjectCompanyID
    AND RequestMaster.RequestNumber = Lines."Work Id"
LEFT JOIN Company EmployeeCompany ON EmployeeCompany.CompanyID = Lines.EmployeeCompanyID
LEFT JOIN Company ProjectCompany ON ProjectCompany.CompanyID = Lines.ProjectCompanyID
GROUP BY SUBSTRING(CAST(Lines."Todays Date" AS VARCHAR(19)), 1, 10), Lines."Todays Date", Lines."Employee Number",
         CONCAT(Lines."Employee Number", ''), Lines."Week End Date", Lines.ServiceID, Lines."Work Type",
         Lines."Work Id", COALESCE(Lines.MSP_PROJ_ID, ProjectMSPPlanCrossReference.MSP_PROJ_ID), Lines.MSP_TASK_UID,
         Lines.Billable, Lines.ServiceChargeBasis, Lines.Costed, Lines.ServiceCostBasis, RequestMaster.RequestNumber,
         RequestMaster.RequestTitle, EmployeeCompany.CompanyName, ProjectCompany.CompanyName, Stages.tiasProcessType, Stages.tiasProcessIsPosted,
         Lines."Project Code";

CREATE VIEW vwORLANEmployeeForecastSumsByName AS
SELECT Lines."Todays Date" AS ServiceDate,
       SUBSTRING(CAST(Lines."Todays Date" AS VARCHAR(19)), 1, 10) AS ServiceDay,
       Lines."Employee Number" AS EmployeeNumber,
       CONCAT(Lines."Employee Number", '') AS EmployeeNumberAsWritten,
       Lines."Week End Date" AS WeekEndDate,
       Lines."Project Code" AS ProjectCode,
       Lines.ServiceID AS ServiceID,
       Lines."Work Type" AS WorkType,
       Lines."Work Id" AS WorkId,
       COALESCE(Lines.MSP_PROJ_ID, ProjectMSPPlanCrossReference.MSP_PROJ_ID) AS MSP_PROJ_ID,
       Lines.MSP_TASK_UID AS MSP_TASK_UID,
       Lines.Billable AS Billable,
       Lines.ServiceChargeBasis AS ServiceChargeBasis,
       Lines.Costed AS Costed,
       Lines.ServiceCostBasis AS ServiceCostBasis,
       RequestMaster.RequestNumber AS RequestNumber,
       RequestMaster.RequestTitle AS RequestTitle,
       EmployeeCompany.CompanyName AS EmployeeCompanyName,
       ProjectCompany.CompanyName AS ProjectCompanyName,
       SUM(Lines.Hours) AS Hours
FROM ForecastTimesheetDetail Lines
LEFT JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = Lines."Project Code"
LEFT JOIN RequestMaster ON RequestMaster.CompanyID = Lines.ProjectCompanyID
    AND RequestMaster.RequestNumber = Lines."Work Id"
LEFT JOIN Company EmployeeCompany ON EmployeeCompany.CompanyID = Lines.EmployeeCompanyID
LEFT JOIN Company ProjectCompany ON ProjectCompany.CompanyID = Lines.ProjectCompanyID
GROUP BY SUBSTRING(CAST(Lines."Todays Date" AS VARCHAR(19)), 1, 10), Lines."Todays Date", Lines."Employee Number",
         CONCAT(Lines."Employee Number", ''), Lines."Week End Date", Lines.ServiceID, Lines."Work Type",
         Lines."Work Id", COALESCE(Lines.MSP_PROJ_ID, ProjectMSPPlanCrossReference.MSP_PROJ_ID), Lines.MSP_TASK_UID,
         Lines.Billable, Lines.ServiceChargeBasis, Lines.Costed, Lines.ServiceCostBasis, RequestMaster.RequestNumber,
         RequestMaster.RequestTitle, EmployeeCompany.CompanyName, ProjectCompany.CompanyName,
         Lines."Project Code";

-- Actual hours of the charge stages summed by the pivot's columns, with the
-- names vwORLANHRMFR008 gives and the stage's process type and posted flag.
CREATE VIEW vwORLANHRMFR006_Actual AS
SELECT WEEKS.Year AS "Management Year",
       WEEKS.Period AS "Management Period",
       Sums.WeekEndDate AS "Week End Date",
       Sums.ServiceDate AS "Service Date",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT.Category AS "Project Category",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       Sums.ProjectCode AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       CONCAT(COALESCE(vwORLANHRMFR007."Employee Name", ''), ' (', Sums.EmployeeNumberAsWritten, ')') AS Employee,
       Sums.ServiceID AS Service,
       Sums.WorkType AS "Work Type",
       Sums.WorkId AS "Work Id",
       Sums.MSP_TASK_UID AS "Task ID",
       Sums.Billable AS Billable,
       Sums.ServiceChargeBasis AS "Service Charge Basis",
       Sums.Costed AS Costed,
       Sums.ServiceCostBasis AS "Service Cost Basis",
       Sums.RequestNumber AS "Request Number",
       Sums.RequestTitle AS "Request Title",
       vwORLANHRMFR007.Supervisor AS Supervisor,
       vwORLANHRMFR007."Employee Profit Centre" AS "Employee Profit Centre",
       vwORLANHRMFR007."Employment Basis" AS "Employment Basis",
       vwORLANHRMFR007."Employee Line Of Business" AS "Employee Line Of Business",
       Sums.EmployeeCompanyName AS "Employee Company",
       Sums.ProjectCompanyName AS "Project Company",
       Sums.EmployeeNumber AS "Employee Number",
       Sums.MSP_PROJ_ID AS MSP_PROJ_ID,
       Sums.ServiceDay AS ServiceDay,
       Sums.tiasProcessType AS tiasProcessType,
       Sums.tiasProcessIsPosted AS tiasProcessIsPosted,
       Sums.Hours AS SumOfACTUALHours
FROM vwORLANEmployeeActualSumsByName Sums
LEFT JOIN WEEKS ON WEEKS."Week End Date" = Sums.WeekEndDate
LEFT JOIN PROJECT ON PROJECT."Project Code" = Sums.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN vwORLANHRMFR007 ON vwORLANHRMFR007."Employee Number" = Sums.EmployeeNumber;

-- Forecast hours summed by the pivot's columns, named as the actual hours.
-- Its joins repeat those of the actual hours: SQL gives a view no
-- parameters, and one view over both kinds would read them through a union.
CREATE VIEW vwORLANHRMFR006_Forecast AS
SELECT WEEKS.Year AS "Management Year",
       WEEKS.Period AS "Management Period",
       Sums.WeekEndDate AS "Week End Date",
       Sums.ServiceDate AS "Service Date",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT.Category AS "Project Category",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       Sums.ProjectCode AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       CONCAT(COALESCE(vwORLANHRMFR007."Employee Name", ''), ' (', Sums.EmployeeNumberAsWritten, ')') AS Employee,
       Sums.ServiceID AS Service,
       Sums.WorkType AS "Work Type",
       Sums.WorkId AS "Work Id",
       Sums.MSP_TASK_UID AS "Task ID",
       Sums.Billable AS Billable,
       Sums.ServiceChargeBasis AS "Service Charge Basis",
       Sums.Costed AS Costed,
       Sums.ServiceCostBasis AS "Service Cost Basis",
       Sums.RequestNumber AS "Request Number",
       Sums.RequestTitle AS "Request Title",
       vwORLANHRMFR007.Supervisor AS Supervisor,
       vwORLANHRMFR007."Employee Profit Centre" AS "Employee Profit Centre",
       vwORLANHRMFR007."Employment Basis" AS "Employment Basis",
       vwORLANHRMFR007."Employee Line Of Business" AS "Employee Line Of Business",
       Sums.EmployeeCompanyName AS "Employee Company",
       Sums.ProjectCompanyName AS "Project Company",
       Sums.EmployeeNumber AS "Employee Number",
       Sums.MSP_PROJ_ID AS MSP_PROJ_ID,
       Sums.ServiceDay AS ServiceDay,
       Sums.Hours AS SumOfFORECASTHours
FROM vwORLANEmployeeForecastSumsByName Sums
LEFT JOIN WEEKS ON WEEKS."Week End Date" = Sums.WeekEndDate
LEFT JOIN PROJECT ON PROJECT."Project Code" = Sums.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN vwORLANHRMFR007 ON vwORLANHRMFR007."Employee Number" = Sums.EmployeeNumber;
