-- Standard charge and cost rates of services, used where no quote or order
-- item prices the work. A row may be narrowed to one project, one employee or
-- both; the rate is in its own currency and holds from its effective date.
CREATE TABLE ServiceChargeRates (
    svcrRateID IDENTITY,
    svcrServiceID VARCHAR(20) NOT NULL,
    svcrProjectCode VARCHAR(20) NULL,
    svcrEmployeeNumber VARCHAR(20) NULL,
    svcrEffectiveDate DATETIME NOT NULL,
    svcrCurrencyCode VARCHAR(3) NOT NULL,
    svcrRate MONEY NOT NULL,
    svcrTaxCode VARCHAR(10) NULL
);
CREATE INDEX IX_ServiceChargeRates_Service ON ServiceChargeRates (svcrServiceID, svcrEffectiveDate);

CREATE TABLE ServiceCostRates (
    svcoRateID IDENTITY,
    svcoServiceID VARCHAR(20) NOT NULL,
    svcoProjectCode VARCHAR(20) NULL,
    svcoEmployeeNumber VARCHAR(20) NULL,
    svcoEffectiveDate DATETIME NOT NULL,
    svcoCurrencyCode VARCHAR(3) NOT NULL,
    svcoRate MONEY NOT NULL,
    svcoTaxCode VARCHAR(10) NULL
);
CREATE INDEX IX_ServiceCostRates_Service ON ServiceCostRates (svcoServiceID, svcoEffectiveDate);
