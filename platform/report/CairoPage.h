#pragma once

#include <cairo.h>

#include <map>
#include <string>

#include "CairoPng.h"
#include "orlan/report/PageCollection.h"

namespace orlan::report {

class TextShaper;

// Draws pages on cairo targets whose user units are twips. Keeps each
// picture decoded once for all the pages it draws, found by its bytes: a
// layout loads its logo again for every page, and pages handed on one by one
// are gone by the time the next is drawn, so neither the picture nor its
// address tells one image from another.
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
    std::map<std::string, SurfacePtr, std::less<>> pictures_;  // by the picture's PNG bytes
};

}  // namespace orlan::report
