-- Printed tax invoices: the billers whose letterheads documents carry, the
-- user-defined texts documents print, the invoice print options, and the
-- view the invoice layouts read their rows from.
CREATE TABLE BillerDetails (
    bildUniqueBillerID INTEGER NOT NULL PRIMARY KEY,
    CompanyID INTEGER NULL,
    bildBillerName VARCHAR(100) NULL,
    bildBillerACNPrefixText VARCHAR(20) NULL,
    bildBillerACN VARCHAR(30) NULL,
    bildBillerGSTRegistrationPrefixText VARCHAR(20) NULL,
    bildBillerGSTRegistration VARCHAR(30) NULL,
    bildBillerPhoneNumber VARCHAR(30) NULL,
    bildBillerFaxNumber VARCHAR(30) NULL,
    bildCompanyWebAddress VARCHAR(100) NULL,
    bildBillerStreet VARCHAR(255) NULL,
    bildBillerStateProvince VARCHAR(50) NULL,
    bildBillerPostcode VARCHAR(20) NULL,
    bildBillerPostalStreet VARCHAR(255) NULL,
    bildBillerPostalStateProvince VARCHAR(50) NULL,
    bildBillerPostalPostcode VARCHAR(20) NULL,
    bildInvoiceLogoFileName VARCHAR(255) NULL,
    bildCustomerQuoteOrderLogoFileName VARCHAR(255) NULL
);

-- Document type "001" invoices, "003" quotes.
CREATE TABLE DocumentUserDefinedTexts (
    CompanyID INTEGER NOT NULL,
    dudtUDTDocumentType VARCHAR(3) NOT NULL,
    dudtUDTID INTEGER NOT NULL,
    dudtUDTDescription VARCHAR(100) NULL,
    dudtUDTText TEXT NULL,
    PRIMARY KEY (CompanyID, dudtUDTDocumentType, dudtUDTID)
);

-- What an invoice's title says, for an invoice and for a pro forma of the type.
ALTER TABLE InvoiceTypes ADD COLUMN PrintedDescription VARCHAR(50) NULL;
ALTER TABLE InvoiceTypes ADD COLUMN ProFormaPrintedDescription VARCHAR(50) NULL;
-- 1: one total line per invoice; 2: total, tax and total including tax.
ALTER TABLE CUSTOMER ADD COLUMN InvoiceFormatID SMALLINT NULL DEFAULT 1;
ALTER TABLE SalesOrlanParameters ADD COLUMN saapIsInvoicePrintAdditionalSpaceLineBetweenDetailLines BIT NULL DEFAULT 0;
-- Centimetres the portrait invoice's address block moves down and right.
ALTER TABLE SalesOrlanParameters ADD COLUMN saapInvoiceWFAdjustTop FLOAT NULL;
ALTER TABLE SalesOrlanParameters ADD COLUMN saapInvoiceWFAdjustLeft FLOAT NULL;
-- 1: the biller's street address on the portrait invoice; 2: its postal address.
ALTER TABLE SalesOrlanParameters ADD COLUMN saapPortraitInvoiceBillerAddressOption INTEGER NULL DEFAULT 1;

-- A logon's rows of a form: for a document selection one row per document,
-- its number in the first text field, ticked in the first check box. Other
-- forms keep several rows per text value, so rows are numbered.
CREATE WORK TABLE wkGenericSubFormMapping (
    wkgwRowID IDENTITY,
    wkgwObjectID VARCHAR(20) NOT NULL,
    wkgwSystemUserID VARCHAR(50) NOT NULL,
    wkgwSystemPID INTEGER NOT NULL,
    wkgwCompanyID INTEGER NOT NULL,
    wkgwTextField1 VARCHAR(50) NOT NULL,
    wkgwCheckBoxField1 BIT NULL DEFAULT 0
);
CREATE INDEX IX_wkGenericSubFormMapping_Logon ON wkGenericSubFormMapping (wkgwObjectID, wkgwSystemUserID, wkgwSystemPID, wkgwCompanyID, wkgwTextField1);

