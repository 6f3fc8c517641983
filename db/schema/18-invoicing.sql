-- Invoices, invoice types and invoice runs as far as numbering and history go.
CREATE TABLE InvoiceTypes (
    InvoiceType VARCHAR(10) NOT NULL PRIMARY KEY,
    InvoiceTypeDescription VARCHAR(50) NULL,
    DebitFlag BIT NULL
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

CREATE TABLE InvoiceRunControl (
    inrcInvoiceRunID IDENTITY,
    CompanyID INTEGER NOT NULL,
    inrcStatus VARCHAR(2) NULL,
    inrcType VARCHAR(30) NULL
);
