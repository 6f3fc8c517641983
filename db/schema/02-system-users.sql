-- The people who log on to the system.
CREATE TABLE SystemUsers (
    SystemUserID VARCHAR(50) NOT NULL PRIMARY KEY,
    SystemUserName VARCHAR(100) NULL,
    OperatingSystemUserName VARCHAR(100) NULL,
    UseOperatingSystemUserNameforLogon BIT NOT NULL DEFAULT 0,
    IsPasswordRequiredForLogon BIT NOT NULL DEFAULT 0,
    SystemAccessOptions SMALLINT NULL,
    IsOverrideOfficeTheme BIT NOT NULL DEFAULT 0,
    OfficeThemeOption SMALLINT NULL,
    SystemUserType VARCHAR(20) NULL,
    EmployeeCode VARCHAR(20) NULL,
    CustomerCode VARCHAR(20) NULL,
    CustomerContact INTEGER NULL,
    TimeZoneID INTEGER NULL,
    AllowForDST BIT NOT NULL DEFAULT 0,
    IsActive BIT NOT NULL DEFAULT 1
);
CREATE INDEX IX_SystemUsers_OperatingSystemUserName ON SystemUsers (OperatingSystemUserName);
