// Layout files: XML of our own, read whole and checked before anything
// changes, so that a file that does not read leaves the grid as it was.
#include "orlan/grid/GridLayout.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>

#include "messages.h"
#include "orlan/value/RuntimeError.h"
#include "orlan/value/Text.h"

namespace orlan::grid {

namespace {

constexpr const char* kRootName = "GridLayout";
constexpr int kLayoutVersion = 1;

struct LayoutError {
    std::string what;
};

long NumberOf(const pugi::xml_node& node, const char* name, long fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    const std::string text = attribute.value();
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw LayoutError{fmt::format("{} of {} is not a whole number", name, node.name())};
    return value;
}

bool FlagOf(const pugi::xml_node& node, const char* name, bool fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    const std::string_view text = attribute.value();
    if (text == "true") return true;
    if (text == "false") return false;
    throw LayoutError{fmt::format("{} of {} is neither true nor false", name, node.name())};
}

std::string TextOf(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }

void PutFlag(pugi::xml_node& node, const char* name, bool value) { node.append_attribute(name) = value ? "true" : "false"; }

void PutKeys(pugi::xml_node parent, const char* name, const std::vector<SortKey>& keys) {
    pugi::xml_node list = parent.append_child(name);
    for (const SortKey& key : keys) {
        pugi::xml_node item = list.append_child("Key");
        item.append_attribute("column") = key.columnKey.c_str();
        item.append_attribute("order") = key.order;
    }
}

std::vector<SortKey> KeysOf(const pugi::xml_node& root, const char* name, const std::vector<GridColumn>& columns) {
    std::vector<SortKey> keys;
    for (const pugi::xml_node item : root.child(name).children("Key")) {
        SortKey key{TextOf(item, "column"), NumberOf(item, "order", kSortAscending)};
        if (std::none_of(columns.begin(), columns.end(),
                         [&](const GridColumn& c) { return EqualsNoCase(c.key, key.columnKey); }))
            throw LayoutError{fmt::format("{} names the column '{}', which the layout has not", name, key.columnKey)};
        keys.push_back(std::move(key));
    }
    return keys;
}

GridLayout ParseLayout(const pugi::xml_document& document) {
    const pugi::xml_node root = document.child(kRootName);
    if (!root) throw LayoutError{"it is no grid layout"};
    if (NumberOf(root, "version", 0) != kLayoutVersion) throw LayoutError{"its version is not known"};
    GridLayout layout;
    const pugi::xml_node settings = root.child("Settings");
    layout.rowHeight = NumberOf(settings, "rowHeight", kDefaultRowHeight);
    if (layout.rowHeight <= 0) throw LayoutError{"its row height is not above 0"};
    layout.allowEdit = FlagOf(settings, "allowEdit", true);
    layout.allowDelete = FlagOf(settings, "allowDelete", false);
    layout.allowAddNew = FlagOf(settings, "allowAddNew", false);
    layout.groupByBoxVisible = FlagOf(settings, "groupByBoxVisible", false);
    layout.columnHeaders = FlagOf(settings, "columnHeaders", true);
    layout.useEvenOddColor = FlagOf(settings, "useEvenOddColor", false);
    layout.frozenColumns = static_cast<int>(NumberOf(settings, "frozenColumns", 0));

    int font = 0;
    for (const pugi::xml_node item : root.child("Fonts").children("Font")) {
        if (font == 2) throw LayoutError{"it has more than two fonts"};
        layout.fonts[font].faceName = TextOf(item, "face");
        layout.fonts[font].size = item.attribute("size").as_double(8.25);
        ++font;
    }

    std::set<std::string> keys;
    for (const pugi::xml_node item : root.child("Columns").children("Column")) {
        GridColumn column;
        column.key = TextOf(item, "key");
        if (!column.key.empty() && !keys.insert(FoldCase(column.key)).second)
            throw LayoutError{fmt::format("the column key '{}' stands twice", column.key)};
        column.caption = TextOf(item, "caption");
        column.dataField = TextOf(item, "dataField");
        column.tag = TextOf(item, "tag");
        column.format = TextOf(item, "format");
        column.editType = NumberOf(item, "editType", kEditTextBox);
        column.sortType = NumberOf(item, "sortType", kSortTypeAuto);
        column.textAlignment = NumberOf(item, "textAlignment", kAlignGeneral);
        column.headerAlignment = NumberOf(item, "headerAlignment", kAlignGeneral);
        column.width = NumberOf(item, "width", kDefaultColumnWidth);
        if (column.width < 0) throw LayoutError{fmt::format("the column '{}' has a width below 0", column.key)};
        column.visible = FlagOf(item, "visible", true);
        column.selectable = FlagOf(item, "selectable", true);
        column.wordWrap = FlagOf(item, "wordWrap", false);
        column.aggregateFunction = NumberOf(item, "aggregateFunction", 0);
        column.totalFormat = TextOf(item, "totalFormat");
        column.totalPrefix = TextOf(item, "totalPrefix");
        column.nullBehaviour = NumberOf(item, "nullBehaviour", 0);
        column.columnKind = NumberOf(item, "columnKind", kColumnKindNormal);
        layout.positions.push_back(static_cast<int>(NumberOf(item, "position", 0)));
        layout.columns.push_back(std::move(column));
    }
    std::vector<int> sorted = layout.positions;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != static_cast<int>(i) + 1) throw LayoutError{"its column positions are not 1 to the number of columns"};

