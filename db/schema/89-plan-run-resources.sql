-- The resources of planning and analysis runs: the employees with time on
-- the projects that have plans, as the saved filters of those runs read
-- them, and the plan assignments with their task and plan dates.

-- When the employee row was created.
ALTER TABLE EMPLOYEE ADD COLUMN empmCreatedDateTime DATETIME NULL;

-- One row per timesheet day of an employee on a project that has a plan:
-- the project, its customer and status, and the employee, with the day as
-- the actual service date.
CREATE VIEW vwORLAN_PRP_RES_ProjectAnalysis_ActualUsage AS
SELECT PROJECT.CompanyID AS CompanyID,
       PROJECT."Project Code" AS ProjectCode,
       PROJECT."Project Title" AS "Project Title",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT."Profit Centre" AS "Profit Centre",
       PROJECT.Category AS Category,
       PROJECT.Status AS Status,
       "PROJECT STATUS".IsStatusOpen AS IsStatusOpen,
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
       EMPLOYEE.Email AS Email,
       EMPLOYEE.ProfitCentre AS ProfitCentre,
       EMPLOYEE.EmployeePositionCode AS EmployeePositionCode,
       EMPLOYEE.EmploymentBasisCode AS EmploymentBasisCode,
       EMPLOYEE.ConsolidatedAnalysisCode1 AS EmployeeConsolidatedAnalysisCode1,
       EMPLOYEE.ConsolidatedAnalysisCode2 AS EmployeeConsolidatedAnalysisCode2,
       EMPLOYEE.ConsolidatedAnalysisCode3 AS EmployeeConsolidatedAnalysisCode3,
       EMPLOYEE.ConsolidatedAnalysisCode4 AS EmployeeConsolidatedAnalysisCode4,
       EMPLOYEE.ConsolidatedAnalysisCode5 AS EmployeeConsolidatedAnalysisCode5,
       EMPLOYEE.ConsolidatedAnalysisCode6 AS EmployeeConsolidatedAnalysisCode6,
       EMPLOYEE.ConsolidatedAnalysisCode7 AS EmployeeConsolidatedAnalysisCode7,
       EMPLOYEE.ConsolidatedAnalysisCode8 AS EmployeeConsolidatedAnalysisCode8,
       EMPLOYEE.ConsolidatedAnalysisCode9 AS EmployeeConsolidatedAnalysisCode9,
       EMPLOYEE.Active AS Active,
       DAYSHEETDETAIL."Todays Date" AS ActualServiceDate,
       CASE WHEN 1 = 0 THEN DAYSHEETDETAIL."Todays Date" END AS ForecastServiceDate,
       DAYSHEETDETAIL.Hours AS Hours
FROM DAYSHEETDETAIL
INNER JOIN PROJECT ON PROJECT."Project Code" = DAYSHEETDETAIL."Project Code"
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = PROJECT."Project Code"
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
INNER JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = DAYSHEETDETAIL."Employee Number"
INNER JOIN vwORLANEMPLOYEE ON vwORLANEMPLOYEE."Employee Number" = EMPLOYEE."Employee Number";

-- The same for the forecast days, with the day as the forecast service date.
CREATE VIEW vwORLAN_PRP_RES_ProjectAnalysis_ForecastUsage AS
SELECT PROJECT.CompanyID AS CompanyID,
       PROJECT."Project Code" AS ProjectCode,
       PROJECT."Project Title" AS "Project Title",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT."Profit Centre" AS "Profit Centre",
       PROJECT.Category AS Category,
       PROJECT.Status AS Status,
       "PROJECT STATUS".IsStatusOpen AS IsStatusOpen,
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
       EMPLOYEE.Email AS Email,
       EMPLOYEE.ProfitCentre AS ProfitCentre,
       EMPLOYEE.EmployeePositionCode AS EmployeePositionCode,
       EMPLOYEE.EmploymentBasisCode AS EmploymentBasisCode,
       EMPLOYEE.ConsolidatedAnalysisCode1 AS EmployeeConsolidatedAnalysisCode1,
       EMPLOYEE.ConsolidatedAnalysisCode2 AS EmployeeConsolidatedAnalysisCode2,
       EMPLOYEE.ConsolidatedAnalysisCode3 AS EmployeeConsolidatedAnalysisCode3,
       EMPLOYEE.ConsolidatedAnalysisCode4 AS EmployeeConsolidatedAnalysisCode4,
       EMPLOYEE.ConsolidatedAnalysisCode5 AS EmployeeConsolidatedAnalysisCode5,
       EMPLOYEE.ConsolidatedAnalysisCode6 AS EmployeeConsolidatedAnalysisCode6,
       EMPLOYEE.ConsolidatedAnalysisCode7 AS EmployeeConsolidatedAnalysisCode7,
       EMPLOYEE.ConsolidatedAnalysisCode8 AS EmployeeConsolidatedAnalysisCode8,
       EMPLOYEE.ConsolidatedAnalysisCode9 AS EmployeeConsolidatedAnalysisCode9,
       EMPLOYEE.Active AS Active,
       CASE WHEN 1 = 0 THEN ForecastTimesheetDetail."Todays Date" END AS ActualServiceDate,
       ForecastTimesheetDetail."Todays Date" AS ForecastServiceDate,
       ForecastTimesheetDetail.Hours AS Hours
