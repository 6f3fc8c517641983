#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace PrintLayouts {

// What the front-end does to print invoices to a file: it selects them in
// its work rows, sets up the session and asks for the document.
struct InvoicePrintRequest {
    std::string connectionText;
    std::int32_t companyID = 0;
    std::vector<std::string> invoiceNumbers;
    bool portrait = false;
    std::filesystem::path outputFile;  // the PDF
    std::filesystem::path pngFolder;   // when given, the pages also as PNG images there
    std::string systemUserID = "orlan-print";
    std::int32_t pid = 0;
};

// Writes the invoices, in number order, into one PDF. False, with no file,
// when none of them has items or the document failed (reported as the
// output call reports). The logon's selection is cleared afterwards.
bool PrintInvoicesToFile(const InvoicePrintRequest& request);

}  // namespace PrintLayouts
