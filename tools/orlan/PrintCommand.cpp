#include "PrintCommand.h"

#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

#include "PrintLayouts/InvoicePrinting.h"
#include "PrintLayouts/QuotePrinting.h"
#include "PrintLayouts/modString.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/ui/EventLogUserInterface.h"
#include "orlan/ui/UserInterface.h"
#include "orlan/value/Value.h"

namespace orlan::host {

int PrintInvoice(const std::string& connectionText, const std::string& invoiceNumber, bool portrait,
                 const std::string& outputFile, std::ostream& out, std::ostream& err) {
    auto connection = data::Connection::Create();
    connection->Open(connectionText, "", "");
    data::Recordset invoice;
    invoice.Open("SELECT CompanyID FROM InvoiceHeader WHERE InvoiceNumber = " + PrintLayouts::modStringHandler::TextLiteral(invoiceNumber) +
                     " ORDER BY CompanyID",
                 connection);
    if (invoice.IsEOF()) {
        err << fmt::format("no invoice {} in the database\n", invoiceNumber);
        return 1;
    }
    PrintLayouts::InvoicePrintRequest request;
    request.connectionText = connectionText;
    request.companyID = CLng(invoice.Fields("CompanyID").Value());
    request.invoiceNumbers = {invoiceNumber};
    request.portrait = portrait;
    request.outputFile = std::filesystem::absolute(outputFile);
    request.pid = static_cast<std::int32_t>(getpid());
    invoice.Close();
    connection->Close();

    // Nobody answers the document's messages here: they go to the event log.
    const auto previous = ui::CurrentUserInterface();
    ui::SetUserInterface(std::make_shared<ui::EventLogUserInterface>());
    const bool printed = PrintLayouts::PrintInvoicesToFile(request);
    ui::SetUserInterface(previous);
    if (!printed) {
        err << fmt::format("invoice {} was not printed; the event log says why\n", invoiceNumber);
        return 1;
    }
    out << fmt::format("invoice {} written to {}\n", invoiceNumber, request.outputFile.string());
    return 0;
}

int PrintQuote(const std::string& connectionText, const std::string& quoteNumber, std::optional<std::int32_t> version,
               const std::string& outputFile, std::ostream& out, std::ostream& err) {
    auto connection = data::Connection::Create();
    connection->Open(connectionText, "", "");
    data::Recordset quote;
    std::string sql = "SELECT QuoteHeader.CompanyID FROM QuoteHeader";
    if (version)
        sql += " INNER JOIN QuoteVersionHeader ON QuoteVersionHeader.QuoteNumber = QuoteHeader.QuoteNumber "
               "AND QuoteVersionHeader.VersionNumber = " + std::to_string(*version);
    quote.Open(sql + " WHERE QuoteHeader.QuoteNumber = " + PrintLayouts::modStringHandler::TextLiteral(quoteNumber),
               connection);
    const std::string what = version ? fmt::format("quote {} version {}", quoteNumber, *version)
                                     : fmt::format("quote {}", quoteNumber);
    if (quote.IsEOF()) {
        err << fmt::format("no {} in the database\n", what);
        return 1;
    }
    PrintLayouts::QuotePrintRequest request;
    request.connectionText = connectionText;
    request.companyID = CLng(quote.Fields("CompanyID").Value());
    request.quoteNumber = quoteNumber;
    request.versionNumber = version;
    request.outputFile = std::filesystem::absolute(outputFile);
    request.pid = static_cast<std::int32_t>(getpid());
    quote.Close();
    connection->Close();

    // Nobody answers the document's messages here: they go to the event log.
    const auto previous = ui::CurrentUserInterface();
    ui::SetUserInterface(std::make_shared<ui::EventLogUserInterface>());
    bool printed = false;
    try {
        printed = PrintLayouts::PrintQuoteToFile(request);
    } catch (...) {
        ui::SetUserInterface(previous);
        throw;
    }
    ui::SetUserInterface(previous);
    if (!printed) {
        err << fmt::format("{} was not printed; the event log says why\n", what);
        return 1;
    }
    out << fmt::format("{} written to {}\n", what, request.outputFile.string());
    return 0;
}

}  // namespace orlan::host