    layout.sortKeys = KeysOf(root, "SortKeys", layout.columns);
    layout.groups = KeysOf(root, "Groups", layout.columns);
    for (const pugi::xml_node item : root.child("FormatStyles").children("Style"))
        layout.styles.push_back({TextOf(item, "key"), NumberOf(item, "back", 0), NumberOf(item, "fore", 0)});
    return layout;
}

}  // namespace

void WriteLayoutFile(const std::filesystem::path& file, const GridLayout& layout) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRootName);
    root.append_attribute("version") = kLayoutVersion;
    pugi::xml_node settings = root.append_child("Settings");
    settings.append_attribute("rowHeight") = layout.rowHeight;
    PutFlag(settings, "allowEdit", layout.allowEdit);
    PutFlag(settings, "allowDelete", layout.allowDelete);
    PutFlag(settings, "allowAddNew", layout.allowAddNew);
    PutFlag(settings, "groupByBoxVisible", layout.groupByBoxVisible);
    PutFlag(settings, "columnHeaders", layout.columnHeaders);
    PutFlag(settings, "useEvenOddColor", layout.useEvenOddColor);
    settings.append_attribute("frozenColumns") = layout.frozenColumns;
    pugi::xml_node fonts = root.append_child("Fonts");
    for (const GridFont& font : layout.fonts) {
        pugi::xml_node item = fonts.append_child("Font");
        item.append_attribute("face") = font.faceName.c_str();
        item.append_attribute("size") = font.size;
    }
    pugi::xml_node columns = root.append_child("Columns");
    for (std::size_t i = 0; i < layout.columns.size(); ++i) {
        const GridColumn& column = layout.columns[i];
        pugi::xml_node item = columns.append_child("Column");
        item.append_attribute("key") = column.key.c_str();
        item.append_attribute("position") = layout.positions[i];
        item.append_attribute("caption") = column.caption.c_str();
        item.append_attribute("dataField") = column.dataField.c_str();
        item.append_attribute("tag") = column.tag.c_str();
        item.append_attribute("format") = column.format.c_str();
        item.append_attribute("editType") = column.editType;
        item.append_attribute("sortType") = column.sortType;
        item.append_attribute("textAlignment") = column.textAlignment;
        item.append_attribute("headerAlignment") = column.headerAlignment;
        item.append_attribute("width") = column.width;
        PutFlag(item, "visible", column.visible);
        PutFlag(item, "selectable", column.selectable);
        PutFlag(item, "wordWrap", column.wordWrap);
        item.append_attribute("aggregateFunction") = column.aggregateFunction;
        item.append_attribute("totalFormat") = column.totalFormat.c_str();
        item.append_attribute("totalPrefix") = column.totalPrefix.c_str();
        item.append_attribute("nullBehaviour") = column.nullBehaviour;
        item.append_attribute("columnKind") = column.columnKind;
    }
    PutKeys(root, "SortKeys", layout.sortKeys);
    PutKeys(root, "Groups", layout.groups);
    pugi::xml_node styles = root.append_child("FormatStyles");
    for (const FormatStyle& style : layout.styles) {
        pugi::xml_node item = styles.append_child("Style");
        item.append_attribute("key") = style.key.c_str();
        item.append_attribute("back") = style.backColor;
        item.append_attribute("fore") = style.foreColor;
    }
    if (!document.save_file(file.c_str(), "  "))
        Raise(kBadLayoutFile, fmt::format(messages::kLayoutUnwritable, file.string()), messages::kSource);
}

