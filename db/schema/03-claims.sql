-- What a logon is working through (an invoice run, a plan run, a company's
-- period end), claimed before the work starts so that a second logon is
-- refused instead of doing the same work at the same moment. A row lives as
-- long as the operation. Its holder is named by machine, process and the
-- process's start time, and on a database server by its session as well, so
-- that a row left by a process that died can be told and taken over.
CREATE TABLE OrlanClaim (
    ClaimKind VARCHAR(30) NOT NULL,
    ClaimKey VARCHAR(100) NOT NULL,
    ClaimToken VARCHAR(200) NOT NULL,
    ClaimOperation VARCHAR(200) NULL,
    HolderSystemUserID VARCHAR(50) NULL,
    HolderLogonPID INTEGER NULL,
    HolderMachine VARCHAR(255) NOT NULL,
    HolderProcessID INTEGER NOT NULL,
    HolderProcessStart VARCHAR(30) NOT NULL,
    HolderSessionID INTEGER NULL,
    HolderSessionStart VARCHAR(40) NULL,
    ClaimedAt DATETIME NOT NULL,
    PRIMARY KEY (ClaimKind, ClaimKey)
);
