#include "PrintCommand.h"

#include <fmt/core.h>
#include <unistd.h>

#include <filesystem>

#include "DefaultDatabase.h"
#include "ExitCodes.h"
#include "HostFolders.h"
#include "StandardOutput.h"
#include "PrintLayouts/InvoicePrinting.h"
#include "PrintLayouts/QuotePrinting.h"
#include "StepLogs.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/data/Statement.h"
#include "orlan/ui/EventLogUserInterface.h"
#include "orlan/ui/UserInterface.h"
#include "orlan/value/Value.h"

namespace orlan::host {
namespace {

// Prints the document with nobody to answer its messages: they go to the
// event log, and a failure is told with what the logs got from the step.
template <typename Print>
int PrintDocument(const data::ConnectionPtr& connection, const std::string& user, const std::string& what,
                  const std::filesystem::path& file, Print print, std::ostream& out, std::ostream& err) {
    const StepLogs logs(connection, user);
    std::ostream& told = ToldBeside(file, out, err);
    bool printed = false;
    {
        const ui::ScopedUserInterface unanswered(std::make_shared<ui::EventLogUserInterface>());
        printed = print();
    }
    if (!printed) {
        logs.TellFailure(err, what + " was not printed");
        return kExitFailed;
    }
    told << fmt::format("{} written to {}\n", what, file.string());
    return kExitDone;
}

}  // namespace

int PrintInvoice(const std::string& connectionText, const std::string& invoiceNumber, bool portrait,
                 const std::string& outputFile, std::ostream& out, std::ostream& err) {
    RequireFolderToWriteFileIn(outputFile, "--out");
    const data::ConnectionPtr connection = OpenExistingDatabase(connectionText);
    data::Recordset invoice;
    invoice.Open("SELECT CompanyID FROM InvoiceHeader WHERE InvoiceNumber = ? ORDER BY CompanyID",
                 {Variant(invoiceNumber)}, connection);
    if (invoice.IsEOF()) throw UsageError(fmt::format("no invoice {} in the database", invoiceNumber));
    PrintLayouts::InvoicePrintRequest request;
    request.connectionText = connectionText;
    request.companyID = CLng(invoice.Fields("CompanyID").Value());
    request.invoiceNumbers = {invoiceNumber};
    request.portrait = portrait;
    request.outputFile = std::filesystem::absolute(outputFile);
    request.pid = static_cast<std::int32_t>(getpid());
    invoice.Close();
    return PrintDocument(
        connection, request.systemUserID, fmt::format("invoice {}", invoiceNumber), request.outputFile,
        [&] { return PrintLayouts::PrintInvoicesToFile(request); }, out, err);
}

int PrintQuote(const std::string& connectionText, const std::string& quoteNumber, std::optional<std::int32_t> version,
               const std::string& outputFile, std::ostream& out, std::ostream& err) {
    RequireFolderToWriteFileIn(outputFile, "--out");
    const data::ConnectionPtr connection = OpenExistingDatabase(connectionText);
    data::Recordset quote;
    data::Statement sql{"SELECT QuoteHeader.CompanyID FROM QuoteHeader", {}};
    if (version)
        sql.Add(" INNER JOIN QuoteVersionHeader ON QuoteVersionHeader.QuoteNumber = QuoteHeader.QuoteNumber "
                "AND QuoteVersionHeader.VersionNumber = ?",
                {*version});
    sql.Add(" WHERE QuoteHeader.QuoteNumber = ?", {quoteNumber});
    quote.Open(sql.sql, sql.parameters, connection);
    const std::string what = version ? fmt::format("quote {} version {}", quoteNumber, *version)
                                     : fmt::format("quote {}", quoteNumber);
    if (quote.IsEOF()) throw UsageError(fmt::format("no {} in the database", what));
    PrintLayouts::QuotePrintRequest request;
    request.connectionText = connectionText;
    request.companyID = CLng(quote.Fields("CompanyID").Value());
    request.quoteNumber = quoteNumber;
    request.versionNumber = version;
    request.outputFile = std::filesystem::absolute(outputFile);
    request.pid = static_cast<std::int32_t>(getpid());
    quote.Close();
    return PrintDocument(
        connection, request.systemUserID, what, request.outputFile,
        [&] { return PrintLayouts::PrintQuoteToFile(request); }, out, err);
}

}  // namespace orlan::host
