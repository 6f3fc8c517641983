#include "PrintLayouts/modReport.h"

#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modError.h"
#include "orlan/report/Exports.h"

namespace PrintLayouts::modReport {

namespace {

const char* ExportFailure(long exportKind) {
    switch (exportKind) {
        case kExportPdf:
            return messages::kExportPdfError;
        case kExportExcel:
            return messages::kExportExcelError;
        default:
            return messages::kExportRtfError;
    }
}

}  // namespace

bool FinishPdf(orlan::report::PdfWriter& file) {
    try {
        file.Finish();
        return true;
    } catch (...) {
        modError::ReportCurrent(std::string(messages::kReportCode) + "-008", ExportFailure(kExportPdf));
        return false;
    }
}

bool ExportReport(const orlan::report::PageCollection& pages, long exportKind, const std::string& fileName) {
    try {
        switch (exportKind) {
            case kExportRtf: {
                orlan::report::RtfExport filter;
                filter.FileName = fileName;
                filter.Export(pages);
                return true;
            }
            case kExportPdf: {
                orlan::report::PdfExport filter;
                filter.FileName = fileName;
                filter.Export(pages);
                return true;
            }
            case kExportExcel: {
                orlan::report::ExcelExport filter;
                filter.FileName = fileName;
                filter.Export(pages);
                return true;
            }
            default:
                return false;
        }
    } catch (...) {
        modError::ReportCurrent(std::string(messages::kReportCode) + "-008", ExportFailure(exportKind));
        return false;
    }
}

std::string GetIconFolder() {
    const std::string& icon = Env().strAppIcon;
    const std::size_t slash = icon.rfind('/');
    return slash == std::string::npos ? std::string() : icon.substr(0, slash + 1);
}

}  // namespace PrintLayouts::modReport
