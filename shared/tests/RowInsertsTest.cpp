/*
 * Queues rows with Add and has Write send them as INSERT statements of several rows, then checks
 * what reached the table. The fixture creates the table, hands each writer its own string for the
 * last statement's text, and reads the stored rows back as short texts such as "R1=1". The
 * statements hold a power of two of rows, so the row counts in the tests decide where one
 * statement ends and the next begins. Failures are tried both ways: without a handler Write
 * raises, and with one the refused rows are reported by their index.
 */
#include "OrlanShared/RowInserts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "orlan/data/Recordset.h"
#include "orlan/data/Schema.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/testkit/StatementFailure.h"
#include "orlan/testkit/TestDatabase.h"
#include "orlan/value/Value.h"

namespace OrlanShared::support {
namespace {

using orlan::Variant;

class RowInsertsTest : public orlan::testkit::DatabaseTest {
protected:
    RowInsertsTest() {
        // NOT NULL on Code is what lets a test have a single row refused, by giving it a Null
        // code; Amount accepts Null so that stored nulls can be checked too.
        orlan::data::ApplyDdl(*db.Connection(),
                              "CREATE TABLE InsertProbe (ProbeRow IDENTITY, Code VARCHAR(10) NOT NULL, Amount FLOAT NULL);");
    }

    RowInserts Probe() {
        RowInserts rows(*db.Connection(), "InsertProbe", {"Code", "Amount"});
        // The text is filled in by a later Write, after this function has returned, so it goes
        // into a fixture member that outlives the writer and not into a local.
        rows.KeepStatementIn(statement);
        return rows;
    }

    // The rows as stored, in the order the table numbered them; without a
    // failure, numbered without a gap (a server spends numbers on rejected rows).
    std::vector<std::string> Stored(bool withoutGaps = true) {
        orlan::data::Recordset rows;
        rows.Open("SELECT ProbeRow, Code, Amount FROM InsertProbe ORDER BY ProbeRow", db.Connection());
        std::vector<std::string> stored;
        for (long expected = 1; !rows.IsEOF(); rows.MoveNext(), ++expected) {
            // Pass false after a failure: numbers may then have been spent on refused rows, and
            // the stored ones need not run 1, 2, 3.
            if (withoutGaps) {
                EXPECT_EQ(orlan::CLng(rows["ProbeRow"].Value()), expected);
            }
            const Variant amount = rows["Amount"].Value();
            // A Null amount becomes "-", which keeps it apart from a stored 0; a whole amount
            // loses its decimals, so 1.0 reads "R1=1".
            stored.push_back(orlan::CStr(rows["Code"].Value()) + "=" + (amount.IsNull() ? "-" : orlan::CStr(amount)));
        }
        return stored;
    }

