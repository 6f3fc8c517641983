-- The criteria the pivot reports read from a logon's menu rows beyond the
-- reports' period range and company: a range of week-end dates and the
-- project company analysis.
ALTER TABLE "Main Menu" ADD COLUMN FromServiceOrWeekEndDate DATETIME NULL;
ALTER TABLE "Main Menu" ADD COLUMN ToServiceOrWeekEndDate DATETIME NULL;
ALTER TABLE "Main Menu" ADD COLUMN ProjectCompanyAnalysis BIT NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedProjectCompanyAnalysis1 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedProjectCompanyAnalysis2 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedProjectCompanyAnalysis3 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedProjectCompanyAnalysis4 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedProjectCompanyAnalysis5 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedProjectCompanyAnalysis6 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedProjectCompanyAnalysis7 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedProjectCompanyAnalysis8 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedProjectCompanyAnalysis9 VARCHAR(20) NULL;

-- The generic pivot work table: one row per pivot row of a logon, told apart
-- by the pivot id; each pivot gives the generic columns its own meaning.
CREATE WORK TABLE wkGenericPivotMapping (
    wkgpUniqueID IDENTITY,
    wkgpSystemUserID VARCHAR(50) NOT NULL,
    wkgpSystemPID INTEGER NOT NULL,
    wkgpObjectID VARCHAR(20) NOT NULL,
    wkgpTextField1 VARCHAR(255) NULL,
    wkgpTextField2 VARCHAR(255) NULL,
    wkgpTextField3 VARCHAR(255) NULL,
    wkgpTextField4 VARCHAR(255) NULL,
    wkgpTextField5 VARCHAR(255) NULL,
    wkgpTextField6 VARCHAR(255) NULL,
    wkgpTextField7 VARCHAR(255) NULL,
    wkgpTextField8 VARCHAR(255) NULL,
    wkgpTextField9 VARCHAR(255) NULL,
    wkgpTextField10 VARCHAR(255) NULL,
    wkgpTextField11 VARCHAR(255) NULL,
    wkgpTextField12 VARCHAR(255) NULL,
    wkgpTextField13 VARCHAR(255) NULL,
    wkgpTextField14 VARCHAR(255) NULL,
    wkgpTextField15 VARCHAR(255) NULL,
    wkgpTextField16 VARCHAR(255) NULL,
    wkgpTextField17 VARCHAR(255) NULL,
    wkgpTextField18 VARCHAR(255) NULL,
    wkgpTextField19 VARCHAR(255) NULL,
    wkgpTextField20 VARCHAR(255) NULL,
    wkgpTextField21 VARCHAR(255) NULL,
    wkgpTextField22 VARCHAR(255) NULL,
    wkgpTextField23 VARCHAR(255) NULL,
    wkgpTextField24 VARCHAR(255) NULL,
    wkgpTextField25 VARCHAR(255) NULL,
    wkgpTextField26 VARCHAR(255) NULL,
    wkgpMoneyField1 MONEY NULL,
    wkgpDoubleField1 FLOAT NULL,
    wkgpDoubleField2 FLOAT NULL,
    wkgpDoubleField3 FLOAT NULL,
    wkgpNumericField1 DECIMAL(19, 6) NULL,
    wkgpDateField1 DATETIME NULL,
    wkgpDateField2 DATETIME NULL,
    wkgpCheckBoxField1 BIT NULL,
    wkgpCheckBoxField2 BIT NULL
);
-- A logon's rows are found by its PID, in the order they were written. The
-- user and pivot id are left out of the key: a text key compares without
-- regard to case, and every row a pivot inserts would pay for dozens of such
-- comparisons in the index; one logon's PID holds few other rows to skip.
CREATE INDEX IX_wkGenericPivotMapping_Logon ON wkGenericPivotMapping (wkgpSystemPID, wkgpUniqueID);

