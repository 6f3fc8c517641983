// Pages as a workbook: the rows of every page one under the other, each
// text in the column of where it is aligned (its left edge, centre or
// right edge), a printed page break between pages.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "AtomicFile.h"
#include "TextRows.h"
#include "orlan/excel/WorkbookWriter.h"
#include "orlan/report/Exports.h"
#include "orlan/report/ReportErrors.h"

namespace orlan::report {
namespace {

// Alignment edges closer than this share a column.
constexpr Twips kColumnGrain = 60;
// About the width of one character of the sheet's default font.
constexpr Twips kTwipsPerCharacter = 110;

long ColumnEdge(Twips left) { return std::lround(left / kColumnGrain); }

Twips Anchor(const RowText& text) {
    switch (text.item->alignment) {
    case Alignment::Right: return text.right;
    case Alignment::Center: return (text.left + text.right) / 2;
    case Alignment::Left: break;
    }
    return text.left;
}

excel::CellStyle StyleOf(const TextItem& item) {
    excel::CellStyle style;
    style.fontName = item.font.name;
    style.fontSize = item.font.size;
    style.bold = item.font.bold;
    style.italic = item.font.italic;
    style.underline = item.font.underline;
    style.color = item.color.rgb;
    style.align = item.alignment == Alignment::Right    ? excel::CellStyle::Align::Right
                  : item.alignment == Alignment::Center ? excel::CellStyle::Align::Center
                                                        : excel::CellStyle::Align::Left;
    return style;
}

}  // namespace

void ExcelExport::Export(const PageCollection& pages) const {
    if (pages.Empty()) RaiseReportError(orlan::err::InvalidProcedureCall, "There are no pages to export");
    std::vector<std::vector<TextRow>> pageRows;
    std::set<long> edges;
    for (const auto& page : pages) {
        pageRows.push_back(TextRowsOf(*page));
        for (const TextRow& row : pageRows.back())
            for (const RowText& text : row.texts) edges.insert(ColumnEdge(Anchor(text)));
    }
    const std::vector<long> columns(edges.begin(), edges.end());
    auto columnOf = [&](const RowText& text) {
        return static_cast<int>(std::lower_bound(columns.begin(), columns.end(), ColumnEdge(Anchor(text))) - columns.begin());
    };

    AtomicFile file(FileName);
    file.CloseForOtherWriter();
    excel::WorkbookWriter book(file.TemporaryPath());
    excel::Worksheet& sheet = book.AddWorksheet("Report");
    std::map<int, Twips> widest;
    int row = 0;
    for (std::size_t page = 0; page < pageRows.size(); ++page) {
        if (page > 0) sheet.AddPageBreakBefore(row);
        for (const TextRow& textRow : pageRows[page]) {
            std::map<int, std::pair<std::string, const TextItem*>> cells;
            for (const RowText& text : textRow.texts) {
                const int column = columnOf(text);
                auto& [value, item] = cells[column];
                value += value.empty() ? text.line->text : " " + text.line->text;
                if (!item) item = text.item;
                widest[column] = std::max(widest[column], text.right - text.left);
            }
            for (const auto& [column, cell] : cells) sheet.WriteText(row, column, cell.first, StyleOf(*cell.second));
            ++row;
        }
    }
    for (std::size_t column = 0; column < columns.size(); ++column) {
        const Twips room = column + 1 < columns.size() ? (columns[column + 1] - columns[column]) * kColumnGrain
                                                       : widest[static_cast<int>(column)];
        sheet.SetColumnWidth(static_cast<int>(column), std::clamp(room / kTwipsPerCharacter, 2.0, 100.0));
    }
    book.Close();
    file.Commit();
}

}  // namespace orlan::report
