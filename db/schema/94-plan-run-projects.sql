-- The projects of planning and analysis runs, as the saved project filters of
-- those runs read them: every project that has a plan, with its plan dates,
-- its plan tasks, or its actual and forecast timesheet days.

-- One row per project that has a plan.
CREATE VIEW vwORLAN_PRP_PRJ_ProjectAnalysis AS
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
       CUSTOMER.AnalysisCode9 AS CustomerAnalysisCode9
FROM ProjectMSPPlanCrossReference
INNER JOIN PROJECT ON PROJECT."Project Code" = ProjectMSPPlanCrossReference.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
LEFT JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID;

-- The same with the plan's start and finish.
CREATE VIEW vwORLAN_PRP_PRJ_ProjectAnalysis_Plan AS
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
       MSP_PROJECTS_Lite.PROJ_INFO_START_DATE AS PROJ_INFO_START_DATE,
       MSP_PROJECTS_Lite.PROJ_INFO_FINISH_DATE AS PROJ_INFO_FINISH_DATE
FROM ProjectMSPPlanCrossReference
INNER JOIN PROJECT ON PROJECT."Project Code" = ProjectMSPPlanCrossReference.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
LEFT JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID;

-- One row per task of the plan, with the task's start and finish.
CREATE VIEW vwORLAN_PRP_PRJ_ProjectAnalysis_PlanTask AS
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
       MSP_PROJECTS_Lite.PROJ_INFO_START_DATE AS PROJ_INFO_START_DATE,
       MSP_PROJECTS_Lite.PROJ_INFO_FINISH_DATE AS PROJ_INFO_FINISH_DATE,
       MSP_TASKS_Lite.TASK_START_DATE AS TASK_START_DATE,
       MSP_TASKS_Lite.TASK_FINISH_DATE AS TASK_FINISH_DATE
FROM ProjectMSPPlanCrossReference
INNER JOIN PROJECT ON PROJECT."Project Code" = ProjectMSPPlanCrossReference.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
LEFT JOIN MSP_PROJECTS_Lite ON MSP_PROJECTS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID
INNER JOIN MSP_TASKS_Lite ON MSP_TASKS_Lite.PROJ_ID = ProjectMSPPlanCrossReference.MSP_PROJ_ID;

-- One row per timesheet day on a project that has a plan, the day as the
-- actual service date.
CREATE VIEW vwORLAN_PRP_PRJ_ProjectAnalysis_ActualUsage AS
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
       DAYSHEETDETAIL."Todays Date" AS ActualServiceDate,
       CASE WHEN 1 = 0 THEN DAYSHEETDETAIL."Todays Date" END AS ForecastServiceDate,
       DAYSHEETDETAIL.Hours AS Hours
FROM DAYSHEETDETAIL
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = DAYSHEETDETAIL."Project Code"
INNER JOIN PROJECT ON PROJECT."Project Code" = ProjectMSPPlanCrossReference.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status;

-- The same for the forecast days, the day as the forecast service date.
CREATE VIEW vwORLAN_PRP_PRJ_ProjectAnalysis_ForecastUsage AS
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
       CASE WHEN 1 = 0 THEN ForecastTimesheetDetail."Todays Date" END AS ActualServiceDate,
       ForecastTimesheetDetail."Todays Date" AS ForecastServiceDate,
       ForecastTimesheetDetail.Hours AS Hours
FROM ForecastTimesheetDetail
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = ForecastTimesheetDetail."Project Code"
INNER JOIN PROJECT ON PROJECT."Project Code" = ProjectMSPPlanCrossReference.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status;

-- Actual and forecast days together; each row's day is both its actual and
-- its forecast service date, so a service-date range on both reads the day.
CREATE VIEW vwORLAN_PRP_PRJ_ProjectAnalysis_Usage AS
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
       DAYSHEETDETAIL."Todays Date" AS ActualServiceDate,
       DAYSHEETDETAIL."Todays Date" AS ForecastServiceDate,
       DAYSHEETDETAIL.Hours AS Hours
FROM DAYSHEETDETAIL
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = DAYSHEETDETAIL."Project Code"
INNER JOIN PROJECT ON PROJECT."Project Code" = ProjectMSPPlanCrossReference.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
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
       ForecastTimesheetDetail."Todays Date" AS ActualServiceDate,
       ForecastTimesheetDetail."Todays Date" AS ForecastServiceDate,
       ForecastTimesheetDetail.Hours AS Hours
FROM ForecastTimesheetDetail
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = ForecastTimesheetDetail."Project Code"
INNER JOIN PROJECT ON PROJECT."Project Code" = ProjectMSPPlanCrossReference.ProjectCode
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status;

-- Whether a project lets resources be deleted from its plan, and whether it
-- refuses to drop a resource that has work recorded in the plans.
ALTER TABLE PROJECT ADD COLUMN AllowDeleteOfResources BIT NULL DEFAULT 0;
ALTER TABLE PROJECT ADD COLUMN DisallowDeleteOfResourcesIfTimeRecorded BIT NULL DEFAULT 0;
