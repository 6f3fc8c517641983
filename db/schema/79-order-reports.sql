-- The order reports: their criteria and the two work tables that the order
-- value, order revenue and order billings reports and the billing values
-- report hand their figures to the front-end in.

-- The item kind a report is restricted to ("!!" or Null: every kind; "SE",
-- "SW", "PP", "MI"), whether amounts are shown by project, and whether the
-- revenue of no order gets a row of its own.
ALTER TABLE "Main Menu" ADD COLUMN ItemType VARCHAR(2) NULL;
ALTER TABLE "Main Menu" ADD COLUMN ReportAmountByProject BIT NULL;
ALTER TABLE "Main Menu" ADD COLUMN IncludeUnallocatedOrder BIT NULL;

-- One row per quote or order of a logon (or per quote or order and project in
-- the billing values report); "~~~~~~~~" is the row of what belongs to no
-- quote or order. Rows are edited in place, so each has a key of its own.
CREATE WORK TABLE wkForecastBillings (
    wkfbID IDENTITY,
    wkfbSystemUserID VARCHAR(50) NOT NULL,
    wkfbSystemPID INTEGER NOT NULL,
    wkfbQuoteNumber VARCHAR(8) NOT NULL,
    wkfbQuoteReference VARCHAR(20) NULL,
    wkfbQuoteDate DATETIME NULL,
    wkfbProjectTitle VARCHAR(100) NULL,
    wkfbCustomerCode VARCHAR(20) NULL,
    wkfbCustomerName VARCHAR(100) NULL,
    wkfbQuoteStatusDescription VARCHAR(20) NULL,
    wkfbQuoteOrderTypeID INTEGER NULL,
    wkfbQuoteTypeDescription VARCHAR(50) NULL,
    wkfbProjectCode VARCHAR(20) NULL,
    wkfbFinancialPeriodValue01 MONEY NULL,
    wkfbFinancialPeriodValue02 MONEY NULL,
    wkfbFinancialPeriodValue03 MONEY NULL,
    wkfbFinancialPeriodValue04 MONEY NULL,
    wkfbFinancialPeriodValue05 MONEY NULL,
    wkfbFinancialPeriodValue06 MONEY NULL,
    wkfbFinancialPeriodValue07 MONEY NULL,
    wkfbFinancialPeriodValue08 MONEY NULL,
    wkfbFinancialPeriodValue09 MONEY NULL,
    -- A double in the order reports, a currency amount in the billing values
    -- report: a double holds both.
    wkfbFinancialPeriodValuePTD FLOAT NULL,
    wkfbFinancialPeriodValueYTD FLOAT NULL,
    wkfbBillingStatusIndicator01 VARCHAR(1) NULL,
    wkfbBillingStatusIndicator02 VARCHAR(1) NULL,
    wkfbBillingStatusIndicator03 VARCHAR(1) NULL,
    wkfbBillingStatusIndicator04 VARCHAR(1) NULL,
    wkfbBillingStatusIndicator05 VARCHAR(1) NULL,
    wkfbBillingStatusIndicator06 VARCHAR(1) NULL,
    wkfbReportCriteria VARCHAR(4000) NULL
);
CREATE INDEX IX_wkForecastBillings_Logon ON wkForecastBillings (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber);

-- One row per quote or order and project of a logon (the order reports'
-- amounts by project), or per project a billing values run names to its
-- procedures. Project key " " with the name "Unallocated": amounts of no project.
CREATE WORK TABLE wkGenericReportMapping (
    wkgrID IDENTITY,
    wkgrSystemUserID VARCHAR(50) NOT NULL,
    wkgrSystemPID INTEGER NOT NULL,
    wkgrKeyField1 VARCHAR(20) NULL,
    wkgrKeyField2 VARCHAR(20) NULL,
    wkgrKeyField3 VARCHAR(20) NULL,
    wkgrKeyField4 VARCHAR(20) NULL,
    wkgrKeyField5 VARCHAR(20) NULL,
    wkgrKeyField1Name VARCHAR(100) NULL,
    wkgrTextField1 VARCHAR(100) NULL,
    wkgrDoubleField1 MONEY NULL,
    wkgrDoubleField2 MONEY NULL,
    wkgrDoubleField3 MONEY NULL,
    wkgrDoubleField4 MONEY NULL,
    wkgrDoubleField5 MONEY NULL,
    wkgrDoubleField6 MONEY NULL,
    -- A double (total prior) in the order value reports, a currency amount in
    -- the forecast-against-actual reports: a double holds both.
    wkgrDoubleField7 FLOAT NULL,
    wkgrDoubleField8 MONEY NULL,
    wkgrDoubleField9 MONEY NULL,
    wkgrReportCriteria VARCHAR(4000) NULL
);
-- A billing values run's project lists: the rows a call added (by key, after
-- the last row before it) and an earlier row of the same project, found
-- without reading the run's every row. The project leads its index, so that
-- a look-up by logon and key alone is never planned on it.
CREATE INDEX IX_wkGenericReportMapping_Logon ON wkGenericReportMapping (wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1, wkgrID);
CREATE INDEX IX_wkGenericReportMapping_Project ON wkGenericReportMapping (wkgrKeyField5, wkgrSystemUserID, wkgrSystemPID, wkgrKeyField1);
