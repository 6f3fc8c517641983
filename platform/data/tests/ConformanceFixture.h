#pragma once

#include <memory>

#include "orlan/data/Command.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Schema.h"
#include "orlan/data/SqlText.h"
#include "orlan/testkit/RuntimeErrorMatchers.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/Value.h"

namespace orlan::data {

// Two tables that exercise what the business rules rely on: an identity key,
// a unique text, a check, money, Booleans, dates, and a child table with a
// two-column key and a foreign key.
inline constexpr const char* kConformanceDdl = R"(
CREATE TABLE ConformanceItem (
    ItemID IDENTITY,
    ItemCode VARCHAR(20) NOT NULL,
    Description VARCHAR(100) NULL,
    Amount MONEY NULL,
    Rate FLOAT NULL,
    Quantity INTEGER NULL,
    IsActive BIT NOT NULL DEFAULT 0,
    StartDate DATETIME NULL,
    CONSTRAINT UQ_ConformanceItem_Code UNIQUE (ItemCode),
    CONSTRAINT CK_ConformanceItem_Quantity CHECK (Quantity IS NULL OR Quantity >= 0)
);
CREATE TABLE ConformanceLine (
    ItemID INTEGER NOT NULL,
    LineNumber INTEGER NOT NULL,
    Note VARCHAR(50) NULL,
    CONSTRAINT PK_ConformanceLine PRIMARY KEY (ItemID, LineNumber),
    CONSTRAINT FK_ConformanceLine_Item FOREIGN KEY (ItemID) REFERENCES ConformanceItem (ItemID)
);
)";

// Statement texts no caller should send; see SqlScannerTest.cpp.
std::vector<std::string> MalformedStatements();

class ConformanceTest : public testkit::DatabaseTest {
protected:
    void SetUp() override { ApplyDdl(*db.Connection(), kConformanceDdl); }

    const ConnectionPtr& Db() const { return db.Connection(); }

    // Adds an item through a recordset and answers its new identity.
    long AddItem(const std::string& code, const Variant& description = Variant::Null(),
                 const Variant& startDate = Variant::Null(), bool active = false) {
        Recordset rs;
        rs.Open("SELECT * FROM ConformanceItem WHERE 1 = 0", Db(), adOpenKeyset, adLockOptimistic);
        rs.AddNew();
        rs["ItemCode"] = code;
        rs["Description"] = description;
        rs["StartDate"] = startDate;
        rs["IsActive"] = active;
        rs.Update();
        const long id = CLng(rs["ItemID"]);
        rs.Close();
        return id;
    }

    // Answers the first column of the first row of a query.
    Variant Scalar(const std::string& sql) {
        Recordset rs;
        rs.Open(sql, Db());
        Variant value = rs.IsEOF() ? Variant::Null() : Variant(rs.Fields(0L).Value());
        rs.Close();
        return value;
    }

    long Count(const std::string& where = "1 = 1") {
        return CLng(Scalar("SELECT COUNT(*) FROM ConformanceItem WHERE " + where));
    }
};

}  // namespace orlan::data
