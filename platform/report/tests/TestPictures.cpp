/*
 * Writes and reads small PNG files through cairo, so that tests can make a picture and look at the
 * pixels of another. PixelOf and PngSize both load through Read, which throws for a file cairo
 * cannot load, and each then destroys the surface it got.
 */
#include "TestPictures.h"

#include <cairo.h>

#include <stdexcept>

namespace orlan::report::testing {
namespace {

// The caller owns the surface returned. Cairo reports failure through a surface in an error state,
// not a null pointer, and that one is released here before the throw.
cairo_surface_t* Read(const std::filesystem::path& file) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("not a PNG: " + file.string());
    }
    return surface;
}

}  // namespace

void WriteSolidPng(const std::filesystem::path& file, int width, int height, std::uint32_t rgb) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // Cairo takes components from 0 to 1: 0xFF8000 becomes 1.0, 128/255 and 0.
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
}

std::uint32_t PixelOf(const std::filesystem::path& file, int x, int y) {
    cairo_surface_t* surface = Read(file);
    // Cairo asks for a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint32_t pixel = 0;
    // A point outside the picture leaves the result at 0, which equals black. Rows are stride
    // bytes apart, which may exceed width * 4, and the mask drops the unused or alpha byte.
    if (x >= 0 && y >= 0 && x < cairo_image_surface_get_width(surface) && y < cairo_image_surface_get_height(surface))
        pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    cairo_surface_destroy(surface);
    return pixel;
}

std::pair<int, int> PngSize(const std::filesystem::path& file) {
    cairo_surface_t* surface = Read(file);
    const std::pair<int, int> size{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    cairo_surface_destroy(surface);
    return size;
}

}  // namespace orlan::report::testing
