-- Employees with their supervisors and loaded cost rates, customer contacts,
-- employees' own charge processes on projects, and each employee's weeks.
CREATE TABLE EMPLOYEE (
    "Employee Number" VARCHAR(20) NOT NULL PRIMARY KEY,
    "First Name" VARCHAR(50) NULL,
    Surname VARCHAR(50) NULL,
    CompanyID INTEGER NULL,
    -- The employee number of the employee's supervisor.
    Supervisor VARCHAR(20) NULL,
    ProfitCentre VARCHAR(10) NULL,
    LineOfBusinessCode VARCHAR(20) NULL,
    ConsolidatedAnalysisCode1 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode2 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode3 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode4 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode5 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode6 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode7 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode8 VARCHAR(20) NULL,
    ConsolidatedAnalysisCode9 VARCHAR(20) NULL,
    -- When, and by whom, the employee's data last changed in a way that matters to the plans.
    empmLastPlanningUpdatedDateTime DATETIME NULL,
    empmLastPlanningUpdatedBySystemUserID VARCHAR(50) NULL
);
CREATE INDEX IX_EMPLOYEE_Supervisor ON EMPLOYEE (Supervisor);

-- An employee's loaded hourly cost rate, in its currency, from its effective date on.
CREATE TABLE EmployeeCosting (
    empcEmployeeNumber VARCHAR(20) NOT NULL,
    empcEffectiveDate DATETIME NOT NULL,
    empcLoadedHourlyCostRate MONEY NULL,
    empcCurrencyCode VARCHAR(3) NULL,
    PRIMARY KEY (empcEmployeeNumber, empcEffectiveDate)
);

-- The people of a customer, by company and customer code.
CREATE TABLE CustomerContacts (
    CompanyID INTEGER NOT NULL,
    CustomerCode VARCHAR(20) NOT NULL,
    PeopleKey INTEGER NOT NULL,
    FirstName VARCHAR(50) NULL,
    LastName VARCHAR(50) NULL,
    PRIMARY KEY (CompanyID, CustomerCode, PeopleKey)
);

-- A charge process that replaces the project's for one employee.
CREATE TABLE ProjectEmployeeChargingCosting (
    peccProjectCode VARCHAR(20) NOT NULL,
    peccEmployeeNumber VARCHAR(20) NOT NULL,
    peccTimeApprovalChargeProcessID INTEGER NULL,
    PRIMARY KEY (peccProjectCode, peccEmployeeNumber)
);

-- One row per employee and week: the employee's company that week and
-- whether the week is open for entry.
CREATE TABLE WeekEndTimeControl (
    wetcEmployeeNumber VARCHAR(20) NOT NULL,
    wetcWeekEndDate DATETIME NOT NULL,
    wetcCompanyID INTEGER NULL,
    wetcOpenFlag BIT NULL,
    PRIMARY KEY (wetcEmployeeNumber, wetcWeekEndDate)
);
