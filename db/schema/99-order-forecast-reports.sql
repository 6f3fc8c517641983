-- The order revenue and order billings reports, forecast against actual.

-- Whether provisional agreed-charge items count in the order revenue
-- report's forecast (Null: they do).
ALTER TABLE MainMenuExtended ADD COLUMN IncludeProvisionalOrderItems BIT NULL;

-- The reports' selections reach invoices by their quote or order, the
-- allocations of an invoice by its number, and forecast time by its billing date.
CREATE INDEX IX_InvoiceProjectServiceRevAlloc_Invoice ON InvoiceProjectServiceRevAlloc (israInvoiceNumber);
CREATE INDEX IX_ForecastTimesheetDetail_QuoteBilling ON ForecastTimesheetDetail (CustomerQuoteNumber, BillingDateOverride);
