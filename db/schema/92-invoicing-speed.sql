-- Pro forma generation: the figures the walk gives each work line it charges,
-- gathered a batch of lines at a time and written to the lines by one
-- statement, not one per line. Each column is typed as the work line's.
CREATE WORK TABLE wkCustomerServiceReportFigures (
    wcsfSystemUserID VARCHAR(50) NOT NULL,
    wcsfSystemPID INTEGER NOT NULL,
    wcsfItemNumber INTEGER NOT NULL,
    Item INTEGER NULL,
    HoursBilled FLOAT NULL,
    HourlyRate FLOAT NULL,
    TXCHourlyRate FLOAT NULL,
    OverrideRate FLOAT NULL,
    OverrideRateIncludingTax FLOAT NULL,
    DefaultBillableRate FLOAT NULL,
    DefaultBillableRateIncludingTax FLOAT NULL,
    ChargingCurrencyRate FLOAT NULL,
    ChargingCurrencyEffectiveDate DATETIME NULL,
    ChargingCurrencyAsAtDateTime DATETIME NULL,
    Charge MONEY NULL,
    TXCCharge MONEY NULL,
    TaxCode VARCHAR(10) NULL,
    TaxRate FLOAT NULL,
    TaxDescription VARCHAR(50) NULL,
    PRIMARY KEY (wcsfSystemUserID, wcsfSystemPID, wcsfItemNumber)
);
