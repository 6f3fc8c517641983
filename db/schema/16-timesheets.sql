-- Timesheet approval processes and stages, and the timesheet and forecast day rows.
CREATE TABLE TimesheetAppProStages (
    tiasProcessType VARCHAR(3) NOT NULL,
    tiasProcessID INTEGER NOT NULL,
    tiasProcessStageID INTEGER NOT NULL,
    tiasProcessStageSequence INTEGER NOT NULL,
    tiasProcessStageDescription VARCHAR(100) NULL,
    -- Day rows in the stage count as posted.
    tiasProcessIsPosted BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (tiasProcessType, tiasProcessID, tiasProcessStageID)
);
CREATE INDEX IX_TimesheetAppProStages_Sequence ON TimesheetAppProStages (tiasProcessType, tiasProcessID, tiasProcessStageSequence);

-- The stages of a process that a project uses, each with its approver:
-- "EMPLOYEE" (ptasApproverEmployeeNumber), "CUSTOMER" (the contact
-- ptasApproverCustomerContact of customer ptasApproverTypeCode in company
-- CompanyID) or "SUPER" (the supervisor of the timesheet's employee).
CREATE TABLE ProjectTimesheetAppProStages (
    ptasProjectCode VARCHAR(20) NOT NULL,
    ptasProcessType VARCHAR(3) NOT NULL,
    ptasProcessID INTEGER NOT NULL,
    ptasProcessStageID INTEGER NOT NULL,
    ptasApproverType VARCHAR(10) NULL,
    ptasApproverEmployeeNumber VARCHAR(20) NULL,
    ptasApproverTypeCode VARCHAR(20) NULL,
    ptasApproverCustomerContact INTEGER NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ptasProjectCode, ptasProcessType, ptasProcessID, ptasProcessStageID)
);

-- One row per employee and week.
CREATE TABLE DAYSHEETHEADER (
    "Employee Number" VARCHAR(20) NOT NULL,
    "Week End Date" DATETIME NOT NULL,
    EmployeeCompanyID INTEGER NULL,
    WeeklyNotes TEXT NULL,
    DatePosted DATETIME NULL,
    DateApproved DATETIME NULL,
    LastUpdatedDateTime DATETIME NULL,
    LastUpdatedBySystemUserID VARCHAR(50) NULL,
    PRIMARY KEY ("Employee Number", "Week End Date")
);

