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

[[noreturn]] void RaiseNoPages() { RaiseReportError(orlan::err::InvalidProcedureCall, "There are no pages to export"); }

}  // namespace

// The file and the cairo surface that draws into it. A failure to write
// leaves cairo in its error state, which Finish raises.
struct PdfWriter::Drawing {
    Drawing(const std::filesystem::path& fileName, const Page& first)
        : file(fileName),
          sink{&file, {}},
          surface(cairo_pdf_surface_create_for_stream(WritePdfChunk, &sink, first.width * kPointsPerTwip,
                                                      first.height * kPointsPerTwip)),
          cr(cairo_create(surface.get())) {}
    ~Drawing() {
        if (cr) cairo_destroy(cr);
    }

    AtomicFile file;
    Sink sink;
    SurfacePtr surface;
    cairo_t* cr;
    CairoPageDrawer drawer;
};

PdfWriter::PdfWriter(std::filesystem::path fileName) : fileName_(std::move(fileName)) {}

PdfWriter::~PdfWriter() = default;

void PdfWriter::Take(const Page& page) {
    if (unwritable_) return;
    if (!drawing_) {
        // A file that cannot be made is the file's failure, told by Finish as a failed write is.
        try {
            drawing_ = std::make_unique<Drawing>(fileName_, page);
        } catch (const RuntimeError& e) {
            unwritable_ = e;
            return;
        }
    }
    cairo_t* cr = drawing_->cr;
    cairo_pdf_surface_set_size(drawing_->surface.get(), page.width * kPointsPerTwip, page.height * kPointsPerTwip);
    cairo_identity_matrix(cr);
    cairo_scale(cr, kPointsPerTwip, kPointsPerTwip);
    drawing_->drawer.Draw(cr, page);
    cairo_show_page(cr);
}

void PdfWriter::Finish() {
    if (unwritable_) throw *unwritable_;
    if (!drawing_) RaiseNoPages();
    const cairo_status_t drawn = cairo_status(drawing_->cr);
    cairo_destroy(drawing_->cr);
    drawing_->cr = nullptr;
    cairo_surface_finish(drawing_->surface.get());
    const cairo_status_t status = drawn != CAIRO_STATUS_SUCCESS ? drawn : cairo_surface_status(drawing_->surface.get());
    if (!drawing_->sink.failure.empty()) RaiseReportError(err::PathFileAccessError, drawing_->sink.failure);
    if (status != CAIRO_STATUS_SUCCESS)
        RaiseReportError(err::PathFileAccessError,
                         "The PDF file " + fileName_.string() + " cannot be written: " + cairo_status_to_string(status));
    drawing_->file.Commit();
}

void PdfExport::Export(const PageCollection& pages) const {
    if (pages.Empty()) RaiseNoPages();
    PdfWriter writer(FileName);
    for (const auto& page : pages) writer.Take(*page);
    writer.Finish();
}

}  // namespace orlan::report
