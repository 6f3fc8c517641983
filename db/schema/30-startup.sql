-- What the start-up program reads: the current logons and the fields of the
-- system's objects, among them the list of terminal-server instances.

-- The fields of the system's forms and components. The rows of component
-- 'SY', object 'SYSEX001' (the start-up program) list the terminal-server
-- instance ids ('00' to '10') in ObjectFieldControlSourceName.
CREATE TABLE SystemObjectFields (
    ComponentID VARCHAR(10) NOT NULL,
    ObjectID VARCHAR(20) NOT NULL,
    ObjectFieldID VARCHAR(50) NOT NULL,
    ObjectFieldName VARCHAR(100) NULL,
    ObjectFieldControlSourceName VARCHAR(100) NULL,
    ObjectFieldCaption VARCHAR(100) NULL,
    PRIMARY KEY (ComponentID, ObjectID, ObjectFieldID)
);

-- One row per current logon: the user, the logon's PID, and the
-- terminal-server instance and access option it was made with.
CREATE TABLE SystemLogonControl (
    SystemUserID VARCHAR(50) NOT NULL,
    SystemPID INTEGER NOT NULL,
    LogonDateTime DATETIME NULL,
    WorkstationName VARCHAR(100) NULL,
    TerminalServerClientInstanceSYSID VARCHAR(10) NULL,
    SystemUserAccessOptionID SMALLINT NULL,
    PRIMARY KEY (SystemUserID, SystemPID)
);
CREATE INDEX IX_SystemLogonControl_Instance ON SystemLogonControl (TerminalServerClientInstanceSYSID);
