#include <algorithm>

#include "ConformanceFixture.h"
#include "orlan/data/RowsInKeyOrder.h"
#include "orlan/data/SqlSorted.h"
#include "orlan/testkit/ScopedEnvironment.h"

namespace orlan::data {
namespace {

const Date kJuly1 = DateSerial(2019, 7, 1);

TEST_F(ConformanceTest, DayOnlyLiteralsEqualStoredMidnights) {
    AddItem("MIDNIGHT", "a", kJuly1);
    AddItem("AFTERNOON", "b", Date(kJuly1.Serial() + TimeSerial(14, 5, 9).Serial()));
    Db()->Execute("INSERT INTO ConformanceItem (ItemCode, StartDate) VALUES ('LITERAL', '2019-07-02')");

    EXPECT_EQ(Count("StartDate = '2019-07-01'"), 1);
    EXPECT_EQ(Count("StartDate = '2019-07-01 00:00:00'"), 1);
    EXPECT_EQ(Count("StartDate = '2019-07-01 14:05:09'"), 1);
    EXPECT_EQ(Count("StartDate >= '2019-07-01' AND StartDate < '2019-07-02'"), 2);
    EXPECT_EQ(Count("StartDate = '2019-07-02 00:00:00'"), 1);
    EXPECT_EQ(Count("StartDate BETWEEN '2019-07-01 12:00:00' AND '2019-07-02'"), 2);

    const Variant stored = Scalar("SELECT StartDate FROM ConformanceItem WHERE ItemCode = 'LITERAL'");
    ASSERT_TRUE(stored.IsDate()) << TypeName(stored);
    EXPECT_EQ(stored.AsDate(), DateSerial(2019, 7, 2));
    const Variant latest = Scalar("SELECT MAX(StartDate) FROM ConformanceItem");
    EXPECT_TRUE(latest.IsDate()) << TypeName(latest);
}

TEST_F(ConformanceTest, TextComparesWithoutRegardToCase) {
    AddItem("cherry", "Smith");
    AddItem("Banana", "O'Brien");
    AddItem("apple", "smith");
    EXPECT_EQ(Count("Description = 'SMITH'"), 2);
    EXPECT_EQ(Count("Description LIKE 'sM%'"), 2);
    EXPECT_EQ(Count("ItemCode IN ('APPLE', 'BANANA')"), 2);
    EXPECT_EQ(Count("Description = 'o''brien'"), 1);

    Recordset rs;
    rs.Open("SELECT ItemCode FROM ConformanceItem ORDER BY ItemCode", Db());
    std::vector<std::string> order;
    for (; !rs.IsEOF(); rs.MoveNext()) order.push_back(CStr(rs["itemcode"]));
    EXPECT_EQ(order, (std::vector<std::string>{"apple", "Banana", "cherry"}));
}

TEST_F(ConformanceTest, EveryLetterComparesWithoutRegardToCase) {
    AddItem("émile", "Ærøskøbing");
    AddItem("Zoë", "STRASSE");
    AddItem("ΣΊΣΥΦΟΣ", "x_y%z");
    EXPECT_EQ(Count("ItemCode = 'ÉMILE'"), 1);
    EXPECT_EQ(Count("ItemCode IN ('zoË', 'σίσυφοσ')"), 2);
    EXPECT_EQ(Count("Description LIKE 'æRØ%'"), 1);
    EXPECT_EQ(Count("Description LIKE '_rø%'"), 1);
    EXPECT_EQ(Count("ItemCode LIKE '%Ë'"), 1);
    EXPECT_EQ(Count("Description LIKE 'x!_y!%%' ESCAPE '!'"), 1);
    EXPECT_EQ(Count("Description LIKE 'x!_z%' ESCAPE '!'"), 0);
    // A unique text refuses the same word in other letters' case.
    EXPECT_RAISES(Db()->Execute("INSERT INTO ConformanceItem (ItemCode) VALUES ('ÉMILE')"), dberr::IntegrityViolation);
}

// Many numbers go as one parameter, each row of a statement taking its own:
// the element at an index, Null outside the array; a malformed text fails.
TEST_F(ConformanceTest, AnIntegerArrayParameterGivesEachRowItsElement) {
    const auto element = [this](const std::string& array, const std::string& index) {
        Recordset rs;
        rs.Open("SELECT " + SqlIntegerArrayElement(Db()->Dialect(), "?", index) + " AS Element", {Variant(array)},
                Db());
        return rs["Element"].Value();
    };
    const struct {
        const char* array;
        const char* index;
        Variant expected;
    } cases[] = {
        {"{}", "1", Variant::Null()},          {"{7,0,9}", "1", Variant(7)},       {"{7,0,9}", "3", Variant(9)},
        {"{7,0,9}", "0", Variant::Null()},     {"{7,0,9}", "4", Variant::Null()},  {"[3:5]={7,-2,9}", "4", Variant(-2)},
        {"[3:5]={7,-2,9}", "2", Variant::Null()}, {"{7,0,9}", "NULL", Variant::Null()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.array) + " at " + c.index);
        const Variant found = element(c.array, c.index);
        EXPECT_EQ(found.IsNull(), c.expected.IsNull());
        if (!c.expected.IsNull() && !found.IsNull()) {
            EXPECT_EQ(CLng(found), CLng(c.expected));
        }
    }
    for (const char* malformed : {"[3:4]={7,0,9}", "{7,,9}", "7,9", "{7,0,9", "[1:]={7}"}) {
        SCOPED_TRACE(malformed);
        EXPECT_ANY_THROW(element(malformed, "1"));
    }

