-- What the budget pivots read beyond the capacity work's utilisation
-- budgets: project budgets by financial year and period, with an amount
-- for each kind, and a project's charge basis and billable flag.
ALTER TABLE Budgets ADD COLUMN sybuYear VARCHAR(4) NULL;
ALTER TABLE Budgets ADD COLUMN sybuPeriod VARCHAR(2) NULL;
ALTER TABLE Budgets ADD COLUMN sybuServiceAmount MONEY NULL;
ALTER TABLE Budgets ADD COLUMN sybuPurchasedProductAmount MONEY NULL;
ALTER TABLE Budgets ADD COLUMN sybuSoftwareProductAmount MONEY NULL;
ALTER TABLE Budgets ADD COLUMN sybuMiscAmount MONEY NULL;
CREATE INDEX IX_Budgets_Kind ON Budgets (sybuBudgetFor, sybuBudgetDataType, sybuBudgetPeriodType, sybuDate);

ALTER TABLE PROJECT ADD COLUMN ProjectType VARCHAR(2) NULL;
ALTER TABLE PROJECT ADD COLUMN Billable BIT NULL;