FROM ForecastTimesheetDetail
INNER JOIN PROJECT ON PROJECT."Project Code" = ForecastTimesheetDetail."Project Code"
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = PROJECT."Project Code"
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
INNER JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = ForecastTimesheetDetail."Employee Number"
INNER JOIN vwORLANEMPLOYEE ON vwORLANEMPLOYEE."Employee Number" = EMPLOYEE."Employee Number";

-- Actual and forecast days together; each row's day is both its actual and
-- its forecast service date, so a service-date range on both reads the day.
CREATE VIEW vwORLAN_PRP_RES_ProjectAnalysis_Usage AS
SELECT PROJECT.CompanyID AS CompanyID,
       PROJECT."Project Code" AS ProjectCode,
       PROJECT."Project Title" AS "Project Title",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT."Profit Centre" AS "Profit Centre",
       PROJECT.Category AS Category,
       PROJECT.Status AS Status,
       "PROJECT STATUS".IsStatusOpen AS IsStatusOpen,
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
       EMPLOYEE.Email AS Email,
       EMPLOYEE.ProfitCentre AS ProfitCentre,
       EMPLOYEE.EmployeePositionCode AS EmployeePositionCode,
       EMPLOYEE.EmploymentBasisCode AS EmploymentBasisCode,
       EMPLOYEE.ConsolidatedAnalysisCode1 AS EmployeeConsolidatedAnalysisCode1,
       EMPLOYEE.ConsolidatedAnalysisCode2 AS EmployeeConsolidatedAnalysisCode2,
       EMPLOYEE.ConsolidatedAnalysisCode3 AS EmployeeConsolidatedAnalysisCode3,
       EMPLOYEE.ConsolidatedAnalysisCode4 AS EmployeeConsolidatedAnalysisCode4,
       EMPLOYEE.ConsolidatedAnalysisCode5 AS EmployeeConsolidatedAnalysisCode5,
       EMPLOYEE.ConsolidatedAnalysisCode6 AS EmployeeConsolidatedAnalysisCode6,
       EMPLOYEE.ConsolidatedAnalysisCode7 AS EmployeeConsolidatedAnalysisCode7,
       EMPLOYEE.ConsolidatedAnalysisCode8 AS EmployeeConsolidatedAnalysisCode8,
       EMPLOYEE.ConsolidatedAnalysisCode9 AS EmployeeConsolidatedAnalysisCode9,
       EMPLOYEE.Active AS Active,
       DAYSHEETDETAIL."Todays Date" AS ActualServiceDate,
       DAYSHEETDETAIL."Todays Date" AS ForecastServiceDate,
       DAYSHEETDETAIL.Hours AS Hours
FROM DAYSHEETDETAIL
INNER JOIN PROJECT ON PROJECT."Project Code" = DAYSHEETDETAIL."Project Code"
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = PROJECT."Project Code"
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
INNER JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = DAYSHEETDETAIL."Employee Number"
INNER JOIN vwORLANEMPLOYEE ON vwORLANEMPLOYEE."Employee Number" = EMPLOYEE."Employee Number"
UNION ALL
SELECT PROJECT.CompanyID AS CompanyID,
       PROJECT."Project Code" AS ProjectCode,
       PROJECT."Project Title" AS "Project Title",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT."Profit Centre" AS "Profit Centre",
       PROJECT.Category AS Category,
       PROJECT.Status AS Status,
       "PROJECT STATUS".IsStatusOpen AS IsStatusOpen,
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
       EMPLOYEE.Email AS Email,
       EMPLOYEE.ProfitCentre AS ProfitCentre,
       EMPLOYEE.EmployeePositionCode AS EmployeePositionCode,
       EMPLOYEE.EmploymentBasisCode AS EmploymentBasisCode,
       EMPLOYEE.ConsolidatedAnalysisCode1 AS EmployeeConsolidatedAnalysisCode1,
       EMPLOYEE.ConsolidatedAnalysisCode2 AS EmployeeConsolidatedAnalysisCode2,
       EMPLOYEE.ConsolidatedAnalysisCode3 AS EmployeeConsolidatedAnalysisCode3,
       EMPLOYEE.ConsolidatedAnalysisCode4 AS EmployeeConsolidatedAnalysisCode4,
       EMPLOYEE.ConsolidatedAnalysisCode5 AS EmployeeConsolidatedAnalysisCode5,
       EMPLOYEE.ConsolidatedAnalysisCode6 AS EmployeeConsolidatedAnalysisCode6,
       EMPLOYEE.ConsolidatedAnalysisCode7 AS EmployeeConsolidatedAnalysisCode7,
       EMPLOYEE.ConsolidatedAnalysisCode8 AS EmployeeConsolidatedAnalysisCode8,
       EMPLOYEE.ConsolidatedAnalysisCode9 AS EmployeeConsolidatedAnalysisCode9,
       EMPLOYEE.Active AS Active,
       ForecastTimesheetDetail."Todays Date" AS ActualServiceDate,
       ForecastTimesheetDetail."Todays Date" AS ForecastServiceDate,
       ForecastTimesheetDetail.Hours AS Hours
