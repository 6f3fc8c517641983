-- The financial calendar: calendar types, their periods, and the weeks and days.
CREATE TABLE FinancialCalendarTypes (
    CalendarType VARCHAR(20) NOT NULL PRIMARY KEY,
    CalendarTypeDescription VARCHAR(100) NULL,
    DefaultTypeFlag BIT NULL
);

-- One row per calendar type and period; both dates belong to the period.
CREATE TABLE FinancialCalendar (
    FinancialCalendarID IDENTITY,
    CalendarType VARCHAR(20) NOT NULL,
    FinancialYear VARCHAR(4) NULL,
    FinancialPeriod VARCHAR(2) NULL,
    StartDate DATETIME NULL,
    EndDate DATETIME NULL
);
CREATE INDEX IX_FinancialCalendar_Dates ON FinancialCalendar (CalendarType, StartDate, EndDate);
CREATE INDEX IX_FinancialCalendar_Period ON FinancialCalendar (CalendarType, FinancialYear, FinancialPeriod);

-- One row per week, named by its week end date, with the management year and period it counts in.
CREATE TABLE WEEKS (
    "Week End Date" DATETIME NOT NULL PRIMARY KEY,
    Year VARCHAR(4) NULL,
    Period VARCHAR(2) NULL
);

-- One row per calendar day, naming the week end date of its week.
CREATE TABLE WEEKENDDAYS (
    Days DATETIME NOT NULL PRIMARY KEY,
    "Week End Date" DATETIME NULL
);
CREATE INDEX IX_WEEKENDDAYS_WeekEndDate ON WEEKENDDAYS ("Week End Date");
