-- Timesheet posting: the master data the posting describes its lines with,
-- the charge and cost accruals it raises, and the period sales files it
-- fills (one row per key, accumulated by every posting of the period).

-- How a project earns revenue and incurs cost (2: accrued from posted
-- time), and the levels its revenue and cost are allocated at.
ALTER TABLE PROJECT ADD COLUMN IncurredCostMethodID INTEGER NULL;
ALTER TABLE PROJECT ADD COLUMN CostAllocationLevelID SMALLINT NULL;

CREATE TABLE RevenueAllocationLevels (
    rallRevenueAllocationLevelID SMALLINT NOT NULL PRIMARY KEY,
    rallRevenueAllocationLevel VARCHAR(30) NULL
);

CREATE TABLE CostAllocationLevels (
    callCostAllocationLevelID SMALLINT NOT NULL PRIMARY KEY,
    callCostAllocationLevel VARCHAR(30) NULL
);

CREATE TABLE LineOfBusiness (
    LineOfBusinessCode VARCHAR(20) NOT NULL PRIMARY KEY,
    LineOfBusinessDescription VARCHAR(100) NULL
);

CREATE TABLE "PROJECT-CATEGORIES" (
    Category VARCHAR(10) NOT NULL PRIMARY KEY,
    Name VARCHAR(100) NULL
);

CREATE TABLE "PROFIT CENTRE" (
    "Profit Centre" VARCHAR(10) NOT NULL PRIMARY KEY,
    "Profit Centre Description" VARCHAR(100) NULL
);

-- The supplier through whom a contract employee is supplied, for the
-- availability period.
ALTER TABLE EmployeeAvailability ADD COLUMN SupplierCode VARCHAR(20) NULL;

-- Each employee's latest availability period.
CREATE VIEW vwORLAN_EmployeeAvailability_Current AS
SELECT EmployeeAvailability.EmployeeNumber AS EmployeeNumber,
       EmployeeAvailability.HireDate AS HireDate,
       EmployeeAvailability.TerminationDate AS TerminationDate,
       EmployeeAvailability.CalendarID AS CalendarID,
       EmployeeAvailability.SupplierCode AS SupplierCode
FROM EmployeeAvailability
WHERE EmployeeAvailability.HireDate = (SELECT MAX(Later.HireDate) FROM EmployeeAvailability Later
                                       WHERE Later.EmployeeNumber = EmployeeAvailability.EmployeeNumber);

-- Charge (revenue) accruals of a project and period. Item numbers run per
-- project across a period and the one before it. AccrualOrigin tells
-- generated rows ("GENERATED", by timesheet posting) from manual and
-- reversal rows.
CREATE TABLE ProjectPeriodAccruals (
    ProjectCode VARCHAR(20) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    ItemNumber INTEGER NOT NULL,
    Reference VARCHAR(10) NULL,
    ServiceID VARCHAR(20) NULL,
    EmployeeNumber VARCHAR(20) NULL,
    CustomerCode VARCHAR(20) NULL,
    QuoteNumber VARCHAR(8) NULL,
    OpeningBalance MONEY NULL,
    AccrualRevenueAmount MONEY NULL,
    ClosingBalance MONEY NULL,
    Notes TEXT NULL,
    AccrualOrigin VARCHAR(10) NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, FinancialYear, FinancialPeriod, ItemNumber)
);

-- An accrual's amounts by the kind of time that raised them.
CREATE TABLE ProjectPeriodAccrualsDetail (
    ProjectCode VARCHAR(20) NOT NULL,
    ItemNumber INTEGER NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    Reference VARCHAR(10) NOT NULL,
    Billable VARCHAR(3) NOT NULL,
    Costed VARCHAR(3) NOT NULL,
    ServiceChargeBasis VARCHAR(8) NOT NULL,
    ServiceCostBasis VARCHAR(8) NOT NULL,
    AccrualRevenueAmount MONEY NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, ItemNumber, FinancialYear, FinancialPeriod, Reference, Billable, Costed,
                 ServiceChargeBasis, ServiceCostBasis)
);

-- Cost accruals: supplied time not yet invoiced by the supplier.
CREATE TABLE ProjectPeriodCostAccruals (
    ProjectCode VARCHAR(20) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    ItemNumber INTEGER NOT NULL,
    Reference VARCHAR(10) NULL,
    ServiceID VARCHAR(20) NULL,
    EmployeeNumber VARCHAR(20) NULL,
    SupplierCode VARCHAR(20) NULL,
    OpeningBalance MONEY NULL,
    AccrualCostAmount MONEY NULL,
    ClosingBalance MONEY NULL,
    Notes TEXT NULL,
    AccrualOrigin VARCHAR(10) NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, FinancialYear, FinancialPeriod, ItemNumber)
);

