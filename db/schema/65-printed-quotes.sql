-- Printed quotes: what a quote prints beyond its values (its reference, how
-- long it holds, which estimate figures its time-and-materials page shows),
-- the settlement terms its footer names, the version a logon picks to print,
-- and the four views the quote layouts read their lines from.
ALTER TABLE QuoteHeader ADD COLUMN Reference VARCHAR(20) NULL;
ALTER TABLE QuoteHeader ADD COLUMN QuoteValidUntil DATETIME NULL;
ALTER TABLE QuoteHeader ADD COLUMN PrintServicesCeilingCharge BIT NULL DEFAULT 0;
ALTER TABLE QuoteHeader ADD COLUMN PrintEstimatedChargeHours BIT NULL DEFAULT 0;
ALTER TABLE QuoteHeader ADD COLUMN PrintLineItemChargeHours BIT NULL DEFAULT 0;
ALTER TABLE QuoteHeader ADD COLUMN PrintEstimatedChargeAmount BIT NULL DEFAULT 0;
ALTER TABLE QuoteHeader ADD COLUMN PrintLineItemChargeAmount BIT NULL DEFAULT 0;
ALTER TABLE QuoteHeader ADD COLUMN ServicesCeilingCharge MONEY NULL;
ALTER TABLE QuoteHeader ADD COLUMN ServicesCeilingChargeExTax MONEY NULL;
ALTER TABLE QuoteHeader ADD COLUMN LineItemChargeHours FLOAT NULL;
ALTER TABLE QuoteHeader ADD COLUMN LineItemChargeAmount MONEY NULL;
ALTER TABLE QuoteHeader ADD COLUMN LineItemChargeAmountExTax MONEY NULL;
ALTER TABLE QuoteHeader ADD COLUMN LineItemTaxAmount MONEY NULL;
ALTER TABLE QuoteVersionHeader ADD COLUMN Reference VARCHAR(20) NULL;
ALTER TABLE QuoteVersionHeader ADD COLUMN QuoteValidUntil DATETIME NULL;
ALTER TABLE QuoteVersionHeader ADD COLUMN PrintServicesCeilingCharge BIT NULL DEFAULT 0;
ALTER TABLE QuoteVersionHeader ADD COLUMN PrintEstimatedChargeHours BIT NULL DEFAULT 0;
ALTER TABLE QuoteVersionHeader ADD COLUMN PrintLineItemChargeHours BIT NULL DEFAULT 0;
ALTER TABLE QuoteVersionHeader ADD COLUMN PrintEstimatedChargeAmount BIT NULL DEFAULT 0;
ALTER TABLE QuoteVersionHeader ADD COLUMN PrintLineItemChargeAmount BIT NULL DEFAULT 0;
ALTER TABLE QuoteVersionHeader ADD COLUMN ServicesCeilingCharge MONEY NULL;
ALTER TABLE QuoteVersionHeader ADD COLUMN ServicesCeilingChargeExTax MONEY NULL;
ALTER TABLE QuoteVersionHeader ADD COLUMN LineItemChargeHours FLOAT NULL;
ALTER TABLE QuoteVersionHeader ADD COLUMN LineItemChargeAmount MONEY NULL;
ALTER TABLE QuoteVersionHeader ADD COLUMN LineItemChargeAmountExTax MONEY NULL;
ALTER TABLE QuoteVersionHeader ADD COLUMN LineItemTaxAmount MONEY NULL;

-- The sentence a document's footer prints after "Settlement Terms:".
CREATE TABLE SettlementTerms (
    SettlementCode VARCHAR(10) NOT NULL PRIMARY KEY,
    SettlementDescription VARCHAR(255) NULL
);

-- The stored version of QuoteNumber a printed quote shows; none: the quote as it stands.
ALTER TABLE "Main Menu" ADD COLUMN VersionNumber INTEGER NULL;


