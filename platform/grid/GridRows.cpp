// Rows in display order: sorting, groups, expanded state, numbering,
// the current cell, selection, find and the hit test.
#include <fmt/core.h>

#include <algorithm>
#include <numeric>

#include "CellText.h"
#include "messages.h"
#include "orlan/grid/Grid.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::grid {

void Grid::RequireRow(long row) const {
    if (row < 1 || row > RowCount()) Raise(kNoSuchRow, fmt::format(messages::kNoRow, row), messages::kSource);
}

const Grid::Node& Grid::NodeOf(long row) const {
    RequireRow(row);
    return nodes_[visible_[static_cast<std::size_t>(row - 1)]];
}

long Grid::RowCount() const { return static_cast<long>(visible_.size()); }

long Grid::RowOfNode(std::size_t node) const {
    const auto found = std::lower_bound(visible_.begin(), visible_.end(), node);
    if (found == visible_.end() || *found != node) return 0;
    return static_cast<long>(found - visible_.begin()) + 1;
}

void Grid::BuildRows() {
    const long total = RecordTotal();
    std::vector<const SortKey*> keys;
    for (const SortKey& k : groups_) keys.push_back(&k);
    for (const SortKey& k : sortKeys_) keys.push_back(&k);
    std::vector<int> keyColumns;
    for (const SortKey* k : keys) keyColumns.push_back(IndexOfKey(k->columnKey));

    // The key values of every record, read once in record order.
    std::vector<std::vector<Variant>> values(keys.size(), std::vector<Variant>(static_cast<std::size_t>(total)));
    for (long record = 1; record <= total && !keys.empty(); ++record) {
        if (dataMode_ == kDataModeBound) {
            for (std::size_t k = 0; k < keys.size(); ++k) values[k][record - 1] = ReadField(record, keyColumns[k]);
        } else {
            const std::vector<Variant> row = ReadRecord(record);
            for (std::size_t k = 0; k < keys.size(); ++k)
                values[k][record - 1] = row[static_cast<std::size_t>(keyColumns[k])];
        }
    }
    std::vector<long> records(static_cast<std::size_t>(total));
    std::iota(records.begin(), records.end(), 1L);
    if (!keys.empty()) {
        std::stable_sort(records.begin(), records.end(), [&](long a, long b) {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const int order = CompareCells(values[k][a - 1], values[k][b - 1],
                                               Column(keyColumns[k]).sortType);
                if (order != 0) return keys[k]->order == kSortDescending ? order > 0 : order < 0;
            }
            return false;
        });
    }

    nodes_.clear();
    nodes_.reserve(records.size());
    std::vector<std::size_t> open;  // group nodes open at each level
    for (std::size_t i = 0; i < records.size(); ++i) {
        const long record = records[i];
        // The first level whose value differs from the record before starts new groups from there.
        std::size_t from = groups_.size();
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            if (i == 0 || CompareCells(values[g][record - 1], values[g][records[i - 1] - 1],
                                       Column(keyColumns[g]).sortType) != 0) {
                from = g;
                break;
            }
        }
        while (open.size() > from) {
            nodes_[open.back()].end = nodes_.size();
            open.pop_back();
        }
        for (std::size_t g = from; g < groups_.size(); ++g) {
            Node group;
            group.group = true;
            group.level = static_cast<int>(g) + 1;
            group.caption = CellText(values[g][record - 1], Column(keyColumns[g]));
            // Each caption after its length: no caption holding what joins
            // them ("A|B" beside "A" then "B") stands for another group.
            group.path = (open.empty() ? std::string() : nodes_[open.back()].path) +
                         std::to_string(group.caption.size()) + ':' + group.caption;
            open.push_back(nodes_.size());
            nodes_.push_back(std::move(group));
        }
        Node row;
        row.record = record;
        row.end = nodes_.size() + 1;
        nodes_.push_back(std::move(row));
    }
    for (const std::size_t g : open) nodes_[g].end = nodes_.size();

    selected_.clear();
    visible_.clear();
    row_ = 0;
    Renumber();
    row_ = RowCount() > 0 ? 1 : 0;
}

