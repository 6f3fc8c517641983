#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace PrintLayouts {

// What the front-end does to print a quote to a file: it writes its
// criteria row into [Main Menu], sets up the session and asks for the layout.
struct QuotePrintRequest {
    std::string connectionText;
    std::int32_t companyID = 0;
    std::string quoteNumber;
    std::optional<std::int32_t> versionNumber;  // none: the quote as it stands
    std::filesystem::path outputFile;           // the PDF
    std::string systemUserID = "orlan-print";
    std::int32_t pid = 0;
};

// The layout a quote prints in: the time-and-materials one when the quote
// (or the version) has rate lines or charges its services on the estimate,
// the line items or actual time; the agreed-charge one otherwise.
std::string QuoteLayoutName(const std::string& connectionText, const std::string& quoteNumber,
                            std::optional<std::int32_t> versionNumber);

// Writes the quote into one PDF. False, with no file, when it has no lines
// to print or the document failed (reported as the output call reports).
// The logon's criteria row is removed afterwards.
bool PrintQuoteToFile(const QuotePrintRequest& request);

}  // namespace PrintLayouts
