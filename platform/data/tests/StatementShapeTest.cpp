#include <gtest/gtest.h>

#include "StatementShape.h"
#include "orlan/value/Value.h"

namespace orlan::data {
namespace {

struct ShapeCase {
    const char* sql;
    const char* shape;
    const char* kinds;
};

TEST(StatementShape, LiteralsInValuePositionsBecomeParameters) {
    const ShapeCase cases[] = {
        {"SELECT * FROM T WHERE A = 5 AND B <> 'x' AND C >= -2.5", "SELECT * FROM T WHERE A = ? AND B <> ? AND C >= ?",
         "itd"},
        {"DELETE FROM T WHERE t.A IN (1, 2, 3) AND [B C] LIKE N'ab%'", "DELETE FROM T WHERE t.A IN (?, ?, ?) AND [B C] LIKE ?",
         "iiit"},
        {"INSERT INTO T (A, B, C) VALUES (1, 'it''s', NULL), (-7, 'b', 1 + 2)",
         "INSERT INTO T (A, B, C) VALUES (?, ?, NULL), (?, ?, 1 + 2)", "itit"},
        {"UPDATE T SET A = 1.5, B = 'y' WHERE C != 3", "UPDATE T SET A = ?, B = ? WHERE C != ?", "dti"},
        {"SELECT A FROM T WHERE B = ? AND C = 4", "SELECT A FROM T WHERE B = ? AND C = ?", "ci"},
        // Left as they are: select lists, positions, arithmetic, functions, texts that join, DDL and scripts.
        {"SELECT 1 AS One, 'x' FROM T ORDER BY 1", "SELECT 1 AS One, 'x' FROM T ORDER BY 1", ""},
        {"SELECT A FROM T WHERE B = 5 * C AND D = 'a' || E AND ROUND(F, 2) = 3 AND G = 'z' COLLATE NOCASE",
         "SELECT A FROM T WHERE B = 5 * C AND D = 'a' || E AND ROUND(F, 2) = 3 AND G = 'z' COLLATE NOCASE", ""},
        {"SELECT A FROM T WHERE A LIKE 'a!%' ESCAPE '!'", "SELECT A FROM T WHERE A LIKE 'a!%' ESCAPE '!'", ""},
        {"SELECT A FROM T WHERE B = 99999999999999999999", "SELECT A FROM T WHERE B = 99999999999999999999", ""},
        {"CREATE TABLE T (A INTEGER DEFAULT 5)", "CREATE TABLE T (A INTEGER DEFAULT 5)", ""},
        {"DELETE FROM T WHERE A = 1; DELETE FROM U WHERE B = 2", "DELETE FROM T WHERE A = 1; DELETE FROM U WHERE B = 2", ""},
        // A list the text never closes: its last literal stays where it is.
        {"DELETE FROM T WHERE A IN (1, 2", "DELETE FROM T WHERE A IN (?, 2", "i"},
    };
    for (const auto& c : cases) {
        const StatementShape shape = ShapeOf(c.sql, {Variant("caller")});
        EXPECT_EQ(shape.Text(), c.shape) << c.sql;
        EXPECT_EQ(shape.KindKey(), c.kinds) << c.sql;
    }
}

TEST(StatementShape, ValuesKeepWhatTheLiteralsSaid) {
    const StatementShape shape =
        ShapeOf("UPDATE T SET A = -9223372036854775808, B = 'O''Brien', C = 1e3 WHERE D = ? AND E = 2", {Variant(7)});
    ASSERT_EQ(shape.Values().size(), 5u);
    EXPECT_EQ(shape.Values()[0], Variant("-9223372036854775808"));
    EXPECT_EQ(shape.Values()[1], Variant("O'Brien"));
    EXPECT_EQ(shape.Values()[2], Variant("1e3"));
    EXPECT_EQ(shape.Values()[3], Variant(7));
    EXPECT_EQ(shape.Values()[4], Variant("2"));
    EXPECT_FALSE(shape.readsOnly);
    EXPECT_TRUE(ShapeOf("SELECT 1", {}).readsOnly);
    EXPECT_TRUE(ShapeOf("DROP TABLE T", {}).schemaChange);
}

TEST(StatementShape, AShapeReadAgainTakesEachCallsValuesBesideItsLiterals) {
    for (const char* sql : {"UPDATE T SET A = ? WHERE B = 5 AND C = ?", "UPDATE T SET A = ? WHERE C = ?"}) {
        for (int call = 0; call < 3; ++call) {
            const std::vector<Variant> callers = {Variant(call), Variant("c" + std::to_string(call))};
            const StatementShape shape = ShapeOf(sql, callers);
            ASSERT_EQ(shape.Values().size(), shape.Kinds().size()) << sql;
            EXPECT_EQ(shape.Values().front(), Variant(call)) << sql;
            EXPECT_EQ(shape.Values().back(), Variant("c" + std::to_string(call))) << sql;
            if (shape.Values().size() == 3) {
                EXPECT_EQ(shape.Values()[1], Variant("5")) << sql;
            }
        }
        // Marks the call gives no value for are Null.
        EXPECT_TRUE(ShapeOf(sql, {Variant(1)}).Values().back().IsNull()) << sql;
    }
}

}  // namespace
}  // namespace orlan::data