void Grid::Renumber() {
    // The current and selected rows follow their nodes through the renumbering.
    const std::size_t none = nodes_.size();
    const std::size_t currentNode = row_ >= 1 && row_ <= RowCount() ? visible_[static_cast<std::size_t>(row_ - 1)] : none;
    std::vector<std::size_t> selectedNodes;
    for (const long row : selected_)
        if (row >= 1 && row <= RowCount()) selectedNodes.push_back(visible_[static_cast<std::size_t>(row - 1)]);

    visible_.clear();
    for (std::size_t i = 0; i < nodes_.size();) {
        visible_.push_back(i);
        const Node& node = nodes_[i];
        i = node.group && !expandedPaths_.contains(node.path) ? node.end : i + 1;
    }

    if (currentNode != none) {
        long row = RowOfNode(currentNode);
        // A current row inside a group just collapsed: its group row becomes current.
        for (std::size_t g = currentNode; row == 0 && g-- > 0;)
            if (nodes_[g].group && nodes_[g].end > currentNode) row = RowOfNode(g);
        row_ = row;
    }
    selected_.clear();
    for (const std::size_t node : selectedNodes)
        if (const long row = RowOfNode(node)) selected_.push_back(row);
    std::sort(selected_.begin(), selected_.end());
}

// ---- Current cell

void Grid::SetRow(long row) {
    Permit("Row");
    if (row != kNewRecordRow || !allowAddNew_) RequireRow(row);
    if (row == row_) return;
    const long lastRow = row_;
    const auto lastCol = static_cast<std::int16_t>(col_);
    LeaveRow();
    if (dataChanged_) return;  // a listener kept the row's changes unsaved: the row stays current
    row_ = row;
    RaiseEvent([&](GridEvents& e) { e.RowColChange(lastRow, lastCol); });
}

void Grid::SetCol(int position) {
    Permit("Col");
    const GridColumn& column = Column(IndexAtPosition(position));
    if (!column.visible || !column.selectable)
        Raise(kGridRefused, fmt::format(messages::kBadValue, position, "Col"), messages::kSource);
    if (position == col_) return;
    const auto lastCol = static_cast<std::int16_t>(col_);
    col_ = position;
    RaiseEvent([&](GridEvents& e) { e.RowColChange(row_, lastCol); });
}

void Grid::SetLeftCol(int position) {
    Permit("LeftCol");
    IndexAtPosition(position);
    if (position == leftCol_) return;
    leftCol_ = position;
    RaiseEvent([](GridEvents& e) { e.LeftColChange(); });
}

void Grid::SetEditMode(long mode) { SetPermitted("EditMode", editMode_, mode); }
void Grid::SetSelStart(long start) { SetPermitted("SelStart", selStart_, start); }
void Grid::SetSelLength(long length) { SetPermitted("SelLength", selLength_, length); }
void Grid::SetDataChanged(bool changed) {
    Permit("DataChanged");
    dataChanged_ = changed;
    if (!changed) pending_.clear();
}

// ---- Groups

bool Grid::IsGroupRow(long row) const { return NodeOf(row).group; }
int Grid::GroupLevel(long row) const { return NodeOf(row).level; }
bool Grid::IsExpanded(long row) const {
    const Node& node = NodeOf(row);
    return node.group && expandedPaths_.contains(node.path);
}

void Grid::SetExpanded(long row, bool expanded) {
    Permit("Expanded");
    const Node& node = NodeOf(row);
    if (!node.group) Raise(kGridRefused, fmt::format(messages::kNotGroupRow, row), messages::kSource);
    if (expanded) expandedPaths_.insert(node.path);
    else expandedPaths_.erase(node.path);
    Renumber();
}

void Grid::ExpandAll() {
    Permit("ExpandAll");
    for (const Node& node : nodes_)
        if (node.group) expandedPaths_.insert(node.path);
    Renumber();
}

void Grid::CollapseAll() {
    Permit("CollapseAll");
    expandedPaths_.clear();
    Renumber();
}

