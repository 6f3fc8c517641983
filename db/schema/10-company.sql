-- Companies, their currencies and tax codes, and the exchange rates between currencies.
CREATE TABLE CurrencyCodes (
    cucoCurrencyCode VARCHAR(3) NOT NULL PRIMARY KEY,
    cucoCurrencyName VARCHAR(50) NULL,
    cucoCurrencyAbbreviatedName VARCHAR(20) NULL,
    cucoCurrencySymbol VARCHAR(5) NULL,
    cucoCurrencyDigitsAfterDecimal SMALLINT NULL,
    cucoCurrencyDecimalSymbol VARCHAR(3) NULL,
    cucoCurrencyDigitGrouping SMALLINT NULL,
    cucoCurrencyDigitGroupSizes VARCHAR(10) NULL,
    cucoCurrencyDigitGroupingSymbol VARCHAR(3) NULL,
    cucoCurrencyPositivePattern SMALLINT NULL,
    cucoCurrencyNegativePattern SMALLINT NULL
);

CREATE TABLE Company (
    CompanyID INTEGER NOT NULL PRIMARY KEY,
    CompanyName VARCHAR(100) NULL,
    CompanyAbbreviatedName VARCHAR(20) NULL,
    CurrencyCode VARCHAR(3) NULL,
    TaxSystem SMALLINT NULL,
    ZeroRatedGSTFreeCode VARCHAR(10) NULL,
    DefaultGSTTaxCode VARCHAR(10) NULL,
    WholesaleCompany BIT NULL,
    PriceIncludesGST BIT NULL,
    DefaultInvoiceType VARCHAR(10) NULL,
    DefaultCreditNoteType VARCHAR(10) NULL,
    -- The consolidated analysis codes selections of employees' companies test.
    ConsolidatedAnalysisCode1 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode2 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode3 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode4 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode5 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode6 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode7 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode8 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode9 VARCHAR(20) NULL,
    -- What printed invoices show: the logo picture file and the tax caption.
    InvoiceLogoFileName VARCHAR(255) NULL,
    GSTText VARCHAR(50) NULL
);

CREATE TABLE TaxCodes (
    CompanyID INTEGER NOT NULL,
    tcdeTaxCode VARCHAR(10) NOT NULL,
    tcdeDescription VARCHAR(50) NULL,
    tcdeTaxRate FLOAT NULL,
    PRIMARY KEY (CompanyID, tcdeTaxCode)
);

-- One rate per currency pair, rate type and effective day: an amount in the
-- base currency times the rate is the amount in the foreign currency.
CREATE TABLE CurrencyExchangeRates (
    cuexBaseCurrencyCode VARCHAR(3) NOT NULL,
    cuexForeignCurrencyCode VARCHAR(3) NOT NULL,
    cuexCurrencyType VARCHAR(8) NOT NULL,
    cuexEffectiveDate DATETIME NOT NULL,
    cuexExchangeRate FLOAT NOT NULL,
    cuexLastUpdatedBySystemUserID VARCHAR(50) NULL,
    cuexLastUpdatedDateTime DATETIME NULL,
    PRIMARY KEY (cuexBaseCurrencyCode, cuexForeignCurrencyCode, cuexCurrencyType, cuexEffectiveDate)
);