-- One row per agreed-charge line of the quote a logon picked in its [Main Menu]
-- row, with the quote's heading values; the row's keys let the layout filter by logon.
CREATE VIEW vwORLANPRJRP064_Current AS
SELECT "Main Menu".symmCompanyID AS symmCompanyID,
       "Main Menu".symmSystemUserID AS symmSystemUserID,
       "Main Menu".symmLogonUserPID AS symmLogonUserPID,
       "Main Menu".symmObjectID AS symmObjectID,
       QuoteHeader.CompanyID AS CompanyID,
       QuoteHeader.QuoteNumber AS QuoteNumber,
       CAST(NULL AS INTEGER) AS VersionNumber,
       QuoteHeader.QuoteOrderTypeID AS QuoteOrderTypeID,
       QuoteHeader.BillerDetailsID AS BillerDetailsID,
       QuoteHeader.Reference AS Reference,
       QuoteHeader.QuoteDate AS QuoteDate,
       QuoteHeader.QuoteValidUntil AS QuoteValidUntil,
       QuoteHeader.QuoteDescription AS QuoteDescription,
       QuoteHeader.CustomerCode AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       QuoteHeader.Street AS Street,
       QuoteHeader.StateProvince AS StateProvince,
       QuoteHeader.Postcode AS Postcode,
       QuoteHeader.Notes AS Notes,
       QuoteHeader.CustomerPONumber AS CustomerPONumber,
       QuoteHeader.ZeroRatedGSTFree AS ZeroRatedGSTFree,
       QuoteHeader.ProjectCode AS ProjectCode,
       QuoteHeader.CurrencyCode AS CurrencyCode,
       QuoteHeader.SettlementCode AS SettlementCode,
       QuoteHeader.TXCChargeAmount AS ChargeAmount,
       QuoteHeader.PricesIncludeGST AS PrintAmountsIncludingTax,
       QuoteItemAC.ItemNumber AS ItemNumber,
       QuoteItemAC.ItemType AS ItemType,
       QuoteItemAC.QuoteLineIndicator AS QuoteLineIndicator,
       QuoteItemAC.ServiceID AS ServiceID,
       QuoteItemAC.PurchaseProductCode AS PurchaseProductCode,
       QuoteItemAC.ProductCode AS ProductCode,
       QuoteItemAC.ItemDescription AS ItemDescription,
       QuoteItemAC.Narrative AS Narrative,
       QuoteItemAC.SerialNumber AS SerialNumber,
       QuoteItemAC.ItemUnit AS ItemUnit,
       QuoteItemAC.ItemQuantity AS ItemQuantity,
       CASE WHEN QuoteHeader.PricesIncludeGST <> 0 THEN QuoteItemAC.TXCItemPriceIncludingTax ELSE QuoteItemAC.TXCItemPrice END AS ItemPrice,
       QuoteItemAC."ItemDisc%" AS "ItemDisc%",
       QuoteItemAC.ItemTaxCode AS ItemTaxCode,
       QuoteItemAC.TXCItemTaxAmount AS ItemTaxAmount,
       QuoteItemAC.TXCItemNettAmount AS Amount,
       QuoteItemAC.TXCItemNettAmount - COALESCE(QuoteItemAC.TXCItemTaxAmount, 0) AS AmountExTax
FROM "Main Menu"
INNER JOIN QuoteHeader ON QuoteHeader.QuoteNumber = "Main Menu".QuoteNumber
    AND QuoteHeader.CompanyID = "Main Menu".symmCompanyID
INNER JOIN QuoteItemAC ON QuoteItemAC.QuoteNumber = QuoteHeader.QuoteNumber
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = QuoteHeader.CompanyID
    AND CUSTOMER."Customer Code" = QuoteHeader.CustomerCode;