void Grid::AddSortKey(int columnIndex, long order) {
    Permit("SortKeys.Add");
    sortKeys_.push_back({Column(columnIndex).key, order});
    BuildRows();
}
void Grid::ClearSortKeys() {
    Permit("SortKeys.Clear");
    sortKeys_.clear();
    BuildRows();
}
void Grid::AddGroup(int columnIndex, long order) {
    Permit("Groups.Add");
    groups_.push_back({Column(columnIndex).key, order});
    BuildRows();
}
void Grid::ClearGroups() {
    Permit("Groups.Clear");
    groups_.clear();
    BuildRows();
}

// ---- Selection

void Grid::SelectRow(long row) {
    Permit("SelectedItems.Add");
    RequireRow(row);
    const auto at = std::lower_bound(selected_.begin(), selected_.end(), row);
    if (at != selected_.end() && *at == row) return;
    selected_.insert(at, row);
    RaiseEvent([](GridEvents& e) { e.SelectionChange(); });
}

void Grid::SelectOnly(long row) {
    Permit("SelectedItems.Add");
    RequireRow(row);
    selected_.assign(1, row);
    RaiseEvent([](GridEvents& e) { e.SelectionChange(); });
}

void Grid::ClearSelection() {
    Permit("SelectedItems.Clear");
    if (selected_.empty()) return;
    selected_.clear();
    RaiseEvent([](GridEvents& e) { e.SelectionChange(); });
}

void Grid::SelectAll() {
    Permit("SelectAll");
    selected_.resize(static_cast<std::size_t>(RowCount()));
    std::iota(selected_.begin(), selected_.end(), 1L);
    RaiseEvent([](GridEvents& e) { e.SelectionChange(); });
}

// ---- Find

bool Grid::Find(int columnIndex, long condition, const Variant& value1, const Variant& value2, long startRow,
                long direction) {
    Permit("Find");
    Column(columnIndex);
    std::size_t start = 0;
    if (startRow != kFindFromStart) start = visible_[static_cast<std::size_t>((RequireRow(startRow), startRow - 1))];
    const bool backward = direction == kFindBackward;
    if (backward && startRow == kFindFromStart) start = nodes_.empty() ? 0 : nodes_.size() - 1;
    for (std::size_t i = start; i < nodes_.size(); backward ? --i : ++i) {
        const Node& node = nodes_[i];
        if (!node.group && MeetsCondition(ReadField(node.record, columnIndex), condition, value1, value2)) {
            // The groups that hold the record open so that it has a row number.
            for (std::size_t g = i; g-- > 0;)
                if (nodes_[g].group && nodes_[g].end > i) expandedPaths_.insert(nodes_[g].path);
            Renumber();
            SetRow(RowOfNode(i));
            return row_ == RowOfNode(i);
        }
        if (backward && i == 0) break;
    }
    return false;
}

// ---- Hit test

void Grid::SetClientSize(long width, long height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

long Grid::HitTest(long x, long y) const {
    if (x < 0 || y < 0 || x >= clientWidth_ || y >= clientHeight_) return kHitNowhere;
    bool overColumn = false;
    long left = 0;
    for (int position = std::max(1, leftCol_); position <= ColumnCount() && !overColumn; ++position) {
        const GridColumn& column = Column(IndexAtPosition(position));
        if (!column.visible) continue;
        overColumn = x >= left && x < left + column.width;
        left += column.width;
    }
    long top = 0;
    if (groupByBoxVisible_) {
        if (y < kGroupByBoxHeight) return kHitGroupByBox;
        top += kGroupByBoxHeight;
    }
    if (columnHeaders_) {
        if (y < top + rowHeight_) return overColumn ? kHitColumnHeader : kHitBackground;
        top += rowHeight_;
    }
    if (allowAddNew_) {
        if (y < top + rowHeight_) return overColumn ? kHitNewRecordRow : kHitBackground;
        top += rowHeight_;
    }
    const long row = (y - top) / rowHeight_ + 1;
    if (row > RowCount()) return kHitBackground;
    if (IsGroupRow(row)) return kHitGroupRow;
    return overColumn ? kHitCell : kHitBackground;
}

}  // namespace orlan::grid