CREATE TABLE ProjectPeriodCostAccrualsDetail (
    ProjectCode VARCHAR(20) NOT NULL,
    ItemNumber INTEGER NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    Reference VARCHAR(10) NOT NULL,
    Billable VARCHAR(3) NOT NULL,
    Costed VARCHAR(3) NOT NULL,
    ServiceChargeBasis VARCHAR(8) NOT NULL,
    ServiceCostBasis VARCHAR(8) NOT NULL,
    AccrualCostAmount MONEY NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, ItemNumber, FinancialYear, FinancialPeriod, Reference, Billable, Costed,
                 ServiceChargeBasis, ServiceCostBasis)
);

-- The period sales files.
CREATE TABLE ProjectPeriodSales (
    ProjectCode VARCHAR(20) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    InvoiceQuantitySold FLOAT NULL,
    InvoiceSalesAmount MONEY NULL,
    CreditorsInvoiceQuantitySold FLOAT NULL,
    CreditorsInvoiceAmount MONEY NULL,
    TimesheetBillableHours FLOAT NULL,
    TimesheetCostedHours FLOAT NULL,
    TimesheetTotalHours FLOAT NULL,
    BfwdAccrualAmount MONEY NULL,
    AccrualRevenueAmount MONEY NULL,
    CfwdAccrualAmount MONEY NULL,
    BfwdPrepaymentAmount MONEY NULL,
    PrepaymentRevenueAmount MONEY NULL,
    CfwdPrepaymentAmount MONEY NULL,
    TotalCfwdAmount MONEY NULL,
    CreditorsBfwdAccrualAmount MONEY NULL,
    CreditorsAccrualCostAmount MONEY NULL,
    CreditorsCfwdAccrualAmount MONEY NULL,
    CreditorsBfwdPrepaymentAmount MONEY NULL,
    CreditorsPrepaymentCostAmount MONEY NULL,
    CreditorsCfwdPrepaymentAmount MONEY NULL,
    CreditorsTotalCfwdAmount MONEY NULL,
    AdjustedSalesAmount MONEY NULL,
    CreditorsAdjustedAmount MONEY NULL,
    ProjectMargin MONEY NULL,
    ProjectMarginPercent FLOAT NULL,
    AdjustedProjectMargin MONEY NULL,
    AdjustedProjectMarginPercent FLOAT NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, FinancialYear, FinancialPeriod)
);

CREATE TABLE ProjectPeriodEmployeeServiceSales (
    ProjectCode VARCHAR(20) NOT NULL,
    EmployeeNumber VARCHAR(20) NOT NULL,
    ServiceID VARCHAR(20) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    InvoiceQuantitySold FLOAT NULL,
    InvoiceSalesAmount MONEY NULL,
    CreditorsInvoiceQuantitySold FLOAT NULL,
    CreditorsInvoiceAmount MONEY NULL,
    TimesheetBillableHours FLOAT NULL,
    TimesheetCostedHours FLOAT NULL,
    TimesheetTotalHours FLOAT NULL,
    BfwdAccrualAmount MONEY NULL,
    AccrualRevenueAmount MONEY NULL,
    CfwdAccrualAmount MONEY NULL,
    BfwdPrepaymentAmount MONEY NULL,
    PrepaymentRevenueAmount MONEY NULL,
    CfwdPrepaymentAmount MONEY NULL,
    TotalCfwdAmount MONEY NULL,
    CreditorsBfwdAccrualAmount MONEY NULL,
    CreditorsAccrualCostAmount MONEY NULL,
    CreditorsCfwdAccrualAmount MONEY NULL,
    CreditorsBfwdPrepaymentAmount MONEY NULL,
    CreditorsPrepaymentCostAmount MONEY NULL,
    CreditorsCfwdPrepaymentAmount MONEY NULL,
    CreditorsTotalCfwdAmount MONEY NULL,
    AdjustedSalesAmount MONEY NULL,
    CreditorsAdjustedAmount MONEY NULL,
    ProjectMargin MONEY NULL,
    ProjectMarginPercent FLOAT NULL,
    AdjustedProjectMargin MONEY NULL,
    AdjustedProjectMarginPercent FLOAT NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, EmployeeNumber, ServiceID, FinancialYear, FinancialPeriod)
);

CREATE TABLE ProjectPeriodEmployeeServiceSalesDetail (
    ProjectCode VARCHAR(20) NOT NULL,
    EmployeeNumber VARCHAR(20) NOT NULL,
    ServiceID VARCHAR(20) NOT NULL,
    Billable VARCHAR(3) NOT NULL,
    Costed VARCHAR(3) NOT NULL,
    ServiceChargeBasis VARCHAR(8) NOT NULL,
    ServiceCostBasis VARCHAR(8) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    InvoiceQuantitySold FLOAT NULL,
    InvoiceSalesAmount MONEY NULL,
    CreditorsInvoiceQuantitySold FLOAT NULL,
    CreditorsInvoiceAmount MONEY NULL,
    TimesheetBillableHours FLOAT NULL,
    TimesheetCostedHours FLOAT NULL,
    TimesheetTotalHours FLOAT NULL,
    AccrualRevenueAmount MONEY NULL,
    BfwdPrepaymentAmount MONEY NULL,
    PrepaymentRevenueAmount MONEY NULL,
    CfwdPrepaymentAmount MONEY NULL,
    CreditorsAccrualCostAmount MONEY NULL,
    CreditorsBfwdPrepaymentAmount MONEY NULL,
    CreditorsPrepaymentCostAmount MONEY NULL,
    CreditorsCfwdPrepaymentAmount MONEY NULL,
    AdjustedSalesAmount MONEY NULL,
    CreditorsAdjustedAmount MONEY NULL,
    ProjectMargin MONEY NULL,
    ProjectMarginPercent FLOAT NULL,
    AdjustedProjectMargin MONEY NULL,
    AdjustedProjectMarginPercent FLOAT NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, EmployeeNumber, ServiceID, Billable, Costed, ServiceChargeBasis, ServiceCostBasis,
                 FinancialYear, FinancialPeriod)
);

