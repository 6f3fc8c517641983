-- Approved timesheet lines by employee, week and project: the actual hours
-- pivot sums them by these keys, and reads them in this order beside the
-- timesheet headers' own key, with no sort and no table of groups.
CREATE INDEX IX_DAYSHEETDETAIL_EmployeeWeekProject
    ON DAYSHEETDETAIL ("Employee Number", "Week End Date", "Project Code", ProjectCompanyID, EmployeeCompanyID);
