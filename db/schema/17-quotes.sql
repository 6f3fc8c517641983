-- Quotes and orders as far as billing terms and invoice history go.
CREATE TABLE QuoteHeader (
    QuoteNumber VARCHAR(8) NOT NULL PRIMARY KEY,
    CompanyID INTEGER NOT NULL,
    QuoteDescription VARCHAR(100) NULL,
    PricesIncludeGST BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_QuoteHeader_Company ON QuoteHeader (CompanyID, QuoteNumber);

-- The billing terms of a time-and-materials quote or order: a cycle, or specific dates.
CREATE TABLE QuoteBillingTerms (
    pbteQuoteNumber VARCHAR(8) NOT NULL PRIMARY KEY,
    pbteBillingCycleCode VARCHAR(20) NULL,
    pbteUseSpecificDates BIT NULL,
    pbteBillingCyclePatternStartDate DATETIME NULL,
    pbteBillingCyclePatternFinishDate DATETIME NULL,
    pbteDailyRecurrenceDays FLOAT NULL,
    pbteWeeklyRecurrenceWeeks FLOAT NULL,
    pbteWeeklyRecurrenceOnMon BIT NULL,
    pbteWeeklyRecurrenceOnTue BIT NULL,
    pbteWeeklyRecurrenceOnWed BIT NULL,
    pbteWeeklyRecurrenceOnThu BIT NULL,
    pbteWeeklyRecurrenceOnFri BIT NULL,
    pbteWeeklyRecurrenceOnSat BIT NULL,
    pbteWeeklyRecurrenceOnSun BIT NULL,
    pbteMonthlyRecurrenceMonths FLOAT NULL,
    pbteMonthlyRecurrenceOnDay FLOAT NULL,
    pbteYearlyRecurrenceMonth VARCHAR(2) NULL,
    pbteYearlyRecurrenceDayOfMonth FLOAT NULL
);

CREATE TABLE QuoteBillingTermsBillingDates (
    pbtdQuoteNumber VARCHAR(8) NOT NULL,
    pbtdDates DATETIME NOT NULL,
    PRIMARY KEY (pbtdQuoteNumber, pbtdDates)
);

-- One row per invoice an agreed-charge order item ("AC") or billing-schedule item ("BS") appeared on.
CREATE TABLE QuoteItemInvoiceHistory (
    qiihQuoteNumber VARCHAR(8) NOT NULL,
    qiihQuoteLineItemType VARCHAR(2) NOT NULL,
    qiihItemNumber INTEGER NOT NULL,
    qiihInvoiceNumber VARCHAR(8) NOT NULL,
    PRIMARY KEY (qiihQuoteNumber, qiihQuoteLineItemType, qiihItemNumber, qiihInvoiceNumber)
);
