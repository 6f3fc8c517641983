// Recordsets over statements whose values are bound, and how such a
// statement is shown when it fails.
#include "ConformanceFixture.h"
#include "orlan/data/KeptAnswers.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/data/StatementWatcher.h"
#include "orlan/testkit/StatementFailure.h"

namespace orlan::data {
namespace {

struct BoundStatementCounter : StatementWatcher {
    long statements = 0;
    bool Allow(std::string_view) override { return ++statements, true; }
};

// Every kind of value finds what its literal found, a day bound as a date
// included (stored as a day-only text or as a date-time), and the rows of
// such a recordset are written back by their key as any others.
TEST_F(ConformanceTest, ARecordsetOverBoundValuesReadsAndWritesBackAsOneOverLiterals) {
    const Date march1 = DateSerial(2024, 3, 1);
    AddItem("O'B", "first", Variant(march1), true);
    AddItem("X2", "second");
    Db()->Execute("UPDATE ConformanceItem SET StartDate = '2024-03-01', Quantity = 7 WHERE ItemCode = 'X2'");

    Recordset rs;
    rs.Open("SELECT ItemCode, Description FROM ConformanceItem WHERE StartDate = ? AND IsActive <> ? AND "
            "COALESCE(Quantity, 0) < ? AND ItemCode LIKE ? ORDER BY ItemCode",
            {Variant(march1), Variant(false), Variant(8), Variant("%")}, Db(), adOpenKeyset, adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(CStr(rs["ItemCode"]), "O'B");
    rs["Description"] = "changed";
    rs.Update();
    rs.Close();
    EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemCode = 'O''B'")), "changed");

    rs.Open("SELECT * FROM ConformanceItem WHERE StartDate = ? AND Quantity = ?", {Variant(march1), Variant(7)}, Db(),
            adOpenDynamic, adLockOptimistic);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(CStr(rs["ItemCode"]), "X2");
    rs.AddNew();
    rs["ItemCode"] = "X3";
    rs.Update();
    rs.Close();
    EXPECT_EQ(Count("ItemCode = 'X3'"), 1);

    // A Null compares as Null does, with no row.
    rs.Open("SELECT ItemCode FROM ConformanceItem WHERE Description = ?", {Variant::Null()}, Db());
    EXPECT_TRUE(rs.IsEOF());
}

// A bound text is data whatever it holds, however the back end's driver
// carries it to the server (PostgreSQL's ODBC driver quotes it into the
// statement): quotes, backslashes, markers and statements of its own among it.
TEST_F(ConformanceTest, ABoundTextIsStoredAndFoundAsItStandsWhateverItHolds) {
    const std::vector<std::string> texts = {
        "O'Brien's",
        "'); DELETE FROM ConformanceItem; --",
        "back\\slash \\' and \\\\ two",
        "a ? b $1 :name @p1 {fn x}",
        "line\nbreak\ttab",
        "E'x' \"double\" /* comment */",
        "Zoë Müller, 12 €",
    };
    Db()->BeginTrans();
    for (std::size_t i = 0; i < texts.size(); ++i)
        Db()->Execute("INSERT INTO ConformanceItem (ItemCode, Description) VALUES (?, ?)",
                      {Variant("T" + std::to_string(i)), Variant(texts[i])});
    Db()->CommitTrans();
    EXPECT_EQ(Count(), static_cast<long>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Recordset rs;
        rs.Open("SELECT ItemCode FROM ConformanceItem WHERE Description = ?", {Variant(texts[i])}, Db());
        ASSERT_FALSE(rs.IsEOF()) << texts[i];
        EXPECT_EQ(CStr(rs["ItemCode"]), "T" + std::to_string(i)) << texts[i];
        EXPECT_EQ(CStr(Scalar("SELECT Description FROM ConformanceItem WHERE ItemCode = 'T" + std::to_string(i) + "'")),
                  texts[i]);
    }
}

TEST_F(ConformanceTest, ALookUpWithValuesIsAnsweredAgainOnlyForTheSameValues) {
    AddItem("A1", "first");
    AddItem("A2", "second");
    auto counter = std::make_shared<BoundStatementCounter>();
    Db()->SetStatementWatcher(counter);
    auto description = [&](const char* code) {
        Recordset rs;
        rs.OpenLookUp("SELECT Description FROM ConformanceItem WHERE ItemCode = ?", {Variant(code)}, Db());
        return CStr(rs["Description"]);
    };
    {
        const AnswersKeptForRun run(*Db());
        EXPECT_EQ(description("A1"), "first");
        EXPECT_EQ(description("A2"), "second");
        EXPECT_EQ(description("A1"), "first");
        EXPECT_EQ(counter->statements, 2);
    }
    Db()->SetStatementWatcher(nullptr);
}

// A test's failing statement named by a value is found whether the value is pasted or bound.
TEST_F(ConformanceTest, AFailingStatementNamedByAValueIsFoundWhenTheValueIsBound) {
    AddItem("B1");
    const testkit::ScopedFailingStatements failing(Db(), "ItemCode = 'B1'");
    EXPECT_RAISES(Db()->Execute("DELETE FROM ConformanceItem WHERE ItemCode = ?", {Variant("B1")}),
                  dberr::ErrorsInCommand);
    EXPECT_RAISES(Db()->Execute("DELETE FROM ConformanceItem WHERE ItemCode = 'B1'"), dberr::ErrorsInCommand);
    Db()->Execute("DELETE FROM ConformanceItem WHERE ItemCode = ?", {Variant("B2")});
    EXPECT_EQ(Count(), 1);
}

TEST(ShownStatement, EachMarkIsShownAsItsValuesLiteral) {
    const Date march1 = DateSerial(2024, 3, 1);
    const struct {
        const char* sql;
        std::vector<Variant> values;
        std::string shown;
    } cases[] = {
        {"SELECT a FROM t WHERE b = ? AND c = ? AND d = ?",
         {Variant("O'B"), Variant(5), Variant(true)},
         "SELECT a FROM t WHERE b = 'O''B' AND c = 5 AND d = 1"},
        {"UPDATE t SET d = ?, e = ?, f = ?, g = ? WHERE h = '?'",
         {Variant(march1), Variant(Date(march1.Serial() + 0.5)), Variant::Null(), Variant(Currency::FromDouble(2.5))},
         "UPDATE t SET d = '2024-03-01', e = '2024-03-01 12:00:00', f = NULL, g = 2.5 WHERE h = '?'"},
        {"INSERT INTO t (Note, UserPassword) VALUES (?, ?)",
         {Variant(std::string("a\0b", 3)), Variant("secret")},
         "INSERT INTO t (Note, UserPassword) VALUES ('a\\0b', '********')"},
        {"UPDATE Logins SET pwd = ? WHERE Name = ?", {Variant("secret"), Variant("ann")},
         "UPDATE Logins SET pwd = '********' WHERE Name = 'ann'"},
        {"DELETE FROM t WHERE a = ?", {Variant(1), Variant(2.5)}, "DELETE FROM t WHERE a = 1 -- with 2.5"},
        {"DELETE FROM t WHERE a = 1", {}, "DELETE FROM t WHERE a = 1"},
        {"SELECT a FROM t WHERE d = ?", {Variant(Date(static_cast<double>(DaysFromCivil(1, 1, 7))))}, "SELECT a FROM t WHERE d = '0001-01-07'"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownStatement(c.sql, c.values), c.shown) << c.sql;
}

}  // namespace
}  // namespace orlan::data
