-- The invoices that invoice creation writes from a run's pro formas: the
-- header and item columns beyond numbering and history, and the tax totals.
ALTER TABLE InvoiceHeader ADD COLUMN DeliverStreet VARCHAR(255) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN DeliverStateProvince VARCHAR(50) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN DeliverPostcode VARCHAR(20) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CustomerCode VARCHAR(20) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN Instructions VARCHAR(255) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN SalesTaxExempt BIT NULL DEFAULT 0;
ALTER TABLE InvoiceHeader ADD COLUMN SalesTaxNumber VARCHAR(30) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CarrierCode VARCHAR(10) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN SettlementDate DATETIME NULL;
ALTER TABLE InvoiceHeader ADD COLUMN "SettlementDisc%" FLOAT NULL;
ALTER TABLE InvoiceHeader ADD COLUMN DateEntered DATETIME NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CustomerPONumber VARCHAR(20) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceLines INTEGER NULL;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceGrossAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceDiscountAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceTaxAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceNettAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceDiscountedAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN TXCInvoiceGrossAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN TXCInvoiceDiscountAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN TXCInvoiceTaxAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN TXCInvoiceNettAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN TXCInvoiceDiscountedAmount MONEY NULL;
ALTER TABLE InvoiceHeader ADD COLUMN EnteredBySystemUserID VARCHAR(50) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN DatePrinted DATETIME NULL;
ALTER TABLE InvoiceHeader ADD COLUMN Notes TEXT NULL;
ALTER TABLE InvoiceHeader ADD COLUMN TaxSystem SMALLINT NULL;
ALTER TABLE InvoiceHeader ADD COLUMN ZeroRatedGSTFree BIT NULL;
ALTER TABLE InvoiceHeader ADD COLUMN ProjectCode VARCHAR(20) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN ServicePeriodFromDate DATETIME NULL;
ALTER TABLE InvoiceHeader ADD COLUMN ServicePeriodToDate DATETIME NULL;
ALTER TABLE InvoiceHeader ADD COLUMN PricesIncludeGST BIT NULL;
ALTER TABLE InvoiceHeader ADD COLUMN GLCodeGroupID INTEGER NULL;
ALTER TABLE InvoiceHeader ADD COLUMN GLNarrative VARCHAR(255) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN GLDebtorCode VARCHAR(30) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN Street VARCHAR(255) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN StateProvince VARCHAR(50) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN Postcode VARCHAR(20) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceDescription VARCHAR(255) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceRunID INTEGER NULL;
ALTER TABLE InvoiceHeader ADD COLUMN BillerDetailsID INTEGER NULL;
ALTER TABLE InvoiceHeader ADD COLUMN LastExportedDateTime DATETIME NULL;
ALTER TABLE InvoiceHeader ADD COLUMN LastExportedBySystemUserID VARCHAR(50) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceDeliveryMethod SMALLINT NULL DEFAULT 0;
ALTER TABLE InvoiceHeader ADD COLUMN InvoiceMessageTemplateID INTEGER NULL;
ALTER TABLE InvoiceHeader ADD COLUMN LastEmailInvoicesRunID INTEGER NULL;
ALTER TABLE InvoiceHeader ADD COLUMN IsACServiceRevenueSplit BIT NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyCode VARCHAR(3) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyRate FLOAT NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyEffectiveDate DATETIME NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyAsAtDateTime DATETIME NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyRateLastUpdatedBySystemUserID VARCHAR(50) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyRateLastUpdatedByObjectID VARCHAR(50) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyRateLockedFlag BIT NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyRateLockedDateTime DATETIME NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyRateLockedBySystemUserID VARCHAR(50) NULL;
ALTER TABLE InvoiceHeader ADD COLUMN CurrencyRateLockedByObjectID VARCHAR(50) NULL;
CREATE INDEX IX_InvoiceHeader_Run ON InvoiceHeader (CompanyID, InvoiceRunID);

