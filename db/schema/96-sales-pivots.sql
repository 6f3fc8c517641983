-- The sales pivots: the sales persons' shares of a project's sales, the
-- requests behind a project's SCO ids, the management period sales analysis
-- work table (one set of rows per logon, shared by two pivots) and the
-- project sales analysis work table, with the views they read.

ALTER TABLE "Main Menu" ADD COLUMN PunNumberFrom INTEGER NULL;

-- A sales person's share of a project's revenue, in percent (25: a quarter).
-- The shares of one project need not add up to 100.
CREATE TABLE ProjectEmployeeRevenueCostAllocationSplits (
    prcsProjectCode VARCHAR(20) NOT NULL,
    prcsEmployeeNumber VARCHAR(20) NOT NULL,
    prcsPercentageSplit DECIMAL(9, 4) NULL,
    PRIMARY KEY (prcsProjectCode, prcsEmployeeNumber)
);

-- The change requests raised under a project's SCO id; one SCO id may carry
-- several requests.
CREATE TABLE ProjectSCORequests (
    ProjectCode VARCHAR(20) NOT NULL,
    SCOId INTEGER NOT NULL,
    RequestNumber VARCHAR(20) NOT NULL,
    PRIMARY KEY (ProjectCode, SCOId, RequestNumber)
);

-- One row per charge day of a logon, written by the billable hours by ratio
-- pivot or by the management period sales analysis pivot, whichever ran
-- last; the columns one of them does not write stay Null.
CREATE WORK TABLE wkMgtPeriodSalesAnalysis (
    wkmpUniqueID IDENTITY,
    wkmpSystemUserID VARCHAR(50) NOT NULL,
    wkmpSystemPID INTEGER NOT NULL,
    Year VARCHAR(4) NULL,
    Period VARCHAR(2) NULL,
    Week INTEGER NULL,
    WeekEndDate DATETIME NULL,
    Day DATETIME NULL,
    EmployeeNumber VARCHAR(20) NULL,
    ProjectCode VARCHAR(20) NULL,
    ServiceID VARCHAR(20) NULL,
    WorkType INTEGER NULL,
    WorkId VARCHAR(20) NULL,
    SPRReferenceNumber VARCHAR(20) NULL,
    Billable INTEGER NULL,
    Hours FLOAT NULL,
    CustomerQuoteNumber VARCHAR(8) NULL,
    ServiceChargeBasis VARCHAR(2) NULL,
    ChargeApprovalProcessID INTEGER NULL,
    ChargeApprovalStageID INTEGER NULL,
    ChargeApprovalType VARCHAR(10) NULL,
    ChargeApprovalTypeCode VARCHAR(20) NULL,
    ChargeApprovalCustomerContact INTEGER NULL,
    ChargeApprovalEmployeeNumber VARCHAR(20) NULL,
    ChargeProcessName VARCHAR(100) NULL,
    ChargeProcessDescription VARCHAR(100) NULL,
    ChargeProcessStageDescription VARCHAR(100) NULL,
    wkmpChargeApproverName VARCHAR(255) NULL,
    wkmpCustomerCode VARCHAR(20) NULL,
    wkmpCustomerName VARCHAR(100) NULL,
    wkmpProjectTitle VARCHAR(100) NULL,
    wkmpProjectCategoryName VARCHAR(100) NULL,
    wkmpLineOfBusinessDescription VARCHAR(100) NULL,
    wkmpProjectProfitCentreDescription VARCHAR(100) NULL,
    wkmpEmployeeName VARCHAR(255) NULL,
    wkmpEmployeeLineOfBusinessDescription VARCHAR(100) NULL,
    wkmpEmployeeProfitCentreDescription VARCHAR(100) NULL,
    wkmpEmploymentBasisDescription VARCHAR(20) NULL,
    wkmpSupervisorName VARCHAR(255) NULL,
    wkmpEmployeeSupervisorCode VARCHAR(20) NULL,
    wkmpServiceDescription VARCHAR(100) NULL,
    wkmpBillableHours FLOAT NULL,
    wkmpTotalHours FLOAT NULL,
    wkmpEmployeeCompanyID INTEGER NULL,
    wkmpEmployeeCompanyName VARCHAR(100) NULL,
    wkmpProjectCompanyID INTEGER NULL,
    wkmpProjectCompanyName VARCHAR(100) NULL
);
-- A logon's rows are found by its PID; the user id, text compared without
-- regard to case, would make every row written dearer to index.
CREATE INDEX IX_wkMgtPeriodSalesAnalysis_Logon ON wkMgtPeriodSalesAnalysis (wkmpSystemPID, WorkType);

