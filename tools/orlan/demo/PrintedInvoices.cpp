#include <fmt/core.h>
#include <unistd.h>

#include "PrintLayouts/InvoicePrinting.h"
#include "DemoSteps.h"
#include "orlan/data/Recordset.h"
#include "orlan/sample/SampleFinance.h"
#include "orlan/value/Value.h"

namespace orlan::host::demo {

// The invoices the demo's runs made.
void PrintInvoices(DemoContext& demo) {
    const std::filesystem::path folder = demo.outputFolder / "invoices";
    std::filesystem::create_directories(folder);
    const auto company = static_cast<std::int32_t>(sample::kSampleCompanyID);
    std::vector<std::string> numbers;
    data::Recordset invoices;
    invoices.Open("SELECT InvoiceNumber FROM InvoiceHeader WHERE CompanyID = " + std::to_string(company) +
                      " AND InvoiceRunID IS NOT NULL ORDER BY InvoiceNumber",
                  demo.connection);
    for (; !invoices.IsEOF(); invoices.MoveNext()) numbers.push_back(CStr(invoices.Fields("InvoiceNumber").Value()));
    invoices.Close();

    fmt::print("Printed invoices ({}):\n", folder.string());
    for (const std::string& number : numbers) {
        PrintLayouts::InvoicePrintRequest request;
        request.connectionText = demo.connectionText;
        request.companyID = company;
        request.invoiceNumbers = {number};
        request.outputFile = folder / (number + ".pdf");
        request.pid = static_cast<std::int32_t>(getpid());
        const bool printed = PrintLayouts::PrintInvoicesToFile(request);
        fmt::print("  {} {}\n", number, printed ? request.outputFile.filename().string() : "not printed (see the error log)");
        if (number != numbers.front()) continue;
        request.portrait = true;
        request.outputFile = folder / (number + "-portrait.pdf");
        request.pngFolder = folder / (number + "-portrait");
        if (PrintLayouts::PrintInvoicesToFile(request))
            fmt::print("  {} {} and its pages in {}/\n", number, request.outputFile.filename().string(),
                       request.pngFolder.filename().string());
    }
}

}  // namespace orlan::host::demo
