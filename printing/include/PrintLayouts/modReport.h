#pragma once

#include <string>

namespace orlan::report {
class PageCollection;
}

namespace PrintLayouts::modReport {

// Export kinds.
constexpr long kExportRtf = 1;
constexpr long kExportPdf = 2;
constexpr long kExportExcel = 3;

// Writes the pages in the kind's format; an unknown kind writes nothing and
// answers False. A failure is reported and answers False.
bool ExportReport(const orlan::report::PageCollection& pages, long exportKind, const std::string& fileName);

// The folder of the application icon, up to and including its last "/";
// empty when the icon names no folder.
std::string GetIconFolder();

}  // namespace PrintLayouts::modReport
