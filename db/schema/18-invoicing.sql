-- Invoices, invoice types and invoice runs as far as numbering and history go.
CREATE TABLE InvoiceTypes (
    InvoiceType VARCHAR(10) NOT NULL PRIMARY KEY,
    InvoiceTypeDescription VARCHAR(50) NULL,
    DebitFlag BIT NULL,
    -- Types kept for invoices and credit notes written by hand.
    ManualOverride BIT NULL DEFAULT 0
);

CREATE TABLE InvoiceHeader (
    CompanyID INTEGER NOT NULL,
    InvoiceNumber VARCHAR(8) NOT NULL,
    InvoiceType VARCHAR(10) NULL,
    InvoiceDate DATETIME NULL,
    Status VARCHAR(2) NULL,
    Reference VARCHAR(8) NULL,
    ServiceChargeBasis VARCHAR(2) NULL,
    PRIMARY KEY (CompanyID, InvoiceNumber)
);
CREATE INDEX IX_InvoiceHeader_Number ON InvoiceHeader (InvoiceNumber);
CREATE INDEX IX_InvoiceHeader_Reference ON InvoiceHeader (Reference);

CREATE TABLE InvoiceItem (
    CompanyID INTEGER NOT NULL,
    InvoiceNumber VARCHAR(8) NOT NULL,
    ItemNumber INTEGER NOT NULL,
    ProjectCode VARCHAR(20) NULL,
    ItemQuantity FLOAT NULL,
    ItemNettAmount MONEY NULL,
    ItemDiscountedAmount MONEY NULL,
    TXCItemNettAmount MONEY NULL,
    TXCItemDiscountedAmount MONEY NULL,
    PRIMARY KEY (CompanyID, InvoiceNumber, ItemNumber)
);

CREATE TABLE InvoiceRunStatus (
    inrsStatus VARCHAR(2) NOT NULL PRIMARY KEY,
    inrsDescription VARCHAR(50) NULL
);

-- One row per invoice run, numbered per company from 1. The status codes sort
-- in the order of a run's life: "10" created, "20" generating, "30" review,
-- "90" cancelled, "99" completed.
CREATE TABLE InvoiceRunControl (
    CompanyID INTEGER NOT NULL,
    inrcInvoiceRunID INTEGER NOT NULL,
    inrcStatus VARCHAR(2) NULL,
    inrcTitle VARCHAR(100) NULL,
    inrcType VARCHAR(30) NULL,
    inrcCreatedBySystemUserID VARCHAR(50) NULL,
    inrcCreatedCreatedDateTime DATETIME NULL,
    inrcLastUpdatedBySystemUserID VARCHAR(50) NULL,
    inrcLastUpdatedDateTime DATETIME NULL,
    inrcDateTimeStarted DATETIME NULL,
    inrcDateTimeCompleted DATETIME NULL,
    inrcNoOfProFormaInvoiceRecords FLOAT NULL DEFAULT 0,
    inrcNoOfTimesheetRecords FLOAT NULL DEFAULT 0,
    inrcPercentComplete INTEGER NULL DEFAULT 0,
    inrcInvoiceGenerateDuration FLOAT NULL DEFAULT 0,
    inrcInvoiceGenerateDurationText VARCHAR(50) NULL,
    inrcGenerateInvoiceOnNew INTEGER NULL DEFAULT 1,
    inrcInvoiceTemplateID INTEGER NULL,
    inrcGenerateInvoiceDate DATETIME NULL,
    inrcPricesIncludeTax BIT NOT NULL DEFAULT 0,
    inrcOverrideBillerDetailsID INTEGER NULL,
    RecordLockedFlag BIT NULL DEFAULT 0,
    PRIMARY KEY (CompanyID, inrcInvoiceRunID)
);