-- The project sales analysis with its names, one row per posted row: the
-- columns the project pivots hand on, the company, and the year and
-- two-digit period as one text ("202403") that orders periods as text.
-- A contract employee is one whose availability names a supplier. The
-- supplier's name (one at most: a supplier's key is its company and code)
-- is looked up for a contractor's rows alone rather than joined: the server
-- expects few rows of a range of periods and, joined, read the supplier
-- table again for every row.
CREATE VIEW vwORLANProjectPeriodSales AS
SELECT ProjectPeriodSalesAnalysis.CompanyID AS CompanyID,
       CONCAT(ProjectPeriodSalesAnalysis.FinancialYear,
              CASE WHEN ProjectPeriodSalesAnalysis.FinancialPeriod LIKE '_'
                   THEN CONCAT('0', ProjectPeriodSalesAnalysis.FinancialPeriod)
                   ELSE ProjectPeriodSalesAnalysis.FinancialPeriod END) AS YearPeriod,
       ProjectPeriodSalesAnalysis.FinancialYear AS "Financial Year",
       ProjectPeriodSalesAnalysis.FinancialPeriod AS "Financial Period",
       ProjectPeriodSalesAnalysis.CustomerCode AS "Customer Code",
       ProjectPeriodSalesAnalysis.CustomerName AS "Customer Name",
       COALESCE(ProjectPeriodSalesAnalysis.ProductDescription, ProjectPeriodSalesAnalysis.ProductCode) AS "Software Product",
       ProjectPeriodSalesAnalysis.ProjectCode AS "Project Code",
       ProjectPeriodSalesAnalysis.ProjectTitle AS "Project Title",
       COALESCE(ProjectPeriodSalesAnalysis.ProfitCentreDescription, ProjectPeriodSalesAnalysis.ProfitCentre) AS "Project Profit Centre",
       COALESCE(ProjectPeriodSalesAnalysis.LineOfBusinessDescription, ProjectPeriodSalesAnalysis.LineOfBusinessCode) AS "Project Line Of Business",
       COALESCE(ProjectPeriodSalesAnalysis.CategoryName, ProjectPeriodSalesAnalysis.Category) AS "Project Category",
       TRIM(CONCAT(COALESCE(ProjectPeriodSalesAnalysis.EmployeeFirstName, ''), ' ',
                   COALESCE(ProjectPeriodSalesAnalysis.EmployeeSurname, ''))) AS Employee,
       COALESCE(ProjectPeriodSalesAnalysis.EmployeeProfitCentreDescription, ProjectPeriodSalesAnalysis.EmployeeProfitCentre) AS "Employee Profit Centre",
       COALESCE(ProjectPeriodSalesAnalysis.EmployeeLineOfBusinessDescription, ProjectPeriodSalesAnalysis.EmployeeLineOfBusinessCode) AS "Employee Line Of Business",
       CASE WHEN EmployeeSupplier.SupplierCode IS NOT NULL THEN 'Contractor'
            WHEN EMPLOYEE."Employee Number" IS NOT NULL THEN 'Employee'
            ELSE '' END AS "Employment Basis",
       COALESCE(ProjectPeriodSalesAnalysis.ServiceDescription, ProjectPeriodSalesAnalysis.ServiceID) AS Service,
       ProjectPeriodSalesAnalysis.ItemType AS ItemType,
       COALESCE(ProjectPeriodSalesAnalysis.PurchaseProductDescription, ProjectPeriodSalesAnalysis.PurchaseProductCode) AS Product,
       EmployeeSupplier.SupplierCode AS "Supplier Code",
       CASE WHEN EmployeeSupplier.SupplierCode IS NOT NULL
            THEN (SELECT Supplier.SupplierName FROM Supplier
                  WHERE Supplier.CompanyID = ProjectPeriodSalesAnalysis.CompanyID
                    AND Supplier.SupplierCode = EmployeeSupplier.SupplierCode) END AS "Supplier Name",
       ProjectPeriodSalesAnalysis.ProjectMargin AS "Project Margin",
       ProjectPeriodSalesAnalysis.AdjustedProjectMargin AS "Adjusted Project Margin",
       ProjectPeriodSalesAnalysis.AdjustedSalesAmount AS "Adjusted Sales",
       ProjectPeriodSalesAnalysis.InvoiceSalesAmount AS "Invoice Sales",
       ProjectPeriodSalesAnalysis.TimesheetBillableHours AS TimesheetBillableHours,
       ProjectPeriodSalesAnalysis.TimesheetTotalHours AS TimesheetTotalHours
