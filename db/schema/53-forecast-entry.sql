-- Forecast entry: one header per employee and week of forecast hours; the
-- week's day rows are ForecastTimesheetDetail's.
CREATE TABLE ForecastTimesheetHeader (
    "Week End Date" DATETIME NOT NULL,
    "Employee Number" VARCHAR(20) NOT NULL,
    WeeklyNotes TEXT NULL,
    LastUpdatedDateTime DATETIME NULL,
    LastUpdatedBySystemUserID VARCHAR(50) NULL,
    PRIMARY KEY ("Week End Date", "Employee Number")
);
