#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orlan::data {

// Which of a recordset's rows still stand (deleted rows keep their place
// until the recordset closes): how many stand before a position, and where
// the one of a given rank is. Each answer takes steps that grow with the
// logarithm of the rows, so a move over any distance costs what a move of
// one row costs; while no row is deleted, the answers are the positions
// themselves and nothing is kept.
class LiveRows {
public:
    // `rows` rows, every one standing.
    void Reset(std::size_t rows);
    // A standing row added at the end.
    void Append();
    // The last row taken away again; it was standing (an addition given up).
    void RemoveLast();
    // The row at the position (which stands) deleted.
    void MarkDeleted(std::size_t position);

    // Rows standing.
    std::size_t Count() const { return rows_ - deleted_; }
    // Rows standing before the position (0 to the row count).
    std::size_t Before(std::size_t position) const;
    // The position of the standing row of the rank (0 the first); the row
    // count when fewer rows stand.
    std::size_t PositionOf(std::size_t rank) const;

private:
    // Deleted rows among the first `rows` rows.
    std::size_t DeletedAmongFirst(std::size_t rows) const;

    std::size_t rows_ = 0;
    std::size_t deleted_ = 0;
    // A Fenwick tree of the deleted rows, [1, rows_]: deletedTree_[i] counts
    // those among positions (i - lowbit(i), i]. Empty while none is deleted.
    std::vector<std::uint32_t> deletedTree_;
};

}  // namespace orlan::data
