-- Timesheet approval: the processes and the names of their system-controlled
-- stages, the process each project follows, the approvers' saved filters, and
-- the approver's review work tables.
CREATE TABLE TimesheetAppPro (
    tiapProcessType VARCHAR(3) NOT NULL,
    tiapProcessID INTEGER NOT NULL,
    tiapProcessName VARCHAR(100) NULL,
    PRIMARY KEY (tiapProcessType, tiapProcessID)
);

CREATE TABLE TimesheetAppProControlStages (
    tiacProcessType VARCHAR(3) NOT NULL,
    tiacProcessStageSequence INTEGER NOT NULL,
    tiacProcessStageDescription VARCHAR(100) NULL,
    PRIMARY KEY (tiacProcessType, tiacProcessStageSequence)
);

CREATE TABLE ProjectTimesheetAppPro (
    ptapProjectCode VARCHAR(20) NOT NULL,
    ptapProcessType VARCHAR(3) NOT NULL,
    ptapProcessID INTEGER NOT NULL,
    PRIMARY KEY (ptapProjectCode, ptapProcessType)
);

-- An approver's saved filter. The "From" columns restrict to one value; the
-- analysis flags restrict by the codes of the numbered columns; a missing
-- date leaves that end of the range open.
CREATE TABLE TimesheetAppProFilter (
    tacpCompanyID INTEGER NOT NULL,
    tacpSystemUserID VARCHAR(50) NOT NULL,
    tacpProcessType VARCHAR(3) NOT NULL,
    tacpUniqueID INTEGER NOT NULL,
    tacpFilterName VARCHAR(100) NULL,
    PricesIncludeTax BIT NULL,
    EmployeeCompanyAnalysis BIT NULL,
    ConsolidatedEmployeeCompanyAnalysis1 VARCHAR(20) NULL,
    ConsolidatedEmployeeCompanyAnalysis2 VARCHAR(20) NULL,
    ConsolidatedEmployeeCompanyAnalysis3 VARCHAR(20) NULL,
    ConsolidatedEmployeeCompanyAnalysis4 VARCHAR(20) NULL,
    ConsolidatedEmployeeCompanyAnalysis5 VARCHAR(20) NULL,
    ConsolidatedEmployeeCompanyAnalysis6 VARCHAR(20) NULL,
    ConsolidatedEmployeeCompanyAnalysis7 VARCHAR(20) NULL,
    ConsolidatedEmployeeCompanyAnalysis8 VARCHAR(20) NULL,
    ConsolidatedEmployeeCompanyAnalysis9 VARCHAR(20) NULL,
    FromEmployeeCompanyID INTEGER NULL,
    FromProfitCentre VARCHAR(10) NULL,
    FromLineOfBusinessCode VARCHAR(20) NULL,
    EmployeeAnalysis BIT NULL,
    ConsolidatedEmployeeAnalysis1 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis2 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis3 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis4 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis5 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis6 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis7 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis8 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis9 VARCHAR(20) NULL,
    FromEmployeeCode VARCHAR(20) NULL,
    FromProjectCategory VARCHAR(10) NULL,
    FromProjectType VARCHAR(3) NULL,
    UseBillingDate BIT NULL,
    BillingDateFrom DATETIME NULL,
    BillingDateTo DATETIME NULL,
    BeginDate DATETIME NULL,
    EndDate DATETIME NULL,
    BillingType VARCHAR(20) NULL,
    tacpApproverType VARCHAR(10) NULL,
    tacpApproverEmployeeNumber VARCHAR(20) NULL,
    tacpApproverTypeCode VARCHAR(20) NULL,
    tacpApproverCustomerContact INTEGER NULL,
    -- Invoice-run filters of timesheets ("INV") and of order items ("ORD").
    CustomerAnalysis BIT NULL,
    CustomerAnalysis1 VARCHAR(20) NULL,
    CustomerAnalysis2 VARCHAR(20) NULL,
    CustomerAnalysis3 VARCHAR(20) NULL,
    CustomerAnalysis4 VARCHAR(20) NULL,
    CustomerAnalysis5 VARCHAR(20) NULL,
    CustomerAnalysis6 VARCHAR(20) NULL,
    CustomerAnalysis7 VARCHAR(20) NULL,
    CustomerAnalysis8 VARCHAR(20) NULL,
    CustomerAnalysis9 VARCHAR(20) NULL,
    "From Customer Code" VARCHAR(20) NULL,
    ProjectAnalysis BIT NULL,
    ProjectAnalysis1 VARCHAR(20) NULL,
    ProjectAnalysis2 VARCHAR(20) NULL,
    ProjectAnalysis3 VARCHAR(20) NULL,
    ProjectAnalysis4 VARCHAR(20) NULL,
    ProjectAnalysis5 VARCHAR(20) NULL,
    ProjectAnalysis6 VARCHAR(20) NULL,
    ProjectAnalysis7 VARCHAR(20) NULL,
    ProjectAnalysis8 VARCHAR(20) NULL,
    ProjectAnalysis9 VARCHAR(20) NULL,
    FromProjectCode VARCHAR(20) NULL,
    QuoteNumber VARCHAR(8) NULL,
    tacpProjectProcessID INTEGER NULL,
    QuoteOrderTypeID INTEGER NULL,
    QuoteOrderTypeStatusID INTEGER NULL,
    OpenCompletedAll SMALLINT NULL,
    ItemType VARCHAR(2) NULL,
    ItemNumber INTEGER NULL,
    InvoiceNumber VARCHAR(8) NULL,
    PRIMARY KEY (tacpCompanyID, tacpSystemUserID, tacpProcessType, tacpUniqueID)
);