-- A logon's copy of the project period sales analysis rows with hours, once
-- with the total hours or twice, split into billable (or costed) hours and
-- the rest, flagged by Billable (or Costed).
CREATE WORK TABLE wkProjectSalesAnalysis (
    wpsaUniqueID IDENTITY,
    wpsaSystemUserID VARCHAR(50) NOT NULL,
    wpsaSystemPID INTEGER NOT NULL,
    ItemType VARCHAR(2) NULL,
    MiscDescription VARCHAR(255) NULL,
    CustomerCode VARCHAR(20) NULL,
    Category VARCHAR(10) NULL,
    LineOfBusinessCode VARCHAR(20) NULL,
    ProfitCentre VARCHAR(10) NULL,
    ProjectCode VARCHAR(20) NULL,
    EmployeeNumber VARCHAR(20) NULL,
    ServiceID VARCHAR(20) NULL,
    PurchaseProductCode VARCHAR(20) NULL,
    FinancialYear VARCHAR(4) NULL,
    FinancialPeriod VARCHAR(2) NULL,
    CreditorsInvoiceAmount MONEY NULL,
    InvoiceSalesAmount MONEY NULL,
    ProjectMargin MONEY NULL,
    ProjectMarginPercent FLOAT NULL,
    CustomerName VARCHAR(100) NULL,
    CategoryName VARCHAR(100) NULL,
    LineOfBusinessDescription VARCHAR(100) NULL,
    ProfitCentreDescription VARCHAR(100) NULL,
    ProjectTitle VARCHAR(100) NULL,
    EmployeeFirstName VARCHAR(50) NULL,
    EmployeeSurname VARCHAR(50) NULL,
    ServiceDescription VARCHAR(100) NULL,
    PurchaseProductDescription VARCHAR(100) NULL,
    CalendarText VARCHAR(50) NULL,
    ShortCalendarText VARCHAR(20) NULL,
    EmployeeLineOfBusinessDescription VARCHAR(100) NULL,
    ProjectCompanyName VARCHAR(100) NULL,
    TimesheetCostedHours FLOAT NULL,
    TimesheetBillableHours FLOAT NULL,
    TimesheetHours FLOAT NULL,
    Billable BIT NULL,
    Costed BIT NULL
);
-- By PID alone, as the table above.
CREATE INDEX IX_wkProjectSalesAnalysis_Logon ON wkProjectSalesAnalysis (wpsaSystemPID);

