#include "PrintLayouts/QuotePrinting.h"

#include "OrlanShared/CallerContext.h"
#include "FilePrinting.h"
#include "PrintLayouts/Application.h"
#include "orlan/data/Statement.h"
#include "orlan/data/Connection.h"
#include "orlan/data/Recordset.h"
#include "orlan/interruption/StopRequest.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {
namespace {

constexpr const char* kQuoteForm = "PRJFM064";

// The [Main Menu] object id the layout reads its criteria under, as the layout itself finds it.
std::string CriteriaObjectID(const std::shared_ptr<orlan::data::Connection>& connection, const std::string& layout) {
    orlan::data::Recordset object;
    object.Open("SELECT ObjectControl.MainMenuObjectID FROM ObjectControl INNER JOIN ObjectMasterList "
                "ON ObjectControl.ObjectID = ObjectMasterList.ObjectID WHERE ObjectMasterList.ObjectName = ?",
                {orlan::Variant(layout)}, connection);
    if (object.IsEOF()) return "ALL OBJECTS";
    const orlan::Variant id = object.Fields("MainMenuObjectID").Value();
    return id.IsNull() ? std::string() : orlan::CStr(id);
}

void ClearCriteria(orlan::data::Connection& connection, const QuotePrintRequest& request, const std::string& objectID) {
    // The logon's own row goes on the way out of a stopped print too, and a
    // stop that cuts its deleting short leaves the print as it was.
    orlan::interruption::CleanUpOwnRows([&] {
        connection.Execute("DELETE FROM \"Main Menu\" WHERE symmCompanyID = ? AND symmSystemUserID = ? "
                           "AND symmLogonUserPID = ? AND symmObjectID = ?",
                           {orlan::Variant(request.companyID), orlan::Variant(request.systemUserID),
                            orlan::Variant(request.pid), orlan::Variant(objectID)});
    });
}

void WriteCriteria(orlan::data::Connection& connection, const QuotePrintRequest& request, const std::string& objectID) {
    const long level = connection.BeginTrans();
    try {
        ClearCriteria(connection, request, objectID);
        connection.Execute("INSERT INTO \"Main Menu\" (symmCompanyID, symmSystemUserID, symmLogonUserPID, symmObjectID, "
                           "QuoteNumber, VersionNumber) VALUES (?, ?, ?, ?, ?, ?)",
                           {orlan::Variant(request.companyID), orlan::Variant(request.systemUserID),
                            orlan::Variant(request.pid), orlan::Variant(objectID), orlan::Variant(request.quoteNumber),
                            request.versionNumber ? orlan::Variant(*request.versionNumber) : orlan::Variant::Null()});
        connection.CommitTrans();
    } catch (...) {
        connection.RollbackTransFrom(level);
        throw;
    }
}

bool QuoteRowExists(const std::shared_ptr<orlan::data::Connection>& connection, const orlan::data::Statement& sql) {
    orlan::data::Recordset rows;
    rows.Open(sql.sql, sql.parameters, connection);
    return !rows.IsEOF();
}

}  // namespace

std::string QuoteLayoutName(const std::string& connectionText, const std::string& quoteNumber,
                            std::optional<std::int32_t> versionNumber) {
    auto connection = orlan::data::Connection::Create();
    connection->Open(connectionText, "", "");
    const bool time =
        versionNumber
            ? QuoteRowExists(connection,
                     {"SELECT QuoteNumber FROM QuoteVersionHeader WHERE QuoteNumber = ? AND VersionNumber = ? AND "
                     "(TMServiceBasedOnEstimate <> 0 OR TMServiceBasedOnLineItems <> 0 OR TMServiceBasedOnActual <> 0 OR "
                     "EXISTS (SELECT 1 FROM QuoteVersionItemTM WHERE QuoteVersionItemTM.QuoteNumber = "
                     "QuoteVersionHeader.QuoteNumber AND QuoteVersionItemTM.VersionNumber = QuoteVersionHeader.VersionNumber))",
                      {quoteNumber, *versionNumber}})
            : QuoteRowExists(connection,
                     {"SELECT QuoteNumber FROM QuoteHeader WHERE QuoteNumber = ? AND "
                     "(TMServiceBasedOnEstimate <> 0 OR TMServiceBasedOnLineItems <> 0 OR TMServiceBasedOnActual <> 0 OR "
                     "EXISTS (SELECT 1 FROM QuoteItemTM WHERE QuoteItemTM.QuoteNumber = QuoteHeader.QuoteNumber))",
                      {quoteNumber}});
    connection->Close();
    return time ? "rptQuotesEstimatesGSTTM" : "rptQuotesEstimatesGSTAC";
}

bool PrintQuoteToFile(const QuotePrintRequest& request) {
    const std::string layoutName = QuoteLayoutName(request.connectionText, request.quoteNumber, request.versionNumber);
    auto connection = orlan::data::Connection::Create();
    connection->Open(request.connectionText, "", "");
    const std::string objectID = CriteriaObjectID(connection, layoutName);
    WriteCriteria(*connection, request, objectID);

    Application app;
    SetUpFilePrinting(app, request.systemUserID, request.pid, request.companyID);
    bool noData = false;
    bool printed = false;
    try {
        printed = PrintIntoFile(request.outputFile, [&](const std::string& folder, const std::string& fileName) {
            return app.pOutputReport(ermPrintToFile, request.connectionText, layoutName, kQuoteForm, noData, folder,
                                     fileName);
        });
    } catch (...) {
        ClearCriteria(*connection, request, objectID);
        throw;
    }
    ClearCriteria(*connection, request, objectID);
    return printed && !noData;
}

}  // namespace PrintLayouts
