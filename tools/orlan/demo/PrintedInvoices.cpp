#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DemoSteps.h"
#include "PrintLayouts/InvoicePrinting.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {
namespace {

std::filesystem::path InvoiceFolder(const DemoContext& demo) { return demo.outputFolder / "invoices"; }

// Prints one invoice as it stands (a pro forma before it is accepted, a tax
// invoice after) into the invoice folder; portrait adds "-portrait" to the
// file's name and writes its pages as images beside it.
bool PrintInvoice(DemoContext& demo, const std::string& number, bool portrait) {
    PrintLayouts::InvoicePrintRequest request;
    request.connectionText = demo.connectionText;
    request.companyID = static_cast<std::int32_t>(sample::kSampleCompanyID);
    request.invoiceNumbers = {number};
    request.pid = static_cast<std::int32_t>(getpid());
    request.portrait = portrait;
    request.outputFile = InvoiceFolder(demo) / (number + (portrait ? "-portrait.pdf" : ".pdf"));
    if (portrait) request.pngFolder = InvoiceFolder(demo) / (number + "-portrait");
    const bool printed = PrintLayouts::PrintInvoicesToFile(request);
    if (!printed)
        fmt::print("  {} not printed (the error log says why)\n", number);
    else if (portrait)
        fmt::print("  {} {} and its pages in {}/\n", number, request.outputFile.filename().string(),
                   request.pngFolder.filename().string());
    else
        fmt::print("  {} {}\n", number, request.outputFile.filename().string());
    return printed;
}

}  // namespace

void PrintInvoices(DemoContext& demo) {
    std::filesystem::create_directories(InvoiceFolder(demo));
    std::vector<std::string> numbers;
    data::Recordset invoices;
    invoices.Open("SELECT InvoiceNumber FROM InvoiceHeader WHERE CompanyID = " +
                      std::to_string(sample::kSampleCompanyID) +
                      " AND InvoiceRunID IS NOT NULL AND Status = '15' ORDER BY InvoiceNumber",
                  demo.connection);
    for (; !invoices.IsEOF(); invoices.MoveNext()) numbers.push_back(CStr(invoices.Fields("InvoiceNumber").Value()));
    invoices.Close();
    fmt::print("Printed pro forma invoices, for review ({}):\n", InvoiceFolder(demo).string());
    for (const std::string& number : numbers) PrintInvoice(demo, number, false);
}

void PrintReviewedInvoices(DemoContext& demo) {
    fmt::print("Printed tax invoices ({}):\n", InvoiceFolder(demo).string());
    const StorySummary& summary = demo.summary;
    for (const std::string& number : summary.acceptedInvoices) {
        PrintInvoice(demo, number, false);
        if (number == summary.acceptedInvoices.front()) PrintInvoice(demo, number, true);
    }
    // A rejected invoice is gone, and so is its pro forma.
    for (const std::string& number : summary.rejectedInvoices) {
        std::error_code failed;
        const bool removed = std::filesystem::remove(InvoiceFolder(demo) / (number + ".pdf"), failed);
        if (failed)
            fmt::print("  {}.pdf of the rejected invoice NOT removed: {}\n", number, failed.message());
        else
            fmt::print("  {}.pdf of the rejected invoice {}\n", number, removed ? "removed" : "was not there");
    }
}

}  // namespace orlan::host::demo
