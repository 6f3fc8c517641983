#include "PrintLayouts/InvoicePrinting.h"

#include "OrlanShared/CallerContext.h"
#include "FilePrinting.h"
#include "PrintedStamps.h"
#include "PrintLayouts/Application.h"
#include "PrintLayouts/Layouts.h"
#include "orlan/report/ActiveReport.h"
#include "orlan/report/Exports.h"
#include "orlan/data/Connection.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/RuntimeError.h"

namespace PrintLayouts {
namespace {

constexpr const char* kInvoiceForm = "CUSFM082";

void ClearSelection(orlan::data::Connection& connection, const InvoicePrintRequest& request) {
    // The logon's own rows go on the way out of a stopped print too, and a
    // stop that cuts their deleting short leaves the print as it was.
    orlan::interruption::CleanUpOwnRows([&] {
        connection.Execute("DELETE FROM wkGenericSubFormMapping WHERE wkgwObjectID = ? AND wkgwSystemUserID = ? "
                           "AND wkgwSystemPID = ?",
                           {orlan::Variant(kInvoiceForm), orlan::Variant(request.systemUserID),
                            orlan::Variant(request.pid)});
    });
}

// On a failure's way out: the failure is what the caller is told, and a
// clearing that fails beside it is written to the event log, not raised in its place.
void ClearSelectionAfterFailure(orlan::data::Connection& connection, const InvoicePrintRequest& request) {
    try {
        ClearSelection(connection, request);
    } catch (...) {
        orlan::ui::WriteCaughtFailure("PrintLayouts: the invoices chosen for printing were not cleared");
    }
}

void Select(orlan::data::Connection& connection, const InvoicePrintRequest& request) {
    const long level = connection.BeginTrans();
    try {
        ClearSelection(connection, request);
        for (const std::string& number : request.invoiceNumbers)
            connection.Execute("INSERT INTO wkGenericSubFormMapping (wkgwObjectID, wkgwSystemUserID, wkgwSystemPID, "
                               "wkgwCompanyID, wkgwTextField1, wkgwCheckBoxField1) VALUES (?, ?, ?, ?, ?, 1)",
                               {orlan::Variant(kInvoiceForm), orlan::Variant(request.systemUserID),
                                orlan::Variant(request.pid), orlan::Variant(request.companyID), orlan::Variant(number)});
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTransFrom(level);
        throw;
    }
}

// The same document once more, for its page images, once its file stands:
// its invoices were stamped with the file, so this pass stamps none again.
void ExportPageImages(const char* layoutName, const InvoicePrintRequest& request) {
    try {
        const HeldStamps neverWritten;
        const auto layout = Layouts::Create(layoutName);
        if (layout && layout->Run() && layout->Pages()) {
            orlan::report::PngExport images;
            images.Folder = request.pngFolder;
            images.Export(*layout->Pages());
        }
    } catch (const orlan::RuntimeError& e) {
        throw orlan::RuntimeError(e.Number(), e.Source(),
                                  "The file " + request.outputFile.string() +
                                      " was written, but its page images were not: " + e.Description());
    }
}

}  // namespace

bool PrintInvoicesToFile(const InvoicePrintRequest& request) {
    auto connection = orlan::data::Connection::Create();
    connection->Open(request.connectionText, "", "");
    Select(*connection, request);

    Application app;
    SetUpFilePrinting(app, request.systemUserID, request.pid, request.companyID);
    bool noData = false;
    const char* layoutName = request.portrait ? "rptPrintGSTInvoicePortrait" : "rptPrintGSTInvoice";
    bool printed = false;
    try {
        printed = PrintIntoFile(request.outputFile, [&](const std::string& folder, const std::string& fileName) {
            return app.pOutputReport(ermPrintToFile, request.connectionText, layoutName, kInvoiceForm, noData, folder,
                                     fileName);
        });
        if (printed && !request.pngFolder.empty()) ExportPageImages(layoutName, request);
    } catch (...) {
        ClearSelectionAfterFailure(*connection, request);
        throw;
    }
    ClearSelection(*connection, request);
    return printed && !noData;
}

}  // namespace PrintLayouts
