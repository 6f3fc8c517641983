-- What the front-end keeps for its menus: which objects work per company,
-- and the selection criteria a logon saved for an object before calling a component.
CREATE TABLE ObjectControl (
    ObjectID VARCHAR(20) NOT NULL PRIMARY KEY,
    ObjectDescription VARCHAR(100) NULL,
    IsObjectMultiCompany BIT NULL,
    -- Whether the menus offer the object (the permission walk sizes its progress by them).
    ObjectAvailableFromMenu BIT NOT NULL DEFAULT 0
);

CREATE TABLE "Main Menu" (
    symmCompanyID INTEGER NOT NULL,
    symmSystemUserID VARCHAR(50) NOT NULL,
    symmLogonUserPID INTEGER NOT NULL,
    symmObjectID VARCHAR(20) NOT NULL,
    CustomerAnalysis BIT NULL,
    ProjectAnalysis BIT NULL,
    EmployeeAnalysis BIT NULL,
    ServiceAnalysis BIT NULL,
    PRIMARY KEY (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID)
);

CREATE TABLE MainMenuExtended (
    symeCompanyID INTEGER NOT NULL,
    symeSystemUserID VARCHAR(50) NOT NULL,
    symeLogonUserPID INTEGER NOT NULL,
    symeObjectID VARCHAR(20) NOT NULL,
    CustomerAnalysis1 VARCHAR(20) NULL,
    CustomerAnalysis2 VARCHAR(20) NULL,
    CustomerAnalysis3 VARCHAR(20) NULL,
    CustomerAnalysis4 VARCHAR(20) NULL,
    CustomerAnalysis5 VARCHAR(20) NULL,
    CustomerAnalysis6 VARCHAR(20) NULL,
    CustomerAnalysis7 VARCHAR(20) NULL,
    CustomerAnalysis8 VARCHAR(20) NULL,
    CustomerAnalysis9 VARCHAR(20) NULL,
    ProjectAnalysis1 VARCHAR(20) NULL,
    ProjectAnalysis2 VARCHAR(20) NULL,
    ProjectAnalysis3 VARCHAR(20) NULL,
    ProjectAnalysis4 VARCHAR(20) NULL,
    ProjectAnalysis5 VARCHAR(20) NULL,
    ProjectAnalysis6 VARCHAR(20) NULL,
    ProjectAnalysis7 VARCHAR(20) NULL,
    ProjectAnalysis8 VARCHAR(20) NULL,
    ProjectAnalysis9 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis1 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis2 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis3 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis4 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis5 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis6 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis7 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis8 VARCHAR(20) NULL,
    ConsolidatedEmployeeAnalysis9 VARCHAR(20) NULL,
    ConsolidatedServiceAnalysis1 VARCHAR(20) NULL,
    ConsolidatedServiceAnalysis2 VARCHAR(20) NULL,
    ConsolidatedServiceAnalysis3 VARCHAR(20) NULL,
    ConsolidatedServiceAnalysis4 VARCHAR(20) NULL,
    ConsolidatedServiceAnalysis5 VARCHAR(20) NULL,
    ConsolidatedServiceAnalysis6 VARCHAR(20) NULL,
    ConsolidatedServiceAnalysis7 VARCHAR(20) NULL,
    ConsolidatedServiceAnalysis8 VARCHAR(20) NULL,
    ConsolidatedServiceAnalysis9 VARCHAR(20) NULL,
    PRIMARY KEY (symeCompanyID, symeSystemUserID, symeLogonUserPID, symeObjectID)
);
