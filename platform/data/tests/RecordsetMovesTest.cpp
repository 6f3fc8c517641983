// Moves in a recordset count the rows not deleted, and cost the same over
// any distance: a grid that reads its rows in another order than the
// recordset's moves by the distance between them for every row it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "ConformanceFixture.h"
#include "orlan/data/LiveRows.h"

namespace orlan::data {
namespace {

TEST(LiveRows, RowsStandingAreCountedAndFoundAsAWalkOverThemFindsThem) {
    std::mt19937 random(20240315);
    for (const std::size_t start : {0u, 1u, 7u, 64u, 1000u}) {
        LiveRows index;
        index.Reset(start);
        std::vector<bool> deleted(start, false);
        for (int change = 0; change < 300; ++change) {
            const unsigned kind = random() % 4;
            if (kind == 0) {
                index.Append();
                deleted.push_back(false);
            } else if (kind == 1 && !deleted.empty() && !deleted.back()) {
                index.RemoveLast();
                deleted.pop_back();
            } else if (!deleted.empty()) {
                const std::size_t row = random() % deleted.size();
                if (deleted[row]) continue;
                index.MarkDeleted(row);
                deleted[row] = true;
            }
            std::vector<std::size_t> standing;
            for (std::size_t row = 0; row < deleted.size(); ++row) {
                ASSERT_EQ(index.Before(row), standing.size()) << "before row " << row << " after change " << change;
                if (!deleted[row]) standing.push_back(row);
            }
            ASSERT_EQ(index.Before(deleted.size()), standing.size());
            ASSERT_EQ(index.Count(), standing.size());
            for (std::size_t rank = 0; rank < standing.size(); ++rank)
                ASSERT_EQ(index.PositionOf(rank), standing[rank]) << "rank " << rank << " after change " << change;
            ASSERT_EQ(index.PositionOf(standing.size()), deleted.size());
        }
    }
}

TEST_F(ConformanceTest, MovesCountOnlyTheRowsNotDeletedFromWhereverTheCurrentRowIs) {
    for (const char* code : {"R1", "R2", "R3", "R4", "R5", "R6", "R7"}) AddItem(code);
    Recordset rs;
    rs.Open("SELECT ItemCode FROM ConformanceItem ORDER BY ItemCode", Db(), adOpenKeyset, adLockOptimistic);
    const auto at = [&] { return rs.IsBOF() ? std::string("BOF") : rs.IsEOF() ? "EOF" : CStr(rs["ItemCode"]); };
    // From a row just deleted, a move counts from where it stood.
    rs.Move(1);
    rs.Delete();
    rs.Move(1);
    EXPECT_EQ(at(), "R3");
    rs.Delete();
    rs.Move(-1);
    EXPECT_EQ(at(), "R1");
    rs.Move(3);
    EXPECT_EQ(at(), "R6");
    rs.Delete();
    rs.Move(-3);
    EXPECT_EQ(at(), "R1");
    EXPECT_EQ(rs.RecordCount(), 4);  // R1 R4 R5 R7

    struct Case {
        bool fromLast;
        long records;
        const char* lands;
    };
    const Case cases[] = {{false, 1, "R4"},  {false, 2, "R5"},  {false, 3, "R7"},  {false, 4, "EOF"},
                          {false, 99, "EOF"}, {true, -1, "R5"},  {true, -3, "R1"},  {true, -4, "BOF"},
                          {true, -99, "BOF"}, {false, 0, "R1"}};
    for (const Case& c : cases) {
        if (c.fromLast) rs.MoveLast();
        else rs.MoveFirst();
        rs.Move(c.records);
        EXPECT_EQ(at(), c.lands) << (c.fromLast ? "from the last row by " : "from the first row by ") << c.records;
    }
    rs.MoveFirst();
    rs.MoveNext();
    EXPECT_EQ(at(), "R4");
    rs.MoveNext();
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    rs.MoveLast();
    rs.MovePrevious();
    EXPECT_EQ(at(), "R5");
    // From either end only a move back inside is allowed.
    rs.MoveLast();
    rs.MoveNext();
    EXPECT_RAISES(rs.Move(1), err::NoCurrentRecord);
    rs.Move(-1);
    EXPECT_EQ(at(), "R7");
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_RAISES(rs.Move(-1), err::NoCurrentRecord);
    rs.Move(2);
    EXPECT_EQ(at(), "R4");
}

TEST(RecordsetMoves, AMoveOverManyRowsCostsWhatAMoveOfOneRowCosts) {
    constexpr long kRows = 200000;
    constexpr long kMoves = 20000;
    QueryResult result;
    result.columns = {{"RowNumber", adInteger}};
    result.returnedRows = true;
    for (long row = 1; row <= kRows; ++row) result.rows.push_back({Variant(static_cast<std::int32_t>(row))});
    Recordset rs;
    rs.OpenResult(std::move(result), nullptr);
    // Back and forth over three quarters of the rows: a walk a row at a time
    // steps three thousand million times, a move by position twenty thousand.
    const auto start = std::chrono::steady_clock::now();
    long sum = 0;
    for (long move = 0; move < kMoves; ++move) {
        rs.Move(move % 2 == 0 ? kRows * 3 / 4 : -kRows * 3 / 4);
        sum += CLng(rs.Fields(0L).Value());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(sum, kMoves / 2 * (1 + kRows * 3 / 4 + 1));
    // Well within what the walk takes on any machine, and far beyond what the moves need.
    EXPECT_LT(seconds, 0.25);
}

}  // namespace
}  // namespace orlan::data
