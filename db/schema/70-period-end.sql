-- The financial period end: the state of each company's periods, and the
-- columns of other areas that the period-end checks read.

-- One row per company, calendar type, financial year and period: each
-- posting step's open flag and posted stamp, the adjustments flag, and the
-- closing stamp (PeriodClosedDate is Null while the period is open). A
-- stamp holds the day in its date column and the time of day in its time
-- column.
CREATE TABLE FinancialPeriodProcessing (
    CompanyID INTEGER NOT NULL,
    CalendarType VARCHAR(20) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    TimesheetOpen BIT NULL,
    TimesheetPostedDate DATETIME NULL,
    TimesheetPostedTime DATETIME NULL,
    TimesheetSystemUserID VARCHAR(50) NULL,
    InvoicingOpen BIT NULL,
    InvoicingPostedDate DATETIME NULL,
    InvoicingPostedTime DATETIME NULL,
    InvoicingSystemUserID VARCHAR(50) NULL,
    CreditorInvoicingOpen BIT NULL,
    CreditorInvoicingPostedDate DATETIME NULL,
    CreditorInvoicingPostedTime DATETIME NULL,
    CreditorInvoicingSystemUserID VARCHAR(50) NULL,
    AdjustmentsOpen BIT NULL,
    PeriodClosedDate DATETIME NULL,
    PeriodClosedTime DATETIME NULL,
    PeriodClosedSystemUserID VARCHAR(50) NULL,
    PRIMARY KEY (CompanyID, CalendarType, FinancialYear, FinancialPeriod)
);

-- The company and period a logon last set up as its current period, which
-- the rollback procedures (they take no company) read back.
CREATE WORK TABLE wkCurrentFinancialPeriod (
    wkcpSystemUserID VARCHAR(50) NOT NULL,
    wkcpSystemPID INTEGER NOT NULL,
    wkcpCompanyID INTEGER NOT NULL,
    wkcpCalendarType VARCHAR(20) NOT NULL,
    wkcpFinancialYear VARCHAR(4) NOT NULL,
    wkcpFinancialPeriod VARCHAR(2) NOT NULL,
    wkcpPeriodsInYear VARCHAR(2) NOT NULL,
    wkcpPreviousYear VARCHAR(4) NOT NULL,
    wkcpPreviousPeriod VARCHAR(2) NOT NULL,
    PRIMARY KEY (wkcpSystemUserID, wkcpSystemPID)
);

-- A period's long and short description.
ALTER TABLE FinancialCalendar ADD COLUMN CalendarText VARCHAR(50) NULL;
ALTER TABLE FinancialCalendar ADD COLUMN ShortCalendarText VARCHAR(20) NULL;

-- A company's week stays open for approvals until every timesheet of it is approved.
ALTER TABLE WeekEndCompanyControl ADD COLUMN ApprovalsOpen BIT NULL;

-- A creditor invoice's status: "90" and "99" count as posted.
ALTER TABLE CreditorInvoiceHeader ADD COLUMN cinhStatus VARCHAR(2) NULL;

-- What the readiness checks search by.
CREATE INDEX IX_InvoiceHeader_Date ON InvoiceHeader (CompanyID, InvoiceDate);
CREATE INDEX IX_CreditorInvoiceHeader_Date ON CreditorInvoiceHeader (CompanyID, cinhInvoiceDate);
CREATE INDEX IX_InvoiceRunControl_Generate ON InvoiceRunControl (CompanyID, inrcGenerateInvoiceDate);
