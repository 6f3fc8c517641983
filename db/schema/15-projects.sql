-- Projects: the work a customer is charged for, numbered per company.
CREATE TABLE PROJECT (
    CompanyID INTEGER NOT NULL,
    "Project Code" VARCHAR(20) NOT NULL,
    "Project Title" VARCHAR(100) NULL,
    "Customer Code" VARCHAR(20) NULL,
    TimeApprovalChargeProcessID INTEGER NULL,
    PRIMARY KEY (CompanyID, "Project Code")
);
