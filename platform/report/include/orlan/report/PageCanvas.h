#pragma once

#include "orlan/report/PageCollection.h"
#include "orlan/report/Units.h"

namespace orlan::report {

// Drawing on a finished page at its page end: positions are twips from
// the paper's top left corner, lines drawn with the current pen.
class PageCanvas {
public:
    explicit PageCanvas(Page& page) : page_(&page) {}

    Twips PenWidth() const { return penWidth_; }
    void SetPenWidth(Twips width) { penWidth_ = width; }
    report::PenStyle PenStyle() const { return penStyle_; }
    void SetPenStyle(report::PenStyle style) { penStyle_ = style; }
    Color ForeColor() const { return foreColor_; }
    void SetForeColor(Color color) { foreColor_ = color; }

    Twips Width() const { return page_->width; }
    Twips Height() const { return page_->height; }

    void DrawLine(Twips x1, Twips y1, Twips x2, Twips y2);
    void DrawRect(Twips left, Twips top, Twips right, Twips bottom);

private:
    Page* page_;
    Twips penWidth_ = 15;
    report::PenStyle penStyle_ = report::PenStyle::Solid;
    Color foreColor_ = Color::Black();
};

}  // namespace orlan::report
