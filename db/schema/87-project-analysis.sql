-- Project analysis: what an analysis run reads of a project (its period and
-- budget, and its descriptive columns), the forecast, actual and plan views
-- its loaders select from, and the index its row store finds rows by.

-- 1: a fixed-duration project, 2: an ongoing one.
ALTER TABLE PROJECT ADD COLUMN ProjectPeriod SMALLINT NULL DEFAULT 2;
-- The work budgeted for the project, in minutes.
ALTER TABLE PROJECT ADD COLUMN BudgetWorkMinutes FLOAT NULL;

-- An analysis run's rows of one project and logon, found by their key: with
-- more key columns than the logon's index, so that it is the one chosen.
CREATE INDEX IX_wkProjectPlanAnalysisDetail_Project ON wkProjectPlanAnalysisDetail
    (wkfuForecastHeaderID, wkfuProjectCode, wkfuMode, wkfuSystemUserID, wkfuSystemPID, wkfuProjectTaskName,
     wkfuEmployeeNumber, wkfuDate);

-- Each project with the descriptions of its codes, as the analysis rows carry them.
CREATE VIEW vwORLAN_PRP_ANA_Project AS
SELECT PROJECT."Project Code" AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       PROJECT."Customer Code" AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       PROJECT.Category AS ProjectCategoryCode,
       "PROJECT-CATEGORIES".Name AS ProjectCategoryName,
       PROJECT."Profit Centre" AS "Profit Centre",
       "PROFIT CENTRE"."Profit Centre Description" AS "Profit Centre Description",
       PROJECT.Status AS ProjectStatus,
       "PROJECT STATUS".Description AS ProjectStatusDescription,
       PROJECT.LineOfBusinessCode AS LineOfBusinessCode,
       LineOfBusiness.LineOfBusinessDescription AS LineOfBusinessDescription,
       "PROJECT STATUS".IsStatusOpen AS ProjectOpen,
       PROJECT.ProjectPeriod AS ProjectPeriod,
       PROJECT.AnalysisCode1 AS AnalysisCode1,
       PROJECT.AnalysisCode2 AS AnalysisCode2,
       PROJECT.AnalysisCode3 AS AnalysisCode3,
       PROJECT.AnalysisCode4 AS AnalysisCode4,
       PROJECT.AnalysisCode5 AS AnalysisCode5,
       PROJECT.AnalysisCode6 AS AnalysisCode6,
       PROJECT.AnalysisCode7 AS AnalysisCode7,
       PROJECT.AnalysisCode8 AS AnalysisCode8,
       PROJECT.AnalysisCode9 AS AnalysisCode9,
       PROJECT.BudgetWorkMinutes AS BudgetWorkMinutes
FROM PROJECT
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN "PROJECT-CATEGORIES" ON "PROJECT-CATEGORIES".Category = PROJECT.Category
LEFT JOIN "PROFIT CENTRE" ON "PROFIT CENTRE"."Profit Centre" = PROJECT."Profit Centre"
LEFT JOIN "PROJECT STATUS" ON "PROJECT STATUS".CompanyID = PROJECT.CompanyID AND "PROJECT STATUS".Status = PROJECT.Status
LEFT JOIN LineOfBusiness ON LineOfBusiness.LineOfBusinessCode = PROJECT.LineOfBusinessCode;

-- Forecast hours by project, employee, day, plan task and service.
CREATE VIEW vwORLAN_PRP_ANA_ProjectAnalysis_Forecast AS
SELECT vwORLAN_PRP_ANA_Project.*,
       ForecastHours."Employee Number" AS "Employee Number",
       vwORLANEMPLOYEE."Employee Name" AS "Employee Name",
       ForecastHours."Todays Date" AS "Todays Date",
       ForecastHours."Week End Date" AS "Week End Date",
       ForecastHours.MSP_TASK_UID AS MSP_TASK_UID,
       ForecastHours.ServiceID AS ServiceID,
       ForecastHours.SumOfForecastHours AS SumOfForecastHours
