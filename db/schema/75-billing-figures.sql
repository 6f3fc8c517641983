-- The financial period range and the consolidated supplier analysis codes a
-- logon chooses for a report.
ALTER TABLE "Main Menu" ADD COLUMN FromFinancialYear VARCHAR(4) NULL;
ALTER TABLE "Main Menu" ADD COLUMN FromPeriod VARCHAR(2) NULL;
ALTER TABLE "Main Menu" ADD COLUMN ToFinancialYear VARCHAR(4) NULL;
ALTER TABLE "Main Menu" ADD COLUMN ToPeriod VARCHAR(2) NULL;
ALTER TABLE "Main Menu" ADD COLUMN ConsolidatedSupplierAnalysis BIT NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedSupplierAnalysis1 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedSupplierAnalysis2 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedSupplierAnalysis3 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedSupplierAnalysis4 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedSupplierAnalysis5 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedSupplierAnalysis6 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedSupplierAnalysis7 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedSupplierAnalysis8 VARCHAR(20) NULL;
ALTER TABLE MainMenuExtended ADD COLUMN ConsolidatedSupplierAnalysis9 VARCHAR(20) NULL;

-- Whether a quote bills its agreed charges by a schedule of their own.
ALTER TABLE QuoteBillingTerms ADD COLUMN pbteUseAgreedChargeBillingSchedule BIT NULL;

-- A quote's posted order sales are read by quote and period.
CREATE INDEX IX_ProjectPeriodOrderSales_Quote ON ProjectPeriodOrderSales (QuoteNumber, FinancialYear, FinancialPeriod);

-- What a company invoiced against a quote or order between two dates: the
-- quote's own invoices, not every invoice of the company in the range.
CREATE INDEX IX_InvoiceHeader_ReferenceDate ON InvoiceHeader (Reference, CompanyID, InvoiceDate);
