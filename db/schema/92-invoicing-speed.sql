-- Invoice creation: a work line of an invoice found by the unique key of the
-- timesheet line it was made from, as the write-back of invoice numbers
-- reads it for each timesheet line.
CREATE INDEX IX_wkCustomerServiceReport_Timesheet ON wkCustomerServiceReport
    (wcspSystemUserID, wcspSystemPID, Item, DaysheetDetailWeekEndDate, EmployeeNumber, DaysheetDetailItemNumber, Date);