-- The timesheet days with the stage of the charge process they are in,
-- named. A day is listed once for each stage row its process and stage ids
-- match (tiasProcessType tells the process kind: the pivots take "CHG"). The
-- week is the number of the week in its management period; an approver is
-- named by its kind: an employee, the employee's supervisor or a customer
-- contact. A contract employee is one whose availability names a supplier.
-- The stage, project stage, project and employee lookups are each joined
-- among themselves first, so that a day meets one text key per lookup and
-- not one per table behind it (text keys compare without regard to case,
-- which is what a join of many days costs).
CREATE VIEW vwORLANChargeDays AS
SELECT WEEKS.Year AS ManagementYear,
       WEEKS.Period AS ManagementPeriod,
       WeekNumbers.WeekNumber AS WeekNumber,
       DAYSHEETDETAIL."Week End Date" AS WeekEndDate,
       DAYSHEETDETAIL."Todays Date" AS TodaysDate,
       DAYSHEETDETAIL."Employee Number" AS EmployeeNumber,
       DAYSHEETDETAIL."Project Code" AS ProjectCode,
       DAYSHEETDETAIL.ServiceID AS ServiceID,
       CAST(NULLIF(TRIM(DAYSHEETDETAIL."Work Type"), '') AS INTEGER) AS WorkType,
       DAYSHEETDETAIL."Work Id" AS WorkId,
       CASE WHEN DAYSHEETDETAIL.Billable <> 0 THEN 1 ELSE 0 END AS Billable,
       COALESCE(DAYSHEETDETAIL.Hours, 0) AS Hours,
       CASE WHEN DAYSHEETDETAIL.Billable <> 0 THEN COALESCE(DAYSHEETDETAIL.Hours, 0) ELSE 0 END AS BillableHours,
       DAYSHEETDETAIL.CustomerQuoteNumber AS CustomerQuoteNumber,
       DAYSHEETDETAIL.ServiceChargeBasis AS ServiceChargeBasis,
       DAYSHEETDETAIL.TimeApprovalChargeProcessID AS ProcessID,
       DAYSHEETDETAIL.TimeApprovalChargeStageID AS StageID,
       Stage.tiasProcessType AS ProcessType,
       Stage.tiasProcessIsPosted AS ProcessIsPosted,
       Stage.tiasProcessStageDescription AS StageDescription,
       Stage.tiapProcessName AS ProcessName,
       ProjectStage.ptasApproverType AS ApproverType,
       ProjectStage.ptasApproverTypeCode AS ApproverTypeCode,
       ProjectStage.ptasApproverCustomerContact AS ApproverCustomerContact,
       ProjectStage.ptasApproverEmployeeNumber AS ApproverEmployeeNumber,
       CASE ProjectStage.ptasApproverType
            WHEN 'EMPLOYEE' THEN TRIM(CONCAT(COALESCE(ProjectStage.ApproverFirstName, ''), ' ',
                                             COALESCE(ProjectStage.ApproverSurname, '')))
            WHEN 'SUPER' THEN TRIM(CONCAT(COALESCE(Person.SupervisorFirstName, ''), ' ',
                                          COALESCE(Person.SupervisorSurname, '')))
            WHEN 'CUSTOMER' THEN TRIM(CONCAT(COALESCE(ProjectStage.ContactFirstName, ''), ' ',
                                             COALESCE(ProjectStage.ContactLastName, '')))
       END AS ApproverName,
       Job.CustomerCode AS CustomerCode,
       Job.CustomerName AS CustomerName,
       Job.ProjectTitle AS ProjectTitle,
       Job.ProjectCategory AS ProjectCategory,
       Job.ProjectLineOfBusiness AS ProjectLineOfBusiness,
       Job.ProjectProfitCentre AS ProjectProfitCentre,
       TRIM(CONCAT(COALESCE(Person.FirstName, ''), ' ', COALESCE(Person.Surname, ''))) AS EmployeeName,
       Person.EmployeeLineOfBusiness AS EmployeeLineOfBusiness,
       Person.EmployeeProfitCentre AS EmployeeProfitCentre,
       CASE WHEN EmployeeSupplier.SupplierCode IS NOT NULL THEN 'Contractor'
            WHEN Person.EmployeeNumber IS NOT NULL THEN 'Employee'
            ELSE '' END AS EmploymentBasis,
       Person.Supervisor AS Supervisor,
       DAYSHEETDETAIL.EmployeeCompanyID AS EmployeeCompanyID,
       EmployeeCompany.CompanyName AS EmployeeCompanyName,
       DAYSHEETDETAIL.ProjectCompanyID AS ProjectCompanyID,
       ProjectCompany.CompanyName AS ProjectCompanyName
FROM DAYSHEETDETAIL
JOIN (SELECT Stage.tiasProcessID, Stage.tiasProcessStageID, Stage.tiasProcessType, Stage.tiasProcessIsPosted,
             Stage.tiasProcessStageDescription, Process.tiapProcessName
      FROM TimesheetAppProStages Stage
      LEFT JOIN TimesheetAppPro Process ON Process.tiapProcessType = Stage.tiasProcessType
                                       AND Process.tiapProcessID = Stage.tiasProcessID) Stage
  ON Stage.tiasProcessID = DAYSHEETDETAIL.TimeApprovalChargeProcessID
 AND Stage.tiasProcessStageID = DAYSHEETDETAIL.TimeApprovalChargeStageID
LEFT JOIN (SELECT ProjectStage.ptasProjectCode, ProjectStage.ptasProcessType, ProjectStage.ptasProcessID,
                  ProjectStage.ptasProcessStageID, ProjectStage.ptasApproverType, ProjectStage.ptasApproverTypeCode,
                  ProjectStage.ptasApproverCustomerContact, ProjectStage.ptasApproverEmployeeNumber,
                  ApproverEmployee."First Name" AS ApproverFirstName, ApproverEmployee.Surname AS ApproverSurname,
                  ApproverContact.FirstName AS ContactFirstName, ApproverContact.LastName AS ContactLastName
           FROM ProjectTimesheetAppProStages ProjectStage
           LEFT JOIN EMPLOYEE ApproverEmployee ON ApproverEmployee."Employee Number" = ProjectStage.ptasApproverEmployeeNumber
           LEFT JOIN CustomerContacts ApproverContact ON ApproverContact.CompanyID = ProjectStage.CompanyID
                                                     AND ApproverContact.CustomerCode = ProjectStage.ptasApproverTypeCode
                                                     AND ApproverContact.PeopleKey = ProjectStage.ptasApproverCustomerContact) ProjectStage
       ON ProjectStage.ptasProjectCode = DAYSHEETDETAIL."Project Code"
      AND ProjectStage.ptasProcessType = Stage.tiasProcessType
      AND ProjectStage.ptasProcessID = Stage.tiasProcessID
      AND ProjectStage.ptasProcessStageID = Stage.tiasProcessStageID
