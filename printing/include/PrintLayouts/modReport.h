#pragma once

#include <string>

#include <cstdint>

#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"

namespace orlan::report {
class ActiveReport;
class PageCanvas;
class PageCollection;
class PdfWriter;
}  // namespace orlan::report

namespace PrintLayouts::modReport {

// Export kinds.
constexpr long kExportRtf = 1;
constexpr long kExportPdf = 2;
constexpr long kExportExcel = 3;

// Writes the pages in the kind's format; an unknown kind writes nothing and
// answers False. A failure is reported and answers False.
bool ExportReport(const orlan::report::PageCollection& pages, long exportKind, const std::string& fileName);
// Puts in place a PDF file that a run wrote page by page; a failure is
// reported as ExportReport reports it and answers False.
bool FinishPdf(orlan::report::PdfWriter& file);

// The folder of the application icon, up to and including its last "/";
// empty when the icon names no folder.
std::string GetIconFolder();

// The company's invoice logo into "imgInvoiceLogo"; an empty picture when
// there is none or it cannot be read. Never reports.
void pSetInvoiceLogo(orlan::report::ActiveReport& layout);
// The picture file into "imgInvoiceLogo"; a failure leaves the control as it was.
void pSetInvoiceLogo_Picture(orlan::report::ActiveReport& layout, const std::string& fileName);
void pSetCustomerQuoteOrderLogo_Picture(orlan::report::ActiveReport& layout, const std::string& fileName);

// The user's [Main Menu] row of the object, open for the caller to close;
// none after a reported failure.
orlan::data::RecordsetPtr GetSelectionCriteria(const std::string& objectID);

// The statement a tax-invoice layout reads its rows from; empty after a
// reported failure.
orlan::data::Statement GetGSTInvoiceRecordSource(const std::string& objectID);

// Trace-only hooks of a layout's lifecycle.
void pReportActivate(orlan::report::ActiveReport& layout);
void pReportDeactivate(orlan::report::ActiveReport& layout);
void pReportOpen(orlan::report::ActiveReport& layout);
void pReportClose(orlan::report::ActiveReport& layout, bool unused = false);

// Column lines at the comma-separated positions (inches) from top to bottom
// (inches), moved by the offsets (twips). A bad position raises.
void locDrawVerticalLines(orlan::report::PageCanvas& page, const std::string& positions, double top, double bottom,
                          std::int32_t verticalOffset, std::int32_t horizontalOffset);
// A border inside the margins of the page being finished.
void DrawPageBorder(orlan::report::ActiveReport& layout, double = 0, double = 0, double = 0);

// A stored alignment (1 left, 2 centre, 3 right) as the layout's: 0 left, 1 right, 2 centre.
std::int16_t ConvertFieldAlignment(double stored);

}  // namespace PrintLayouts::modReport