FROM (SELECT ForecastTimesheetDetail."Project Code" AS "Project Code",
             ForecastTimesheetDetail."Employee Number" AS "Employee Number",
             ForecastTimesheetDetail."Todays Date" AS "Todays Date",
             ForecastTimesheetDetail."Week End Date" AS "Week End Date",
             ForecastTimesheetDetail.MSP_TASK_UID AS MSP_TASK_UID,
             ForecastTimesheetDetail.ServiceID AS ServiceID,
             SUM(ForecastTimesheetDetail.Hours) AS SumOfForecastHours
      FROM ForecastTimesheetDetail
      GROUP BY ForecastTimesheetDetail."Project Code", ForecastTimesheetDetail."Employee Number",
               ForecastTimesheetDetail."Todays Date", ForecastTimesheetDetail."Week End Date",
               ForecastTimesheetDetail.MSP_TASK_UID, ForecastTimesheetDetail.ServiceID) ForecastHours
INNER JOIN vwORLAN_PRP_ANA_Project ON vwORLAN_PRP_ANA_Project."Project Code" = ForecastHours."Project Code"
LEFT JOIN vwORLANEMPLOYEE ON vwORLANEMPLOYEE."Employee Number" = ForecastHours."Employee Number";

-- Actual hours of the approved timesheet lines (those in a charge stage that
-- counts as posted) by project, employee, day, plan task and service.
CREATE VIEW vwORLAN_PRP_ANA_ProjectAnalysis_Actual AS
SELECT vwORLAN_PRP_ANA_Project.*,
       ActualHours."Employee Number" AS "Employee Number",
       vwORLANEMPLOYEE."Employee Name" AS "Employee Name",
       ActualHours."Todays Date" AS "Todays Date",
       ActualHours."Week End Date" AS "Week End Date",
       ActualHours.MSP_TASK_UID AS MSP_TASK_UID,
       ActualHours.ServiceID AS ServiceID,
       ActualHours.SumOfACTUALHours AS SumOfACTUALHours
FROM (SELECT DAYSHEETDETAIL."Project Code" AS "Project Code",
             DAYSHEETDETAIL."Employee Number" AS "Employee Number",
             DAYSHEETDETAIL."Todays Date" AS "Todays Date",
             DAYSHEETDETAIL."Week End Date" AS "Week End Date",
             DAYSHEETDETAIL.MSP_TASK_UID AS MSP_TASK_UID,
             DAYSHEETDETAIL.ServiceID AS ServiceID,
             SUM(DAYSHEETDETAIL.Hours) AS SumOfACTUALHours
      FROM DAYSHEETDETAIL
      INNER JOIN TimesheetAppProStages ON TimesheetAppProStages.tiasProcessType = 'CHG'
          AND TimesheetAppProStages.tiasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID
          AND TimesheetAppProStages.tiasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID
      WHERE TimesheetAppProStages.tiasProcessIsPosted <> 0
      GROUP BY DAYSHEETDETAIL."Project Code", DAYSHEETDETAIL."Employee Number", DAYSHEETDETAIL."Todays Date",
               DAYSHEETDETAIL."Week End Date", DAYSHEETDETAIL.MSP_TASK_UID, DAYSHEETDETAIL.ServiceID) ActualHours
INNER JOIN vwORLAN_PRP_ANA_Project ON vwORLAN_PRP_ANA_Project."Project Code" = ActualHours."Project Code"
LEFT JOIN vwORLANEMPLOYEE ON vwORLANEMPLOYEE."Employee Number" = ActualHours."Employee Number";

-- Each project with the mirrored plan its cross-reference names.
CREATE VIEW vwORLAN_PRP_ANA_ProjectAnalysis_Plan AS
SELECT vwORLAN_PRP_ANA_Project.*,
       ProjectMSPPlanCrossReference.MSP_PROJ_ID AS PROJ_ID
FROM vwORLAN_PRP_ANA_Project
INNER JOIN ProjectMSPPlanCrossReference ON ProjectMSPPlanCrossReference.ProjectCode = vwORLAN_PRP_ANA_Project."Project Code";
