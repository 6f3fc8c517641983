#include "orlan/data/LiveRows.h"

#include <bit>

namespace orlan::data {
namespace {

std::size_t LowBit(std::size_t i) { return i & (~i + 1); }

}  // namespace

void LiveRows::Reset(std::size_t rows) {
    rows_ = rows;
    deleted_ = 0;
    deletedTree_.clear();
}

void LiveRows::Append() {
    ++rows_;
    if (deletedTree_.empty()) return;
    // The new node counts the deleted rows of the range it covers, the new row standing.
    const std::size_t node = rows_;
    deletedTree_.push_back(
        static_cast<std::uint32_t>(DeletedAmongFirst(node - 1) - DeletedAmongFirst(node - LowBit(node))));
}

void LiveRows::RemoveLast() {
    if (rows_ == 0) return;
    // No other node covers the last one.
    if (!deletedTree_.empty()) deletedTree_.pop_back();
    --rows_;
}

void LiveRows::MarkDeleted(std::size_t position) {
    if (position >= rows_) return;
    if (deletedTree_.empty()) deletedTree_.assign(rows_ + 1, 0);
    for (std::size_t node = position + 1; node <= rows_; node += LowBit(node)) ++deletedTree_[node];
    ++deleted_;
}

std::size_t LiveRows::DeletedAmongFirst(std::size_t rows) const {
    std::size_t deleted = 0;
    for (std::size_t node = rows; node > 0; node -= LowBit(node)) deleted += deletedTree_[node];
    return deleted;
}

std::size_t LiveRows::Before(std::size_t position) const {
    if (position > rows_) position = rows_;
    return deleted_ == 0 ? position : position - DeletedAmongFirst(position);
}

std::size_t LiveRows::PositionOf(std::size_t rank) const {
    if (rank >= Count()) return rows_;
    if (deleted_ == 0) return rank;
    // Down the tree: the longest prefix holding no more than `rank` standing rows.
    std::size_t prefix = 0;
    std::size_t remaining = rank + 1;
    for (std::size_t step = std::bit_floor(rows_); step > 0; step >>= 1) {
        const std::size_t node = prefix + step;
        if (node > rows_) continue;
        const std::size_t standing = step - deletedTree_[node];
        if (standing < remaining) {
            prefix = node;
            remaining -= standing;
        }
    }
    return prefix;
}

}  // namespace orlan::data
