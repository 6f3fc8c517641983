#include <cmath>
#include <cstdio>

#include "AtomicFile.h"
#include "CairoPage.h"
#include "orlan/report/Exports.h"
#include "orlan/report/ReportErrors.h"

namespace orlan::report {
namespace {

constexpr double kPixelsPerTwip = static_cast<double>(PngExport::kDotsPerInch) / kTwipsPerInch;

std::string PageFileName(const std::string& base, std::size_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "-%03zu.png", number);
    return base + digits;
}

}  // namespace

std::vector<std::filesystem::path> PngExport::Export(const PageCollection& pages) const {
    if (pages.Empty()) RaiseReportError(orlan::err::InvalidProcedureCall, "There are no pages to export");
    std::error_code error;
    std::filesystem::create_directories(Folder, error);
    if (error) RaiseReportError(err::PathFileAccessError, "The folder " + Folder.string() + " cannot be made: " + error.message());

    std::vector<std::filesystem::path> files;
    CairoPageDrawer drawer;
    std::size_t number = 0;
    for (const auto& page : pages) {
        const int width = static_cast<int>(std::ceil(page->width * kPixelsPerTwip));
        const int height = static_cast<int>(std::ceil(page->height * kPixelsPerTwip));
        SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        cairo_t* cr = cairo_create(surface.get());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, kPixelsPerTwip, kPixelsPerTwip);
        drawer.Draw(cr, *page);
        const cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        if (status != CAIRO_STATUS_SUCCESS)
            RaiseReportError(err::PathFileAccessError, std::string("A page image cannot be drawn: ") + cairo_status_to_string(status));
        const std::filesystem::path file = Folder / PageFileName(BaseName, ++number);
        AtomicFile out(file);
        out.Write(EncodePng(surface.get()));
        out.Commit();
        files.push_back(file);
    }
    return files;
}

}  // namespace orlan::report