-- The same for the lines of a stored version; the customer block, biller and
-- settlement terms are the quote's own.
CREATE VIEW vwORLANPRJRP064_Version AS
SELECT "Main Menu".symmCompanyID AS symmCompanyID,
       "Main Menu".symmSystemUserID AS symmSystemUserID,
       "Main Menu".symmLogonUserPID AS symmLogonUserPID,
       "Main Menu".symmObjectID AS symmObjectID,
       QuoteHeader.CompanyID AS CompanyID,
       QuoteHeader.QuoteNumber AS QuoteNumber,
       QuoteVersionHeader.VersionNumber AS VersionNumber,
       QuoteVersionHeader.QuoteOrderTypeID AS QuoteOrderTypeID,
       QuoteHeader.BillerDetailsID AS BillerDetailsID,
       QuoteVersionHeader.Reference AS Reference,
       QuoteVersionHeader.QuoteDate AS QuoteDate,
       QuoteVersionHeader.QuoteValidUntil AS QuoteValidUntil,
       QuoteVersionHeader.QuoteDescription AS QuoteDescription,
       QuoteVersionHeader.CustomerCode AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       QuoteHeader.Street AS Street,
       QuoteHeader.StateProvince AS StateProvince,
       QuoteHeader.Postcode AS Postcode,
       QuoteHeader.Notes AS Notes,
       QuoteHeader.CustomerPONumber AS CustomerPONumber,
       QuoteHeader.ZeroRatedGSTFree AS ZeroRatedGSTFree,
       QuoteVersionHeader.ProjectCode AS ProjectCode,
       QuoteVersionHeader.CurrencyCode AS CurrencyCode,
       QuoteHeader.SettlementCode AS SettlementCode,
       QuoteVersionHeader.TXCChargeAmount AS ChargeAmount,
       QuoteVersionHeader.PricesIncludeGST AS PrintAmountsIncludingTax,
       QuoteVersionItemAC.ItemNumber AS ItemNumber,
       QuoteVersionItemAC.ItemType AS ItemType,
       QuoteVersionItemAC.QuoteLineIndicator AS QuoteLineIndicator,
       QuoteVersionItemAC.ServiceID AS ServiceID,
       QuoteVersionItemAC.PurchaseProductCode AS PurchaseProductCode,
       QuoteVersionItemAC.ProductCode AS ProductCode,
       QuoteVersionItemAC.ItemDescription AS ItemDescription,
       QuoteVersionItemAC.Narrative AS Narrative,
       QuoteVersionItemAC.SerialNumber AS SerialNumber,
       QuoteVersionItemAC.ItemUnit AS ItemUnit,
       QuoteVersionItemAC.ItemQuantity AS ItemQuantity,
       CASE WHEN QuoteVersionHeader.PricesIncludeGST <> 0 THEN QuoteVersionItemAC.TXCItemPriceIncludingTax ELSE QuoteVersionItemAC.TXCItemPrice END AS ItemPrice,
       QuoteVersionItemAC."ItemDisc%" AS "ItemDisc%",
       QuoteVersionItemAC.ItemTaxCode AS ItemTaxCode,
       QuoteVersionItemAC.TXCItemTaxAmount AS ItemTaxAmount,
       QuoteVersionItemAC.TXCItemNettAmount AS Amount,
       QuoteVersionItemAC.TXCItemNettAmount - COALESCE(QuoteVersionItemAC.TXCItemTaxAmount, 0) AS AmountExTax
FROM "Main Menu"
INNER JOIN QuoteHeader ON QuoteHeader.QuoteNumber = "Main Menu".QuoteNumber
    AND QuoteHeader.CompanyID = "Main Menu".symmCompanyID
INNER JOIN QuoteVersionHeader ON QuoteVersionHeader.QuoteNumber = QuoteHeader.QuoteNumber
INNER JOIN QuoteVersionItemAC ON QuoteVersionItemAC.QuoteNumber = QuoteVersionHeader.QuoteNumber
    AND QuoteVersionItemAC.VersionNumber = QuoteVersionHeader.VersionNumber
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = QuoteHeader.CompanyID
    AND CUSTOMER."Customer Code" = QuoteVersionHeader.CustomerCode;

