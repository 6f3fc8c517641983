-- The sales files that only invoices fill: by order and item kind, and by
-- purchased product, software product and miscellaneous description.
CREATE TABLE ProjectPeriodOrderSales (
    ProjectCode VARCHAR(20) NOT NULL,
    QuoteNumber VARCHAR(8) NOT NULL,
    ItemType VARCHAR(2) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    InvoiceSalesAmount MONEY NULL,
    BfwdAccrualAmount MONEY NULL,
    AccrualRevenueAmount MONEY NULL,
    CfwdAccrualAmount MONEY NULL,
    BfwdPrepaymentAmount MONEY NULL,
    PrepaymentRevenueAmount MONEY NULL,
    CfwdPrepaymentAmount MONEY NULL,
    TotalCfwdAmount MONEY NULL,
    AdjustedSalesAmount MONEY NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, QuoteNumber, ItemType, FinancialYear, FinancialPeriod)
);

CREATE TABLE ProjectPeriodProductSales (
    ProjectCode VARCHAR(20) NOT NULL,
    PurchaseProductCode VARCHAR(20) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    InvoiceQuantitySold FLOAT NULL,
    InvoiceSalesAmount MONEY NULL,
    InvoiceDiscountAmount MONEY NULL,
    InvoiceTaxAmount MONEY NULL,
    CreditorsInvoiceQuantitySold FLOAT NULL,
    CreditorsInvoiceAmount MONEY NULL,
    CreditorsInvoiceDiscountAmount MONEY NULL,
    CreditorsInvoiceTaxAmount MONEY NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, PurchaseProductCode, FinancialYear, FinancialPeriod)
);

CREATE TABLE ProjectPeriodSWProductSales (
    ProjectCode VARCHAR(20) NOT NULL,
    ProductCode VARCHAR(20) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    InvoiceQuantitySold FLOAT NULL,
    InvoiceSalesAmount MONEY NULL,
    InvoiceDiscountAmount MONEY NULL,
    InvoiceTaxAmount MONEY NULL,
    CreditorsInvoiceQuantitySold FLOAT NULL,
    CreditorsInvoiceAmount MONEY NULL,
    CreditorsInvoiceDiscountAmount MONEY NULL,
    CreditorsInvoiceTaxAmount MONEY NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, ProductCode, FinancialYear, FinancialPeriod)
);

-- The description is as long as an invoice item's.
CREATE TABLE ProjectPeriodMiscSales (
    ProjectCode VARCHAR(20) NOT NULL,
    MiscDescription VARCHAR(255) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    InvoiceQuantitySold FLOAT NULL,
    InvoiceSalesAmount MONEY NULL,
    InvoiceDiscountAmount MONEY NULL,
    InvoiceTaxAmount MONEY NULL,
    CreditorsInvoiceQuantitySold FLOAT NULL,
    CreditorsInvoiceAmount MONEY NULL,
    CreditorsInvoiceDiscountAmount MONEY NULL,
    CreditorsInvoiceTaxAmount MONEY NULL,
    CompanyID INTEGER NULL,
    PRIMARY KEY (ProjectCode, MiscDescription, FinancialYear, FinancialPeriod)
);
