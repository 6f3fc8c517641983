-- Timesheet approval processes and stages, and the timesheet and forecast day rows.
CREATE TABLE TimesheetAppProStages (
    tiasProcessType VARCHAR(3) NOT NULL,
    tiasProcessID INTEGER NOT NULL,
    tiasProcessStageID INTEGER NOT NULL,
    tiasProcessStageSequence INTEGER NOT NULL,
    tiasProcessStageDescription VARCHAR(100) NULL,
    PRIMARY KEY (tiasProcessType, tiasProcessID, tiasProcessStageID)
);
CREATE INDEX IX_TimesheetAppProStages_Sequence ON TimesheetAppProStages (tiasProcessType, tiasProcessID, tiasProcessStageSequence);

-- The stages of a process that a project uses.
CREATE TABLE ProjectTimesheetAppProStages (
    ptasProjectCode VARCHAR(20) NOT NULL,
    ptasProcessType VARCHAR(3) NOT NULL,
    ptasProcessID INTEGER NOT NULL,
    ptasProcessStageID INTEGER NOT NULL,
    PRIMARY KEY (ptasProjectCode, ptasProcessType, ptasProcessID, ptasProcessStageID)
);

-- One row per employee and week.
CREATE TABLE DAYSHEETHEADER (
    "Employee Number" VARCHAR(20) NOT NULL,
    "Week End Date" DATETIME NOT NULL,
    EmployeeCompanyID INTEGER NULL,
    PRIMARY KEY ("Employee Number", "Week End Date")
);

-- One row per employee, week, line and day.
CREATE TABLE DAYSHEETDETAIL (
    TimesheetUniqueID IDENTITY,
    "Week End Date" DATETIME NOT NULL,
    "Employee Number" VARCHAR(20) NOT NULL,
    "Item Number" INTEGER NOT NULL,
    "Todays Date" DATETIME NOT NULL,
    EmployeeCompanyID INTEGER NULL,
    "Project Code" VARCHAR(20) NULL,
    ProjectCompanyID INTEGER NULL,
    ServiceID VARCHAR(20) NULL,
    ServiceItemNumber SMALLINT NULL,
    Hours FLOAT NULL,
    Billable BIT NOT NULL DEFAULT 0,
    ServiceChargeBasis VARCHAR(2) NULL,
    CustomerQuoteNumber VARCHAR(8) NULL,
    OverrideRate MONEY NULL,
    OverrideRateIncludingTax MONEY NULL,
    OverrideRateTaxCode VARCHAR(10) NULL,
    OverrideRateTaxPercentage FLOAT NULL,
    DefaultBillableHours FLOAT NULL,
    DefaultBillableRate MONEY NULL,
    DefaultBillableRateIncludingTax MONEY NULL,
    DefaultBillableRateTaxCode VARCHAR(10) NULL,
    DefaultBillableRateTaxPercentage FLOAT NULL,
    TXCOverrideBillableRate MONEY NULL,
    TXCOverrideBillableRateIncludingTax MONEY NULL,
    TXCDefaultBillableRate MONEY NULL,
    TXCDefaultBillableRateIncludingTax MONEY NULL,
    TimeApprovalChargeProcessID INTEGER NULL,
    TimeApprovalChargeStageID INTEGER NULL,
    SelectedForInvoiceGeneration BIT NOT NULL DEFAULT 0,
    InvoiceRunID INTEGER NULL,
    InvoiceRunType VARCHAR(30) NULL,
    InvoiceNumber VARCHAR(8) NULL,
    HoursPostedToSales BIT NOT NULL DEFAULT 0,
    DebtorAccrualReference VARCHAR(20) NULL,
    DebtorReverseAccrualReference VARCHAR(20) NULL,
    BillingDateDefault DATETIME NULL,
    BillingDateOverride DATETIME NULL
);
CREATE UNIQUE INDEX UX_DAYSHEETDETAIL_Line ON DAYSHEETDETAIL ("Week End Date", "Employee Number", "Item Number", "Todays Date");
CREATE INDEX IX_DAYSHEETDETAIL_Quote ON DAYSHEETDETAIL (CustomerQuoteNumber);

-- Forecast time: one row per employee, week, line and day.
CREATE TABLE ForecastTimesheetDetail (
    "Week End Date" DATETIME NOT NULL,
    "Employee Number" VARCHAR(20) NOT NULL,
    "Item Number" INTEGER NOT NULL,
    "Todays Date" DATETIME NOT NULL,
    EmployeeCompanyID INTEGER NULL,
    "Project Code" VARCHAR(20) NULL,
    ProjectCompanyID INTEGER NULL,
    Hours FLOAT NULL,
    CustomerQuoteNumber VARCHAR(8) NULL,
    BillingDateDefault DATETIME NULL,
    BillingDateOverride DATETIME NULL,
    PRIMARY KEY ("Week End Date", "Employee Number", "Item Number", "Todays Date")
);
CREATE INDEX IX_ForecastTimesheetDetail_Quote ON ForecastTimesheetDetail (CustomerQuoteNumber);
