-- Invoice creation: a work line of an invoice found by the unique key of the
-- timesheet line it was made from, as the write-back of invoice numbers
-- reads it for each timesheet line. The line's key leads: a logon compared
-- as a bound text does not use an index on PostgreSQL's case-blind text.
CREATE INDEX IX_wkCustomerServiceReport_Timesheet ON wkCustomerServiceReport
    (DaysheetDetailWeekEndDate, EmployeeNumber, DaysheetDetailItemNumber, Date, Item, wcspSystemPID, wcspSystemUserID);
