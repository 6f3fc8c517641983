-- The project plans' tasks as mirrored from Microsoft Project, and the plan of each project.
CREATE TABLE ProjectMSPPlanCrossReference (
    ProjectCode VARCHAR(20) NOT NULL PRIMARY KEY,
    MSP_PROJ_ID INTEGER NOT NULL
);
CREATE INDEX IX_ProjectMSPPlanCrossReference_Plan ON ProjectMSPPlanCrossReference (MSP_PROJ_ID);

CREATE TABLE MSP_TASKS_Lite (
    PROJ_ID INTEGER NOT NULL,
    TASK_UID INTEGER NOT NULL,
    TASK_NAME VARCHAR(255) NULL,
    PRIMARY KEY (PROJ_ID, TASK_UID)
);
