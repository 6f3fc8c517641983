-- The weekly resource timesheet analysis: its work table, and the
-- supplier facts its selections read.

-- The company of the supplier a contract employee's criteria name.
ALTER TABLE "Main Menu" ADD COLUMN SupplierCodeCompanyID INTEGER NULL;
-- The supplier a contract employee's week was worked through.
ALTER TABLE WeekEndTimeControl ADD COLUMN wetcSupplierCode VARCHAR(20) NULL;
-- The analysis codes a consolidated supplier analysis selects suppliers by.
ALTER TABLE Supplier ADD COLUMN ConsolidatedAnalysisCode1 VARCHAR(20) NULL;
ALTER TABLE Supplier ADD COLUMN ConsolidatedAnalysisCode2 VARCHAR(20) NULL;
ALTER TABLE Supplier ADD COLUMN ConsolidatedAnalysisCode3 VARCHAR(20) NULL;
ALTER TABLE Supplier ADD COLUMN ConsolidatedAnalysisCode4 VARCHAR(20) NULL;
ALTER TABLE Supplier ADD COLUMN ConsolidatedAnalysisCode5 VARCHAR(20) NULL;
ALTER TABLE Supplier ADD COLUMN ConsolidatedAnalysisCode6 VARCHAR(20) NULL;
ALTER TABLE Supplier ADD COLUMN ConsolidatedAnalysisCode7 VARCHAR(20) NULL;
ALTER TABLE Supplier ADD COLUMN ConsolidatedAnalysisCode8 VARCHAR(20) NULL;
ALTER TABLE Supplier ADD COLUMN ConsolidatedAnalysisCode9 VARCHAR(20) NULL;

-- One logon's analysis: per week end date, employee and section one total
-- row, or one row per line (forecast, plan and actual detail). Day d is the
-- d-th date of the week in WEEKENDDAYS. Every row repeats the report's
-- options for the printed report. No unique key beyond the row's own: plan
-- rows of two projects may share week, employee, section and task id.
CREATE WORK TABLE wkTimesheetReport (
    wktrUniqueID IDENTITY,
    wktrSystemUserID VARCHAR(50) NOT NULL,
    wktrSystemPID INTEGER NOT NULL,
    wktrWeekEndDate DATETIME NULL,
    wktrEmployeeNumber VARCHAR(20) NULL,
    -- 1 on total rows; the line's item number, or the plan task's unique id.
    wktrItemNumber INTEGER NULL,
    wktrSectionID SMALLINT NULL,
    wktrDate1Hours FLOAT NULL,
    wktrDate2Hours FLOAT NULL,
    wktrDate3Hours FLOAT NULL,
    wktrDate4Hours FLOAT NULL,
    wktrDate5Hours FLOAT NULL,
    wktrDate6Hours FLOAT NULL,
    wktrDate7Hours FLOAT NULL,
    wktrTotalHours FLOAT NULL,
    wktrEmployeeName VARCHAR(101) NULL,
    wktrSectionName VARCHAR(50) NULL,
    wktrPrintActivity BIT NULL,
    wktrPrintDays BIT NULL,
    wktrPrintChargeHours BIT NULL,
    wktrPrintRatePerHour BIT NULL,
    wktrIncludeSignOff BIT NULL,
    wktrPrintCustomerReference BIT NULL,
    wktrPageBreakEmployee BIT NULL,
    wktrPageBreakEmployeeWeek BIT NULL,
    wktrGrandTotalEmployee BIT NULL,
    wktrFromUncommitted VARCHAR(20) NULL,
    wktrToUncommitted VARCHAR(20) NULL,
    wktrFromOvercommitted VARCHAR(20) NULL,
    wktrToOvercommitted VARCHAR(20) NULL,
    wktrFromUtilisation VARCHAR(20) NULL,
    wktrToUtilisation VARCHAR(20) NULL,
    wktrCustomerQuoteNumber1 VARCHAR(20) NULL,
    wktrCustomerQuoteNumber2 VARCHAR(20) NULL,
    -- "Posted" or "All".
    wktrReportActualHours VARCHAR(10) NULL,
    -- The chosen sections; the daily and summary sections as "daily|summary".
    wktrCustomerReference VARCHAR(100) NULL,
    wktrProjectCategoryName VARCHAR(100) NULL,
    wktrProjectCode VARCHAR(20) NULL,
    wktrServiceID VARCHAR(20) NULL,
    wktrServiceItemNumber SMALLINT NULL,
    wktrActivity VARCHAR(255) NULL,
    wktrWorkType VARCHAR(2) NULL,
    wktrWorkId VARCHAR(20) NULL,
    wktrWorkTypeDescription VARCHAR(100) NULL,
    wktrProjectTitle VARCHAR(100) NULL,
    wktrCustomerName VARCHAR(100) NULL,
    wktrCustomerCode VARCHAR(20) NULL,
    wktrServiceDescription VARCHAR(100) NULL,
    wktrBillable1 BIT NULL,
    wktrBillable2 BIT NULL,
    wktrBillable3 BIT NULL,
    wktrBillable4 BIT NULL,
    wktrBillable5 BIT NULL,
    wktrBillable6 BIT NULL,
    wktrBillable7 BIT NULL,
    wktrServiceChargeBasis1 VARCHAR(2) NULL,
    wktrServiceChargeBasis2 VARCHAR(2) NULL,
    wktrServiceChargeBasis3 VARCHAR(2) NULL,
    wktrServiceChargeBasis4 VARCHAR(2) NULL,
    wktrServiceChargeBasis5 VARCHAR(2) NULL,
    wktrServiceChargeBasis6 VARCHAR(2) NULL,
    wktrServiceChargeBasis7 VARCHAR(2) NULL,
    wktrExcludeFromCapacity BIT NULL,
    -- "Utilisation %" rows: "F/castTot" or "ActTot", and the week's totals.
    wktrReportPlanHours VARCHAR(10) NULL,
    wktrHoursBilled1 FLOAT NULL,
    wktrHoursBilled2 FLOAT NULL,
    wktrHoursBilled3 FLOAT NULL,
    wktrHoursBilled4 FLOAT NULL,
    wktrHoursBilled5 FLOAT NULL,
    wktrHoursBilled6 FLOAT NULL,
    wktrHoursBilled7 FLOAT NULL,
    wktrHoursBilled8 FLOAT NULL,
    wktrHoursBilled9 FLOAT NULL,
    wktrHoursBilled10 FLOAT NULL,
    wktrHoursBilled11 FLOAT NULL,
    wktrHoursBilled12 FLOAT NULL,
    wktrHoursBilled13 FLOAT NULL,
    wktrHoursBilled14 FLOAT NULL
);
CREATE INDEX IX_wkTimesheetReport_Logon ON wkTimesheetReport (wktrSystemPID, wktrSystemUserID, wktrWeekEndDate, wktrEmployeeNumber, wktrSectionID);