FROM ProjectPeriodSalesAnalysis
LEFT JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = ProjectPeriodSalesAnalysis.EmployeeNumber
LEFT JOIN (SELECT EmployeeNumber, MAX(SupplierCode) AS SupplierCode
           FROM EmployeeAvailability
           WHERE SupplierCode IS NOT NULL AND SupplierCode <> ''
           GROUP BY EmployeeNumber) EmployeeSupplier
       ON EmployeeSupplier.EmployeeNumber = ProjectPeriodSalesAnalysis.EmployeeNumber;

-- Project margin by period.
CREATE VIEW vwORLANPRJFR007 AS
SELECT CompanyID, YearPeriod, "Financial Year", "Financial Period", "Customer Code", "Customer Name",
       "Software Product", "Project Code", "Project Title", "Project Profit Centre", "Project Line Of Business",
       "Project Category", Employee, "Employee Profit Centre", "Employee Line Of Business", "Employment Basis",
       Service, ItemType, Product, "Supplier Code", "Supplier Name", "Project Margin"
FROM vwORLANProjectPeriodSales;

-- Adjusted project margin by period.
CREATE VIEW vwORLANPRJFR008 AS
SELECT CompanyID, YearPeriod, "Financial Year", "Financial Period", "Customer Code", "Customer Name",
       "Project Category", "Software Product", "Project Profit Centre", "Project Code", "Project Title", Employee,
       Service, ItemType, "Employment Basis", Product, "Employee Profit Centre", "Supplier Code", "Supplier Name",
       "Project Line Of Business", "Employee Line Of Business", "Adjusted Project Margin"
FROM vwORLANProjectPeriodSales;

-- Adjusted sales with the billable timesheet hours, by period.
CREATE VIEW vwORLANPRJFR015 AS
SELECT CompanyID, YearPeriod, "Financial Year", "Financial Period", "Customer Code", "Customer Name",
       "Project Category", "Project Line Of Business", "Project Profit Centre", "Project Code", "Project Title",
       Employee, Service, ItemType, "Employment Basis", "Employee Line Of Business", "Employee Profit Centre",
       "Adjusted Sales", TimesheetBillableHours
FROM vwORLANProjectPeriodSales;

-- Adjusted sales with all timesheet hours, by period.
CREATE VIEW vwORLANPRJFR016 AS
SELECT CompanyID, YearPeriod, "Financial Year", "Financial Period", "Customer Code", "Customer Name",
       "Project Category", "Project Line Of Business", "Project Profit Centre", "Project Code", "Project Title",
       Employee, Service, ItemType, "Employment Basis", "Employee Line Of Business", "Employee Profit Centre",
       "Adjusted Sales", TimesheetTotalHours
FROM vwORLANProjectPeriodSales;

