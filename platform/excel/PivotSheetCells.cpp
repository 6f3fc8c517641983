#include "PivotSheetCells.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "PivotCacheBuilder.h"
#include "orlan/value/Conversions.h"

namespace orlan::excel::detail {
namespace {

// The date items show as the workbook writer's date cells do.
constexpr const char* kDateFormatCode = "dd/mm/yyyy";
// Custom number formats take ids from here on.
constexpr int kFirstCustomFormatId = 164;

// The elements of a style sheet and of a worksheet in the order their schemas give them.
constexpr const char* kStyleSheetOrder[] = {"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs",
                                            "cellStyles", "dxfs", "tableStyles", "colors", "extLst"};
constexpr const char* kBeforeSheetData[] = {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols"};

// The child of that name, added where the order puts it when there is none.
template <std::size_t N>
pugi::xml_node ChildInOrder(pugi::xml_node parent, const char* name, const char* const (&order)[N]) {
    if (pugi::xml_node found = parent.child(name)) return found;
    std::size_t at = 0;
    while (at < N && std::string(order[at]) != name) ++at;
    for (std::size_t later = at + 1; later < N; ++later)
        if (pugi::xml_node next = parent.child(order[later])) return parent.insert_child_before(name, next);
    return parent.append_child(name);
}

void Recount(pugi::xml_node list) {
    const auto count = static_cast<unsigned>(std::distance(list.children().begin(), list.children().end()));
    (list.attribute("count") ? list.attribute("count") : list.append_attribute("count")) = count;
}

struct CellOrder {
    bool operator()(const PivotCell* a, const PivotCell* b) const {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    }
};

int RowNumberOf(pugi::xml_node row, int previous) {
    const int number = row.attribute("r").as_int(previous + 1);
    if (!row.attribute("r")) row.append_attribute("r") = number;
    return number;
}

void FillCell(pugi::xml_node cell, const PivotCell& shown, PivotCellFormats& formats) {
    const orlan::Variant& value = shown.value;
    int format = 0;
    if (shown.role == PivotCell::Role::Caption) format = formats.Caption();
    else if (shown.role == PivotCell::Role::Figure) format = formats.Figure(shown.numFmtId);
    const CacheValueKind kind = KindOfCacheValue(value);
    if (kind == CacheValueKind::Date) format = formats.Date();
    if (format != 0) cell.append_attribute("s") = format;
    switch (kind) {
    case CacheValueKind::Number:
        cell.append_child("v").text() = fmt::format("{}", orlan::CDbl(value)).c_str();
        return;
    case CacheValueKind::Date:
        cell.append_child("v").text() = fmt::format("{}", orlan::CDate(value).Serial()).c_str();
        return;
    case CacheValueKind::Boolean:
        cell.append_attribute("t") = "b";
        cell.append_child("v").text() = orlan::CBool(value) ? "1" : "0";
        return;
    case CacheValueKind::Text:
    case CacheValueKind::Missing: {
        cell.append_attribute("t") = "inlineStr";
        const std::string text = XmlSafeText(kind == CacheValueKind::Text ? orlan::CStr(value) : std::string());
        pugi::xml_node t = cell.append_child("is").append_child("t");
        if (!text.empty() && (text.front() == ' ' || text.back() == ' ')) t.append_attribute("xml:space") = "preserve";
        t.text() = text.c_str();
        return;
    }
    }
}

// Characters a cell's value takes on the sheet, about.
std::size_t ShownWidth(const PivotCell& cell) {
    switch (KindOfCacheValue(cell.value)) {
    case CacheValueKind::Text: return orlan::CStr(cell.value).size();
    case CacheValueKind::Date: return 10;
    default: return 12;
    }
}

void FitColumns(pugi::xml_node worksheet, CellPosition topLeft, const PivotTableCells& table) {
    if (worksheet.child("cols")) return;
    std::vector<std::size_t> widths(static_cast<std::size_t>(table.columnCount), 8);
    for (const PivotCell& cell : table.cells)
        widths[static_cast<std::size_t>(cell.column)] = std::max(widths[static_cast<std::size_t>(cell.column)], ShownWidth(cell));
    pugi::xml_node cols = ChildInOrder(worksheet, "cols", kBeforeSheetData);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        pugi::xml_node col = cols.append_child("col");
        col.append_attribute("min") = topLeft.column + static_cast<int>(c) + 1;
        col.append_attribute("max") = topLeft.column + static_cast<int>(c) + 1;
        col.append_attribute("width") = static_cast<double>(std::min<std::size_t>(widths[c], 60) + 2);
        col.append_attribute("customWidth") = "1";
    }
}

void WidenDimension(pugi::xml_node worksheet, const CellRange& range) {
    pugi::xml_node dimension = ChildInOrder(worksheet, "dimension", kBeforeSheetData);
    CellRange whole = range;
    if (const auto old = ParseCellRange(dimension.attribute("ref").value())) {
        // A sheet with no cells says "A1".
        const bool empty = !worksheet.child("sheetData").find_child([](pugi::xml_node row) { return row.child("c"); });
        if (!empty) {
            whole.first = {std::min(old->first.row, range.first.row), std::min(old->first.column, range.first.column)};
            whole.last = {std::max(old->last.row, range.last.row), std::max(old->last.column, range.last.column)};
        }
    }
    (dimension.attribute("ref") ? dimension.attribute("ref") : dimension.append_attribute("ref")) = RangeName(whole).c_str();
}

}  // namespace

PivotCellFormats::PivotCellFormats(pugi::xml_document& styles) : sheet_(styles.child("styleSheet")) {}

int PivotCellFormats::Caption() {
    if (!caption_) caption_ = AddFormat(0, true);
    return *caption_;
}

int PivotCellFormats::Date() {
    if (!date_) date_ = AddFormat(DateFormatId(), false);
    return *date_;
}

int PivotCellFormats::Figure(int numFmtId) {
    if (numFmtId == 0) return 0;
    const auto found = figures_.find(numFmtId);
    if (found != figures_.end()) return found->second;
    return figures_[numFmtId] = AddFormat(numFmtId, false);
}

int PivotCellFormats::DateFormatId() {
    if (!sheet_) return 0;
    pugi::xml_node formats = ChildInOrder(sheet_, "numFmts", kStyleSheetOrder);
    int next = kFirstCustomFormatId;
    for (const pugi::xml_node format : formats.children("numFmt")) {
        if (std::string(format.attribute("formatCode").value()) == kDateFormatCode) return format.attribute("numFmtId").as_int();
        next = std::max(next, format.attribute("numFmtId").as_int() + 1);
    }
    pugi::xml_node format = formats.append_child("numFmt");
    format.append_attribute("numFmtId") = next;
    format.append_attribute("formatCode") = kDateFormatCode;
    Recount(formats);
    changed_ = true;
    return next;
}

int PivotCellFormats::AddFormat(int numFmtId, bool bold) {
    if (!sheet_) return 0;
    pugi::xml_node fonts = ChildInOrder(sheet_, "fonts", kStyleSheetOrder);
    pugi::xml_node formats = ChildInOrder(sheet_, "cellXfs", kStyleSheetOrder);
    auto boldFont = [&](int fontId) {
        int n = 0;
        for (const pugi::xml_node font : fonts.children("font"))
            if (n++ == fontId) return static_cast<bool>(font.child("b"));
        return false;
    };
    // A workbook saved before holds the formats already.
    int index = 0;
    for (const pugi::xml_node format : formats.children("xf")) {
        if (index > 0 && format.attribute("numFmtId").as_int() == numFmtId && format.attribute("fillId").as_int() == 0 &&
            format.attribute("borderId").as_int() == 0 && boldFont(format.attribute("fontId").as_int()) == bold)
            return index;
        ++index;
    }
    int fontId = 0;
    if (bold) {
        pugi::xml_node font = fonts.first_child() ? fonts.append_copy(fonts.first_child()) : fonts.append_child("font");
        font.remove_child("b");
        font.prepend_child("b");
        Recount(fonts);
        fontId = static_cast<int>(std::distance(fonts.children().begin(), fonts.children().end())) - 1;
    }
    if (!formats.first_child()) {
        pugi::xml_node plain = formats.append_child("xf");
        for (const char* name : {"numFmtId", "fontId", "fillId", "borderId"}) plain.append_attribute(name) = 0;
    }
    pugi::xml_node format = formats.append_child("xf");
    format.append_attribute("numFmtId") = numFmtId;
    format.append_attribute("fontId") = fontId;
    format.append_attribute("fillId") = 0;
    format.append_attribute("borderId") = 0;
    format.append_attribute("xfId") = 0;
    if (numFmtId != 0) format.append_attribute("applyNumberFormat") = 1;
    if (bold) format.append_attribute("applyFont") = 1;
    Recount(formats);
    changed_ = true;
    return static_cast<int>(std::distance(formats.children().begin(), formats.children().end())) - 1;
}

void WritePivotCells(pugi::xml_node worksheet, const std::optional<CellRange>& oldRange, CellPosition topLeft,
                     const PivotTableCells& table, PivotCellFormats& formats) {
    const CellRange newRange{topLeft, {topLeft.row + table.rowCount - 1, topLeft.column + table.columnCount - 1}};
    pugi::xml_node sheetData = ChildInOrder(worksheet, "sheetData", kBeforeSheetData);

    // Away with what the table showed before and whatever stands where it now goes.
    int previous = 0;
    for (pugi::xml_node row = sheetData.child("row"); row; row = row.next_sibling("row")) {
        const int number = RowNumberOf(row, previous);
        previous = number;
        int column = -1;
        for (pugi::xml_node cell = row.child("c"); cell;) {
            const pugi::xml_node next = cell.next_sibling("c");
            const auto position = ParseCellName(cell.attribute("r").value());
            column = position ? position->column : column + 1;
            const CellPosition at{number - 1, column};
            if ((oldRange && oldRange->Holds(at)) || newRange.Holds(at)) row.remove_child(cell);
            cell = next;
        }
        // Where the row's cells now stand is no longer what its hint says.
        row.remove_attribute("spans");
    }

    std::vector<const PivotCell*> cells;
    for (const PivotCell& cell : table.cells) cells.push_back(&cell);
    std::sort(cells.begin(), cells.end(), CellOrder{});
    pugi::xml_node row = sheetData.child("row");
    for (std::size_t i = 0; i < cells.size();) {
        const int number = topLeft.row + cells[i]->row + 1;
        while (row && row.attribute("r").as_int() < number) row = row.next_sibling("row");
        if (!row || row.attribute("r").as_int() != number) {
            row = row ? sheetData.insert_child_before("row", row) : sheetData.append_child("row");
            row.append_attribute("r") = number;
        }
        pugi::xml_node before = row.child("c");
        for (; i < cells.size() && topLeft.row + cells[i]->row + 1 == number; ++i) {
            const int column = topLeft.column + cells[i]->column;
            while (before) {
                const auto position = ParseCellName(before.attribute("r").value());
                if (position && position->column > column) break;
                before = before.next_sibling("c");
            }
            pugi::xml_node cell = before ? row.insert_child_before("c", before) : row.append_child("c");
            cell.append_attribute("r") = CellName(number - 1, column).c_str();
            FillCell(cell, *cells[i], formats);
        }
    }
    WidenDimension(worksheet, newRange);
    FitColumns(worksheet, topLeft, table);
}

}  // namespace orlan::excel::detail