CREATE TABLE EmployeeDailyPerformanceHours (
    EmployeeNumber VARCHAR(20) NOT NULL,
    TodaysDate DATETIME NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    TimesheetBillableHours FLOAT NULL,
    TimesheetCostedHours FLOAT NULL,
    TimesheetTotalHours FLOAT NULL,
    ExcludeFromCapacityHours FLOAT NULL,
    EmployeeCompanyID INTEGER NULL,
    PRIMARY KEY (EmployeeNumber, TodaysDate, FinancialYear, FinancialPeriod)
);

CREATE TABLE ProjectPeriodSalesAnalysis (
    ProjectCode VARCHAR(20) NOT NULL,
    CustomerCode VARCHAR(20) NOT NULL,
    ProductCode VARCHAR(20) NOT NULL,
    ItemType VARCHAR(2) NOT NULL,
    EmployeeNumber VARCHAR(20) NOT NULL,
    ServiceID VARCHAR(20) NOT NULL,
    PurchaseProductCode VARCHAR(20) NOT NULL,
    MiscDescription VARCHAR(255) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    Category VARCHAR(10) NULL,
    ProfitCentre VARCHAR(10) NULL,
    InvoiceQuantitySold FLOAT NULL,
    InvoiceSalesAmount MONEY NULL,
    CreditorsInvoiceQuantitySold FLOAT NULL,
    CreditorsInvoiceAmount MONEY NULL,
    TimesheetBillableHours FLOAT NULL,
    TimesheetCostedHours FLOAT NULL,
    TimesheetTotalHours FLOAT NULL,
    BfwdAccrualAmount MONEY NULL,
    AccrualRevenueAmount MONEY NULL,
    CfwdAccrualAmount MONEY NULL,
    BfwdPrepaymentAmount MONEY NULL,
    PrepaymentRevenueAmount MONEY NULL,
    CfwdPrepaymentAmount MONEY NULL,
    TotalCfwdAmount MONEY NULL,
    CreditorsBfwdAccrualAmount MONEY NULL,
    CreditorsAccrualCostAmount MONEY NULL,
    CreditorsCfwdAccrualAmount MONEY NULL,
    CreditorsBfwdPrepaymentAmount MONEY NULL,
    CreditorsPrepaymentCostAmount MONEY NULL,
    CreditorsCfwdPrepaymentAmount MONEY NULL,
    CreditorsTotalCfwdAmount MONEY NULL,
    AdjustedSalesAmount MONEY NULL,
    CreditorsAdjustedAmount MONEY NULL,
    ProjectMargin MONEY NULL,
    ProjectMarginPercent FLOAT NULL,
    AdjustedProjectMargin MONEY NULL,
    AdjustedProjectMarginPercent FLOAT NULL,
    CustomerName VARCHAR(100) NULL,
    CategoryName VARCHAR(100) NULL,
    ProductDescription VARCHAR(100) NULL,
    ProfitCentreDescription VARCHAR(100) NULL,
    ProjectTitle VARCHAR(100) NULL,
    EmployeeFirstName VARCHAR(50) NULL,
    EmployeeSurname VARCHAR(50) NULL,
    ServiceDescription VARCHAR(100) NULL,
    PurchaseProductDescription VARCHAR(100) NULL,
    CalendarText VARCHAR(50) NULL,
    ShortCalendarText VARCHAR(20) NULL,
    LineOfBusinessCode VARCHAR(20) NULL,
    LineOfBusinessDescription VARCHAR(100) NULL,
    EmployeeProfitCentre VARCHAR(10) NULL,
    EmployeeProfitCentreDescription VARCHAR(100) NULL,
    EmployeeLineOfBusinessCode VARCHAR(20) NULL,
    EmployeeLineOfBusinessDescription VARCHAR(100) NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, CustomerCode, ProductCode, ItemType, EmployeeNumber, ServiceID, PurchaseProductCode,
                 MiscDescription, FinancialYear, FinancialPeriod)
);

-- What the accrual procedures search a generated row by.
CREATE INDEX IX_ProjectPeriodAccruals_Employee ON ProjectPeriodAccruals (ProjectCode, FinancialYear, FinancialPeriod, EmployeeNumber);
CREATE INDEX IX_ProjectPeriodCostAccruals_Employee ON ProjectPeriodCostAccruals (ProjectCode, FinancialYear, FinancialPeriod, EmployeeNumber);
