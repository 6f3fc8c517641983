-- The billing values report: the quotes and orders a run has selected, one
-- row per logon and number (the column keeps its name although it holds a
-- quote or order number).
CREATE WORK TABLE wkProjectCode (
    wkpcSystemUserID VARCHAR(50) NOT NULL,
    wkpcSystemPID INTEGER NOT NULL,
    ProjectCode VARCHAR(8) NOT NULL,
    PRIMARY KEY (wkpcSystemUserID, wkpcSystemPID, ProjectCode)
);

-- The report's procedures find a row by logon, quote or order and project.
CREATE INDEX IX_wkForecastBillings_Project ON wkForecastBillings (wkfbSystemUserID, wkfbSystemPID, wkfbQuoteNumber, wkfbProjectCode);
