-- Approved timesheet lines by employee, week and project: the actual hours
-- pivot sums them by these keys, and reads them in this order beside the
-- timesheet headers' own key, with no sort and no table of groups. Also what
-- an employee's lines of a span of days are found by (capacity and
-- utilisation, the approval and invoicing filters, the analysis report,
-- accrual numbers): each names the weeks that hold its days.
CREATE INDEX IX_DAYSHEETDETAIL_EmployeeWeekProject
    ON DAYSHEETDETAIL ("Employee Number", "Week End Date", "Project Code", ProjectCompanyID, EmployeeCompanyID);