LEFT JOIN WEEKS ON WEEKS."Week End Date" = DAYSHEETDETAIL."Week End Date"
LEFT JOIN (SELECT ThisWeek."Week End Date" AS WeekEndDate, COUNT(*) AS WeekNumber
           FROM WEEKS ThisWeek
           JOIN WEEKS EarlierWeek ON EarlierWeek.Year = ThisWeek.Year AND EarlierWeek.Period = ThisWeek.Period
                                 AND EarlierWeek."Week End Date" <= ThisWeek."Week End Date"
           GROUP BY ThisWeek."Week End Date") WeekNumbers
       ON WeekNumbers.WeekEndDate = DAYSHEETDETAIL."Week End Date"
LEFT JOIN (SELECT PROJECT."Project Code" AS ProjectCode, PROJECT."Customer Code" AS CustomerCode,
                  CUSTOMER."Customer Name" AS CustomerName, PROJECT."Project Title" AS ProjectTitle,
                  COALESCE(ProjectCategory.Name, PROJECT.Category) AS ProjectCategory,
                  COALESCE(ProjectLine.LineOfBusinessDescription, PROJECT.LineOfBusinessCode) AS ProjectLineOfBusiness,
                  COALESCE(ProjectCentre."Profit Centre Description", PROJECT."Profit Centre") AS ProjectProfitCentre
           FROM PROJECT
           LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = PROJECT.CompanyID AND CUSTOMER."Customer Code" = PROJECT."Customer Code"
           LEFT JOIN "PROJECT-CATEGORIES" ProjectCategory ON ProjectCategory.Category = PROJECT.Category
           LEFT JOIN LineOfBusiness ProjectLine ON ProjectLine.LineOfBusinessCode = PROJECT.LineOfBusinessCode
           LEFT JOIN "PROFIT CENTRE" ProjectCentre ON ProjectCentre."Profit Centre" = PROJECT."Profit Centre") Job
       ON Job.ProjectCode = DAYSHEETDETAIL."Project Code"
LEFT JOIN (SELECT EMPLOYEE."Employee Number" AS EmployeeNumber, EMPLOYEE."First Name" AS FirstName,
                  EMPLOYEE.Surname AS Surname, EMPLOYEE.Supervisor AS Supervisor,
                  COALESCE(EmployeeLine.LineOfBusinessDescription, EMPLOYEE.LineOfBusinessCode) AS EmployeeLineOfBusiness,
                  COALESCE(EmployeeCentre."Profit Centre Description", EMPLOYEE.ProfitCentre) AS EmployeeProfitCentre,
                  Supervisor."First Name" AS SupervisorFirstName, Supervisor.Surname AS SupervisorSurname
           FROM EMPLOYEE
           LEFT JOIN LineOfBusiness EmployeeLine ON EmployeeLine.LineOfBusinessCode = EMPLOYEE.LineOfBusinessCode
           LEFT JOIN "PROFIT CENTRE" EmployeeCentre ON EmployeeCentre."Profit Centre" = EMPLOYEE.ProfitCentre
           LEFT JOIN EMPLOYEE Supervisor ON Supervisor."Employee Number" = EMPLOYEE.Supervisor) Person
       ON Person.EmployeeNumber = DAYSHEETDETAIL."Employee Number"
LEFT JOIN (SELECT EmployeeNumber, MAX(SupplierCode) AS SupplierCode
           FROM EmployeeAvailability
           WHERE SupplierCode IS NOT NULL AND SupplierCode <> ''
           GROUP BY EmployeeNumber) EmployeeSupplier
       ON EmployeeSupplier.EmployeeNumber = DAYSHEETDETAIL."Employee Number"
LEFT JOIN Company EmployeeCompany ON EmployeeCompany.CompanyID = DAYSHEETDETAIL.EmployeeCompanyID
LEFT JOIN Company ProjectCompany ON ProjectCompany.CompanyID = DAYSHEETDETAIL.ProjectCompanyID;