    std::string statement;
};

TEST_F(RowInsertsTest, RowsAreWrittenInTheOrderAddedWithTheirValuesAndNullsByFewStatements) {
    RowInserts rows = Probe();
    std::vector<std::string> expected;
    for (int i = 1; i <= 130; ++i) {
        // Every seventh row is Null, so row 7 reads "R7=-". Multiples of 0.25 are exact in binary,
        // which keeps the comparison as text stable after the round trip through the FLOAT column.
        const Variant amount = i % 7 == 0 ? Variant::Null() : Variant(i * 0.25);
        rows.Add({Variant("R" + std::to_string(i)), amount});
        expected.push_back("R" + std::to_string(i) + "=" + (amount.IsNull() ? "-" : orlan::CStr(amount)));
    }
    rows.Write();
    EXPECT_EQ(Stored(), expected);
    EXPECT_EQ(rows.Pending(), 0u);
    // 64, 64 and 2 rows: the last statement holds the last two.
    EXPECT_EQ(statement, "INSERT INTO InsertProbe (Code, Amount) VALUES (?, ?), (?, ?)");
    rows.Write();
    EXPECT_EQ(Stored().size(), 130u) << "a second write has nothing left to write";
}

TEST_F(RowInsertsTest, AFailingStatementRaisesWithTheStatementsBeforeItWrittenAndNoneAfter) {
    RowInserts rows = Probe();
    for (int i = 1; i <= 70; ++i) rows.Add({Variant("R" + std::to_string(i)), Variant(1.0)});
    // 64 rows, then 4, then 2: the second statement fails.
    orlan::testkit::ScopedFailingStatements failing(db.Connection(), "INSERT INTO InsertProbe", 2);
    EXPECT_ANY_THROW(rows.Write());
    EXPECT_EQ(failing.Failed(), 1);
    // One failure and 64 rows together rule out a third statement: its two rows would have made
    // 66, or a second failure.
    EXPECT_EQ(Stored(false).size(), 64u);
    EXPECT_EQ(rows.Pending(), 0u) << "the rows are given up with the failure";
}

TEST_F(RowInsertsTest, AKeptStatementHoldsTheFailingStatementWithItsOwnValues) {
    // Starts with a text and a value of its own, so that either one surviving the failing Write
    // would show in the comparison below.
    orlan::data::Statement kept{"an earlier statement", {Variant("stale")}};
    RowInserts rows(*db.Connection(), "InsertProbe", {"Code", "Amount"});
    rows.KeepStatementIn(kept);
    for (int i = 1; i <= 70; ++i) rows.Add({Variant("R" + std::to_string(i)), Variant(1.0)});
    // 64 rows, then 4, then 2: the second statement fails.
    orlan::testkit::ScopedFailingStatements failing(db.Connection(), "INSERT INTO InsertProbe", 2);
    EXPECT_ANY_THROW(rows.Write());
    // The values are numbered from R65 because the first statement took R1 to R64; a value left
    // from that statement would show here.
    EXPECT_EQ(orlan::data::ShownStatement(kept), "INSERT INTO InsertProbe (Code, Amount) VALUES ('R65', 1), ('R66', 1), "
                                                 "('R67', 1), ('R68', 1)");
}

TEST_F(RowInsertsTest, WithAFailureHandlerEachRowOfAFailingStatementIsTriedAloneAndOnlyTheRejectedOnesAreReported) {
    RowInserts rows = Probe();
    // The third row has no code and so has index 2, counted from 0 in the order of Add. Six rows
    // go as four and two, so the refused row shares its statement with R1, R2 and R4, which must
    // still be stored.
    for (int i = 1; i <= 6; ++i) rows.Add({i == 3 ? Variant::Null() : Variant("R" + std::to_string(i)), Variant(1.0)});
    std::vector<std::size_t> failed;
    // With a handler set, Write reports the refused row here and goes on to the next statement
    // instead of raising.
    rows.OnRowFailure([&](std::size_t row) { failed.push_back(row); });
    rows.Write();
    EXPECT_EQ(failed, std::vector<std::size_t>{2}) << "the row without its code";
    EXPECT_EQ(Stored(false), (std::vector<std::string>{"R1=1", "R2=1", "R4=1", "R5=1", "R6=1"}));
}

// Rows 0 to 3 are one group and rows 62 to 65 another, which the first
// statement of 64 rows cuts in two; rows 2 and 63 are refused.
TEST_F(RowInsertsTest, ARefusedRowOfAGroupLeavesOutTheGroupsLaterRowsWhereverTheyAreWrittenAndNothingElse) {
    RowInserts rows = Probe();
    // Group 0 goes to the rows outside both groups; all of them are expected in the table,
    // including 66 to 69, which follow the refusals.
    const auto groupOf = [](int i) -> std::size_t { return i <= 3 ? 1 : (i >= 62 && i <= 65 ? 2 : 0); };
    std::vector<std::string> expected;
    for (int i = 0; i < 70; ++i) {
        NamedRow row;
        const bool refused = i == 2 || i == 63;
        row["Code"] = refused ? Variant::Null() : Variant("R" + std::to_string(i));
        row["Amount"] = Variant(1.0);
        rows.Add(row, groupOf(i));
        // Row 3 follows refused row 2, and rows 64 and 65 follow refused row 63. Rows 0, 1 and 62
        // came before the refusal in their group and stay, which leaves 65 of the 70.
        if (!refused && i != 3 && i != 64 && i != 65) expected.push_back("R" + std::to_string(i) + "=1");
    }
    std::vector<std::size_t> failed;
    rows.OnRowFailure([&](std::size_t row) { failed.push_back(row); });
    rows.Write();
    // A group's refusal outlasts the Write that met it: this row joins group 2 afterwards and is
    // neither stored nor reported.
    NamedRow later;
    later["Code"] = Variant("late");
    later["Amount"] = Variant(1.0);
    rows.Add(later, 2);
    rows.Write();
    EXPECT_EQ(failed, (std::vector<std::size_t>{2, 63})) << "the rows left out are not reported";
    EXPECT_EQ(Stored(false), expected);
}

TEST_F(RowInsertsTest, RowsThatNameTheirColumnsKeepTheOrderTheyWereAddedInWhateverColumnsTheySet) {
    // Without a column list, the columns come from each row. The third row below sets just Code,
    // so it cannot simply share a column list with its neighbours, yet D must still be numbered
    // after it.
    RowInserts rows(*db.Connection(), "InsertProbe");
    const auto add = [&](const char* code, std::optional<double> amount) {
        NamedRow row;
        row["Code"] = Variant(code);
        if (amount) row["Amount"] = Variant(*amount);
        row["Code"] = Variant(std::string(code) + "!");  // set again, as a field is
        rows.Add(row);
    };
    add("A", 1.5);
    add("B", 2.5);
    add("C", std::nullopt);
    add("D", 4.0);
    rows.Write();
    EXPECT_EQ(Stored(), (std::vector<std::string>{"A!=1.5", "B!=2.5", "C!=-", "D!=4"}));
}

TEST_F(RowInsertsTest, EveryColumnOfATableTakesEachRowsValuesAsItsFieldsWouldAndLeavesTheRestNull) {
    RowInserts rows = RowInserts::EveryColumnOf(*db.Connection(), "InsertProbe");
    NamedRow first;
    first["code"] = Variant("A");  // without regard to case
    first["Amount"] = Variant("2.5");  // text taken as the column's number
    rows.Add(first);
    NamedRow second;
    second["Code"] = Variant("B");
    rows.Add(second);
    NamedRow unknown;
    // An unknown column is refused by Add itself, before anything is sent; the two rows already
    // queued are unaffected and are written below.
    unknown["NoSuchColumn"] = Variant(1);
    EXPECT_ANY_THROW(rows.Add(unknown));
    rows.Write();
    EXPECT_EQ(Stored(), (std::vector<std::string>{"A=2.5", "B=-"}));
}

// SQL Server refuses a request of more than 2100 values: a wide row goes
// fewer to a statement there, never fewer than one.
TEST(RowsOfNextStatement, APowerOfTwoWithinWhatTheServerTakesInOneStatement) {
    using orlan::data::SqlDialect;
    struct Case {
        SqlDialect dialect;
        std::size_t columns, remaining, rows;
    };
    // On SQL Server, 70 columns allow 2100 / 70 = 30 rows, rounded down to 16; 18 columns would
    // allow 116, but 64 is the most a statement takes. Few rows left also limit it: 5 remaining
    // give 4, and the last one goes alone.
    for (const Case& c : {Case{SqlDialect::SqlServer, 70, 1000, 16}, Case{SqlDialect::SqlServer, 18, 1000, 64},
                          Case{SqlDialect::SqlServer, 3000, 10, 1}, Case{SqlDialect::PostgreSql, 70, 1000, 64},
                          Case{SqlDialect::Sqlite, 70, 1000, 64}, Case{SqlDialect::PostgreSql, 200, 1000, 32},
                          Case{SqlDialect::SqlServer, 2, 5, 4}, Case{SqlDialect::Sqlite, 2, 1, 1}})
        EXPECT_EQ(RowsOfNextStatement(c.dialect, c.columns, c.remaining), c.rows)
            << c.columns << " columns, " << c.remaining << " rows left";
    // At 1050 columns two rows make exactly 2100 values and still fit; from 1051 on a statement
    // can hold just one row.
    for (std::size_t columns = 1; columns <= 2100; ++columns) {
        const std::size_t rows = RowsOfNextStatement(SqlDialect::SqlServer, columns, 1000);
        EXPECT_TRUE(rows == 1 || rows * columns <= 2100) << columns << " columns";
    }
}

}  // namespace
}  // namespace OrlanShared::support
