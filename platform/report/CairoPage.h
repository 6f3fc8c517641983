#pragma once

#include <cairo.h>

#include <map>

#include "CairoPng.h"
#include "orlan/report/PageCollection.h"

namespace orlan::report {

class TextShaper;

// Draws pages on cairo targets whose user units are twips. Keeps each
// picture decoded once for all the pages it draws.
class CairoPageDrawer {
public:
    CairoPageDrawer();
    void Draw(cairo_t* cr, const Page& page);

private:
    void DrawText(cairo_t* cr, const TextItem& item);
    void DrawLine(cairo_t* cr, const LineItem& item);
    void DrawRectangle(cairo_t* cr, const RectangleItem& item);
    void DrawPicture(cairo_t* cr, const PictureItem& item);

    TextShaper& shaper_;
    std::map<const Picture*, SurfacePtr> pictures_;
};

}  // namespace orlan::report
