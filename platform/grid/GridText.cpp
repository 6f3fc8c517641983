// Text views of a layout and of a live grid, for the host program.
#include <fmt/core.h>

#include <algorithm>

#include "CellText.h"
#include "orlan/grid/GridLayout.h"

namespace orlan::grid {

namespace {

std::string OrderText(long order) { return order == kSortDescending ? "descending" : "ascending"; }

std::string KeysText(const std::vector<SortKey>& keys) {
    if (keys.empty()) return "none";
    std::string text;
    for (const SortKey& key : keys) text += (text.empty() ? "" : ", ") + key.columnKey + " " + OrderText(key.order);
    return text;
}

}  // namespace

std::string LayoutText(const GridLayout& layout) {
    std::vector<std::size_t> byPosition(layout.columns.size());
    for (std::size_t i = 0; i < layout.columns.size(); ++i)
        byPosition[static_cast<std::size_t>(layout.positions[i] - 1)] = i;
    std::string text = fmt::format("{:<4} {:<20} {:<24} {:>6} {:<7} {:<16} {}\n", "Pos", "Key", "Caption", "Width",
                                   "Visible", "Format", "Tag");
    for (std::size_t p = 0; p < byPosition.size(); ++p) {
        const GridColumn& column = layout.columns[byPosition[p]];
        text += fmt::format("{:<4} {:<20} {:<24} {:>6} {:<7} {:<16} {}\n", p + 1, column.key, column.caption,
                            column.width, column.visible ? "yes" : "no", column.format, column.tag);
    }
    text += fmt::format("Sort: {}\nGroups: {}\nRow height: {}\n", KeysText(layout.sortKeys), KeysText(layout.groups),
                        layout.rowHeight);
    return text;
}

std::string GridText(const Grid& grid) {
    std::vector<int> shown;
    for (int position = 1; position <= grid.ColumnCount(); ++position)
        if (grid.Column(grid.IndexAtPosition(position)).visible) shown.push_back(grid.IndexAtPosition(position));
    std::string text = "   ";
    for (const int index : shown) text += fmt::format(" {:<14}", grid.Column(index).caption);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text += "\n";
    const auto& selected = grid.SelectedItems();
    for (long row = 1; row <= grid.RowCount(); ++row) {
        const RowData data = grid.GetRowData(row);
        const bool isSelected = std::binary_search(selected.begin(), selected.end(), row);
        text += row == grid.Row() ? ">" : " ";
        text += isSelected ? "* " : "  ";
        if (data.isGroupRow) {
            text += fmt::format("{}{} {}\n", std::string(static_cast<std::size_t>(data.groupLevel - 1) * 2, ' '),
                                grid.IsExpanded(row) ? "-" : "+", data.groupCaption);
            continue;
        }
        for (const int index : shown)
            text += fmt::format(" {:<14}", CellText(data.values[static_cast<std::size_t>(index)], grid.Column(index)));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text += "\n";
    }
    return text;
}

}  // namespace orlan::grid

namespace orlan::grid {

std::string Grid::SelectedRowsText() const {
    Permit("SelectedRowsText");
    std::vector<int> shown;
    for (const int index : order_)
        if (Column(index).visible) shown.push_back(index);
    std::string text;
    for (std::size_t i = 0; i < selected_.size(); ++i) {
        if (i > 0) text += "\r\n";
        const Node& node = NodeOf(selected_[i]);
        if (node.group) {
            text += node.caption;
            continue;
        }
        const std::vector<Variant> values = ReadRecord(node.record);
        for (std::size_t c = 0; c < shown.size(); ++c) {
            if (c > 0) text += '\t';
            const int index = shown[c];
            const auto pending = selected_[i] == row_ ? pending_.find(index) : pending_.end();
            text += CellText(pending != pending_.end() ? pending->second : values[static_cast<std::size_t>(index)],
                             Column(index));
        }
    }
    return text;
}

}  // namespace orlan::grid
