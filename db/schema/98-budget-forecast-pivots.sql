-- What the budget pivots read beyond the capacity work's utilisation
-- budgets: project budgets by financial year and period, with an amount
-- for each kind, and a project's charge basis and billable flag.
ALTER TABLE Budgets ADD COLUMN sybuYear VARCHAR(4) NULL;
ALTER TABLE Budgets ADD COLUMN sybuPeriod VARCHAR(2) NULL;
ALTER TABLE Budgets ADD COLUMN sybuServiceAmount MONEY NULL;
ALTER TABLE Budgets ADD COLUMN sybuPurchasedProductAmount MONEY NULL;
ALTER TABLE Budgets ADD COLUMN sybuSoftwareProductAmount MONEY NULL;
ALTER TABLE Budgets ADD COLUMN sybuMiscAmount MONEY NULL;
CREATE INDEX IX_Budgets_Kind ON Budgets (sybuBudgetFor, sybuBudgetDataType, sybuBudgetPeriodType, sybuDate);

ALTER TABLE PROJECT ADD COLUMN ProjectType VARCHAR(2) NULL;
ALTER TABLE PROJECT ADD COLUMN Billable BIT NULL;

-- The forecast revenue pivot's sources. A quote or order's customer,
-- project and stage as every forecast view gives them; a Null or blank
-- project code shows as eight tildes.
CREATE VIEW vwORLANForecastQuoteOrder AS
SELECT QuoteHeader.QuoteNumber AS QuoteNumber,
       QuoteHeader.CompanyID AS CompanyID,
       QuoteHeader.CustomerCode AS "Customer Code",
       CUSTOMER."Customer Name" AS "Customer Name",
       QuoteOrderTypes.QuoteOrderTypeDescription AS "Quote Order Type",
       QuoteOrderTypesStatus.QuoteOrderTypeStatusDescription AS "Quote Order Status",
       CASE WHEN QuoteOrderTypesStatus.IsStageOpen <> 0 THEN 'Open' ELSE 'Closed' END AS "Quote Order Open",
       QuoteHeader.QuoteDescription AS "Quote Order Reference",
       QuoteHeader.QuoteOrderTypeID AS QuoteOrderTypeID
FROM QuoteHeader
LEFT JOIN CUSTOMER ON CUSTOMER.CompanyID = QuoteHeader.CompanyID AND CUSTOMER."Customer Code" = QuoteHeader.CustomerCode
LEFT JOIN QuoteOrderTypes ON QuoteOrderTypes.QuoteOrderTypeID = QuoteHeader.QuoteOrderTypeID
LEFT JOIN QuoteOrderTypesStatus ON QuoteOrderTypesStatus.QuoteOrderTypeID = QuoteHeader.QuoteOrderTypeID
                               AND QuoteOrderTypesStatus.QuoteOrderTypeStatusID = QuoteHeader.QuoteOrderTypeStatusID;

-- Agreed-charge items of quotes and orders, amounts in the quote's prices.
CREATE VIEW vwORLANPRJFC024_ForecastAC AS
SELECT QuoteOrder."Customer Code", QuoteOrder."Customer Name",
       COALESCE(NULLIF(TRIM(QuoteItemAC.ProjectCode), ''), '~~~~~~~~') AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT.Category AS "Project Category",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       QuoteItemAC.PurchaseProductCode AS "Purchased Product",
       QuoteItemAC.ServiceID AS "Service",
       QuoteItemAC.ProductCode AS "Software Product",
       QuoteItemAC.ItemType AS "Item Type",
       QuoteOrder."Quote Order Type", QuoteOrder."Quote Order Status", QuoteOrder."Quote Order Open",
       QuoteOrder."Quote Order Reference",
       QuoteItemAC.QuoteNumber AS "Quote Number",
       QuoteItemAC.ItemNumber AS ItemNumber,
       QuoteItemAC.ProvisionalAmount AS ProvisionalAmount,
       QuoteItemAC.QuoteOrderDate AS QuoteOrderDate,
       QuoteItemAC.RevenueDateFrom AS RevenueDateFrom,
       QuoteItemAC.ServiceDateFrom AS ServiceDateFrom,
       QuoteItemAC.ServiceDateTo AS ServiceDateTo,
       QuoteItemAC.ItemNettAmount AS ItemNettAmount,
       QuoteItemAC.ItemTaxAmount AS ItemTaxAmount,
       QuoteOrder.CompanyID AS CompanyID
FROM QuoteItemAC
JOIN vwORLANForecastQuoteOrder QuoteOrder ON QuoteOrder.QuoteNumber = QuoteItemAC.QuoteNumber
LEFT JOIN PROJECT ON PROJECT."Project Code" = QuoteItemAC.ProjectCode;