ALTER TABLE InvoiceItem ADD COLUMN ItemType VARCHAR(2) NULL;
ALTER TABLE InvoiceItem ADD COLUMN ProductCode VARCHAR(20) NULL;
ALTER TABLE InvoiceItem ADD COLUMN PurchaseProductCode VARCHAR(20) NULL;
ALTER TABLE InvoiceItem ADD COLUMN ServiceID VARCHAR(20) NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemDescription VARCHAR(255) NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemUnit VARCHAR(10) NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemPrice MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemPriceIncludingTax MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN "ItemDisc%" FLOAT NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemDiscAmount MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemDiscAmountIncludingTax MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemTaxableCost MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemTaxCode VARCHAR(10) NULL;
ALTER TABLE InvoiceItem ADD COLUMN "ItemTax%" FLOAT NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemTaxAmount MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemGrossAmount MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN TXCItemPrice MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN TXCItemPriceIncludingTax MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN TXCItemDiscAmount MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN TXCItemDiscAmountIncludingTax MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN TXCItemTaxableCost MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN TXCItemTaxAmount MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN TXCItemGrossAmount MONEY NULL;
ALTER TABLE InvoiceItem ADD COLUMN EmployeeNumber VARCHAR(20) NULL;
ALTER TABLE InvoiceItem ADD COLUMN Narrative TEXT NULL;
ALTER TABLE InvoiceItem ADD COLUMN SerialNumber VARCHAR(50) NULL;
ALTER TABLE InvoiceItem ADD COLUMN ManualSpreadAdjustments BIT NULL DEFAULT 0;
ALTER TABLE InvoiceItem ADD COLUMN CalculateSpreadAdjustments BIT NULL DEFAULT 0;
ALTER TABLE InvoiceItem ADD COLUMN TaxCollectedGeneralLedgerCode VARCHAR(30) NULL;
ALTER TABLE InvoiceItem ADD COLUMN IncomeGeneralLedgerCode VARCHAR(30) NULL;
ALTER TABLE InvoiceItem ADD COLUMN DiscountGeneralLedgerCode VARCHAR(30) NULL;
ALTER TABLE InvoiceItem ADD COLUMN ItemDate DATETIME NULL;
ALTER TABLE InvoiceItem ADD COLUMN RequestNumber VARCHAR(20) NULL;
ALTER TABLE InvoiceItem ADD COLUMN AutoGeneratedInvoiceItem BIT NULL DEFAULT 0;

CREATE TABLE InvoiceGSTTotals (
    CompanyID INTEGER NOT NULL,
    InvoiceNumber VARCHAR(8) NOT NULL,
    TaxCode VARCHAR(10) NOT NULL,
    TaxRate FLOAT NULL,
    InvoiceAmount MONEY NULL,
    TaxAmount MONEY NULL,
    TXCInvoiceAmount MONEY NULL,
    TXCTaxAmount MONEY NULL,
    PRIMARY KEY (CompanyID, InvoiceNumber, TaxCode)
);

-- Which biller details an invoice carries, and an order's own settlement terms.
ALTER TABLE QuoteHeader ADD COLUMN BillerDetailsID INTEGER NULL;
ALTER TABLE QuoteHeader ADD COLUMN SettlementCode VARCHAR(10) NULL;
ALTER TABLE CUSTOMER ADD COLUMN BillerDetailsID INTEGER NULL;

-- How an invoice's revenue falls to projects, periods, services and employees.
CREATE TABLE InvoiceProjectServiceRevAlloc (
    CompanyID INTEGER NOT NULL,
    israInvoiceNumber VARCHAR(8) NOT NULL,
    israItemNumber INTEGER NOT NULL,
    israProjectCode VARCHAR(20) NULL,
    israServiceID VARCHAR(20) NULL,
    israEmployeeNumber VARCHAR(20) NULL,
    israDateFrom DATETIME NULL,
    israDateTo DATETIME NULL,
    israAmount MONEY NULL,
    israTXCAmount MONEY NULL,
    israManualSpreadAdjustments BIT NULL DEFAULT 0,
    israCalculateSpreadAdjustments BIT NULL DEFAULT 0,
    israAutoGeneratedInvoiceItem BIT NULL DEFAULT 0,
    israIncomeGeneralLedgerCode VARCHAR(30) NULL,
    israDiscountGeneralLedgerCode VARCHAR(30) NULL,
    PRIMARY KEY (CompanyID, israInvoiceNumber, israItemNumber)
);
CREATE INDEX IX_InvoiceProjectServiceRevAlloc_Project ON InvoiceProjectServiceRevAlloc (CompanyID, israProjectCode);

-- The user-defined texts a document template carries, and each document's own copy of them.
CREATE TABLE DocumentTemplateUserDefinedTexts (
    CompanyID INTEGER NOT NULL,
    ddutDocumentType VARCHAR(3) NOT NULL,
    ddutDocumentTemplateID INTEGER NOT NULL,
    ddutUDTID INTEGER NOT NULL,
    ddutDocumentSubType VARCHAR(10) NULL,
    ddutPrintSequence INTEGER NULL,
    ddutPrintAsAttachment BIT NULL DEFAULT 0,
    PRIMARY KEY (CompanyID, ddutDocumentType, ddutDocumentTemplateID, ddutUDTID)
);

