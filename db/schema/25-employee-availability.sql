-- Employee availability: the periods in which an employee works on a base
-- work calendar, the generated days of every work calendar (base calendars
-- and each employee's master calendar), the employee's own versions of
-- single days, and the maintenance logs of employees and work calendars.

-- One row per calendar date.
CREATE TABLE DAYS (
    Day DATETIME NOT NULL PRIMARY KEY
);

-- One row per work calendar and day. Shift times are kept as "hh:nn" texts;
-- a day without shifts carries "00:00" in all twelve.
CREATE TABLE WorkCalendars (
    wcalCalendarID INTEGER NOT NULL,
    wcalDay DATETIME NOT NULL,
    wcalWorkingDay BIT NULL,
    wcalHours FLOAT NULL,
    wcalUseDefaultTimes BIT NULL,
    wcalNonWorkingTime BIT NULL,
    wcalStartTime1 VARCHAR(8) NULL,
    wcalEndTime1 VARCHAR(8) NULL,
    wcalStartTime2 VARCHAR(8) NULL,
    wcalEndTime2 VARCHAR(8) NULL,
    wcalStartTime3 VARCHAR(8) NULL,
    wcalEndTime3 VARCHAR(8) NULL,
    wcalStartTime4 VARCHAR(8) NULL,
    wcalEndTime4 VARCHAR(8) NULL,
    wcalStartTime5 VARCHAR(8) NULL,
    wcalEndTime5 VARCHAR(8) NULL,
    wcalStartTime6 VARCHAR(8) NULL,
    wcalEndTime6 VARCHAR(8) NULL,
    wcalCompanyID INTEGER NULL,
    PRIMARY KEY (wcalCalendarID, wcalDay)
);

-- An employee's availability periods: from the hire date to the termination
-- date, both included, on the base work calendar CalendarID.
CREATE TABLE EmployeeAvailability (
    EmployeeNumber VARCHAR(20) NOT NULL,
    HireDate DATETIME NOT NULL,
    TerminationDate DATETIME NULL,
    CalendarID INTEGER NULL,
    PRIMARY KEY (EmployeeNumber, HireDate)
);
CREATE INDEX IX_EmployeeAvailability_CalendarID ON EmployeeAvailability (CalendarID);

-- An employee's own version of single days of a base calendar.
CREATE TABLE WorkCalendarsEmployeeOverrides (
    wceoEmployeeNumber VARCHAR(20) NOT NULL,
    wceoCalendarID INTEGER NOT NULL,
    wceoDate DATETIME NOT NULL,
    wceoNonWorkingTime BIT NULL,
    wceoDailyAvailableHours FLOAT NULL,
    wceoUseDefaultTimes BIT NULL,
    wceoStartTime1 VARCHAR(8) NULL,
    wceoEndTime1 VARCHAR(8) NULL,
    wceoStartTime2 VARCHAR(8) NULL,
    wceoEndTime2 VARCHAR(8) NULL,
    wceoStartTime3 VARCHAR(8) NULL,
    wceoEndTime3 VARCHAR(8) NULL,
    wceoStartTime4 VARCHAR(8) NULL,
    wceoEndTime4 VARCHAR(8) NULL,
    wceoStartTime5 VARCHAR(8) NULL,
    wceoEndTime5 VARCHAR(8) NULL,
    wceoStartTime6 VARCHAR(8) NULL,
    wceoEndTime6 VARCHAR(8) NULL,
    wceoCompanyID INTEGER NULL,
    PRIMARY KEY (wceoEmployeeNumber, wceoCalendarID, wceoDate)
);

-- One row per change made to an employee's data: the front-end object that
-- made it, the field ("All Fields" for a whole record), when and by whom. A
-- second row for the same change within the same second is refused.
CREATE TABLE EmployeeMaintenanceLog (
    EmployeeNumber VARCHAR(20) NOT NULL,
    ObjectID VARCHAR(20) NOT NULL,
    FieldName VARCHAR(100) NOT NULL,
    MaintenanceDateTime DATETIME NOT NULL,
    EmployeeEffectiveDate DATETIME NULL,
    MaintenanceOption VARCHAR(20) NULL,
    SystemUserID VARCHAR(50) NULL,
    OldFieldValue VARCHAR(255) NULL,
    NewFieldValue VARCHAR(255) NULL,
    PRIMARY KEY (EmployeeNumber, ObjectID, FieldName, MaintenanceDateTime)
);

-- The same for work calendars.
CREATE TABLE WorkCalendarMaintenanceLog (
    WorkCalendarID INTEGER NOT NULL,
    ObjectID VARCHAR(20) NOT NULL,
    FieldName VARCHAR(100) NOT NULL,
    MaintenanceDateTime DATETIME NOT NULL,
    WorkCalendarDay DATETIME NULL,
    CompanyID INTEGER NULL,
    MaintenanceOption VARCHAR(20) NULL,
    SystemUserID VARCHAR(50) NULL,
    OldFieldValue VARCHAR(255) NULL,
    NewFieldValue VARCHAR(255) NULL,
    PRIMARY KEY (WorkCalendarID, ObjectID, FieldName, MaintenanceDateTime)
);

-- The employees as the front-end and the plans name them. An employee's
-- master calendar is the work calendar named after the employee's name
-- ("First Surname", a missing part as empty) and number.
CREATE VIEW vwORLANEMPLOYEE AS
SELECT EMPLOYEE."Employee Number" AS "Employee Number",
       CONCAT(EMPLOYEE."First Name", ' ', EMPLOYEE.Surname) AS "Employee Name",
       CONCAT(EMPLOYEE."First Name", ' ', EMPLOYEE.Surname, ' Master Calendar-', EMPLOYEE."Employee Number")
           AS "Employee Master Calendar Name"
FROM EMPLOYEE;
