-- Capacity and utilisation: how an employee's capacity is counted (1
-- available hours, or worked hours on days without; 2 worked hours; 3
-- available hours; 4 none), by availability period and as the employee's
-- own value where no period holds the day; and the budgets the utilisation
-- reports compare with.
ALTER TABLE EMPLOYEE ADD COLUMN CapacityCalculationOptionID SMALLINT NULL;
ALTER TABLE EmployeeAvailability ADD COLUMN CapacityCalculationOptionID SMALLINT NULL;

-- Budget figures by what they are for ('Employee'), the figure
-- ('Utilisation') and how they are dated ('Effective Date': from sybuDate
-- on, until a later row). The utilisation percentage is kept as entered.
CREATE TABLE Budgets (
    sybuBudgetID IDENTITY,
    sybuBudgetFor VARCHAR(20) NOT NULL,
    sybuBudgetDataType VARCHAR(20) NOT NULL,
    sybuBudgetPeriodType VARCHAR(20) NOT NULL,
    sybuReferenceCode VARCHAR(20) NOT NULL,
    sybuDate DATETIME NOT NULL,
    sybuUtilisationPercentage FLOAT NULL
);
CREATE INDEX IX_Budgets_Reference ON Budgets (sybuReferenceCode, sybuBudgetFor, sybuBudgetDataType, sybuDate);

-- An employee's forecast lines by day, as the capacity and utilisation sums
-- read them. An employee's timesheet lines by day are found by the weeks that
-- hold those days, through IX_DAYSHEETDETAIL_EmployeeWeekProject.
CREATE INDEX IX_ForecastTimesheetDetail_EmployeeDay ON ForecastTimesheetDetail ("Employee Number", "Todays Date");