-- Time-and-materials values of quotes by project and period.
CREATE VIEW vwORLANPRJFC024_ForecastTM_Quote AS
SELECT QuoteOrder."Customer Code", QuoteOrder."Customer Name",
       COALESCE(NULLIF(TRIM(QuoteProjectPeriodValues.qppvProjectCode), ''), '~~~~~~~~') AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT.Category AS "Project Category",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       QuoteOrder."Quote Order Type", QuoteOrder."Quote Order Status", QuoteOrder."Quote Order Open",
       QuoteOrder."Quote Order Reference",
       QuoteProjectPeriodValues.qppvQuoteNumber AS "Quote Number",
       QuoteProjectPeriodValues.qppvFinancialYear AS qppvFinancialYear,
       QuoteProjectPeriodValues.qppvFinancialPeriod AS qppvFinancialPeriod,
       QuoteProjectPeriodValues.qppvTMServiceAmountIncTax AS qppvTMServiceAmountIncTax,
       QuoteProjectPeriodValues.qppvTMServiceAmountExTax AS qppvTMServiceAmountExTax,
       QuoteOrder.CompanyID AS CompanyID
FROM QuoteProjectPeriodValues
JOIN vwORLANForecastQuoteOrder QuoteOrder ON QuoteOrder.QuoteNumber = QuoteProjectPeriodValues.qppvQuoteNumber
LEFT JOIN PROJECT ON PROJECT."Project Code" = QuoteProjectPeriodValues.qppvProjectCode;

-- Forecast timesheet lines of time-and-materials orders, with their rates.
CREATE VIEW vwORLANPRJFC024_ForecastTM_Order AS
SELECT QuoteOrder."Customer Code", QuoteOrder."Customer Name",
       ForecastTimesheetDetail."Project Code" AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT.Category AS "Project Category",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       ForecastTimesheetDetail.ServiceID AS "Service",
       TRIM(CONCAT(COALESCE(EMPLOYEE."First Name", ''), ' ', COALESCE(EMPLOYEE.Surname, ''))) AS "Employee Name",
       EMPLOYEE.ProfitCentre AS "Employee Profit Centre",
       EMPLOYEE.LineOfBusinessCode AS "Employee Line Of Business",
       EMPLOYEE.EmploymentBasisCode AS "Employment Basis",
       QuoteOrder."Quote Order Type", QuoteOrder."Quote Order Status", QuoteOrder."Quote Order Open",
       QuoteOrder."Quote Order Reference",
       ForecastTimesheetDetail.CustomerQuoteNumber AS "Quote Number",
       ForecastTimesheetDetail."Employee Number" AS "Employee Number",
       ForecastTimesheetDetail."Item Number" AS "Item Number",
       ForecastTimesheetDetail."Todays Date" AS "Todays Date",
       ForecastTimesheetDetail.BillingDateOverride AS BillingDateOverride,
       ForecastTimesheetDetail.Hours AS Hours,
       ForecastTimesheetDetail.OverrideRate AS OverrideRate,
       ForecastTimesheetDetail.OverrideRateIncludingTax AS OverrideRateIncludingTax,
       ForecastTimesheetDetail.DefaultBillableHours AS DefaultBillableHours,
       ForecastTimesheetDetail.DefaultBillableRate AS DefaultBillableRate,
       ForecastTimesheetDetail.DefaultBillableRateIncludingTax AS DefaultBillableRateIncludingTax,
       ForecastTimesheetDetail.ProjectCompanyID AS CompanyID
FROM ForecastTimesheetDetail
JOIN vwORLANForecastQuoteOrder QuoteOrder ON QuoteOrder.QuoteNumber = ForecastTimesheetDetail.CustomerQuoteNumber
LEFT JOIN PROJECT ON PROJECT."Project Code" = ForecastTimesheetDetail."Project Code"
LEFT JOIN EMPLOYEE ON EMPLOYEE."Employee Number" = ForecastTimesheetDetail."Employee Number";

-- The forecast billings pivot's sources: agreed-charge items by their
-- revenue-from date, on the quote's items or on its billing schedule;
-- time-and-materials values of quotes by billing period, on the current
-- sale date or on the billing schedule; order forecast lines by billing date.
CREATE VIEW vwORLANPRJFC015_ForecastAC_OrderItems AS
SELECT * FROM vwORLANPRJFC024_ForecastAC;

