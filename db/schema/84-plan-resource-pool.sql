-- What a plan resource shows of its employee: e-mail address, position,
-- employment basis, country, whether active and whether the employee stands
-- for a role; the supplier of an availability period; and the hourly rates
-- that go into the resource's cost rate tables.
ALTER TABLE EMPLOYEE ADD COLUMN Email VARCHAR(100) NULL;
ALTER TABLE EMPLOYEE ADD COLUMN EmployeePositionCode VARCHAR(20) NULL;
ALTER TABLE EMPLOYEE ADD COLUMN EmploymentBasisCode VARCHAR(20) NULL;
ALTER TABLE EMPLOYEE ADD COLUMN CountryCode VARCHAR(10) NULL;
ALTER TABLE EMPLOYEE ADD COLUMN Active BIT NULL;
ALTER TABLE EMPLOYEE ADD COLUMN IsRoleBasedEmployee BIT NULL;

CREATE TABLE EmployeePosition (
    EmployeePositionCode VARCHAR(20) NOT NULL PRIMARY KEY,
    EmployeePositionDescription VARCHAR(100) NULL
);

CREATE TABLE EmploymentBasis (
    EmploymentBasisCode VARCHAR(20) NOT NULL PRIMARY KEY,
    EmploymentBasisDescription VARCHAR(100) NULL
);

CREATE TABLE Countries (
    CountryCode VARCHAR(10) NOT NULL PRIMARY KEY,
    CountryName VARCHAR(100) NULL
);

-- The suppliers of contract employees, by company.
CREATE TABLE Supplier (
    CompanyID INTEGER NOT NULL,
    SupplierCode VARCHAR(20) NOT NULL,
    SupplierName VARCHAR(100) NULL,
    PRIMARY KEY (CompanyID, SupplierCode)
);

-- The company an availability period is worked for, which its supplier belongs to.
ALTER TABLE EmployeeAvailability ADD COLUMN CompanyID INTEGER NULL;

DROP VIEW vwORLAN_EmployeeAvailability_Current;
CREATE VIEW vwORLAN_EmployeeAvailability_Current AS
SELECT EmployeeAvailability.EmployeeNumber AS EmployeeNumber,
       EmployeeAvailability.HireDate AS HireDate,
       EmployeeAvailability.TerminationDate AS TerminationDate,
       EmployeeAvailability.CalendarID AS CalendarID,
       EmployeeAvailability.SupplierCode AS SupplierCode,
       EmployeeAvailability.CompanyID AS CompanyID
FROM EmployeeAvailability
WHERE EmployeeAvailability.HireDate = (SELECT MAX(Later.HireDate) FROM EmployeeAvailability Later
                                       WHERE Later.EmployeeNumber = EmployeeAvailability.EmployeeNumber);

-- The employee's hourly rate (cost rate table A) and gross hourly rate
-- (table B) from the effective date on, with the other rates of the row.
ALTER TABLE EmployeeCosting ADD COLUMN empcHourlyRate MONEY NULL;
ALTER TABLE EmployeeCosting ADD COLUMN empcGrossHourlyRate MONEY NULL;
ALTER TABLE EmployeeCosting ADD COLUMN empcTotalHourlyRate MONEY NULL;
ALTER TABLE EmployeeCosting ADD COLUMN empcDefaultChargeOutRate MONEY NULL;
ALTER TABLE EmployeeCosting ADD COLUMN empcTaxCode VARCHAR(10) NULL;
ALTER TABLE EmployeeCosting ADD COLUMN empcMinimumChargeHours FLOAT NULL;
ALTER TABLE EmployeeCosting ADD COLUMN empcMinimumCostHours FLOAT NULL;