    // Each row of one statement reads the same array.
    for (const char* code : {"A", "B", "C", "D"}) AddItem(code);
    Recordset rs;
    rs.Open("SELECT ItemCode, " +
                SqlIntegerArrayElement(Db()->Dialect(), "?",
                                       "(SELECT COUNT(*) FROM ConformanceItem e WHERE e.ItemCode <= i.ItemCode)") +
                " AS Element FROM ConformanceItem i ORDER BY ItemCode",
            {Variant("[2:3]={20,30}")}, Db());
    std::vector<std::string> elements;
    for (; !rs.IsEOF(); rs.MoveNext())
        elements.push_back(CStr(rs["ItemCode"]) + "=" + (rs["Element"].Value().IsNull() ? "-" : CStr(rs["Element"])));
    EXPECT_EQ(elements, (std::vector<std::string>{"A=-", "B=20", "C=30", "D=-"}));
}

// Texts travel whole by every road: of any length (past any driver's buffer
// for a cell), with letters beyond the Basic Multilingual Plane, as a bound
// value and as a statement's literal.
TEST_F(ConformanceTest, LongTextsOfEveryCharacterTravelWhole) {
    ApplyDdl(*Db(), "CREATE TABLE ConformanceNote (NoteID IDENTITY, Body MEMO NULL);");
    std::string body;
    for (int i = 0; i < 1000; ++i) body += "ab\u00e9\u4e2d\U0001F600\r\n";
    Db()->Execute("INSERT INTO ConformanceNote (Body) VALUES (?)", {Variant(body)});
    Db()->Execute("INSERT INTO ConformanceNote (Body) VALUES ('" + body + "')");
    Recordset rs;
    rs.Open("SELECT Body FROM ConformanceNote ORDER BY NoteID", Db());
    EXPECT_EQ(rs.RecordCount(), 2);
    for (; !rs.IsEOF(); rs.MoveNext()) EXPECT_EQ(CStr(rs["Body"]), body);
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM ConformanceNote WHERE Body = '" + body + "'")), 2);
}

// The server keeps the characters given, whatever client encoding the
// environment asks libpq for: in LATIN1 each byte of a UTF-8 text would be
// stored as a character of its own.
TEST_F(ConformanceTest, TextsAreStoredAsTheirCharactersWhateverPgClientEncodingSays) {
    const testkit::ScopedEnvironment latin1("PGCLIENTENCODING", "LATIN1");
    const ConnectionPtr connection = db.OpenConnection();
    connection->Execute("INSERT INTO ConformanceItem (ItemCode, Description) VALUES ('MONEY', ?)", {Variant("£ €")});
    Recordset rs;
    rs.Open("SELECT Description, length(Description) AS Characters FROM ConformanceItem", connection);
    EXPECT_EQ(CStr(rs["Description"]), "£ €");
    EXPECT_EQ(CLng(rs["Characters"]), 3);
}

TEST_F(ConformanceTest, BooleansAreStoredAsZeroAndOneAndReadAsBooleans) {
    AddItem("ON", Variant::Null(), Variant::Null(), true);
    AddItem("OFF", Variant::Null(), Variant::Null(), false);
    EXPECT_EQ(Count("IsActive <> 0"), 1);
    EXPECT_EQ(Count("IsActive = 1"), 1);
    const Variant flag = Scalar("SELECT IsActive FROM ConformanceItem WHERE ItemCode = 'ON'");
    ASSERT_TRUE(flag.IsBoolean()) << TypeName(flag);
    EXPECT_TRUE(flag.AsBoolean());
    // Joined columns keep their type too.
    const Variant joined = Scalar(
        "SELECT b.IsActive FROM ConformanceItem a INNER JOIN ConformanceItem b ON a.ItemID = b.ItemID "
        "WHERE a.ItemCode = 'OFF'");
    ASSERT_TRUE(joined.IsBoolean()) << TypeName(joined);
    EXPECT_FALSE(joined.AsBoolean());
}

TEST_F(ConformanceTest, NullsSortFirstWhenTheOrderSaysSo) {
    AddItem("B", "b");
    AddItem("NONE");
    AddItem("A", "a");
    Recordset rs;
    rs.Open("SELECT ItemCode FROM ConformanceItem ORDER BY CASE WHEN Description IS NULL THEN 0 ELSE 1 END, "
            "Description",
            Db());
    std::vector<std::string> order;
    for (; !rs.IsEOF(); rs.MoveNext()) order.push_back(CStr(rs["ItemCode"]));
    EXPECT_EQ(order, (std::vector<std::string>{"NONE", "A", "B"}));
}

TEST_F(ConformanceTest, ValuesKeepTheirTypes) {
    Recordset rs;
    rs.Open("SELECT * FROM ConformanceItem WHERE 1 = 0", Db(), adOpenKeyset, adLockOptimistic);
    EXPECT_EQ(rs.FieldCount(), 8);
    EXPECT_TRUE(rs.IsEOF() && rs.IsBOF());
    rs.AddNew();
    rs["ItemCode"] = "TYPES";
    rs["Amount"] = 12.345;
    rs["Rate"] = 0.1;
    rs["Quantity"] = "42";
    rs["StartDate"] = "2019-07-01 14:05:09";
    rs.Update();
    rs.Close();

    rs.Open("SELECT Amount, Rate, Quantity, StartDate, Description FROM ConformanceItem", Db());
    EXPECT_EQ(rs["Amount"].Value().Type(), VarType::Currency);
    EXPECT_EQ(CCur(rs["Amount"]), Currency::FromDouble(12.345));
    EXPECT_DOUBLE_EQ(CDbl(rs["Rate"]), 0.1);
    EXPECT_EQ(rs["Quantity"].Value().Type(), VarType::Long);
    EXPECT_EQ(CLng(rs["Quantity"]), 42);
    EXPECT_EQ(IsoDateTime(CDate(rs["StartDate"])), "2019-07-01 14:05:09");
    EXPECT_TRUE(rs["Description"].Value().IsNull());
    EXPECT_EQ(rs.Fields(0L).Name(), "Amount");  // spelled as the statement spells it
    EXPECT_RAISES(rs["NoSuchField"], dberr::ItemNotFound);
    rs.MoveNext();
    EXPECT_RAISES(rs["Amount"].Value(), err::NoCurrentRecord);
}

TEST_F(ConformanceTest, AnEmptyTextReadsBackEmptyAndANullAsNull) {
    AddItem("E1", "");
    AddItem("E2");
    Recordset rs;
    rs.Open("SELECT ItemCode, Description FROM ConformanceItem ORDER BY ItemCode", Db());
    EXPECT_TRUE(rs["Description"].Value().IsString());
    EXPECT_EQ(CStr(rs["Description"]), "");
    rs.MoveNext();
    EXPECT_TRUE(rs["Description"].Value().IsNull());
}

TEST_F(ConformanceTest, OnlyDateColumnsAndExpressionsThatHandThemBackReadAsDates) {
    AddItem("D1", "2019-01-01", DateSerial(2019, 7, 1));
    Recordset rs;
    rs.Open("SELECT Description, '2019-02-03' AS Literal, " + SqlConcat({"'2019-02-03'", "' 00:00:00'"}) +
                " AS Joined, MAX(StartDate) AS Latest, COALESCE(i.StartDate, NULL) AS Kept, "
                "(SELECT MIN(StartDate) FROM ConformanceItem) AS Earliest "
                "FROM ConformanceItem i GROUP BY Description, i.StartDate",
            Db());
    for (const char* text : {"Description", "Literal", "Joined"})
        EXPECT_EQ(rs[text].Value().Type(), VarType::String) << text;
    for (const char* date : {"Latest", "Kept", "Earliest"}) {
        EXPECT_EQ(rs[date].Value().Type(), VarType::Date) << date;
        EXPECT_EQ(CDate(rs[date]), DateSerial(2019, 7, 1)) << date;
    }
}

TEST_F(ConformanceTest, MoneyTravelsToTheDatabaseAndBackExactly) {
    // SQLite keeps a number as a double: exact there are whole amounts of any
    // size and amounts of up to 15 significant digits; the server keeps all.
    std::vector<const char*> amounts = {"922337203685477", "-922337203685477", "99999999999.9999", "0.0001",
                                        "-123456789.1234", "1.1"};
    if (db.Kind() != BackendKind::Sqlite)
        amounts.insert(amounts.end(), {"922337203685477.5807", "-922337203685477.5808", "1234567890123.4567"});
    for (const char* text : amounts) {
        SCOPED_TRACE(text);
        const Currency amount = *Currency::Parse(text);
        Db()->Execute("DELETE FROM ConformanceItem");
        Db()->Execute("INSERT INTO ConformanceItem (ItemCode, Amount) VALUES ('P', ?)", {Variant(amount)});
        Recordset rs;
        rs.Open("SELECT * FROM ConformanceItem", Db(), adOpenKeyset, adLockOptimistic);
        EXPECT_EQ(rs["Amount"].Value().Type(), VarType::Currency);
        EXPECT_EQ(CCur(rs["Amount"]).Scaled(), amount.Scaled());
        // Written back through the recordset, compared as written, read again.
        rs["Amount"] = amount;
        rs["Description"] = "kept";
        rs.Update();
        rs.Close();
        EXPECT_EQ(CCur(Scalar("SELECT Amount FROM ConformanceItem WHERE Amount = " + amount.ToString())).Scaled(),
                  amount.Scaled());
    }
}

TEST_F(ConformanceTest, ConcatenationHelperJoinsTextsOnEveryBackEnd) {
    AddItem("X1", "first");
    AddItem("X2");
    EXPECT_EQ(CStr(Scalar("SELECT " + SqlConcat({"ItemCode", "'-'", "Description"}) +
                          " FROM ConformanceItem WHERE ItemCode = 'X1'")),
              "X1-first");
    EXPECT_EQ(CStr(Scalar("SELECT " + SqlConcat({"ItemCode", "'-'", "Description"}) +
                          " FROM ConformanceItem WHERE ItemCode = 'X2'")),
              "X2-");
}

TEST_F(ConformanceTest, RightHelperTakesTheLastCharactersOnEveryBackEnd) {
    AddItem("X1", "Purchase Order");
    AddItem("X2", "Quo");
    AddItem("X3", "Café crème");
    AddItem("X4");
    const auto last5 = [&](const char* code) {
        return Scalar("SELECT " + SqlRight(Db()->Dialect(), "Description", 5) + " FROM ConformanceItem WHERE ItemCode = '" + code + "'");
    };
    EXPECT_EQ(CStr(last5("X1")), "Order");
    EXPECT_EQ(CStr(last5("X2")), "Quo");
    EXPECT_EQ(CStr(last5("X3")), "crème");
    EXPECT_TRUE(last5("X4").IsNull());
}

TEST_F(ConformanceTest, AWorkTableIsUnloggedOnPostgresWithItsStorageAndKeepsRowsLikeAnyTable) {
    ApplyDdl(*Db(), "CREATE WORK TABLE wkProbe (ProbeUserID VARCHAR(20) NOT NULL, ProbeNumber INTEGER NOT NULL, "
                    "PRIMARY KEY (ProbeUserID, ProbeNumber)) WITH (FILLFACTOR = 50);");
    Db()->Execute("INSERT INTO wkProbe (ProbeUserID, ProbeNumber) VALUES ('Tester', 1)");
    EXPECT_EQ(CLng(Scalar("SELECT COUNT(*) FROM wkProbe WHERE ProbeUserID = 'tester'")), 1);
    if (Db()->Dialect() != SqlDialect::PostgreSql) return;
    EXPECT_EQ(CStr(Scalar("SELECT relpersistence FROM pg_class WHERE relname = 'wkprobe'")), "u");
    EXPECT_EQ(CStr(Scalar("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE relname = 'wkprobe'")),
              "fillfactor=50");
}

TEST_F(ConformanceTest, SortHelpersPutNullsFirstAndIgnoreCaseOnEveryBackEnd) {
    AddItem("X1", "beta");
    AddItem("X2");
    AddItem("X3", "Alpha");
    AddItem("X4", "ALPHA");
    AddItem("X5", "Éclair");
    AddItem("X6", "alpha");
    AddItem("X7", "Zed");
    const SqlDialect dialect = Db()->Dialect();
    Recordset rs;
    rs.Open("SELECT ItemCode FROM ConformanceItem ORDER BY " +
                SqlNullsFirst(dialect, SqlCaseBlindSortKey(dialect, "Description")) + ", ItemID",
            Db());
    std::string order;
    for (; !rs.IsEOF(); rs.MoveNext()) order += CStr(rs.Fields(0L).Value()) + " ";
    // The same order as the column's own case-blind comparison: equal texts keep the tie-breaker's order.
    Recordset own;
    own.Open("SELECT ItemCode FROM ConformanceItem ORDER BY CASE WHEN Description IS NULL THEN 0 ELSE 1 END, "
             "Description, ItemID",
             Db());
    std::string expected;
    for (; !own.IsEOF(); own.MoveNext()) expected += CStr(own.Fields(0L).Value()) + " ";
    EXPECT_EQ(order, expected);
    EXPECT_EQ(order.substr(0, 15), "X2 X3 X4 X6 X1 ");
}

// The key order a walk takes whatever order the rows came in: Null first,
// texts without regard to case by code point ("~" after letters, as no
// linguistic collation has it), then numbers by value.
TEST_F(ConformanceTest, RowsInKeyOrderAreTheSameWhateverOrderTheRowsCameIn) {
    const std::vector<std::pair<const char*, Variant>> items = {
        {"X1", "~~"}, {"X2", "beta"}, {"X3", Variant::Null()}, {"X4", "ALPHA"}, {"X5", "alpha"}, {"X6", "Beta"}};
    for (const auto& [code, description] : items) AddItem(code, description);
    Db()->Execute("UPDATE ConformanceItem SET Quantity = 2 WHERE ItemCode IN ('X2', 'X4')");
    Db()->Execute("UPDATE ConformanceItem SET Quantity = 1 WHERE ItemCode IN ('X5', 'X6')");
    for (const char* arrival : {"ItemID", "ItemID DESC"}) {
        Recordset rs;
        rs.Open(std::string("SELECT ItemCode, Description, Quantity FROM ConformanceItem ORDER BY ") + arrival, Db());
        std::string order;
        for (const long position : RowsInKeyOrder(rs, {"Description", "Quantity"})) {
            rs.MoveFirst();
            rs.Move(position - 1);
            order += CStr(rs["ItemCode"]) + " ";
        }
        EXPECT_EQ(order, "X3 X5 X4 X6 X2 X1 ") << arrival;
    }
}

// Rows that tie on every key but the last, texts that differ only in case,
// Nulls, a column that is also a key and values bound in the select list and
// in the condition: the sorted select numbers new rows as the plain ORDER BY
// orders them.
TEST_F(ConformanceTest, ASortedSelectInsertsRowsInThePlainOrderOnEveryBackEnd) {
    const std::vector<std::pair<const char*, Variant>> items = {
        {"X1", "beta"}, {"X2", Variant::Null()}, {"X3", "Alpha"}, {"X4", "ALPHA"}, {"X5", "alpha"},
        {"X6", "Beta"}, {"X7", Variant::Null()}, {"Y1", "alpha"}};
    for (const auto& [code, description] : items) AddItem(code, description);
    Db()->Execute("UPDATE ConformanceItem SET Quantity = 2 WHERE ItemCode IN ('X1', 'X4', 'X7')");
    Db()->Execute("UPDATE ConformanceItem SET Quantity = 1 WHERE ItemCode IN ('X3', 'X6')");
    const SqlDialect dialect = Db()->Dialect();
    const std::vector<SqlSortKey> keys = {{SqlCaseBlindSortKey(dialect, "Description")}, {"Quantity"}, {"ItemCode"}};
    const std::vector<std::string> columns = {SqlConcat({"'N'", "ItemCode"}), "Description", "Quantity",
                                              "CAST(? AS FLOAT)"};
    const std::string source = " FROM ConformanceItem WHERE ItemCode LIKE ?";
    Db()->Execute("INSERT INTO ConformanceItem (ItemCode, Description, Quantity, Rate) " +
                      SqlSortedSelect(dialect, columns, source, keys),
                  {2.5, "X%"});

    const auto text = [](const Variant& value) { return value.IsNull() ? std::string("-") : CStr(value); };
    Recordset plain;
    plain.Open("SELECT ItemCode, Quantity FROM ConformanceItem WHERE ItemCode LIKE ? ORDER BY " + keys[0].expression + ", " +
                   keys[1].expression + ", " + keys[2].expression,
               {"X%"}, Db());
    std::string expected;
    for (; !plain.IsEOF(); plain.MoveNext())
        expected += "N" + CStr(plain.Fields(0L).Value()) + ":" + text(plain.Fields(1L).Value()) + " ";
    Recordset numbered;
    numbered.Open("SELECT ItemCode, Quantity, Rate FROM ConformanceItem WHERE ItemCode LIKE 'NX%' ORDER BY ItemID", Db());
    std::string order;
    for (; !numbered.IsEOF(); numbered.MoveNext()) {
        order += CStr(numbered.Fields(0L).Value()) + ":" + text(numbered.Fields(1L).Value()) + " ";
        EXPECT_EQ(CDbl(numbered.Fields(2L).Value()), 2.5);
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(std::count(order.begin(), order.end(), ' '), 7) << order;
}

// The walk's form: a table's rows in key order, Nulls first, opened for
// change. The fields are the table's, in its order, and a change is written
// back to the table.
TEST_F(ConformanceTest, SortedRowsComeInThePlainOrderWithTheTablesFieldsAndTakeChanges) {
    for (const auto& [code, description] :
         std::vector<std::pair<const char*, Variant>>{{"X1", "beta"}, {"X2", Variant::Null()}, {"X3", "Alpha"},
                                                      {"X4", "ALPHA"}, {"X5", "alpha"}, {"Y1", "aaa"}})
        AddItem(code, description);
    const SqlDialect dialect = Db()->Dialect();
    const std::vector<SqlSortKey> keys = {{SqlCaseBlindSortKey(dialect, "ConformanceItem.Description"), true},
                                          {"ConformanceItem.ItemID"}};
    const auto read = [&](const std::string& sql, std::string* fields) {
        Recordset rs;
        rs.SetUniqueTable("ConformanceItem");
        rs.Open(sql, {"X%"}, Db(), adOpenKeyset, adLockOptimistic);
        for (long f = 0; fields && f < rs.FieldCount(); ++f) *fields += rs.Fields(f).Name() + " ";
        std::string order;
        for (; !rs.IsEOF(); rs.MoveNext()) order += CStr(rs["ItemCode"].Value()) + " ";
        return order;
    };
    std::string plainFields, sortedFields;
    const std::string plain = read("SELECT ConformanceItem.* FROM ConformanceItem WHERE ItemCode LIKE ? ORDER BY " +
                                       SqlNullsFirst(dialect, keys[0].expression) + ", ConformanceItem.ItemID",
                                   &plainFields);
    const std::string sorted =
        SqlSortedRows(*Db(), "ConformanceItem", "ConformanceItem.ItemCode LIKE ?", keys);
    EXPECT_EQ(read(sorted, &sortedFields), plain);
    EXPECT_EQ(plain.substr(0, 6), "X2 X3 ");
    EXPECT_EQ(sortedFields, plainFields);

    Recordset rs;
    rs.SetUniqueTable("ConformanceItem");
    rs.Open(sorted, {"X%"}, Db(), adOpenKeyset, adLockOptimistic);
    rs.MoveNext();
    rs["Quantity"] = 7L;
    rs.Update();
    rs.Close();
    EXPECT_EQ(CLng(Scalar("SELECT Quantity FROM ConformanceItem WHERE ItemCode = 'X3'")), 7);
    EXPECT_EQ(Count("Quantity IS NOT NULL"), 1);
}

}  // namespace
}  // namespace orlan::data
