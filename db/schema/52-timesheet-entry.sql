-- Timesheet entry: what the weekly grid looks up (each company's open weeks,
-- the services' costing items, work types, the projects' time-entry
-- increments), and the day rows each logon's grid was loaded from.

-- A company's week is open for actual time when its row says so or says nothing.
CREATE TABLE WeekEndCompanyControl (
    CompanyID INTEGER NOT NULL,
    WeekEndDate DATETIME NOT NULL,
    TimesheetOpen BIT NULL,
    -- Open for forecast hours when it says so or says nothing.
    ForecastOpen BIT NULL,
    PRIMARY KEY (CompanyID, WeekEndDate)
);

CREATE TABLE Costing (
    ItemNumber SMALLINT NOT NULL PRIMARY KEY,
    Description VARCHAR(100) NULL
);

-- The costing items a service is booked under.
CREATE TABLE ServiceCosting (
    ServiceID VARCHAR(20) NOT NULL,
    ItemNumber SMALLINT NOT NULL,
    PRIMARY KEY (ServiceID, ItemNumber)
);

-- "1": a change record of SCO; "3": a request of RequestMaster.
CREATE TABLE WORKTYPES (
    "Work Type" VARCHAR(2) NOT NULL PRIMARY KEY,
    "Work Type Description" VARCHAR(100) NULL
);

-- The steps in which a project's time is entered ("0.25" of an hour and so on).
CREATE TABLE TimeEntryIncrements (
    tincTimeEntryIncrementsID INTEGER NOT NULL PRIMARY KEY,
    tincTimeEntryIncrement VARCHAR(20) NULL,
    tincDescription VARCHAR(100) NULL
);

-- The week a logon's grid last loaded, with a fingerprint of the week's day
-- rows as they then stood: a save of the week whose day rows no longer match
-- it was made over someone else's change, and is refused.
CREATE WORK TABLE wkTimesheetEntryWeek (
    wkiwSystemUserID VARCHAR(50) NOT NULL,
    wkiwSystemPID INTEGER NOT NULL,
    wkiwTimeOrForecastID INTEGER NOT NULL,
    wkiwWeekEndDate DATETIME NOT NULL,
    wkiwEmployeeNumber VARCHAR(20) NOT NULL,
    wkiwDaysheetFingerprint VARCHAR(40) NOT NULL,
    PRIMARY KEY (wkiwSystemUserID, wkiwSystemPID, wkiwTimeOrForecastID)
);