CREATE TABLE DocumentNumberUserDefinedTexts (
    CompanyID INTEGER NOT NULL,
    dnutDocumentNumber VARCHAR(8) NOT NULL,
    dnutDocumentType VARCHAR(3) NOT NULL,
    dnutUDTID INTEGER NOT NULL,
    dnutDocumentSubType VARCHAR(10) NULL,
    dnutPrintSequence INTEGER NULL,
    dnutPrintAsAttachment BIT NULL DEFAULT 0,
    PRIMARY KEY (CompanyID, dnutDocumentNumber, dnutDocumentType, dnutUDTID)
);

-- How invoices are delivered: a method and message template on the order's
-- billing terms, the project and the customer, each level with the e-mail
-- recipient groups its invoices go to, and each invoice's own recipients.
ALTER TABLE QuoteBillingTerms ADD COLUMN pbteInvoiceDeliveryMethod SMALLINT NULL DEFAULT 0;
ALTER TABLE QuoteBillingTerms ADD COLUMN pbteInvoiceMessageTemplateID SMALLINT NULL;
ALTER TABLE PROJECT ADD COLUMN InvoiceDeliveryMethod SMALLINT NULL DEFAULT 0;
ALTER TABLE PROJECT ADD COLUMN InvoiceMessageTemplateID SMALLINT NULL;
ALTER TABLE CUSTOMER ADD COLUMN InvoiceDeliveryMethod SMALLINT NULL DEFAULT 0;
ALTER TABLE CUSTOMER ADD COLUMN InvoiceMessageTemplateID SMALLINT NULL;
ALTER TABLE CustomerContacts ADD COLUMN "E-MailAddress" VARCHAR(255) NULL;

CREATE TABLE QuoteEmailRecipientGroups (
    qergQuoteNumber VARCHAR(8) NOT NULL,
    qergEmailRecipientGroupID INTEGER NOT NULL,
    PRIMARY KEY (qergQuoteNumber, qergEmailRecipientGroupID)
);
CREATE TABLE ProjectEmailRecipientGroups (
    pergProjectCode VARCHAR(20) NOT NULL,
    pergEmailRecipientGroupID INTEGER NOT NULL,
    PRIMARY KEY (pergProjectCode, pergEmailRecipientGroupID)
);
CREATE TABLE CustomerEmailRecipientGroups (
    CompanyID INTEGER NOT NULL,
    cergCustomerCode VARCHAR(20) NOT NULL,
    cergEmailRecipientGroupID INTEGER NOT NULL,
    PRIMARY KEY (CompanyID, cergCustomerCode, cergEmailRecipientGroupID)
);
CREATE TABLE SystemGroupEmailRecipientCustomerContacts (
    CompanyID INTEGER NOT NULL,
    sgerGroupID INTEGER NOT NULL,
    sgerCustomerContactCustomerCode VARCHAR(20) NOT NULL,
    sgerCustomerContactPeopleKey INTEGER NOT NULL,
    sgerEmailRecipientTOOrCC VARCHAR(2) NULL,
    PRIMARY KEY (CompanyID, sgerGroupID, sgerCustomerContactCustomerCode, sgerCustomerContactPeopleKey)
);
CREATE TABLE InvoiceEmailRecipientGroups (
    iergUniqueID IDENTITY,
    CompanyID INTEGER NOT NULL,
    iergInvoiceNumber VARCHAR(8) NOT NULL,
    iergEmailRecipientGroupID INTEGER NOT NULL
);
CREATE INDEX IX_InvoiceEmailRecipientGroups_Invoice ON InvoiceEmailRecipientGroups (CompanyID, iergInvoiceNumber);
CREATE TABLE InvoiceEmailRecipientAddresses (
    ieraUniqueID IDENTITY,
    CompanyID INTEGER NOT NULL,
    ieraInvoiceNumber VARCHAR(8) NOT NULL,
    ieraEmailRecipientTOOrCC VARCHAR(2) NULL,
    ieraEmailAddress VARCHAR(255) NULL
);
CREATE INDEX IX_InvoiceEmailRecipientAddresses_Invoice ON InvoiceEmailRecipientAddresses (CompanyID, ieraInvoiceNumber);