-- One row per employee, week, line and day.
CREATE TABLE DAYSHEETDETAIL (
    TimesheetUniqueID IDENTITY,
    "Week End Date" DATETIME NOT NULL,
    "Employee Number" VARCHAR(20) NOT NULL,
    "Item Number" INTEGER NOT NULL,
    "Todays Date" DATETIME NOT NULL,
    "Project Code" VARCHAR(20) NULL,
    -- "~~~~~~~~" for a line without a service.
    ServiceID VARCHAR(20) NULL,
    ServiceItemNumber SMALLINT NULL,
    Activity VARCHAR(20) NULL,
    "Work Type" VARCHAR(2) NULL,
    "Work Id" VARCHAR(20) NULL,
    MSP_TASK_UID INTEGER NULL,
    MSP_PROJ_ID INTEGER NULL,
    MSP_ASSN_UID INTEGER NULL,
    ProjectPhaseCode VARCHAR(20) NULL,
    EmployeeCompanyID INTEGER NULL,
    ProjectCompanyID INTEGER NULL,
    ProjectCurrencyCode VARCHAR(3) NULL,
    CustomerQuoteCurrencyCode VARCHAR(3) NULL,
    SupplierPurchaseOrderCurrencyCode VARCHAR(3) NULL,
    Hours FLOAT NULL,
    Billable BIT NOT NULL DEFAULT 0,
    BillableInteger SMALLINT NULL,
    Notes TEXT NULL,
    CustomerQuoteNumber VARCHAR(8) NULL,
    ServiceChargeBasis VARCHAR(2) NULL,
    Costed BIT NOT NULL DEFAULT 0,
    SupplierPurchaseOrderNumber VARCHAR(8) NULL,
    ServiceCostBasis VARCHAR(2) NULL,
    TimeFrom DATETIME NULL,
    TimeTo DATETIME NULL,
    TimeApprovalChargeProcessID INTEGER NULL,
    TimeApprovalChargeStageID INTEGER NULL,
    PreviousTimeApprovalChargeStageID INTEGER NULL,
    OverrideRate MONEY NULL,
    OverrideRateIncludingTax MONEY NULL,
    OverrideRateTaxCode VARCHAR(10) NULL,
    OverrideRateTaxPercentage FLOAT NULL,
    TXCOverrideBillableRate MONEY NULL,
    TXCOverrideBillableRateIncludingTax MONEY NULL,
    DefaultBillableRate MONEY NULL,
    DefaultBillableRateIncludingTax MONEY NULL,
    DefaultBillableRateTaxCode VARCHAR(10) NULL,
    DefaultBillableRateTaxPercentage FLOAT NULL,
    TXCDefaultBillableRate MONEY NULL,
    TXCDefaultBillableRateIncludingTax MONEY NULL,
    DefaultBillableHours FLOAT NULL,
    DefaultCostRate MONEY NULL,
    DefaultCostRateIncludingTax MONEY NULL,
    DefaultCostRateTaxCode VARCHAR(10) NULL,
    DefaultCostRateTaxPercentage FLOAT NULL,
    TXCDefaultCostRate MONEY NULL,
    TXCDefaultCostRateIncludingTax MONEY NULL,
    DefaultCostHours FLOAT NULL,
    DefaultEmployeeLoadedCostRate MONEY NULL,
    ChargingCurrencyRate FLOAT NULL,
    ChargingCurrencyEffectiveDate DATETIME NULL,
    ChargingCurrencyAsAtDateTime DATETIME NULL,
    ChargingCurrencyRateLastUpdatedBySystemUserID VARCHAR(50) NULL,
    ChargingCurrencyRateLastUpdatedByObjectID VARCHAR(20) NULL,
    ChargingCurrencyRateLockedFlag BIT NULL,
    ChargingCurrencyRateLockedDateTime DATETIME NULL,
    ChargingCurrencyRateLockedBySystemUserID VARCHAR(50) NULL,
    ChargingCurrencyRateLockedByObjectID VARCHAR(20) NULL,
    CostingCurrencyRate FLOAT NULL,
    CostingCurrencyEffectiveDate DATETIME NULL,
    CostingCurrencyAsAtDateTime DATETIME NULL,
    CostingCurrencyRateLastUpdatedBySystemUserID VARCHAR(50) NULL,
    CostingCurrencyRateLastUpdatedByObjectID VARCHAR(20) NULL,
    CostingCurrencyRateLockedFlag BIT NULL,
    CostingCurrencyRateLockedDateTime DATETIME NULL,
    CostingCurrencyRateLockedBySystemUserID VARCHAR(50) NULL,
    CostingCurrencyRateLockedByObjectID VARCHAR(20) NULL,
    InvoiceRunID INTEGER NULL,
    InvoiceRunType VARCHAR(30) NULL,
    SelectedForInvoiceGeneration BIT NOT NULL DEFAULT 0,
    InvoiceNumber VARCHAR(8) NULL,
    InvoiceItemNumber INTEGER NULL,
    InvoiceItemAmount MONEY NULL,
    HoursPostedToSales BIT NOT NULL DEFAULT 0,
    DebtorAccrualReference VARCHAR(20) NULL,
    DebtorAccrualFinancialYear VARCHAR(4) NULL,
    DebtorAccrualFinancialPeriod VARCHAR(2) NULL,
    DebtorAccrualItemNumber INTEGER NULL,
    DebtorAccrualRevenueAmount MONEY NULL,
    DebtorAccrualDateCreated DATETIME NULL,
    DebtorReverseAccrualReference VARCHAR(20) NULL,
    DebtorReverseAccrualFinancialYear VARCHAR(4) NULL,
    DebtorReverseAccrualFinancialPeriod VARCHAR(2) NULL,
    DebtorReverseAccrualItemNumber INTEGER NULL,
    DebtorReverseAccrualRevenueAmount MONEY NULL,
    DebtorReverseAccrualDateCreated DATETIME NULL,
    CreditorAccrualReference VARCHAR(20) NULL,
    CreditorAccrualFinancialYear VARCHAR(4) NULL,
    CreditorAccrualFinancialPeriod VARCHAR(2) NULL,
    CreditorAccrualItemNumber INTEGER NULL,
    CreditorAccrualCostAmount MONEY NULL,
    CreditorAccrualDateCreated DATETIME NULL,
    ExcludeFromCapacity BIT NOT NULL DEFAULT 0,
    HoursRemaining FLOAT NULL,
    BillingDateDefault DATETIME NULL,
    BillingDateOverride DATETIME NULL
-- A line is written again at each step of its road (entered, submitted,
-- approved, run, chosen, moved on, invoiced, posted): half of each page is
-- kept free so that the new version stays on the page of the old.
) WITH (FILLFACTOR = 50);
-- Also what the posting and its rollback find a timesheet's lines by (a week and employee).
CREATE UNIQUE INDEX UX_DAYSHEETDETAIL_Line ON DAYSHEETDETAIL ("Week End Date", "Employee Number", "Item Number", "Todays Date");
-- A quote's lines before a run takes them (what its billing dates are worked
-- out for, and its unbilled time in no run): a run's assignment and its
-- invoice numbers then write nothing into it, and the history is not in it.
-- A quote's lines in a run are found through the run.
CREATE INDEX IX_DAYSHEETDETAIL_Quote ON DAYSHEETDETAIL (CustomerQuoteNumber)
    WHERE InvoiceRunID IS NULL;
