-- The employee hours pivots: available hours per day, forecast hours by task
-- and day, and actual against forecast hours.

-- The service unit the employee hours pivots give their hours in.
ALTER TABLE "Main Menu" ADD COLUMN ServiceUnitOfMeasure VARCHAR(10) NULL;

-- A logon's rows of the employee available-hours and forecast-hours pivots.
-- A row with a project code is a forecast line of an employee's day; a row
-- without one is the employee's available hours of the day.
CREATE TABLE wkEmployeeAvailablePivot (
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

-- Every day line of hours: the forecast lines ('F') and the timesheet lines
-- of a charge approval stage ('A', with the stage's process type and posted
-- flag). A timesheet line without a stage has no process and is not here.
CREATE VIEW vwORLANEmployeeHourLines AS
SELECT 'F' AS LineKind,
       ForecastTimesheetDetail."Employee Number" AS EmployeeNumber,
       ForecastTimesheetDetail.EmployeeCompanyID AS EmployeeCompanyID,
       ForecastTimesheetDetail."Week End Date" AS WeekEndDate,
       ForecastTimesheetDetail."Todays Date" AS ServiceDate,
       ForecastTimesheetDetail."Project Code" AS ProjectCode,
       ForecastTimesheetDetail.ProjectCompanyID AS ProjectCompanyID,
       ForecastTimesheetDetail.ServiceID AS ServiceID,
       ForecastTimesheetDetail."Work Type" AS WorkType,
       ForecastTimesheetDetail."Work Id" AS WorkId,
       ForecastTimesheetDetail.MSP_PROJ_ID AS MSP_PROJ_ID,
       ForecastTimesheetDetail.MSP_TASK_UID AS MSP_TASK_UID,
       ForecastTimesheetDetail.Billable AS Billable,
       ForecastTimesheetDetail.ServiceChargeBasis AS ServiceChargeBasis,
       ForecastTimesheetDetail.Costed AS Costed,
       ForecastTimesheetDetail.ServiceCostBasis AS ServiceCostBasis,
       ForecastTimesheetDetail.CustomerQuoteNumber AS CustomerQuoteNumber,
       ForecastTimesheetDetail.SupplierPurchaseOrderNumber AS SupplierPurchaseOrderNumber,
       ForecastTimesheetDetail.Hours AS Hours,
       NULL AS tiasProcessType,
       NULL AS tiasProcessIsPosted
FROM ForecastTimesheetDetail
UNION ALL
SELECT 'A' AS LineKind,
       DAYSHEETDETAIL."Employee Number",
       DAYSHEETDETAIL.EmployeeCompanyID,
       DAYSHEETDETAIL."Week End Date",
       DAYSHEETDETAIL."Todays Date",
       DAYSHEETDETAIL."Project Code",
       DAYSHEETDETAIL.ProjectCompanyID,
       DAYSHEETDETAIL.ServiceID,
       DAYSHEETDETAIL."Work Type",
       DAYSHEETDETAIL."Work Id",
       DAYSHEETDETAIL.MSP_PROJ_ID,
       DAYSHEETDETAIL.MSP_TASK_UID,
       DAYSHEETDETAIL.Billable,
       DAYSHEETDETAIL.ServiceChargeBasis,
       DAYSHEETDETAIL.Costed,
       DAYSHEETDETAIL.ServiceCostBasis,
       DAYSHEETDETAIL.CustomerQuoteNumber,
       DAYSHEETDETAIL.SupplierPurchaseOrderNumber,
       DAYSHEETDETAIL.Hours,
       TimesheetAppProStages.tiasProcessType,
       TimesheetAppProStages.tiasProcessIsPosted
FROM DAYSHEETDETAIL
INNER JOIN TimesheetAppProStages ON TimesheetAppProStages.tiasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID
    AND TimesheetAppProStages.tiasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID;

-- The hour lines with the names the pivots show: the management year and
-- period of the line's week, the project with its customer, the employee
-- ("Name (number)", so that two employees of one name stay apart), the
-- request that the line's work id names in the project's company, and both
-- companies. A line's task without a plan of its own is a task of the plan
-- of the line's project.
CREATE VIEW vwORLANEmployeeHourDays AS
SELECT HourLines.LineKind AS LineKind,
       WEEKS.Year AS "Management Year",
       WEEKS.Period AS "Management Period",
       HourLines.WeekEndDate AS "Week End Date",
       HourLines.ServiceDate AS "Service Date",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT.Category AS "Project Category",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       HourLines.ProjectCode AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       CONCAT(COALESCE(vwORLANHRMFR007."Employee Name", ''), ' (', HourLines.EmployeeNumber, ')') AS Employee,
       HourLines.EmployeeNumber AS "Employee Number",
       vwORLANHRMFR007."Employee Name" AS "Employee Name",
       HourLines.ServiceID AS Service,
       HourLines.WorkType AS "Work Type",
       HourLines.WorkId AS "Work Id",
       HourLines.MSP_TASK_UID AS "Task ID",
       COALESCE(HourLines.MSP_PROJ_ID, ProjectMSPPlanCrossReference.MSP_PROJ_ID) AS MSP_PROJ_ID,
       HourLines.Hours AS Hours,
       HourLines.Billable AS Billable,
       HourLines.ServiceChargeBasis AS "Service Charge Basis",
       HourLines.Costed AS Costed,
       HourLines.ServiceCostBasis AS "Service Cost Basis",
       RequestMaster.RequestNumber AS "Request Number",
       RequestMaster.RequestTitle AS "Request Title",
       vwORLANHRMFR007.Supervisor AS Supervisor,
       vwORLANHRMFR007."Employee Profit Centre" AS "Employee Profit Centre",
       vwORLANHRMFR007."Employment Basis" AS "Employment Basis",
       vwORLANHRMFR007."Employee Line Of Business" AS "Employee Line Of Business",
       EmployeeCompany.CompanyName AS "Employee Company",
       HourLines.EmployeeCompanyID AS EmployeeCompanyID,
       ProjectCompany.CompanyName AS "Project Company",
       HourLines.ProjectCompanyID AS ProjectCompanyID,
       HourLines.CustomerQuoteNumber AS CustomerQuoteNumber,
       HourLines.SupplierPurchaseOrderNumber AS SupplierPurchaseOrderNumber,
       HourLines.tiasProcessType AS tiasProcessType,
       HourLines.tiasProcessIsPosted AS tiasProcessIsPosted
FROM vwORLANEmployeeHourLines HourLines
LEFT JOIN WEEKS ON WEEKS."Week End Date" = HourLines.WeekEndDate
LEFT JOIN PROJECT ON PROJECT."Project Code" = HourLines.ProjectCode
LEFT JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = HourLines.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN vwORLANHRMFR007 ON vwORLANHRMFR007."Employee Number" = HourLines.EmployeeNumber
LEFT JOIN RequestMaster ON RequestMaster.CompanyID = HourLines.ProjectCompanyID
    AND RequestMaster.RequestNumber = HourLines.WorkId
LEFT JOIN Company EmployeeCompany ON EmployeeCompany.CompanyID = HourLines.EmployeeCompanyID
LEFT JOIN Company ProjectCompany ON ProjectCompany.CompanyID = HourLines.ProjectCompanyID;

-- Forecast hours by employee, day, project, service and plan task: the
-- forecast lines alike in every column are summed, so that a selection of
-- distinct rows never drops the hours of a second such line.
CREATE VIEW vwORLANHRMFR008 AS
SELECT "Management Year", "Management Period", "Week End Date", "Service Date", "Project Code", "Project Title",
       "Customer Code", "Customer Name", "Project Line Of Business", "Project Category", "Project Profit Centre",
       ProjectCompanyID, "Project Company", "Employee Number", Employee, "Employee Name", Supervisor,
       "Employment Basis", "Employee Profit Centre", "Employee Line Of Business", EmployeeCompanyID,
       "Employee Company", Service, "Work Type", "Work Id", "Request Number", "Request Title", MSP_PROJ_ID,
       "Task ID", Billable, "Service Charge Basis", CustomerQuoteNumber, Costed, "Service Cost Basis",
       SupplierPurchaseOrderNumber, SUM(Hours) AS Hours
FROM vwORLANEmployeeHourDays
WHERE LineKind = 'F'
GROUP BY "Management Year", "Management Period", "Week End Date", "Service Date", "Project Code", "Project Title",
         "Customer Code", "Customer Name", "Project Line Of Business", "Project Category", "Project Profit Centre",
         ProjectCompanyID, "Project Company", "Employee Number", Employee, "Employee Name", Supervisor,
         "Employment Basis", "Employee Profit Centre", "Employee Line Of Business", EmployeeCompanyID,
         "Employee Company", Service, "Work Type", "Work Id", "Request Number", "Request Title", MSP_PROJ_ID,
         "Task ID", Billable, "Service Charge Basis", CustomerQuoteNumber, Costed, "Service Cost Basis",
         SupplierPurchaseOrderNumber;

-- The employee task and forecast pivot's forecast lines.
CREATE VIEW vwORLANHRMFR005 AS
SELECT "Management Year", "Management Period", "Week End Date", "Service Date", "Customer Code", "Customer Name",
       "Project Category", "Project Line Of Business", "Project Profit Centre", "Project Code", "Project Title",
       Employee, Service, "Work Type", "Work Id", "Task ID", Hours, Billable, "Service Charge Basis", Costed,
       "Service Cost Basis", "Request Number", "Request Title", Supervisor, "Employee Profit Centre",
       "Employment Basis", "Employee Line Of Business", "Employee Company", "Project Company", "Employee Number",
       MSP_PROJ_ID
FROM vwORLANHRMFR008;

-- Actual hours of the charge stages summed by the pivot's columns, with the
-- stage's process type and posted flag.
CREATE VIEW vwORLANHRMFR006_Actual AS
SELECT "Management Year", "Management Period", "Week End Date", "Service Date", "Customer Code", "Customer Name",
       "Project Category", "Project Line Of Business", "Project Profit Centre", "Project Code", "Project Title",
       Employee, Service, "Work Type", "Work Id", "Task ID", Billable, "Service Charge Basis", Costed,
       "Service Cost Basis", "Request Number", "Request Title", Supervisor, "Employee Profit Centre",
       "Employment Basis", "Employee Line Of Business", "Employee Company", "Project Company", "Employee Number",
       MSP_PROJ_ID, tiasProcessType, tiasProcessIsPosted, SUM(Hours) AS SumOfACTUALHours
FROM vwORLANEmployeeHourDays
WHERE LineKind = 'A'
GROUP BY "Management Year", "Management Period", "Week End Date", "Service Date", "Customer Code", "Customer Name",
         "Project Category", "Project Line Of Business", "Project Profit Centre", "Project Code", "Project Title",
         Employee, Service, "Work Type", "Work Id", "Task ID", Billable, "Service Charge Basis", Costed,
         "Service Cost Basis", "Request Number", "Request Title", Supervisor, "Employee Profit Centre",
         "Employment Basis", "Employee Line Of Business", "Employee Company", "Project Company", "Employee Number",
         MSP_PROJ_ID, tiasProcessType, tiasProcessIsPosted;

-- Forecast hours summed by the pivot's columns.
CREATE VIEW vwORLANHRMFR006_Forecast AS
SELECT "Management Year", "Management Period", "Week End Date", "Service Date", "Customer Code", "Customer Name",
       "Project Category", "Project Line Of Business", "Project Profit Centre", "Project Code", "Project Title",
       Employee, Service, "Work Type", "Work Id", "Task ID", Billable, "Service Charge Basis", Costed,
       "Service Cost Basis", "Request Number", "Request Title", Supervisor, "Employee Profit Centre",
       "Employment Basis", "Employee Line Of Business", "Employee Company", "Project Company", "Employee Number",
       MSP_PROJ_ID, SUM(Hours) AS SumOfFORECASTHours
FROM vwORLANEmployeeHourDays
WHERE LineKind = 'F'
GROUP BY "Management Year", "Management Period", "Week End Date", "Service Date", "Customer Code", "Customer Name",
         "Project Category", "Project Line Of Business", "Project Profit Centre", "Project Code", "Project Title",
         Employee, Service, "Work Type", "Work Id", "Task ID", Billable, "Service Charge Basis", Costed,
         "Service Cost Basis", "Request Number", "Request Title", Supervisor, "Employee Profit Centre",
         "Employment Basis", "Employee Line Of Business", "Employee Company", "Project Company", "Employee Number",
         MSP_PROJ_ID;
