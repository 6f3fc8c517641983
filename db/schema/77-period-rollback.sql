-- The rollback of a financial period.

-- The manual prepayments a rollback found in the period, kept under the
-- rollback's number and time (to the minute), with the logon that ran it.
-- A rollback id is used once: one more than the highest kept gives a fresh one.
CREATE TABLE ProjectManualPrepaymentsRollbackHistory (
    mpreRollbackID INTEGER NOT NULL,
    mpreRollbackDateTime DATETIME NOT NULL,
    mpreSystemUserID VARCHAR(50) NULL,
    CompanyID INTEGER NOT NULL,
    ProjectCode VARCHAR(20) NOT NULL,
    Side VARCHAR(1) NOT NULL,
    FinancialYear VARCHAR(4) NOT NULL,
    FinancialPeriod VARCHAR(2) NOT NULL,
    ItemNumber INTEGER NOT NULL,
    Reference VARCHAR(10) NULL,
    ServiceID VARCHAR(20) NULL,
    EmployeeNumber VARCHAR(20) NULL,
    QuoteNumber VARCHAR(8) NULL,
    OpeningBalance MONEY NULL,
    PrepaymentAmount MONEY NULL,
    ClosingBalance MONEY NULL,
    Notes TEXT NULL,
    PRIMARY KEY (mpreRollbackID, CompanyID, ProjectCode, Side, FinancialYear, FinancialPeriod, ItemNumber)
);

-- What the rollback of the period's marks searches lines by: only lines
-- whose accrual was reversed, which the lines' other rewrites leave alone.
CREATE INDEX IX_DAYSHEETDETAIL_ReverseAccrual ON DAYSHEETDETAIL (DebtorReverseAccrualFinancialYear, DebtorReverseAccrualFinancialPeriod)
    WHERE DebtorReverseAccrualFinancialYear IS NOT NULL;
