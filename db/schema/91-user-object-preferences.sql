-- Each user's settings of a front-end form and its grids, per company: a
-- grid's row holds its sort keys, groups, column layout, row height and open
-- group rows; the form's row ("MAIN FORM") holds its two search-form settings.
CREATE TABLE SystemUserObjectPreferences (
    CompanyID INTEGER NOT NULL,
    SystemUserID VARCHAR(50) NOT NULL,
    ObjectName VARCHAR(100) NOT NULL,
    ObjectControlName VARCHAR(100) NOT NULL,
    ObjectControlNameSubKey VARCHAR(100) NOT NULL DEFAULT 'None',
    GridSortKeysCount INTEGER NULL,
    GridSortKeysItems VARCHAR(4000) NULL,
    GridGroupKeysCount INTEGER NULL,
    GridGroupKeysItems VARCHAR(4000) NULL,
    GridColumnKeysCount SMALLINT NULL,
    GridColumnKeysItems VARCHAR(4000) NULL,
    GridRowHeight INTEGER NULL,
    GridRowsExpanded VARCHAR(2000) NULL,
    IsSearchFormShadeAlternateRows BIT NULL,
    IsSearchFormResultsGridWordWrapped BIT NULL,
    PRIMARY KEY (CompanyID, SystemUserID, ObjectName, ObjectControlName, ObjectControlNameSubKey)
);
