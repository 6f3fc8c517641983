-- Invoice runs: each company's sales options, the order-item selection work
-- tables, and the keys the selections search by.

-- A company's sales and invoicing options; the row read is saapUniqueID 1.
CREATE TABLE SalesOrlanParameters (
    CompanyID INTEGER NOT NULL,
    saapUniqueID INTEGER NOT NULL,
    saapGLCodesMandatoryForInvoicing BIT NULL DEFAULT 0,
    -- 1: the customer's street address.
    saapInvoiceDefaultAddress INTEGER NULL DEFAULT 1,
    PRIMARY KEY (CompanyID, saapUniqueID)
);

-- One row per logon and quote or order among the logon's detail rows. The
-- select flag is three-state: True when every counted item is selected,
-- Null when some are, False when none are.
CREATE WORK TABLE wkOrderItemsSelectedInvoicing (
    wkohRowID IDENTITY,
    wkohSystemUserID VARCHAR(50) NOT NULL,
    wkohSystemPID INTEGER NOT NULL,
    wkohQuoteOrderNumber VARCHAR(8) NULL,
    wkohCustomerCode VARCHAR(20) NULL,
    wkohQuoteOrderDate DATETIME NULL,
    wkohQuoteOrderTypeID INTEGER NULL,
    wkohQuoteOrderTypeStatusID INTEGER NULL,
    wkohProjectCode VARCHAR(20) NULL,
    wkohProjectTitle VARCHAR(100) NULL,
    wkohChargeAmount MONEY NULL,
    wkohQuoteOrderTypeStatusDescription VARCHAR(50) NULL,
    wkohSelect BIT NULL,
    wkohQuoteOrderAmount MONEY NULL,
    wkohCurrencyCode VARCHAR(3) NULL
);
CREATE INDEX IX_wkOrderItemsSelectedInvoicing_Logon
    ON wkOrderItemsSelectedInvoicing (wkohSystemUserID, wkohSystemPID, wkohQuoteOrderNumber);

-- One row per logon and order item ("Order Item") or billing-schedule item
-- ("Billing Item") of the run. An order item and a billing item may share
-- quote and item numbers, so the rows are numbered rather than keyed by them.
CREATE WORK TABLE wkOrderItemsSelectedInvoicingDetail (
    wkoiRowID IDENTITY,
    wkoiSystemUserID VARCHAR(50) NOT NULL,
    wkoiSystemPID INTEGER NOT NULL,
    wkoiQuoteOrderNumber VARCHAR(8) NULL,
    wkoiQuoteOrderItemNumber INTEGER NULL,
    wkoiItemType VARCHAR(2) NULL,
    wkoiItemCode VARCHAR(20) NULL,
    wkoiItemDescription VARCHAR(255) NULL,
    wkoiItemUnit VARCHAR(10) NULL,
    wkoiItemQuantity FLOAT NULL,
    wkoiItemPrice MONEY NULL,
    wkoiItemDiscountPercent FLOAT NULL,
    wkoiItemDiscAmount MONEY NULL,
    wkoiItemTaxCode VARCHAR(10) NULL,
    wkoiItemTaxAmount MONEY NULL,
    wkoiProvisionalAmount BIT NULL,
    wkoiProjectCode VARCHAR(20) NULL,
    wkoiBillingDate DATETIME NULL,
    wkoiNarrative TEXT NULL,
    wkoiChargeAmount MONEY NULL,
    wkoiSelect BIT NULL,
    wkoiItemTypeDescription VARCHAR(10) NULL,
    wkoiBillingControl VARCHAR(20) NULL,
    wkoiHistoryItem BIT NULL,
    wkoiCurrencyCode VARCHAR(3) NULL
);
CREATE INDEX IX_wkOrderItemsSelectedInvoicingDetail_Logon
    ON wkOrderItemsSelectedInvoicingDetail (wkoiSystemUserID, wkoiSystemPID, wkoiQuoteOrderNumber, wkoiQuoteOrderItemNumber);

-- The lines and items a run holds, and the items its invoices billed. The
-- quote, never rewritten, costs a line's rewrites nothing: a quote's unbilled
-- time in the runs not yet billed is found by it. It is a key, not a column
-- the index only carries (INCLUDE): such a column narrows no search on the
-- server, and each quote's look-up would read every line of the runs not
-- yet billed, or walk every timesheet of the firm. Placing a run's new
-- entries by the quote costs the run's assignment a little. An invoice's
-- lines are found through their run too: no index holds a line's invoice
-- number, so the stamp of the numbers rewrites each line in place on the
-- server.
CREATE INDEX IX_DAYSHEETDETAIL_InvoiceRun ON DAYSHEETDETAIL (ProjectCompanyID, InvoiceRunID, CustomerQuoteNumber);
-- What a run's fill has the server's planner read again once the run holds
-- its lines (its run, its stage and the stage before), which the statements
-- after it find the lines by. The planner keeps each one's 30 commonest
-- values (a run left out of them is planned for as many lines as the runs
-- outside them hold, never for none), so that the renewal reads a sample of
-- 9,000 lines, not 30,000: on a firm's years of lines that is a read of a
-- page a line. Only PostgreSQL keeps such a target.
ALTER TABLE DAYSHEETDETAIL ALTER COLUMN InvoiceRunID SET STATISTICS 30;
ALTER TABLE DAYSHEETDETAIL ALTER COLUMN TimeApprovalChargeStageID SET STATISTICS 30;
ALTER TABLE DAYSHEETDETAIL ALTER COLUMN PreviousTimeApprovalChargeStageID SET STATISTICS 30;
CREATE INDEX IX_QuoteItemAC_InvoiceRun ON QuoteItemAC (CompanyID, InvoiceRunID);
CREATE INDEX IX_QuoteBillingScheduleAC_InvoiceRun ON QuoteBillingScheduleAC (CompanyID, InvoiceRunID);
CREATE INDEX IX_QuoteItemInvoiceHistory_InvoiceRun ON QuoteItemInvoiceHistory (CompanyID, qiihInvoiceRunID);