-- One row per time-and-materials rate line of every quote, with its heading values;
-- a quote without rate lines gives one row of its heading alone. No logon columns:
-- the layout joins [Main Menu] itself. The estimate it prints is the one the
-- quote's reconciliation valued (the header's EstimatedChargeAmount is before
-- tax), in the quote's own currency, like its rates.
CREATE VIEW vwORLANPRJRP063_Current AS
SELECT QuoteHeader.CompanyID AS CompanyID,
       QuoteHeader.QuoteNumber AS QuoteNumber,
       QuoteHeader.QuoteOrderTypeID AS QuoteOrderTypeID,
       QuoteHeader.BillerDetailsID AS BillerDetailsID,
       QuoteHeader.Reference AS Reference,
       QuoteHeader.QuoteDate AS QuoteDate,
       QuoteHeader.QuoteValidUntil AS QuoteValidUntil,
       QuoteHeader.QuoteDescription AS QuoteDescription,
       QuoteHeader.CustomerCode AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       QuoteHeader.Street AS Street,
       QuoteHeader.StateProvince AS StateProvince,
       QuoteHeader.Postcode AS Postcode,
       QuoteHeader.Notes AS Notes,
       QuoteHeader.CustomerPONumber AS CustomerPONumber,
       QuoteHeader.ZeroRatedGSTFree AS ZeroRatedGSTFree,
       QuoteHeader.ProjectCode AS ProjectCode,
       QuoteHeader.CurrencyCode AS CurrencyCode,
       QuoteHeader.SettlementCode AS SettlementCode,
       QuoteHeader.TXCChargeAmount AS ChargeAmount,
       QuoteHeader.PricesIncludeGST AS PrintAmountsIncludingTax,
       QuoteHeader.TaxSystem AS TaxSystem,
       QuoteHeader.ServicesCeilingCharge AS ServicesCeilingCharge,
       QuoteHeader.ServicesCeilingChargeExTax AS ServicesCeilingChargeExTax,
       QuoteHeader.EstimatedChargeHours AS EstimatedChargeHours,
       QuoteHeader.LineItemChargeHours AS LineItemChargeHours,
       CASE WHEN QuoteHeader.TMServiceBasedOnEstimate <> 0 THEN QuoteHeader.TXCTMServiceAmountIncTax END AS EstimatedChargeAmount,
       CASE WHEN QuoteHeader.TMServiceBasedOnEstimate <> 0 THEN QuoteHeader.TXCTMServiceAmountExTax END AS EstimatedChargeAmountExTax,
       QuoteHeader.LineItemChargeAmount AS LineItemChargeAmount,
       QuoteHeader.LineItemChargeAmountExTax AS LineItemChargeAmountExTax,
       QuoteHeader.LineItemTaxAmount AS LineItemTaxAmount,
       QuoteHeader.PrintServicesCeilingCharge AS PrintServicesCeilingCharge,
       QuoteHeader.PrintEstimatedChargeHours AS PrintEstimatedChargeHours,
       QuoteHeader.PrintLineItemChargeHours AS PrintLineItemChargeHours,
       QuoteHeader.PrintEstimatedChargeAmount AS PrintEstimatedChargeAmount,
       QuoteHeader.PrintLineItemChargeAmount AS PrintLineItemChargeAmount,
       QuoteHeader.TMServiceBasedOnEstimate AS TMServiceBasedOnEstimate,
       QuoteHeader.TMServiceBasedOnLineItems AS TMServiceBasedOnLineItems,
       QuoteHeader.TMServiceBasedOnActual AS TMServiceBasedOnActual,
       QuoteHeader.TXCTMActualServiceAmountExTax AS TMActualServiceAmountExTax,
       QuoteHeader.TXCTMActualServiceAmountIncTax AS TMActualServiceAmountIncTax,
       QuoteHeader.TMActualServiceHours AS TMActualServiceHours,
       CAST(NULL AS VARCHAR(20)) AS SalesTaxNumber,
       QuoteItemTM.ItemNumber AS ItemNumber,
       QuoteItemTM.QuoteLineIndicator AS QuoteLineIndicator,
       QuoteItemTM.ServiceID AS ServiceID,
       QuoteItemTM.AllServices AS AllServices,
       QuoteItemTM.ServiceItemNumber AS ServiceItemNumber,
       QuoteItemTM.AllServiceItems AS AllServiceItems,
       QuoteItemTM.ServiceDescription AS ServiceDescription,
       QuoteItemTM.EmployeeNumber AS EmployeeNumber,
       QuoteItemTM.AllEmployees AS AllEmployees,
       QuoteItemTM.ServiceUnit AS ServiceUnit,
       QuoteItemTM.DefaultMinimumCharge AS DefaultMinimumCharge,
       QuoteItemTM.TaxCode AS TaxCode,
       QuoteItemTM.TXCRate AS Rate,
       QuoteItemTM.TXCRateIncludingTax AS RateIncludingTax,
       QuoteItemTM.EstimatedCharge AS EstimatedCharge,
       QuoteItemTM.EstimatedCharge AS ItemHours,
       QuoteItemTM.Narrative AS Narrative
FROM QuoteHeader
LEFT JOIN QuoteItemTM ON QuoteItemTM.QuoteNumber = QuoteHeader.QuoteNumber
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = QuoteHeader.CompanyID
    AND CUSTOMER."Customer Code" = QuoteHeader.CustomerCode;

