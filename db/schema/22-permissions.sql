-- Groups of users, by group type (type 1 carries object permissions).
CREATE TABLE SystemGroups (
    GroupTypeID INTEGER NOT NULL,
    GroupID VARCHAR(20) NOT NULL,
    GroupName VARCHAR(100) NULL,
    PRIMARY KEY (GroupTypeID, GroupID)
);

CREATE TABLE SystemUserGroups (
    SystemUserID VARCHAR(50) NOT NULL,
    GroupTypeID INTEGER NOT NULL,
    GroupID VARCHAR(20) NOT NULL,
    PRIMARY KEY (SystemUserID, GroupTypeID, GroupID)
);

CREATE TABLE SystemGroupObjectPermissions (
    GroupTypeID INTEGER NOT NULL,
    GroupID VARCHAR(20) NOT NULL,
    ObjectID VARCHAR(20) NOT NULL,
    ObjectPermission BIT NULL,
    PRIMARY KEY (GroupTypeID, GroupID, ObjectID)
);
CREATE INDEX IX_SystemGroupObjectPermissions_ObjectID ON SystemGroupObjectPermissions (ObjectID);

-- A user's own permission on an object; a user may hold several rows for
-- one object, the latest of which counts.
CREATE TABLE SystemUserObjectPermissions (
    SystemUserObjectPermissionID IDENTITY,
    SystemUserID VARCHAR(50) NOT NULL,
    ObjectID VARCHAR(20) NOT NULL,
    ObjectPermission BIT NULL
);
CREATE INDEX IX_SystemUserObjectPermissions_User ON SystemUserObjectPermissions (SystemUserID, ObjectID);

-- Each user's computed permissions as a tree: one row per component
-- (ObjectID "COMPNT"), per object type (ObjectID "TYPE") and per object.
CREATE TABLE SystemCompositeUserPermissions (
    SystemCompositeUserPermissionID IDENTITY,
    SystemUserID VARCHAR(50) NULL,
    ComponentID VARCHAR(20) NULL,
    ObjectType VARCHAR(20) NULL,
    ObjectID VARCHAR(20) NULL,
    ObjectPermissionFlag BIT NOT NULL DEFAULT 0,
    PartialPermission BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_SystemCompositeUserPermissions_Key
    ON SystemCompositeUserPermissions (SystemUserID, ComponentID, ObjectType, ObjectID);
