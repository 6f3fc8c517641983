#include "orlan/report/PageCanvas.h"

namespace orlan::report {

void PageCanvas::DrawLine(Twips x1, Twips y1, Twips x2, Twips y2) {
    page_->items.emplace_back(LineItem{x1, y1, x2, y2, penWidth_, foreColor_, penStyle_});
}

void PageCanvas::DrawRect(Twips left, Twips top, Twips right, Twips bottom) {
    DrawLine(left, top, right, top);
    DrawLine(right, top, right, bottom);
    DrawLine(right, bottom, left, bottom);
    DrawLine(left, bottom, left, top);
}

}  // namespace orlan::report