FROM ForecastTimesheetDetail
INNER JOIN PROJECT ON PROJECT."Project Code" = ForecastTimesheetDetail."Project Code"
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = PROJECT."Project Code"
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
INNER JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = ForecastTimesheetDetail."Employee Number"
INNER JOIN vwORLANEMPLOYEE ON vwORLANEMPLOYEE."Employee Number" = EMPLOYEE."Employee Number";

-- The plan assignments again, now with the project status, the employee's
-- details and the task and plan start dates the planning filters read.
DROP VIEW vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment;
CREATE VIEW vwORLAN_PRP_RES_ProjectAnalysis_PlanAssignment AS
SELECT MSP_ASSIGNMENTS_Lite.PROJ_ID AS PROJ_ID,
       MSP_ASSIGNMENTS_Lite.ASSN_UID AS ASSN_UID,
       MSP_ASSIGNMENTS_Lite.RES_UID AS RES_UID,
       MSP_ASSIGNMENTS_Lite.TASK_UID AS TASK_UID,
       MSP_TASKS_Lite.TASK_NAME AS TASK_NAME,
       MSP_ASSIGNMENTS_Lite.ASSN_START_DATE AS ASSN_START_DATE,
       MSP_ASSIGNMENTS_Lite.ASSN_FINISH_DATE AS ASSN_FINISH_DATE,
       MSP_TASKS_Lite.TASK_START_DATE AS TASK_START_DATE,
       MSP_TASKS_Lite.TASK_FINISH_DATE AS TASK_FINISH_DATE,
       MSP_PROJECTS_Lite.PROJ_INFO_START_DATE AS PROJ_INFO_START_DATE,
       PROJECT.CompanyID AS CompanyID,
       PROJECT."Project Code" AS ProjectCode,
       PROJECT."Project Title" AS "Project Title",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT."Profit Centre" AS "Profit Centre",
       PROJECT.Category AS Category,
       PROJECT.Status AS Status,
       "PROJECT STATUS".IsStatusOpen AS IsStatusOpen,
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
       EMPLOYEE.Email AS Email,
       EMPLOYEE.ProfitCentre AS ProfitCentre,
       EMPLOYEE.EmployeePositionCode AS EmployeePositionCode,
       EMPLOYEE.EmploymentBasisCode AS EmploymentBasisCode,
       EMPLOYEE.ConsolidatedAnalysisCode1 AS EmployeeConsolidatedAnalysisCode1,
       EMPLOYEE.ConsolidatedAnalysisCode2 AS EmployeeConsolidatedAnalysisCode2,
       EMPLOYEE.ConsolidatedAnalysisCode3 AS EmployeeConsolidatedAnalysisCode3,
       EMPLOYEE.ConsolidatedAnalysisCode4 AS EmployeeConsolidatedAnalysisCode4,
       EMPLOYEE.ConsolidatedAnalysisCode5 AS EmployeeConsolidatedAnalysisCode5,
       EMPLOYEE.ConsolidatedAnalysisCode6 AS EmployeeConsolidatedAnalysisCode6,
       EMPLOYEE.ConsolidatedAnalysisCode7 AS EmployeeConsolidatedAnalysisCode7,
       EMPLOYEE.ConsolidatedAnalysisCode8 AS EmployeeConsolidatedAnalysisCode8,
       EMPLOYEE.ConsolidatedAnalysisCode9 AS EmployeeConsolidatedAnalysisCode9,
       EMPLOYEE.Active AS Active,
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
LEFT JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
INNER JOIN MSP_RESOURCES_Lite ON MSP_RESOURCES_Lite.PROJ_ID = MSP_ASSIGNMENTS_Lite.PROJ_ID
    AND MSP_RESOURCES_Lite.RES_UID = MSP_ASSIGNMENTS_Lite.RES_UID
INNER JOIN vwORLANEMPLOYEE ON MSP_RESOURCES_Lite.RES_NAME = vwORLANEMPLOYEE."Employee Name"
INNER JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = vwORLANEMPLOYEE."Employee Number";
