#include <cairo-pdf.h>

#include "AtomicFile.h"
#include "CairoPage.h"
#include "orlan/report/Exports.h"
#include "orlan/report/ReportErrors.h"

namespace orlan::report {
namespace {

struct Sink {
    AtomicFile* file;
    std::string failure;  // why the file refused the bytes
};

cairo_status_t WritePdfChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<Sink*>(closure);
    try {
        sink->file->Write(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (const RuntimeError& e) {
        sink->failure = e.Description();
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

constexpr double kPointsPerTwip = 1.0 / kTwipsPerPoint;

}  // namespace

void PdfExport::Export(const PageCollection& pages) const {
    if (pages.Empty()) RaiseReportError(orlan::err::InvalidProcedureCall, "There are no pages to export");
    AtomicFile file(FileName);
    Sink sink{&file, {}};
    const Page& first = pages.Item(0);
    SurfacePtr surface(cairo_pdf_surface_create_for_stream(WritePdfChunk, &sink, first.width * kPointsPerTwip,
                                                           first.height * kPointsPerTwip));
    cairo_t* cr = cairo_create(surface.get());
    CairoPageDrawer drawer;
    for (const auto& page : pages) {
        cairo_pdf_surface_set_size(surface.get(), page->width * kPointsPerTwip, page->height * kPointsPerTwip);
        cairo_identity_matrix(cr);
        cairo_scale(cr, kPointsPerTwip, kPointsPerTwip);
        drawer.Draw(cr, *page);
        cairo_show_page(cr);
    }
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface.get());
    const cairo_status_t status = drawn != CAIRO_STATUS_SUCCESS ? drawn : cairo_surface_status(surface.get());
    if (!sink.failure.empty()) RaiseReportError(err::PathFileAccessError, sink.failure);
    if (status != CAIRO_STATUS_SUCCESS)
        RaiseReportError(err::PathFileAccessError,
                         "The PDF file " + FileName.string() + " cannot be written: " + cairo_status_to_string(status));
    file.Commit();
}

}  // namespace orlan::report
