#include "CairoPage.h"

#include "TextShaper.h"

namespace orlan::report {
namespace {

void SetColor(cairo_t* cr, Color color) { cairo_set_source_rgb(cr, color.Red(), color.Green(), color.Blue()); }

void BoxPath(cairo_t* cr, const Box& box) { cairo_rectangle(cr, box.left, box.top, box.width, box.height); }

}  // namespace

CairoPageDrawer::CairoPageDrawer() : shaper_(TextShaper::ForThread()) {}

void CairoPageDrawer::Draw(cairo_t* cr, const Page& page) {
    for (const DisplayItem& item : page.items) {
        std::visit(
            [&](const auto& shown) {
                using T = std::decay_t<decltype(shown)>;
                if constexpr (std::is_same_v<T, TextItem>) DrawText(cr, shown);
                else if constexpr (std::is_same_v<T, LineItem>) DrawLine(cr, shown);
                else if constexpr (std::is_same_v<T, RectangleItem>) DrawRectangle(cr, shown);
                else DrawPicture(cr, shown);
            },
            item);
    }
}

void CairoPageDrawer::DrawText(cairo_t* cr, const TextItem& item) {
    cairo_save(cr);
    if (item.background) {
        BoxPath(cr, item.box);
        SetColor(cr, *item.background);
        cairo_fill(cr);
    }
    if (!item.lines.empty()) {
        BoxPath(cr, item.box);
        cairo_clip(cr);
        SetColor(cr, item.color);
        for (const TextLine& line : item.lines)
            shaper_.DrawLine(cr, item.font, line.text, item.box.left + line.left, item.box.top + line.top);
    }
    cairo_restore(cr);
}

void CairoPageDrawer::DrawLine(cairo_t* cr, const LineItem& item) {
    if (item.width <= 0) return;
    cairo_save(cr);
    SetColor(cr, item.color);
    cairo_set_line_width(cr, item.width);
    const double dash[] = {item.width * 4, item.width * 2};
    const double dot[] = {item.width, item.width * 2};
    if (item.style == PenStyle::Dash) cairo_set_dash(cr, dash, 2, 0);
    if (item.style == PenStyle::Dot) cairo_set_dash(cr, dot, 2, 0);
    cairo_move_to(cr, item.x1, item.y1);
    cairo_line_to(cr, item.x2, item.y2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void CairoPageDrawer::DrawRectangle(cairo_t* cr, const RectangleItem& item) {
    cairo_save(cr);
    BoxPath(cr, item.box);
    if (item.fill) {
        SetColor(cr, *item.fill);
        cairo_fill_preserve(cr);
    }
    if (item.lineWidth > 0) {
        SetColor(cr, item.lineColor);
        cairo_set_line_width(cr, item.lineWidth);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void CairoPageDrawer::DrawPicture(cairo_t* cr, const PictureItem& item) {
    const Picture* picture = item.picture.get();
    if (!picture || item.box.width <= 0 || item.box.height <= 0) return;
    auto found = pictures_.find(picture->PngBytes());
    if (found == pictures_.end()) found = pictures_.emplace(picture->PngBytes(), DecodePng(picture->PngBytes())).first;
    if (!found->second) return;
    cairo_save(cr);
    BoxPath(cr, item.clip);
    cairo_clip(cr);
    cairo_translate(cr, item.box.left, item.box.top);
    cairo_scale(cr, item.box.width / picture->PixelWidth(), item.box.height / picture->PixelHeight());
    cairo_set_source_surface(cr, found->second.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace orlan::report
