#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orlan/grid/Grid.h"

namespace orlan::grid {

// What a layout file keeps: columns with every setting and their
// positions, sort keys, groups, format styles, fonts, row height and
// permissions. Never a connection text, record source or statement.
struct GridLayout {
    std::vector<GridColumn> columns;  // by index; dropDown is not kept
    std::vector<int> positions;       // the position of each column, by index
    std::vector<SortKey> sortKeys;
    std::vector<SortKey> groups;
    std::vector<FormatStyle> styles;
    GridFont fonts[2];
    long rowHeight = kDefaultRowHeight;
    bool allowEdit = true;
    bool allowDelete = false;
    bool allowAddNew = false;
    bool groupByBoxVisible = false;
    bool columnHeaders = true;
    bool useEvenOddColor = false;
    int frozenColumns = 0;
};

// Writes the layout as XML, replacing the file whole.
void WriteLayoutFile(const std::filesystem::path& file, const GridLayout& layout);
// Reads a layout file; one that is missing or does not read raises
// kBadLayoutFile naming the file, the line and the value refused. Numbers are
// taken only within what the grid's properties take: widths 0 and row
// heights 1 to 2147483647, positions 1 to the number of columns, frozen
// columns 0 to that number, font sizes above 0 up to 2160 points.
GridLayout ReadLayoutFile(const std::filesystem::path& file);
// The same from a file's text; the name is for the messages.
GridLayout ParseLayoutText(std::string_view text, const std::string& fileName);

// The layout as text: columns by position with key, caption, width,
// visibility, format and tag, then sort keys, groups and row height.
std::string LayoutText(const GridLayout& layout);

// A live grid as text: the visible columns by position as a header, then
// each row, group rows indented by level with their caption, the current
// row marked ">" and selected rows "*".
std::string GridText(const Grid& grid);

}  // namespace orlan::grid