-- One row per logon and timesheet day row under review.
CREATE WORK TABLE wkTimesheetApprovalDetail (
    wktdSystemUserID VARCHAR(50) NOT NULL,
    wktdSystemPID INTEGER NOT NULL,
    wktdWeekEndDate DATETIME NOT NULL,
    wktdEmployeeNumber VARCHAR(20) NOT NULL,
    wktdItemNumber INTEGER NOT NULL,
    wktdTodaysDate DATETIME NOT NULL,
    wktdProjectCode VARCHAR(20) NULL,
    wktdService VARCHAR(20) NULL,
    wktdServiceItemNumber SMALLINT NULL,
    wktdActivity VARCHAR(20) NULL,
    wktdWorkType VARCHAR(2) NULL,
    wktdWorkId VARCHAR(20) NULL,
    wktdCustomerQuoteNumber VARCHAR(8) NULL,
    wktdProjectType VARCHAR(2) NULL,
    wktdProcessID INTEGER NULL,
    wktdStageID INTEGER NULL,
    wktdBillable BIT NULL,
    wktdHoursWorked FLOAT NULL,
    wktdOverrideRate FLOAT NULL,
    wktdOverrideRateIncludingTax FLOAT NULL,
    wktdMSP_TASK_UID INTEGER NULL,
    wktdActualWorkHours FLOAT NULL,
    wktdRemainingWorkHours FLOAT NULL,
    wktdDefaultBillableHours FLOAT NULL,
    wktdDefaultBillableRate FLOAT NULL,
    wktdDefaultBillableRateIncludingTax FLOAT NULL,
    wktdDefaultBillableRateTaxCode VARCHAR(10) NULL,
    wktdDefaultBillableRateTaxPercentage FLOAT NULL,
    wktdOverrideBillableRateTaxCode VARCHAR(10) NULL,
    wktdOverrideBillableRateTaxPercentage FLOAT NULL,
    wktdProjectCompanyID INTEGER NULL,
    wktdEmployeeCompanyID INTEGER NULL,
    wktdCurrencyCode VARCHAR(3) NULL,
    wktdTotalHours FLOAT NULL DEFAULT 0,
    wktdHoursBilled FLOAT NULL DEFAULT 0,
    wktdHoursNonBilled FLOAT NULL DEFAULT 0,
    wktdChargeHours FLOAT NULL,
    wktdHourlyRate FLOAT NULL,
    wktdChargeAmount FLOAT NULL,
    wktdAccept BIT NULL DEFAULT 0,
    wktdReject BIT NULL DEFAULT 0,
    wktdActualWork FLOAT NULL,
    wktdRemainingWork FLOAT NULL,
    wktdMSP_TASK_NAME VARCHAR(255) NULL,
    -- Set by the front-end: the day row may be changed during the review.
    wktdMaintain BIT NULL,
    -- Filled by the invoice run and plan run selections only, but for the
    -- line's number (wktdTimesheetUniqueID), which the review's own build
    -- fills too: it works through its rows a page of numbers at a time.
    wktdServiceDetailCustomerObtainedOptionID INTEGER NULL,
    wktdTimesheetUniqueID INTEGER NULL,
    wktdProjectPlanStatus SMALLINT NULL,
    wktdProjectPlanLockedByName VARCHAR(100) NULL,
    wktdProjectPlanLockedDateTime DATETIME NULL,
    PRIMARY KEY (wktdSystemPID, wktdWeekEndDate, wktdEmployeeNumber, wktdItemNumber, wktdTodaysDate, wktdSystemUserID)
-- Each row is written again after it is added (its figures, the user's
-- ticks): half of each page is kept free so that the new version stays on
-- the page of the old, with no new entry in the key. The user comes last in
-- the key: text compares without regard to case, lowering both sides, and
-- first it would be compared at every step of every row's insert and find;
-- within one logon the key's order is the same.
) WITH (FILLFACTOR = 50);

-- One row per logon, employee, employee company, week, process, stage and
-- currency, summing its detail rows. Its flags are three-state: True when
-- every detail row carries the tick, Null when some do, False when none do.
-- The other fillers leave the employee company empty, so the rows are
-- numbered rather than keyed by what they group.
CREATE WORK TABLE wkTimesheetApproval (
    wktaRowID IDENTITY,
    wktaSystemUserID VARCHAR(50) NOT NULL,
    wktaSystemPID INTEGER NOT NULL,
    wktaEmployeeNumber VARCHAR(20) NULL,
    wktaEmployeeCompanyID INTEGER NULL,
    wktaWeekEndDate DATETIME NULL,
    wktaProcessID INTEGER NULL,
    wktaStageID INTEGER NULL,
    wktaCurrencyCode VARCHAR(3) NULL,
    wktaHoursBilled FLOAT NULL,
    wktaHoursNonBilled FLOAT NULL,
    wktaTotalHours FLOAT NULL,
    wktaChargeHours FLOAT NULL,
    wktaChargeAmount FLOAT NULL,
    wktaAccept BIT NULL,
    wktaReject BIT NULL,
    wktaProcessName VARCHAR(100) NULL,
    wktaProcessStageDescription VARCHAR(100) NULL,
    wktaActualWorkHours FLOAT NULL,
    wktaRemainingWorkHours FLOAT NULL,
    wktaActualWork FLOAT NULL,
    wktaRemainingWork FLOAT NULL
);
CREATE INDEX IX_wkTimesheetApproval_Logon ON wkTimesheetApproval (wktaSystemUserID, wktaSystemPID);