GridLayout ReadLayoutFile(const std::filesystem::path& file) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(file.c_str());
    if (!parsed)
        Raise(kBadLayoutFile, fmt::format(messages::kLayoutUnreadable, file.string(), parsed.description()),
              messages::kSource);
    try {
        return ParseLayout(document);
    } catch (const LayoutError& e) {
        Raise(kBadLayoutFile, fmt::format(messages::kLayoutUnreadable, file.string(), e.what), messages::kSource);
    }
}

// ---- The grid's side

GridLayout Grid::Layout() const {
    GridLayout layout;
    layout.columns = columns_;
    for (GridColumn& column : layout.columns) column.dropDown = nullptr;
    for (int index = 1; index <= ColumnCount(); ++index) layout.positions.push_back(PositionOf(index));
    layout.sortKeys = sortKeys_;
    layout.groups = groups_;
    layout.styles = styles_;
    layout.fonts[0] = fonts_[0];
    layout.fonts[1] = fonts_[1];
    layout.rowHeight = rowHeight_;
    layout.allowEdit = allowEdit_;
    layout.allowDelete = allowDelete_;
    layout.allowAddNew = allowAddNew_;
    layout.groupByBoxVisible = groupByBoxVisible_;
    layout.columnHeaders = columnHeaders_;
    layout.useEvenOddColor = useEvenOddColor_;
    layout.frozenColumns = frozenColumns_;
    return layout;
}

void Grid::ApplyLayout(const GridLayout& layout) {
    Permit("LoadLayout");
    columns_ = layout.columns;
    order_.assign(columns_.size(), 0);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        order_[static_cast<std::size_t>(layout.positions[i] - 1)] = static_cast<int>(i) + 1;
    sortKeys_ = layout.sortKeys;
    groups_ = layout.groups;
    // Styles the file does not name keep their colours.
    for (const FormatStyle& style : layout.styles) {
        const auto found = std::find_if(styles_.begin(), styles_.end(),
                                        [&](const FormatStyle& s) { return EqualsNoCase(s.key, style.key); });
        if (found != styles_.end()) *found = style;
        else styles_.push_back(style);
    }
    fonts_[0] = layout.fonts[0];
    fonts_[1] = layout.fonts[1];
    rowHeight_ = layout.rowHeight;
    allowEdit_ = layout.allowEdit;
    allowDelete_ = layout.allowDelete;
    allowAddNew_ = layout.allowAddNew;
    groupByBoxVisible_ = layout.groupByBoxVisible;
    columnHeaders_ = layout.columnHeaders;
    useEvenOddColor_ = layout.useEvenOddColor;
    frozenColumns_ = layout.frozenColumns;
    pending_.clear();
    dataChanged_ = false;
    col_ = 1;
    leftCol_ = 1;
    BuildRows();
}

void Grid::SaveLayout(const std::string& file) const {
    Permit("SaveLayout");
    WriteLayoutFile(file, Layout());
}

void Grid::LoadLayout(const std::string& file, bool& rebind, const std::optional<std::string>& databaseName) {
    Permit("LoadLayout");
    const GridLayout layout = ReadLayoutFile(file);
    ApplyLayout(layout);
    layoutDatabaseName_ = databaseName;
    if (rebind && dataMode_ == kDataModeBound && recordset_) {
        keepColumns_ = true;
        Rebind(true);
    }
}

}  // namespace orlan::grid
