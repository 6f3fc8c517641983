-- Customers, the projects done for them, and the services charged on them.
CREATE TABLE CUSTOMER (
    CompanyID INTEGER NOT NULL,
    "Customer Code" VARCHAR(20) NOT NULL,
    "Customer Name" VARCHAR(100) NULL,
    AnalysisCode1 VARCHAR(20) NULL,
    AnalysisCode2 VARCHAR(20) NULL,
    AnalysisCode3 VARCHAR(20) NULL,
    AnalysisCode4 VARCHAR(20) NULL,
    AnalysisCode5 VARCHAR(20) NULL,
    AnalysisCode6 VARCHAR(20) NULL,
    AnalysisCode7 VARCHAR(20) NULL,
    AnalysisCode8 VARCHAR(20) NULL,
    AnalysisCode9 VARCHAR(20) NULL,
    -- What a pro forma invoice takes from its customer.
    PostalStreet VARCHAR(255) NULL,
    PostalStateProvince VARCHAR(50) NULL,
    PostalPostcode VARCHAR(20) NULL,
    Street VARCHAR(255) NULL,
    StateProvince VARCHAR(50) NULL,
    Postcode VARCHAR(20) NULL,
    DeliverStreet VARCHAR(255) NULL,
    DeliverStateProvince VARCHAR(50) NULL,
    DeliverPostcode VARCHAR(20) NULL,
    CarrierCode VARCHAR(10) NULL,
    SettlementCode VARCHAR(10) NULL,
    "Discount%" FLOAT NULL,
    PONumberRequired BIT NULL,
    ServiceDetailLevelID SMALLINT NULL,
    ServiceDetailPrintOptionID SMALLINT NULL,
    InvoiceDetailLevelID SMALLINT NULL,
    InvoiceDetailPrintOptionID SMALLINT NULL,
    PRIMARY KEY (CompanyID, "Customer Code")
);

-- Projects: the work a customer is charged for, numbered per company.
CREATE TABLE PROJECT (
    CompanyID INTEGER NOT NULL,
    "Project Code" VARCHAR(20) NOT NULL,
    "Project Title" VARCHAR(100) NULL,
    "Customer Code" VARCHAR(20) NULL,
    TimeApprovalChargeProcessID INTEGER NULL,
    Category VARCHAR(10) NULL,
    EarnedRevenueMethodID INTEGER NULL,
    ServiceDetailCustomerObtainedOptionID INTEGER NULL,
    -- Whether actual time may be entered on the project (Null: it may not).
    ActualTimeEntryAllowed BIT NULL,
    TimeEntryIncrementsID INTEGER NULL,
    -- Whether forecast hours may be entered on the project (Null: they may not).
    ForecastResourceUsageAllowed BIT NULL,
    "Profit Centre" VARCHAR(10) NULL,
    AnalysisCode1 VARCHAR(20) NULL,
    AnalysisCode2 VARCHAR(20) NULL,
    AnalysisCode3 VARCHAR(20) NULL,
    AnalysisCode4 VARCHAR(20) NULL,
    AnalysisCode5 VARCHAR(20) NULL,
    AnalysisCode6 VARCHAR(20) NULL,
    AnalysisCode7 VARCHAR(20) NULL,
    AnalysisCode8 VARCHAR(20) NULL,
    AnalysisCode9 VARCHAR(20) NULL,
    -- How the project's lines are laid out and accounted on invoices.
    LineOfBusinessCode VARCHAR(20) NULL,
    ServiceDetailLevelID SMALLINT NULL,
    ServiceDetailPrintOptionID SMALLINT NULL,
    InvoiceDetailLevelID SMALLINT NULL,
    InvoiceDetailPrintOptionID SMALLINT NULL,
    RevenueAllocationLevelID SMALLINT NULL,
    GLCodeGroupID INTEGER NULL,
    PRIMARY KEY (CompanyID, "Project Code")
);
-- Timesheets and approval stages name a project by its code alone.
CREATE UNIQUE INDEX UX_PROJECT_ProjectCode ON PROJECT ("Project Code");

-- The units services are sold in, with the minutes one unit holds.
CREATE TABLE ServiceUnits (
    ServiceUnit VARCHAR(10) NOT NULL PRIMARY KEY,
    Description VARCHAR(50) NULL,
    Minutes FLOAT NULL
);

CREATE TABLE SERVICES (
    ServiceID VARCHAR(20) NOT NULL PRIMARY KEY,
    Description VARCHAR(100) NULL,
    ServiceUnit VARCHAR(10) NULL
);
