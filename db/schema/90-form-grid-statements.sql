-- Statements kept by tag, which components read and fill before they run
-- them: each "[?]" of a statement takes one value, in order.
CREATE TABLE OrlanSQLStatements (
    SQLTagID VARCHAR(50) NOT NULL PRIMARY KEY,
    SQLSyntax VARCHAR(4000) NULL
);

-- The days and hours a costing item applies to, which its dropdown shows.
ALTER TABLE Costing ADD COLUMN DayFrom SMALLINT NULL;
ALTER TABLE Costing ADD COLUMN DayTo SMALLINT NULL;
ALTER TABLE Costing ADD COLUMN HourFrom SMALLINT NULL;
ALTER TABLE Costing ADD COLUMN HourTo SMALLINT NULL;
