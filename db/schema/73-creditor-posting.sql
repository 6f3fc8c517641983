-- Supplier (creditor) invoices as the period-end creditor posting reads them.
-- The front-end keeps them; an invoice awaiting posting has status "30",
-- and the posting sets "99".

-- An invoice's items: purchased product "PP", software "SW", miscellaneous
-- "MI", service "SE" (posted through the cost allocations) or another kind.
CREATE TABLE CreditorInvoiceItem (
    CompanyID INTEGER NOT NULL,
    ciniCreditorInvoiceNumber VARCHAR(8) NOT NULL,
    ciniItemNumber INTEGER NOT NULL,
    ciniProjectCode VARCHAR(20) NULL,
    ciniItemType VARCHAR(2) NULL,
    ciniPurchaseProductCode VARCHAR(20) NULL,
    ciniItemDescription VARCHAR(255) NULL,
    ciniProductCode VARCHAR(20) NULL,
    ciniItemQuantity FLOAT NULL,
    ciniItemDiscountedAmount MONEY NULL,
    ciniItemDiscAmount MONEY NULL,
    ciniItemTaxAmount MONEY NULL,
    PRIMARY KEY (CompanyID, ciniCreditorInvoiceNumber, ciniItemNumber)
);

-- How an invoice's service lines are split over projects, services and employees.
CREATE TABLE CreditorInvoiceProjectServiceCostAlloc (
    CompanyID INTEGER NOT NULL,
    ciraCreditorInvoiceNumber VARCHAR(8) NOT NULL,
    ciraItemNumber INTEGER NOT NULL,
    ciraProjectCode VARCHAR(20) NULL,
    ciraServiceID VARCHAR(20) NULL,
    ciraEmployeeNumber VARCHAR(20) NULL,
    ciraAmount MONEY NULL,
    PRIMARY KEY (CompanyID, ciraCreditorInvoiceNumber, ciraItemNumber)
);

-- The supplier an invoice is from, as the front-end enters it.
ALTER TABLE CreditorInvoiceHeader ADD COLUMN cinhSupplierCode VARCHAR(20) NULL;
