#include "CairoPng.h"

#include <cstring>

#include "orlan/report/ReportErrors.h"

namespace orlan::report {
namespace {

struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
};

cairo_status_t ReadChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<Reader*>(closure);
    if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

SurfacePtr DecodePng(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(kSignature)) return nullptr;
    Reader reader{bytes};
    SurfacePtr surface(cairo_image_surface_create_from_png_stream(ReadChunk, &reader));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return surface;
}

std::string EncodePng(cairo_surface_t* surface) {
    std::string bytes;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, WriteChunk, &bytes);
    if (status != CAIRO_STATUS_SUCCESS)
        RaiseReportError(err::PathFileAccessError, std::string("The page image cannot be made: ") + cairo_status_to_string(status));
    return bytes;
}

}  // namespace orlan::report
