// Values no back end can store are refused alike on every one, by every road
// a value takes to the database, naming the field; and SQLite holds numeric
// columns to the range PostgreSQL gives them.
#include <cmath>
#include <functional>
#include <limits>

#include "ConformanceFixture.h"

namespace orlan::data {
namespace {

using namespace std::string_literals;

const std::string kNul = "a\0b"s;

struct Road {
    const char* name;
    std::function<void(const ConnectionPtr&)> write;
    const char* field;  // what the error names
    const char* state = "22021";  // in the connection's errors, when the statement reached the layer's door
};

class StorableValuesTest : public ConformanceTest {
protected:
    // Runs the write and checks it failed as a statement the database refused, naming the field.
    void ExpectRefused(const Road& road) {
        try {
            road.write(Db());
            ADD_FAILURE() << road.name << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::ErrorsInCommand) << road.name;
            EXPECT_EQ(e.Source(), kProviderSource) << road.name;
            EXPECT_NE(e.Description().find(road.field), std::string::npos) << road.name << ": " << e.Description();
            if (road.state != nullptr) {
                ASSERT_EQ(Db()->Errors().Count(), 1) << road.name;
                EXPECT_EQ(Db()->Errors().Item(0).SQLState, road.state) << road.name;
            }
        }
    }
};

void Execute(const ConnectionPtr& db, const std::string& sql, const std::vector<Variant>& values = {}) {
    db->Execute(sql, values);
}

void WriteThroughRecordset(const ConnectionPtr& db, const char* column, const Variant& value, bool newRow) {
    Recordset rs;
    rs.Open(newRow ? "SELECT * FROM ConformanceItem WHERE 1 = 0" : "SELECT * FROM ConformanceItem WHERE ItemCode = 'KEEP'",
            db, adOpenKeyset, adLockOptimistic);
    if (newRow) {
        rs.AddNew();
        rs["ItemCode"] = "NEW";
    }
    rs[column] = value;
    rs.Update();
}

TEST_F(StorableValuesTest, ATextHoldingANulCharacterIsRefusedOnEveryRoadNamingItsField) {
    AddItem("KEEP", "as it was");
    const Road roads[] = {
        {"a bound value inserted",
         [](auto& db) { Execute(db, "INSERT INTO ConformanceItem (ItemCode, Description) VALUES (?, ?)", {"B", kNul}); },
         "column Description"},
        {"a bound value set",
         [](auto& db) { Execute(db, "UPDATE ConformanceItem SET Description = ? WHERE ItemCode = 'KEEP'", {kNul}); },
         "column Description"},
        {"a bound value without a column", [](auto& db) { Execute(db, "SELECT ?", {kNul}); }, "parameter 1"},
        {"a literal of the statement inserted",
         [](auto& db) { Execute(db, "INSERT INTO ConformanceItem (ItemCode, Description) VALUES ('L', '" + kNul + "')"); },
         "column Description"},
        {"a literal of a query",
         [](auto& db) {
             Recordset rs;
             rs.Open("SELECT * FROM ConformanceItem WHERE Description = '" + kNul + "'", db);
         },
         "column Description"},
        {"a literal without a column", [](auto& db) { Execute(db, "SELECT '" + kNul + "'"); }, "the text literal at position 8"},
        {"a NUL outside any literal", [](auto& db) { Execute(db, "SELECT 1" + "\0"s); }, "position 9"},
        {"a recordset's new row", [](auto& db) { WriteThroughRecordset(db, "Description", kNul, true); }, "column Description"},
        {"a recordset's changed row",
         [](auto& db) { WriteThroughRecordset(db, "Description", kNul, false); },
         "column Description"},
        {"a command's named parameter",
         [](auto& db) {
             Command command;
             command.ActiveConnection = db;
             command.CommandText = "UPDATE ConformanceItem SET Description = ? WHERE ItemCode = 'KEEP'";
             command.Parameters().Append(Command::CreateParameter("@Note", adVarChar, adParamInput, 50, kNul));
             command.Execute();
         },
         "parameter @Note", nullptr},
    };
    for (const Road& road : roads) ExpectRefused(road);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem")), "as it was");
}

TEST_F(StorableValuesTest, NumbersThatAreNotFiniteAndDatesOutsideTheValidDatesAreRefusedNamingTheField) {
    AddItem("KEEP");
    const Date yearOne(static_cast<double>(DaysFromCivil(1, 1, 7)));
    const Road roads[] = {
        {"not a number",
         [](auto& db) {
             Execute(db, "INSERT INTO ConformanceItem (ItemCode, Rate) VALUES (?, ?)",
                     {"N", std::numeric_limits<double>::quiet_NaN()});
         },
         "column Rate", "22003"},
        {"infinity", [](auto& db) { WriteThroughRecordset(db, "Rate", HUGE_VAL, false); }, "column Rate", "22003"},
        {"a date of year 1", [&](auto& db) { WriteThroughRecordset(db, "StartDate", yearOne, true); },
         "column StartDate, 0001-01-07, lies outside", "22008"},
    };
    for (const Road& road : roads) ExpectRefused(road);
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(Scalar("SELECT Rate FROM ConformanceItem").IsNull());
}

// PostgreSQL refuses these itself; SQLite, which would store them, refuses them the same way.
TEST_F(StorableValuesTest, ANumberBeyondItsColumnsRangeIsRefusedAsAnOverflowOnEveryBackEnd) {
    const Road roads[] = {
        {"money past 15 whole digits",
         [](auto& db) { Execute(db, "INSERT INTO ConformanceItem (ItemCode, Amount) VALUES ('M', ?)", {1e15}); }, "overflow"},
        {"money past 15 whole digits, computed",
         [](auto& db) { Execute(db, "INSERT INTO ConformanceItem (ItemCode, Amount) VALUES ('C', 1e14 * 20)"); }, "overflow"},
        {"an integer past 32 bits",
         [](auto& db) { Execute(db, "INSERT INTO ConformanceItem (ItemCode, Quantity) VALUES ('Q', 3000000000)"); },
         "out of range"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        try {
            road.write(Db());
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), dberr::ErrorsInCommand);
            EXPECT_EQ(Db()->Errors().Item(0).SQLState, "22003");
        }
    }
    EXPECT_EQ(Count(), 0);

    // What a column holds but a Currency does not is refused when it is read, on every back end.
    Execute(Db(), "INSERT INTO ConformanceItem (ItemCode, Amount, Quantity) VALUES ('HELD', 999999999999999, 2147483647)");
    EXPECT_EQ(CLng(Scalar("SELECT Quantity FROM ConformanceItem")), 2147483647);
    EXPECT_RAISES(Scalar("SELECT Amount FROM ConformanceItem"), err::Overflow);
}

}  // namespace
}  // namespace orlan::data
