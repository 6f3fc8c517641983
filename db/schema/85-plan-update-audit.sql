-- What a plan update could not carry into a plan: one row per event (a
-- timesheet row whose task is not in the plan, a resource the plan does not
-- hold, an assignment not found after its creation), never updated.
CREATE TABLE ProjectPlanUpdateAuditLog (
    pualAuditID IDENTITY,
    pualRunID INTEGER NULL,
    pualType VARCHAR(50) NULL,
    pualLoggedDateTime DATETIME NULL,
    pualLoggedBySystemUserID VARCHAR(50) NULL,
    pualLoggedBySystemPID INTEGER NULL,
    pualProjectCode VARCHAR(20) NULL,
    pualEmployeeNumber VARCHAR(20) NULL,
    pualMSP_TASK_UID INTEGER NULL,
    pualTaskOrAssignmentDate DATETIME NULL,
    pualTaskOrAssignmentHours FLOAT NULL,
    pualAuditComment VARCHAR(255) NULL
);
CREATE INDEX IX_ProjectPlanUpdateAuditLog_RunID ON ProjectPlanUpdateAuditLog (pualRunID);
