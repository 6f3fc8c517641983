-- General-ledger control codes per customer, project, tax code and company,
-- grouped by a G/L code group.
CREATE TABLE CustomerGeneralLedgerControlCodes (
    CompanyID INTEGER NOT NULL,
    cglcCustomerCode VARCHAR(20) NOT NULL,
    cglcTransactionType VARCHAR(30) NOT NULL,
    cglcCodeGroupID SMALLINT NOT NULL,
    cglcGLDebtorCode VARCHAR(30) NULL,
    PRIMARY KEY (CompanyID, cglcCustomerCode, cglcTransactionType, cglcCodeGroupID)
);

CREATE TABLE ProjectGeneralLedgerControlCodes (
    CompanyID INTEGER NOT NULL,
    pglcProjectCode VARCHAR(20) NOT NULL,
    pglcCodeGroupID SMALLINT NOT NULL,
    pglcTransactionType VARCHAR(30) NOT NULL,
    pglcItemType VARCHAR(20) NOT NULL,
    pglcGLIncomeExpenseCode VARCHAR(30) NULL,
    pglcGLDiscountCode VARCHAR(30) NULL,
    PRIMARY KEY (CompanyID, pglcProjectCode, pglcCodeGroupID, pglcTransactionType, pglcItemType)
);

CREATE TABLE TaxGeneralLedgerControlCodes (
    CompanyID INTEGER NOT NULL,
    tglcTaxCode VARCHAR(10) NOT NULL,
    tglcCodeGroupID SMALLINT NOT NULL,
    tglcTaxCollectedGeneralLedgerCode VARCHAR(30) NULL,
    PRIMARY KEY (CompanyID, tglcTaxCode, tglcCodeGroupID)
);

CREATE TABLE GeneralLedgerAccountCodes (
    glacAccountID IDENTITY,
    CompanyID INTEGER NOT NULL,
    glacCodeGroupID SMALLINT NOT NULL,
    glacAccountCode VARCHAR(30) NULL,
    glacAccountDescription VARCHAR(100) NULL,
    glacIsServiceRevenueOffset BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_GeneralLedgerAccountCodes_Group ON GeneralLedgerAccountCodes (CompanyID, glacCodeGroupID);
