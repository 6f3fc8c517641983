#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace orlan::host {

// Prints one invoice of the database to a PDF file as the front-end does:
// its work row, the session setters, the output call to file. Messages go to
// the event log. 1, with what the logs got from the step, when the document
// failed; an invoice that is not there is refused (UsageError).
int PrintInvoice(const std::string& connectionText, const std::string& invoiceNumber, bool portrait,
                 const std::string& outputFile, std::ostream& out, std::ostream& err);

// Prints one quote of the database, as it stands or one stored version of
// it, to a PDF file as the front-end does: its [Main Menu] criteria row, the
// session setters, the output call to file, in the layout the quote's lines
// call for. 1 when the document failed, as for an invoice; a quote or
// version that is not there is refused (UsageError).
int PrintQuote(const std::string& connectionText, const std::string& quoteNumber, std::optional<std::int32_t> version,
               const std::string& outputFile, std::ostream& out, std::ostream& err);

}  // namespace orlan::host