-- Actual hours of the approved timesheets by employee, project and week, in
-- the management year and period of the week. A line is approved once its
-- charge stage has passed the approvers' stages: approval writes nothing
-- but the stage, so the stage's sequence (50, awaiting invoice generation,
-- or any later stage) tells, not the header's approval date, which stays
-- as entry left it. The hours are summed by their keys first and named
-- after. The employee and week are the timesheet
-- header's, the same groups as the lines' own: keyed on two tables, the
-- server expects as many groups as there are lines and joins the names by
-- hash, not by a look-up per group; in the order of the lines' index by
-- employee, week and project, the groups are summed as the lines are read.
-- WeekEndDay, the week as 'yyyy-mm-dd', lets a range of weeks bound the
-- headers before their lines are summed, as ServiceDay does for the employee
-- hours pivots' days (vwORLANEmployeeForecastSums). LineWeekEndDate, the
-- lines' own week (the header's), lets the server count a range's lines by
-- their own weeks: by the header's it takes a week's headers for average
-- ones, and a history of busier weeks than the range's makes it expect many
-- times the lines there are and compile the statement before it runs it.
CREATE VIEW vwORLANPRJFR021 AS
SELECT WEEKS.Year AS "Management Year",
       WEEKS.Period AS "Management Period",
       TRIM(CONCAT(COALESCE(EMPLOYEE."First Name", ''), ' ', COALESCE(EMPLOYEE.Surname, ''))) AS "Employee Name",
       EMPLOYEE.ProfitCentre AS "Employee Profit Centre",
       EMPLOYEE.LineOfBusinessCode AS "Employee Line Of Business",
       EmployeeCompany.CompanyName AS "Employee Company",
       ActualHours.ProjectCode AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       PROJECT.Category AS "Project Category",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       ProjectCompany.CompanyName AS "Project Company",
       CUSTOMER."Customer Name" AS "Customer Name",
       ActualHours.WeekEndDate AS "Week End Date",
       ActualHours.Hours AS "Actual Hours",
       ActualHours.BillableHours AS "Actual Hours - Billable",
       ActualHours.NonBillableHours AS "Actual Hours - Non Billable",
       ActualHours.EmployeeCompanyID AS EmployeeCompanyID,
       ActualHours.WeekEndDay AS WeekEndDay,
       ActualHours.LineWeekEndDate AS LineWeekEndDate
FROM (SELECT SUBSTRING(CAST(DAYSHEETHEADER."Week End Date" AS VARCHAR(19)), 1, 10) AS WeekEndDay,
             DAYSHEETHEADER."Employee Number" AS EmployeeNumber,
             DAYSHEETDETAIL."Project Code" AS ProjectCode,
             DAYSHEETDETAIL.ProjectCompanyID AS ProjectCompanyID,
             DAYSHEETDETAIL.EmployeeCompanyID AS EmployeeCompanyID,
             DAYSHEETHEADER."Week End Date" AS WeekEndDate,
             DAYSHEETDETAIL."Week End Date" AS LineWeekEndDate,
             SUM(COALESCE(DAYSHEETDETAIL.Hours, 0)) AS Hours,
             SUM(CASE WHEN DAYSHEETDETAIL.Billable <> 0 THEN COALESCE(DAYSHEETDETAIL.Hours, 0) ELSE 0 END) AS BillableHours,
             SUM(CASE WHEN DAYSHEETDETAIL.Billable <> 0 THEN 0 ELSE COALESCE(DAYSHEETDETAIL.Hours, 0) END) AS NonBillableHours
      FROM DAYSHEETDETAIL
      JOIN DAYSHEETHEADER ON DAYSHEETHEADER."Employee Number" = DAYSHEETDETAIL."Employee Number"
                         AND DAYSHEETHEADER."Week End Date" = DAYSHEETDETAIL."Week End Date"
      JOIN TimesheetAppProStages Stage ON Stage.tiasProcessType = 'CHG'
                                      AND Stage.tiasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID
                                      AND Stage.tiasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID
      WHERE Stage.tiasProcessStageSequence >= 50
      GROUP BY SUBSTRING(CAST(DAYSHEETHEADER."Week End Date" AS VARCHAR(19)), 1, 10),
               DAYSHEETHEADER."Employee Number", DAYSHEETHEADER."Week End Date", DAYSHEETDETAIL."Week End Date",
               DAYSHEETDETAIL."Project Code",
               DAYSHEETDETAIL.ProjectCompanyID, DAYSHEETDETAIL.EmployeeCompanyID) ActualHours
LEFT JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = ActualHours.EmployeeNumber
LEFT JOIN Company EmployeeCompany ON EmployeeCompany.CompanyID = ActualHours.EmployeeCompanyID
LEFT JOIN PROJECT ON PROJECT.CompanyID = ActualHours.ProjectCompanyID AND PROJECT."Project Code" = ActualHours.ProjectCode
LEFT JOIN Company ProjectCompany ON ProjectCompany.CompanyID = ActualHours.ProjectCompanyID
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
LEFT JOIN WEEKS ON WEEKS."Week End Date" = ActualHours.WeekEndDate;
