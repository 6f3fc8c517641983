#include "CommonKit/clsDataAccessViaSP.h"

#include "CommonKit/CommonKit.h"
#include "CommonKit/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/Command.h"
#include "orlan/ui/EventLog.h"
#include "orlan/value/Value.h"

namespace CommonKit {
namespace {

using namespace OrlanShared;
using orlan::vbCrLf;

constexpr long kGenericDMLTimeoutSeconds = 600;
constexpr long kStatementSize = 8000;
constexpr long kMessageSize = 2500;

std::string Point(const char* step) { return std::string(messages::kDataAccessViaSPCode) + step; }

// Executor failures are shown whatever the caller's display flag says.
const modErrorHandler::ReportOptions kAlwaysShown{true, false};

}  // namespace

void clsDataAccessViaSP::pInitializeDataAccessViaSP(
    std::string& vstrDatabaseConnection, const std::string& vstrSystemUserID, long vlngPID,
    const std::string& vstrDBtype, const std::string& vstrOrlanDateEntryFormat, const std::string& vstrCallingObjectID,
    bool vbooDisplayErrorMessage, const std::string& vstrOrlanBuildNumber, const std::string& vstrOrlanBuildDate,
    const orlan::data::ConnectionPtr& vadoDBConnection) {
    Component& component = ThisComponent();
    // The caller's own text is opened, so that it comes back converted.
    component.UseConnection(vstrDatabaseConnection, vadoDBConnection);
    component.StoreContext(ContextOf(vstrSystemUserID, vlngPID, vstrDBtype, vstrOrlanDateEntryFormat,
                                     vstrCallingObjectID, vbooDisplayErrorMessage, vstrOrlanBuildNumber,
                                     vstrOrlanBuildDate));
}

bool clsDataAccessViaSP::pExecuteGenericDMLViaSP(std::string& vstrSQL) {
    Component& component = ThisComponent();
    long returnValue = 0;
    std::string errMsg;
    auto report = [&](const char* step, const char* text, const ErrObject& err) {
        const std::string point = Point(step);
        const std::string message = point + text + vbCrLf + vbCrLf + err.Description + vbCrLf + errMsg + vbCrLf +
                                    messages::kErrorCodeLabel + std::to_string(returnValue);
        const std::string detail = vstrSQL + vbCrLf + errMsg + vbCrLf + std::to_string(returnValue);
        modErrorHandler::ReportError(component, point, message, err, detail, kAlwaysShown);
    };
    try {
        EnsureConnectionOpen();
        orlan::data::Command command;
        command.ActiveConnection = component.connection;
        command.CommandText = messages::kGenericDMLProcedure;
        command.CommandType = orlan::data::adCmdStoredProc;
        command.CommandTimeout = kGenericDMLTimeoutSeconds;
        command.Parameters().Append(orlan::data::Command::CreateParameter("@RETURN_VALUE", orlan::data::adInteger,
                                                                          orlan::data::adParamReturnValue, 0));
        command.Parameters().Append(orlan::data::Command::CreateParameter(
            "@sql", orlan::data::adVarChar, orlan::data::adParamInput, kStatementSize, vstrSQL));
        command.Parameters().Append(orlan::data::Command::CreateParameter(
            "@errMsg", orlan::data::adVarChar, orlan::data::adParamInputOutput, kMessageSize, ""));
        command.Execute();
        returnValue = modStringHandler::NzLong(command.Parameters()[0L].Value);
        errMsg = modStringHandler::NzString(command.Parameters()["@errMsg"].Value);
    } catch (...) {
        report("-GDM2", messages::kErrorExecutingGenericDML, ErrFromCurrentException());
        return false;
    }
    if (returnValue == 0) return true;
    // No run-time error was raised: the report carries number 0.
    report("-GDM1", messages::kErrorReturnedFromGenericDML, ErrObject{});
    return false;
}

bool clsDataAccessViaSP::pExecuteSQLDELETEViaSP(std::string& vstrSQL) {
    return ExecuteRewritten(vstrSQL, "-001", messages::kErrorExecutingDelete);
}

bool clsDataAccessViaSP::pExecuteSQLINSERTViaSP(std::string& vstrSQL) {
    return ExecuteRewritten(vstrSQL, "-002", messages::kErrorExecutingInsert);
}

bool clsDataAccessViaSP::pExecuteSQLUPDATEViaSP(std::string& vstrSQL) {
    return ExecuteRewritten(vstrSQL, "-003", messages::kErrorExecutingUpdate);
}

bool clsDataAccessViaSP::ExecuteRewritten(std::string& vstrSQL, const char* step, const char* text) {
    Component& component = ThisComponent();
    orlan::data::RecordsetPtr recordset;
    std::string execute;
    bool answer = false;
    try {
        vstrSQL = ConvertAccessSQLToServerSQL(vstrSQL);
        execute = std::string("EXECUTE ") + messages::kGenericDMLProcedure + " '" + vstrSQL + "', ''";
        // Only a raised error counts: the procedure's own answer is not looked at.
        answer = modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, execute, recordset);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point(step), text, execute, kAlwaysShown);
        answer = false;
    }
    modDataAccessHandler::CloseRecordset(component, recordset);
    return answer;
}

std::string clsDataAccessViaSP::ConvertAccessSQLToServerSQL(const std::string& vstrSQL) {
    std::string sql = orlan::Replace(vstrSQL, "&", "+");
    sql = orlan::Replace(sql, "'", "''");
    sql = orlan::Replace(sql, "DISTINCTROW", "DISTINCT");
    if (orlan::InStr(sql, "LIKE '") > 0) sql = orlan::Replace(sql, "*", "%");
    return sql;
}

void clsDataAccessViaSP::EnsureConnectionOpen() {
    Component& component = ThisComponent();
    if (component.connection && component.connection->State() != orlan::data::adStateClosed) return;
    try {
        if (component.connection) component.connection->Close();
    } catch (...) {
        orlan::ui::WriteCaughtFailure("CommonKit: a broken connection could not be closed before it is opened again");
    }
    component.connection.reset();
    std::string text = component.storedConnectionText;
    modDataAccessHandler::OpenDatabase(component, text);
}

}  // namespace CommonKit
