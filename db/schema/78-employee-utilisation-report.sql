-- The employee utilisation report: its work table, the criterion that keeps
-- the report to active employees and the names of the numbered analysis codes
-- its sub-totals are captioned with.

ALTER TABLE "Main Menu" ADD COLUMN PrintActiveEmployeesOnly BIT NULL;

-- The name of each numbered analysis code of a table ("Employee", code "1"
-- to "9"), by company (0 for every company).
CREATE TABLE AnalysisCodeNames (
    CompanyID INTEGER NOT NULL,
    AnalysisTableID VARCHAR(20) NOT NULL,
    AnalysisCodeID VARCHAR(2) NOT NULL,
    AnalysisCodeName VARCHAR(100) NULL,
    PRIMARY KEY (CompanyID, AnalysisTableID, AnalysisCodeID)
);

-- One row per reported employee of a logon: twelve period (or week) columns
-- of budget, forecast, actual or variance utilisation, six period-to-date and
-- year-to-date columns, and the criteria text the layout reads its headings,
-- sort field and options from ("|"-separated).
CREATE WORK TABLE wkEmployeeUtilisation (
    wkeuID IDENTITY,
    wkeuSystemUserID VARCHAR(50) NOT NULL,
    wkeuSystemPID INTEGER NOT NULL,
    wkeuKeySection SMALLINT NULL,
    wkeuKeySectionName VARCHAR(50) NULL,
    wkeuOtherFieldName VARCHAR(100) NULL,
    wkeuKeyFieldCode VARCHAR(20) NULL,
    wkeuKeyFieldName VARCHAR(101) NULL,
    wkeuFinancialPeriodUtilisation01 FLOAT NULL, wkeuFinancialPeriodUtilisation02 FLOAT NULL,
    wkeuFinancialPeriodUtilisation03 FLOAT NULL, wkeuFinancialPeriodUtilisation04 FLOAT NULL,
    wkeuFinancialPeriodUtilisation05 FLOAT NULL, wkeuFinancialPeriodUtilisation06 FLOAT NULL,
    wkeuFinancialPeriodUtilisation07 FLOAT NULL, wkeuFinancialPeriodUtilisation08 FLOAT NULL,
    wkeuFinancialPeriodUtilisation09 FLOAT NULL, wkeuFinancialPeriodUtilisation10 FLOAT NULL,
    wkeuFinancialPeriodUtilisation11 FLOAT NULL, wkeuFinancialPeriodUtilisation12 FLOAT NULL,
    wkeuFinancialPeriodCapacity01 FLOAT NULL, wkeuFinancialPeriodCapacity02 FLOAT NULL,
    wkeuFinancialPeriodCapacity03 FLOAT NULL, wkeuFinancialPeriodCapacity04 FLOAT NULL,
    wkeuFinancialPeriodCapacity05 FLOAT NULL, wkeuFinancialPeriodCapacity06 FLOAT NULL,
    wkeuFinancialPeriodCapacity07 FLOAT NULL, wkeuFinancialPeriodCapacity08 FLOAT NULL,
    wkeuFinancialPeriodCapacity09 FLOAT NULL, wkeuFinancialPeriodCapacity10 FLOAT NULL,
    wkeuFinancialPeriodCapacity11 FLOAT NULL, wkeuFinancialPeriodCapacity12 FLOAT NULL,
    wkeuFinancialPeriodActual01 FLOAT NULL, wkeuFinancialPeriodActual02 FLOAT NULL,
    wkeuFinancialPeriodActual03 FLOAT NULL, wkeuFinancialPeriodActual04 FLOAT NULL,
    wkeuFinancialPeriodActual05 FLOAT NULL, wkeuFinancialPeriodActual06 FLOAT NULL,
    wkeuFinancialPeriodActual07 FLOAT NULL, wkeuFinancialPeriodActual08 FLOAT NULL,
    wkeuFinancialPeriodActual09 FLOAT NULL, wkeuFinancialPeriodActual10 FLOAT NULL,
    wkeuFinancialPeriodActual11 FLOAT NULL, wkeuFinancialPeriodActual12 FLOAT NULL,
    wkeuFinancialPeriodForecast01 FLOAT NULL, wkeuFinancialPeriodForecast02 FLOAT NULL,
    wkeuFinancialPeriodForecast03 FLOAT NULL, wkeuFinancialPeriodForecast04 FLOAT NULL,
    wkeuFinancialPeriodForecast05 FLOAT NULL, wkeuFinancialPeriodForecast06 FLOAT NULL,
    wkeuFinancialPeriodForecast07 FLOAT NULL, wkeuFinancialPeriodForecast08 FLOAT NULL,
    wkeuFinancialPeriodForecast09 FLOAT NULL, wkeuFinancialPeriodForecast10 FLOAT NULL,
    wkeuFinancialPeriodForecast11 FLOAT NULL, wkeuFinancialPeriodForecast12 FLOAT NULL,
    wkeuFinancialPeriodUtilisationPercent01 FLOAT NULL, wkeuFinancialPeriodUtilisationPercent02 FLOAT NULL,
    wkeuFinancialPeriodUtilisationPercent03 FLOAT NULL, wkeuFinancialPeriodUtilisationPercent04 FLOAT NULL,
    wkeuFinancialPeriodUtilisationPercent05 FLOAT NULL, wkeuFinancialPeriodUtilisationPercent06 FLOAT NULL,
    wkeuFinancialPeriodUtilisationPercent07 FLOAT NULL, wkeuFinancialPeriodUtilisationPercent08 FLOAT NULL,
    wkeuFinancialPeriodUtilisationPercent09 FLOAT NULL, wkeuFinancialPeriodUtilisationPercent10 FLOAT NULL,
    wkeuFinancialPeriodUtilisationPercent11 FLOAT NULL, wkeuFinancialPeriodUtilisationPercent12 FLOAT NULL,
    wkeuFinancialPeriodPTDUtilisation FLOAT NULL,
    wkeuFinancialPeriodPTDCapacity FLOAT NULL,
    wkeuFinancialPeriodPTDUtilisationPercent FLOAT NULL,
    wkeuFinancialPeriodPTDUtilisation02 FLOAT NULL,
    wkeuFinancialPeriodPTDCapacity02 FLOAT NULL,
    wkeuFinancialPeriodPTDUtilisationPercent02 FLOAT NULL,
    wkeuFinancialPeriodPTDUtilisation03 FLOAT NULL,
    wkeuFinancialPeriodPTDCapacity03 FLOAT NULL,
    wkeuFinancialPeriodPTDUtilisationPercent03 FLOAT NULL,
    wkeuFinancialPeriodYTDUtilisation FLOAT NULL,
    wkeuFinancialPeriodYTDCapacity FLOAT NULL,
    wkeuFinancialPeriodYTDUtilisationPercent FLOAT NULL,
    wkeuFinancialPeriodYTDUtilisation02 FLOAT NULL,
    wkeuFinancialPeriodYTDCapacity02 FLOAT NULL,
    wkeuFinancialPeriodYTDUtilisationPercent02 FLOAT NULL,
    wkeuFinancialPeriodYTDUtilisation03 FLOAT NULL,
    wkeuFinancialPeriodYTDCapacity03 FLOAT NULL,
    wkeuFinancialPeriodYTDUtilisationPercent03 FLOAT NULL,
    wkeuReportCriteria VARCHAR(2000) NULL
);
CREATE INDEX IX_wkEmployeeUtilisation_Logon ON wkEmployeeUtilisation (wkeuSystemUserID, wkeuSystemPID);