-- The lines still on their road before a run takes them (entered, waiting
-- for approval, awaiting invoice generation): what approval and the filling
-- of a run find their lines by, testing the stage on each. A firm's
-- finished lines, every one of them taken by a run, are not in it. No index
-- holds a line's stage, which every step of the road rewrites: on
-- PostgreSQL such a rewrite then changes no index, and stays on its page.
CREATE INDEX IX_DAYSHEETDETAIL_BeforeRun ON DAYSHEETDETAIL (TimeApprovalChargeProcessID)
    WHERE InvoiceRunID IS NULL;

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
    -- What a forecast line shares with a timesheet line, as the timesheet
    -- grid copies a forecast week.
    ServiceID VARCHAR(20) NULL,
    ServiceItemNumber SMALLINT NULL,
    Activity VARCHAR(20) NULL,
    "Work Type" VARCHAR(2) NULL,
    "Work Id" VARCHAR(20) NULL,
    MSP_TASK_UID INTEGER NULL,
    MSP_PROJ_ID INTEGER NULL,
    MSP_ASSN_UID INTEGER NULL,
    ProjectPhaseCode VARCHAR(20) NULL,
    Billable BIT NOT NULL DEFAULT 0,
    Notes TEXT NULL,
    ServiceChargeBasis VARCHAR(2) NULL,
    Costed BIT NOT NULL DEFAULT 0,
    SupplierPurchaseOrderNumber VARCHAR(8) NULL,
    ServiceCostBasis VARCHAR(2) NULL,
    TimeFrom DATETIME NULL,
    TimeTo DATETIME NULL,
    ExcludeFromCapacity BIT NOT NULL DEFAULT 0,
    -- The day's prices as forecast entry saves them: amounts beginning TXC are
    -- in the quote's (charge) or purchase order company's (cost) currency,
    -- the others in the project's; a currency rate turns the first into the second.
    BillableInteger SMALLINT NULL,
    ProjectCurrencyCode VARCHAR(3) NULL,
    CustomerQuoteCurrencyCode VARCHAR(3) NULL,
    SupplierPurchaseOrderCurrencyCode VARCHAR(3) NULL,
    ChargingCurrencyRate FLOAT NULL,
    ChargingCurrencyEffectiveDate DATETIME NULL,
    ChargingCurrencyAsAtDateTime DATETIME NULL,
    DefaultBillableHours FLOAT NULL,
    DefaultBillableRate FLOAT NULL,
    DefaultBillableRateIncludingTax FLOAT NULL,
    DefaultBillableRateTaxCode VARCHAR(10) NULL,
    DefaultBillableRateTaxPercentage FLOAT NULL,
    TXCDefaultBillableRate FLOAT NULL,
    TXCDefaultBillableRateIncludingTax FLOAT NULL,
    OverrideRateTaxCode VARCHAR(10) NULL,
    OverrideRateTaxPercentage FLOAT NULL,
    TXCOverrideBillableRate MONEY NULL,
    TXCOverrideBillableRateIncludingTax MONEY NULL,
    OverrideRate FLOAT NULL,
    OverrideRateIncludingTax FLOAT NULL,
    CostingCurrencyRate FLOAT NULL,
    CostingCurrencyEffectiveDate DATETIME NULL,
    CostingCurrencyAsAtDateTime DATETIME NULL,
    DefaultCostHours FLOAT NULL,
    DefaultCostRate FLOAT NULL,
    DefaultCostRateIncludingTax FLOAT NULL,
    DefaultCostRateTaxCode VARCHAR(10) NULL,
    DefaultCostRateTaxPercentage FLOAT NULL,
    TXCDefaultCostRate FLOAT NULL,
    TXCDefaultCostRateIncludingTax FLOAT NULL,
    DefaultEmployeeLoadedCostRate FLOAT NULL,
    PRIMARY KEY ("Week End Date", "Employee Number", "Item Number", "Todays Date")
);
CREATE INDEX IX_ForecastTimesheetDetail_Quote ON ForecastTimesheetDetail (CustomerQuoteNumber);