CREATE VIEW vwORLANPRJFC015_ForecastAC_BillingItems AS
SELECT QuoteOrder."Customer Code", QuoteOrder."Customer Name",
       COALESCE(NULLIF(TRIM(QuoteBillingScheduleAC.ProjectCode), ''), '~~~~~~~~') AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT.Category AS "Project Category",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       QuoteBillingScheduleAC.PurchaseProductCode AS "Purchased Product",
       QuoteBillingScheduleAC.ServiceID AS "Service",
       QuoteBillingScheduleAC.ProductCode AS "Software Product",
       QuoteBillingScheduleAC.ItemType AS "Item Type",
       QuoteOrder."Quote Order Type", QuoteOrder."Quote Order Status", QuoteOrder."Quote Order Open",
       QuoteOrder."Quote Order Reference",
       QuoteBillingScheduleAC.QuoteNumber AS "Quote Number",
       QuoteBillingScheduleAC.ItemNumber AS ItemNumber,
       QuoteBillingScheduleAC.ProvisionalAmount AS ProvisionalAmount,
       QuoteBillingScheduleAC.QuoteOrderDate AS QuoteOrderDate,
       QuoteBillingScheduleAC.RevenueDateFrom AS RevenueDateFrom,
       QuoteBillingScheduleAC.ItemNettAmount AS ItemNettAmount,
       QuoteBillingScheduleAC.ItemTaxAmount AS ItemTaxAmount,
       QuoteOrder.CompanyID AS CompanyID
FROM QuoteBillingScheduleAC
JOIN vwORLANForecastQuoteOrder QuoteOrder ON QuoteOrder.QuoteNumber = QuoteBillingScheduleAC.QuoteNumber
LEFT JOIN PROJECT ON PROJECT."Project Code" = QuoteBillingScheduleAC.ProjectCode;

CREATE VIEW vwORLANPRJFC015_ForecastTM_Quote AS
SELECT QuoteOrder."Customer Code", QuoteOrder."Customer Name",
       COALESCE(NULLIF(TRIM(BDValues.qppvProjectCode), ''), '~~~~~~~~') AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT.Category AS "Project Category",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       QuoteOrder."Quote Order Type", QuoteOrder."Quote Order Status", QuoteOrder."Quote Order Open",
       QuoteOrder."Quote Order Reference",
       BDValues.qppvQuoteNumber AS "Quote Number",
       BDValues.qppvFinancialYear AS qppvFinancialYear,
       BDValues.qppvFinancialPeriod AS qppvFinancialPeriod,
       BDValues.qppvTMServiceAmountIncTax AS qppvTMServiceAmountIncTax,
       BDValues.qppvTMServiceAmountExTax AS qppvTMServiceAmountExTax,
       QuoteOrder.CompanyID AS CompanyID
FROM QuoteProjectPeriodBDValues BDValues
JOIN vwORLANForecastQuoteOrder QuoteOrder ON QuoteOrder.QuoteNumber = BDValues.qppvQuoteNumber
LEFT JOIN PROJECT ON PROJECT."Project Code" = BDValues.qppvProjectCode;

CREATE VIEW vwORLANPRJFC015_ForecastTM_Quote_BillingSchedule AS
SELECT QuoteOrder."Customer Code", QuoteOrder."Customer Name",
       COALESCE(NULLIF(TRIM(ScheduleValues.qppvProjectCode), ''), '~~~~~~~~') AS "Project Code",
       PROJECT."Project Title" AS "Project Title",
       PROJECT.LineOfBusinessCode AS "Project Line Of Business",
       PROJECT.Category AS "Project Category",
       PROJECT."Profit Centre" AS "Project Profit Centre",
       QuoteOrder."Quote Order Type", QuoteOrder."Quote Order Status", QuoteOrder."Quote Order Open",
       QuoteOrder."Quote Order Reference",
       ScheduleValues.qppvQuoteNumber AS "Quote Number",
       ScheduleValues.qppvFinancialYear AS qppvFinancialYear,
       ScheduleValues.qppvFinancialPeriod AS qppvFinancialPeriod,
       ScheduleValues.qppvTMServiceAmountIncTax AS qppvTMServiceAmountIncTax,
       ScheduleValues.qppvTMServiceAmountExTax AS qppvTMServiceAmountExTax,
       QuoteOrder.CompanyID AS CompanyID
FROM QuoteProjectPeriodBillingScheduleBDValues ScheduleValues
JOIN vwORLANForecastQuoteOrder QuoteOrder ON QuoteOrder.QuoteNumber = ScheduleValues.qppvQuoteNumber
LEFT JOIN PROJECT ON PROJECT."Project Code" = ScheduleValues.qppvProjectCode;

CREATE VIEW vwORLANPRJFC015_ForecastTM_Order AS
SELECT * FROM vwORLANPRJFC024_ForecastTM_Order;
