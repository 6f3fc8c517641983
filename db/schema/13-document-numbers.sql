-- Running numbers of a company's documents: one range per document type, and
-- the numbers being drawn or given back. The key on the allocated numbers
-- keeps two logons from holding one number at the same time.
CREATE TABLE DocumentNumbers (
    CompanyID INTEGER NOT NULL,
    DocumentType VARCHAR(3) NOT NULL,
    DocumentTypeDescription VARCHAR(50) NULL,
    StartDocumentNumber FLOAT NOT NULL,
    FinishDocumentNumber FLOAT NOT NULL,
    LastDocumentNumber FLOAT NULL,
    PRIMARY KEY (CompanyID, DocumentType)
);

CREATE TABLE DocumentNumbersAllocated (
    CompanyID INTEGER NOT NULL,
    dnuaDocumentType VARCHAR(3) NOT NULL,
    dnuaDocumentNumber FLOAT NOT NULL,
    dnuaSystemUserID VARCHAR(50) NULL,
    dnuaLogonUserPID INTEGER NULL,
    dnuaDateAllocated DATETIME NULL,
    dnuaBeingAllocatedFlag BIT NOT NULL DEFAULT 0,
    dnuaUnallocatedFlag BIT NOT NULL DEFAULT 0,
    PRIMARY KEY (CompanyID, dnuaDocumentType, dnuaDocumentNumber)
);

-- The documents that own the numbers of types "002", "004", "005" and "007"
-- (invoices, quotes and projects live with their own areas).
CREATE TABLE RequestMaster (
    CompanyID INTEGER NOT NULL,
    RequestNumber VARCHAR(8) NOT NULL,
    RequestDescription VARCHAR(100) NULL,
    RequestTitle VARCHAR(100) NULL,
    -- The customer a request's work is invoiced to, for projects that take it from the request.
    CustomerCode VARCHAR(20) NULL,
    PRIMARY KEY (CompanyID, RequestNumber)
);

CREATE TABLE PurchaseOrderHeader (
    CompanyID INTEGER NOT NULL,
    PurchaseOrderNumber VARCHAR(8) NOT NULL,
    PurchaseOrderDate DATETIME NULL,
    PRIMARY KEY (CompanyID, PurchaseOrderNumber)
);

CREATE TABLE CreditorInvoiceHeader (
    CompanyID INTEGER NOT NULL,
    cinhCreditorInvoiceNumber VARCHAR(8) NOT NULL,
    cinhInvoiceDate DATETIME NULL,
    PRIMARY KEY (CompanyID, cinhCreditorInvoiceNumber)
);

CREATE TABLE SCO (
    CompanyID INTEGER NOT NULL,
    "SCO Id" INTEGER NOT NULL,
    "SCO Description" VARCHAR(100) NULL,
    "Short Description of Change" VARCHAR(100) NULL,
    PRIMARY KEY (CompanyID, "SCO Id")
);
