#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

namespace orlan::report {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A PNG image decoded into a cairo surface; none when the bytes are no PNG.
SurfacePtr DecodePng(std::string_view bytes);

// The surface as PNG bytes; raises when cairo cannot encode it.
std::string EncodePng(cairo_surface_t* surface);

}  // namespace orlan::report
