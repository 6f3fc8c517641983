-- The period-end adjustments of accruals and prepayments.

-- The projects a logon's adjustment run is to update, with what each has
-- in the period; filled and cleared by the adjustment procedures.
CREATE WORK TABLE wkFinancialPeriodEndProjects (
    wfppSystemUserID VARCHAR(50) NOT NULL,
    wfppSystemPID INTEGER NOT NULL,
    wfppProjectCode VARCHAR(20) NOT NULL,
    wfppCompanyID INTEGER NULL,
    wfppDebtorPrepaymentsExist BIT NOT NULL,
    wfppDebtorAccrualsExist BIT NOT NULL,
    wfppCreditorPrepaymentsExist BIT NOT NULL,
    wfppCreditorAccrualsExist BIT NOT NULL,
    wfppDebtorInvoicesExist BIT NOT NULL,
    wfppCreditorInvoicesExist BIT NOT NULL,
    wfppDebtorIsEarnedRevenueByProjectPercentComplete BIT NOT NULL,
    PRIMARY KEY (wfppSystemUserID, wfppSystemPID, wfppProjectCode)
);

-- Prepayments the accounts team enters, by project, side ("D" debtor
-- revenue invoiced ahead, "C" creditor cost paid ahead), period and item.
-- A row carried from the period before holds the earlier closing balance
-- as its opening balance under the same item; the closing balance is the
-- opening balance plus the period's amount.
CREATE TABLE ProjectManualPrepayments (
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
    PRIMARY KEY (CompanyID, ProjectCode, Side, FinancialYear, FinancialPeriod, ItemNumber)
);