CREATE VIEW vwORLANPRJRP063_Version AS
SELECT QuoteHeader.CompanyID AS CompanyID,
       QuoteHeader.QuoteNumber AS QuoteNumber,
       QuoteVersionHeader.VersionNumber AS VersionNumber,
       QuoteVersionHeader.QuoteOrderTypeID AS QuoteOrderTypeID,
       QuoteHeader.BillerDetailsID AS BillerDetailsID,
       QuoteVersionHeader.Reference AS Reference,
       QuoteVersionHeader.QuoteDate AS QuoteDate,
       QuoteVersionHeader.QuoteValidUntil AS QuoteValidUntil,
       QuoteVersionHeader.QuoteDescription AS QuoteDescription,
       QuoteVersionHeader.CustomerCode AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       QuoteHeader.Street AS Street,
       QuoteHeader.StateProvince AS StateProvince,
       QuoteHeader.Postcode AS Postcode,
       QuoteHeader.Notes AS Notes,
       QuoteHeader.CustomerPONumber AS CustomerPONumber,
       QuoteHeader.ZeroRatedGSTFree AS ZeroRatedGSTFree,
       QuoteVersionHeader.ProjectCode AS ProjectCode,
       QuoteVersionHeader.CurrencyCode AS CurrencyCode,
       QuoteHeader.SettlementCode AS SettlementCode,
       QuoteVersionHeader.TXCChargeAmount AS ChargeAmount,
       QuoteVersionHeader.PricesIncludeGST AS PrintAmountsIncludingTax,
       QuoteVersionHeader.TaxSystem AS TaxSystem,
       QuoteVersionHeader.ServicesCeilingCharge AS ServicesCeilingCharge,
       QuoteVersionHeader.ServicesCeilingChargeExTax AS ServicesCeilingChargeExTax,
       QuoteVersionHeader.EstimatedChargeHours AS EstimatedChargeHours,
       QuoteVersionHeader.LineItemChargeHours AS LineItemChargeHours,
       CASE WHEN QuoteVersionHeader.TMServiceBasedOnEstimate <> 0 THEN QuoteVersionHeader.TXCTMServiceAmountIncTax END AS EstimatedChargeAmount,
       CASE WHEN QuoteVersionHeader.TMServiceBasedOnEstimate <> 0 THEN QuoteVersionHeader.TXCTMServiceAmountExTax END AS EstimatedChargeAmountExTax,
       QuoteVersionHeader.LineItemChargeAmount AS LineItemChargeAmount,
       QuoteVersionHeader.LineItemChargeAmountExTax AS LineItemChargeAmountExTax,
       QuoteVersionHeader.LineItemTaxAmount AS LineItemTaxAmount,
       QuoteVersionHeader.PrintServicesCeilingCharge AS PrintServicesCeilingCharge,
       QuoteVersionHeader.PrintEstimatedChargeHours AS PrintEstimatedChargeHours,
       QuoteVersionHeader.PrintLineItemChargeHours AS PrintLineItemChargeHours,
       QuoteVersionHeader.PrintEstimatedChargeAmount AS PrintEstimatedChargeAmount,
       QuoteVersionHeader.PrintLineItemChargeAmount AS PrintLineItemChargeAmount,
       QuoteVersionHeader.TMServiceBasedOnEstimate AS TMServiceBasedOnEstimate,
       QuoteVersionHeader.TMServiceBasedOnLineItems AS TMServiceBasedOnLineItems,
       QuoteVersionHeader.TMServiceBasedOnActual AS TMServiceBasedOnActual,
       QuoteVersionHeader.TXCTMActualServiceAmountExTax AS TMActualServiceAmountExTax,
       QuoteVersionHeader.TXCTMActualServiceAmountIncTax AS TMActualServiceAmountIncTax,
       QuoteVersionHeader.TMActualServiceHours AS TMActualServiceHours,
       CAST(NULL AS VARCHAR(20)) AS SalesTaxNumber,
       QuoteVersionItemTM.ItemNumber AS ItemNumber,
       QuoteVersionItemTM.QuoteLineIndicator AS QuoteLineIndicator,
       QuoteVersionItemTM.ServiceID AS ServiceID,
       QuoteVersionItemTM.AllServices AS AllServices,
       QuoteVersionItemTM.ServiceItemNumber AS ServiceItemNumber,
       QuoteVersionItemTM.AllServiceItems AS AllServiceItems,
       QuoteVersionItemTM.ServiceDescription AS ServiceDescription,
       QuoteVersionItemTM.EmployeeNumber AS EmployeeNumber,
       QuoteVersionItemTM.AllEmployees AS AllEmployees,
       QuoteVersionItemTM.ServiceUnit AS ServiceUnit,
       QuoteVersionItemTM.DefaultMinimumCharge AS DefaultMinimumCharge,
       QuoteVersionItemTM.TaxCode AS TaxCode,
       QuoteVersionItemTM.TXCRate AS Rate,
       QuoteVersionItemTM.TXCRateIncludingTax AS RateIncludingTax,
       QuoteVersionItemTM.EstimatedCharge AS EstimatedCharge,
       QuoteVersionItemTM.EstimatedCharge AS ItemHours,
       QuoteVersionItemTM.Narrative AS Narrative
FROM QuoteVersionHeader
INNER JOIN QuoteHeader ON QuoteHeader.QuoteNumber = QuoteVersionHeader.QuoteNumber
LEFT JOIN QuoteVersionItemTM ON QuoteVersionItemTM.QuoteNumber = QuoteVersionHeader.QuoteNumber
    AND QuoteVersionItemTM.VersionNumber = QuoteVersionHeader.VersionNumber
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = QuoteHeader.CompanyID
    AND CUSTOMER."Customer Code" = QuoteVersionHeader.CustomerCode;
