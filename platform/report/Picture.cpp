#include "orlan/report/Picture.h"

#include <cairo.h>

#include <fstream>
#include <sstream>

#include "CairoPng.h"
#include "orlan/report/ReportErrors.h"

namespace orlan::report {

std::shared_ptr<const Picture> Picture::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) RaiseReportError(err::FileNotFound, "Picture file not found: " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) RaiseReportError(err::PathFileAccessError, "Picture file cannot be read: " + file.string());
    return FromPng(std::move(bytes).str());
}

std::shared_ptr<const Picture> Picture::FromPng(std::string bytes) {
    // Decoded once here so that a broken file is refused when it is loaded,
    // not when a page is drawn.
    SurfacePtr surface = DecodePng(bytes);
    if (!surface) RaiseReportError(err::InvalidPicture, "Invalid picture: not a PNG image");
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    return std::shared_ptr<const Picture>(new Picture(std::move(bytes), width, height));
}

}  // namespace orlan::report