-- Billable and total hours of each charge day, for a ratio of the two.
CREATE VIEW vwORLANPRJFR010_MgtPeriodBillableHoursByRatioPart1 AS
SELECT ManagementYear AS "Management Year", ManagementPeriod AS "Management Period", WeekEndDate AS "Week End",
       TodaysDate AS "Todays Date", CustomerCode AS "Customer Code", CustomerName AS "Customer Name",
       ProjectCode AS "Project Code", ProjectTitle AS "Project Title", ProjectCategory AS "Project Category",
       ProjectLineOfBusiness AS "Project Line Of Business", ProjectProfitCentre AS "Project Profit Centre",
       EmployeeNumber AS "Employee Number", EmployeeName AS "Employee Name",
       EmployeeLineOfBusiness AS "Employee Line Of Business", EmployeeProfitCentre AS "Employee Profit Centre",
       EmploymentBasis AS "Employment Basis", CustomerQuoteNumber AS "Quote Number",
       ServiceChargeBasis AS "Charge Basis", ProcessName AS "Charge Approval Process",
       StageDescription AS "Charge Approval Stage", ApproverName AS Approver, Billable,
       BillableHours AS BillableHrs, Hours AS TotalHrs, EmployeeCompanyID,
       EmployeeCompanyName AS "Employee Company Name", ProjectCompanyID,
       ProjectCompanyName AS "Project Company Name", Supervisor, ServiceID AS Service,
       ProcessType AS tiasProcessType, ProcessIsPosted AS tiasProcessIsPosted
FROM vwORLANChargeDays;

-- The hours of each charge day with its work item and its charge approval.
CREATE VIEW vwORLANPRJFR009 AS
SELECT ManagementYear AS Year, ManagementPeriod AS Period, WeekNumber AS Week, WeekEndDate AS "Week End Date",
       TodaysDate AS "Todays Date", EmployeeNumber AS "Employee Number", ProjectCode AS "Project Code",
       ServiceID, WorkType AS "Work Type", WorkId AS "Work Id", Billable AS BillableInteger, Hours,
       CustomerQuoteNumber, ServiceChargeBasis, ProcessID AS TimeApprovalChargeProcessID,
       StageID AS TimeApprovalChargeStageID, ApproverType AS ptasApproverType,
       ApproverTypeCode AS ptasApproverTypeCode, ApproverCustomerContact AS ptasApproverCustomerContact,
       ApproverEmployeeNumber AS ptasApproverEmployeeNumber, ProcessName AS tiapProcessName,
       ProcessName AS ptapProcessDescription, StageDescription AS tiasProcessStageDescription,
       CustomerCode AS "Customer Code", CustomerName AS "Customer Name", ProjectTitle AS "Project Title",
       ProjectCategory AS "Project Category Name", ProjectLineOfBusiness AS "Project Line Of Business Description",
       ProjectProfitCentre AS "Project Profit Centre Description", EmployeeName AS "Employee Name",
       EmployeeProfitCentre AS "Employee Profit Centre Description",
       EmployeeLineOfBusiness AS "Employee Line Of Business Description",
       EmploymentBasis AS "Employment Basis Description", Supervisor AS "Employee Supervisor",
       EmployeeCompanyID, ProjectCompanyID, ProcessType AS ptasProcessType, ProcessIsPosted AS tiasProcessIsPosted
FROM vwORLANChargeDays;

-- A project's adjusted sales by period, to be shared among its sales persons.
CREATE VIEW vwORLANPRJFR005 AS
SELECT CompanyID, YearPeriod, "Financial Year", "Financial Period", "Customer Code", "Customer Name",
       "Project Code", "Project Title", "Project Line Of Business", "Project Category", "Project Profit Centre",
       Product, Service, Employee, "Employee Profit Centre", "Employee Line Of Business", "Employment Basis",
       "Software Product", ItemType, "Adjusted Sales"
FROM vwORLANProjectPeriodSales;

-- A project's invoiced sales by period, to be shared among its sales persons.
CREATE VIEW vwORLANPRJFR004 AS
SELECT CompanyID, YearPeriod, "Financial Year", "Financial Period", "Customer Code", "Customer Name",
       "Project Code", "Project Title", "Project Line Of Business", "Project Category", "Project Profit Centre",
       Product, Service, Employee, "Employee Profit Centre", "Employee Line Of Business", "Employment Basis",
       "Software Product", ItemType, "Invoice Sales"
FROM vwORLANProjectPeriodSales;
