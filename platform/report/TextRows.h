#pragma once

#include <vector>

#include "orlan/report/PageCollection.h"

namespace orlan::report {

// A page's texts read as lines of a document: the text lines of its items
// that stand at one height form a row, left to right. What flowing
// outputs (RTF, workbooks) make of a page.
struct RowText {
    const TextItem* item;
    const TextLine* line;
    Twips left;   // on the page
    Twips right;
};

struct TextRow {
    Twips top = 0;
    Twips height = 0;
    std::vector<RowText> texts;
};

std::vector<TextRow> TextRowsOf(const Page& page);

}  // namespace orlan::report
