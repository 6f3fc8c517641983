-- The utilisation reports: their criteria, the work table they write, and
-- every availability period of an employee with the company it is worked for.

-- The range of a report by week (the financial period range is the billing
-- figures' columns), and the one company it is restricted to (0 or Null for all).
ALTER TABLE "Main Menu" ADD COLUMN ManagementWeekEndFrom DATETIME NULL;
ALTER TABLE "Main Menu" ADD COLUMN ManagementWeekEndTo DATETIME NULL;
ALTER TABLE "Main Menu" ADD COLUMN FromSCOId INTEGER NULL;

-- Employee figures of the utilisation reports, by logon and report object
-- ("HRMFC030": utilisation against capacity by period or week; "HRMFC031":
-- weekly hours by kind). A row holds either a period or a week end date.
CREATE WORK TABLE wkGenericEmployeeMapping (
    wkugID IDENTITY,
    wkugSystemUserID VARCHAR(50) NOT NULL,
    wkugSystemPID INTEGER NOT NULL,
    wkugObjectID VARCHAR(20) NOT NULL,
    wkugFinancialYear VARCHAR(4) NULL,
    wkugFinancialPeriod VARCHAR(2) NULL,
    wkugWeekEndDate DATETIME NULL,
    wkugEmployeeNumber VARCHAR(20) NULL,
    wkugEmployeeName VARCHAR(101) NULL,
    wkugEmployeeProfitCentre VARCHAR(10) NULL,
    wkugEmployeeProfitCentreDescription VARCHAR(100) NULL,
    wkugActualHours FLOAT NULL,
    wkugBillableHours FLOAT NULL,
    wkugLeaveHours FLOAT NULL,
    wkugTrainingHours FLOAT NULL,
    wkugNonBillableHours FLOAT NULL,
    wkugUtilisation FLOAT NULL,
    wkugCapacity FLOAT NULL,
    wkugUtilisationPercent FLOAT NULL,
    wkugReportCriteria VARCHAR(255) NULL
);
CREATE INDEX IX_wkGenericEmployeeMapping_Logon ON wkGenericEmployeeMapping (wkugSystemUserID, wkugSystemPID, wkugObjectID);
