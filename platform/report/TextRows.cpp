/*
 * Gathers the text lines of a page into rows. TextRowsOf puts each line at its place on the page,
 * sorts by top, starts a new row where a top is far enough from the current row's, and orders each
 * row from left to right. Rows point into the page's items, so the page must stay alive and
 * unchanged while they are used.
 */
#include "TextRows.h"

#include <algorithm>

namespace orlan::report {
namespace {

// Texts whose tops differ by less than this stand on one row.
constexpr Twips kSameRow = 60;

}  // namespace

std::vector<TextRow> TextRowsOf(const Page& page) {
    struct Placed {
        Twips top;
        RowText text;
        Twips height;
    };
    std::vector<Placed> placed;
    for (const DisplayItem& item : page.items) {
        const auto* text = std::get_if<TextItem>(&item);
        if (!text) continue;
        for (const TextLine& line : text->lines) {
            const Twips left = text->box.left + line.left;
            placed.push_back({text->box.top + line.top, {text, &line, left, left + line.width}, text->lineHeight});
        }
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.top < b.top; });

    std::vector<TextRow> rows;
    for (const Placed& p : placed) {
        // Measured from the row's first top, so rows do not creep downward: tops 0, 50 and 70 give
        // a row at 0 holding two texts and another at 70.
        if (rows.empty() || p.top - rows.back().top >= kSameRow) rows.push_back({p.top, 0, {}});
        TextRow& row = rows.back();
        // The row reaches down to its lowest text: one starting 40 lower and 240 high makes it at
        // least 280.
        row.height = std::max(row.height, p.top + p.height - row.top);
        row.texts.push_back(p.text);
    }
    for (TextRow& row : rows)
        std::stable_sort(row.texts.begin(), row.texts.end(), [](const RowText& a, const RowText& b) { return a.left < b.left; });
    return rows;
}

}  // namespace orlan::report