-- One row per selected invoice item, with what the invoice layouts print.
-- Amounts are the invoice's own currency's.
CREATE VIEW vwORLANCUSRP022_GSTInvoice AS
SELECT wkGenericSubFormMapping.wkgwObjectID AS wkgwObjectID,
       wkGenericSubFormMapping.wkgwSystemUserID AS wkgwSystemUserID,
       wkGenericSubFormMapping.wkgwSystemPID AS wkgwSystemPID,
       wkGenericSubFormMapping.wkgwCheckBoxField1 AS wkgwCheckBoxField1,
       wkGenericSubFormMapping.wkgwTextField1 AS wkgwTextField1,
       InvoiceHeader.InvoiceNumber AS InvoiceNumber,
       InvoiceHeader.InvoiceDate AS InvoiceDate,
       InvoiceHeader.Status AS Status,
       InvoiceHeader.InvoiceType AS InvoiceType,
       InvoiceTypes.InvoiceTypeDescription AS DocumentType,
       InvoiceTypes.PrintedDescription AS PrintedDescription,
       InvoiceTypes.ProFormaPrintedDescription AS ProFormaPrintedDescription,
       InvoiceHeader.TXCInvoiceNettAmount AS InvoiceNettAmount,
       InvoiceHeader.CompanyID AS CompanyID,
       InvoiceHeader.BillerDetailsID AS BillerDetailsID,
       InvoiceHeader.CurrencyCode AS CurrencyCode,
       InvoiceHeader.CustomerCode AS CustomerCode,
       CUSTOMER."Customer Name" AS "Customer Name",
       InvoiceHeader.Street AS Street,
       InvoiceHeader.StateProvince AS StateProvince,
       InvoiceHeader.Postcode AS Postcode,
       InvoiceHeader.DeliverStreet AS DeliverStreet,
       InvoiceHeader.DeliverStateProvince AS DeliverStateProvince,
       InvoiceHeader.DeliverPostcode AS DeliverPostcode,
       InvoiceHeader.Instructions AS Instructions,
       InvoiceHeader.CarrierCode AS Carrier,
       InvoiceHeader.CustomerPONumber AS CustomerPONumber,
       InvoiceHeader.InvoiceDescription AS InvoiceDescription,
       InvoiceHeader.Reference AS QuoteNumber,
       QuoteHeader.QuoteDescription AS QuoteDescription,
       InvoiceHeader.ProjectCode AS ServiceProjectCode,
       HeaderProject."Project Title" AS ServiceProjectTitle,
       InvoiceHeader.ZeroRatedGSTFree AS ZeroRatedGSTFree,
       InvoiceHeader.Notes AS Notes,
       InvoiceItem.ItemType AS ItemType,
       InvoiceItem.ItemNumber AS ItemNumber,
       InvoiceItem.ProductCode AS ProductCode,
       InvoiceItem.PurchaseProductCode AS PurchaseProductCode,
       InvoiceItem.ServiceID AS ServiceID,
       InvoiceItem.ItemDescription AS ItemDescription,
       InvoiceItem.Narrative AS Narrative,
       InvoiceItem.SerialNumber AS SerialNumber,
       ItemProject."Project Title" AS ProjectTitle,
       CASE WHEN EMPLOYEE."Employee Number" IS NULL THEN NULL
            ELSE CONCAT(EMPLOYEE."First Name", ' ', EMPLOYEE.Surname) END AS EmployeeName,
       InvoiceItem.ItemDate AS ItemDate,
       InvoiceItem.RequestNumber AS RequestNumber,
       RequestMaster.RequestTitle AS RequestTitle,
       InvoiceItem.ItemUnit AS ItemUnit,
       InvoiceItem.ItemQuantity AS ItemQuantity,
       InvoiceItem.TXCItemPrice AS ItemPrice,
       InvoiceItem."ItemDisc%" AS "ItemDisc%",
       InvoiceItem."ItemTax%" AS ItemTaxRate,
       InvoiceItem.TXCItemNettAmount AS Amount,
       InvoiceItem.TXCItemTaxAmount AS ItemTaxAmount,
       InvoiceItem.TXCItemGrossAmount AS ItemGrossAmount,
       InvoiceItem.TXCItemDiscAmount AS ItemDiscAmount
FROM wkGenericSubFormMapping
INNER JOIN InvoiceHeader ON InvoiceHeader.CompanyID = wkGenericSubFormMapping.wkgwCompanyID
    AND InvoiceHeader.InvoiceNumber = wkGenericSubFormMapping.wkgwTextField1
INNER JOIN InvoiceItem ON InvoiceItem.CompanyID = InvoiceHeader.CompanyID
    AND InvoiceItem.InvoiceNumber = InvoiceHeader.InvoiceNumber
LEFT JOIN InvoiceTypes ON InvoiceTypes.InvoiceType = InvoiceHeader.InvoiceType
LEFT JOIN QuoteHeader ON QuoteHeader.QuoteNumber = InvoiceHeader.Reference
                     AND QuoteHeader.CompanyID = InvoiceHeader.CompanyID
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = InvoiceHeader.CompanyID
    AND CUSTOMER."Customer Code" = InvoiceHeader.CustomerCode
LEFT JOIN PROJECT HeaderProject ON HeaderProject.CompanyID = InvoiceHeader.CompanyID
    AND HeaderProject."Project Code" = InvoiceHeader.ProjectCode
LEFT JOIN PROJECT ItemProject ON ItemProject.CompanyID = InvoiceItem.CompanyID
    AND ItemProject."Project Code" = InvoiceItem.ProjectCode
LEFT JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = InvoiceItem.EmployeeNumber
LEFT JOIN RequestMaster ON RequestMaster.CompanyID = InvoiceItem.CompanyID
    AND RequestMaster.RequestNumber = InvoiceItem.RequestNumber;
