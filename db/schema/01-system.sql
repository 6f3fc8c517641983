-- The error log: one row per recorded run-time error, only ever added.
CREATE TABLE OrlanErrorLog (
    ErrorLogID IDENTITY,
    ErrorDate DATETIME NULL,
    ErrorComponentID VARCHAR(10) NULL,
    ErrorObjectID VARCHAR(20) NULL,
    ErrorObjectVersion VARCHAR(50) NULL,
    ErrorFormName VARCHAR(100) NULL,
    ErrorSystemUserID VARCHAR(50) NULL,
    ErrorPoint VARCHAR(50) NULL,
    ErrorNumber INTEGER NULL,
    ErrorDescription VARCHAR(4000) NULL,
    ErrorDetail1 VARCHAR(4000) NULL,
    ErrorDetail2 VARCHAR(4000) NULL,
    ErrorDetail3 VARCHAR(4000) NULL,
    ErrorDetail4 VARCHAR(4000) NULL,
    ErrorDetail5 VARCHAR(4000) NULL,
    ErrorDetail6 VARCHAR(4000) NULL,
    ErrorDetail7 VARCHAR(4000) NULL,
    ErrorDetail8 VARCHAR(4000) NULL,
    ErrorDetail9 VARCHAR(4000) NULL,
    ErrorDetail10 VARCHAR(4000) NULL,
    ErrorBuildNumber VARCHAR(50) NULL,
    ErrorBuildDate DATETIME NULL,
    ErrorSeverity INTEGER NULL
);
CREATE INDEX IX_OrlanErrorLog_ErrorDate ON OrlanErrorLog (ErrorDate);
