-- Indexes the reports' look-ups need, beside the keys of the tables.

-- An employee's posted days of one period: utilisation and capacity sum them
-- by employee, year and period; the key leads with the day.
CREATE INDEX IX_EmployeeDailyPerformanceHours_Period
    ON EmployeeDailyPerformanceHours (EmployeeNumber, FinancialYear, FinancialPeriod);
