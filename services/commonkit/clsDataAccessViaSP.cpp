#include "CommonKit/clsDataAccessViaSP.h"

#include "CommonKit/CommonKit.h"
#include "CommonKit/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "OrlanShared/modErrorHandler.h"
#include "OrlanShared/modStringHandler.h"
#include "orlan/data/Command.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/procedures/GenericDML.h"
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

// The executor's time-out for a statement run without the procedure's
// command, the connection's own put back after.
class CommandTimeout {
public:
    CommandTimeout(orlan::data::Connection& connection, long seconds)
        : connection_(connection), saved_(connection.CommandTimeout()) {
        connection_.SetCommandTimeout(seconds);
    }
    ~CommandTimeout() {
        // Cannot raise: the saved value is one the connection already held.
        if (connection_.IsOpen()) connection_.SetCommandTimeout(saved_);
    }
    CommandTimeout(const CommandTimeout&) = delete;
    CommandTimeout& operator=(const CommandTimeout&) = delete;

private:
    orlan::data::Connection& connection_;
    long saved_;
};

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

bool clsDataAccessViaSP::pExecuteGenericDMLViaSP(std::string& vstrSQL) { return ExecuteGenericDML(vstrSQL, {}); }

bool clsDataAccessViaSP::pExecuteGenericDMLViaSP(const std::string& vstrSQL, const std::vector<orlan::Variant>& values) {
    return ExecuteGenericDML(vstrSQL, values);
}

bool clsDataAccessViaSP::ExecuteGenericDML(const std::string& sql, const std::vector<orlan::Variant>& values) {
    Component& component = ThisComponent();
    long returnValue = 0;
    std::string errMsg;
    auto report = [&](const char* step, const char* text, const ErrObject& err) {
        const std::string point = Point(step);
        const std::string message = point + text + vbCrLf + vbCrLf + err.Description + vbCrLf + errMsg + vbCrLf +
                                    messages::kErrorCodeLabel + std::to_string(returnValue);
        const std::string detail =
            orlan::data::ShownStatement(sql, values) + vbCrLf + errMsg + vbCrLf + std::to_string(returnValue);
        modErrorHandler::ReportError(component, point, message, err, detail, kAlwaysShown);
    };
    try {
        EnsureConnectionOpen();
        if (values.empty()) {
            orlan::data::Command command;
            command.ActiveConnection = component.connection;
            command.CommandTimeout = kGenericDMLTimeoutSeconds;
            command.CommandText = messages::kGenericDMLProcedure;
            command.CommandType = orlan::data::adCmdStoredProc;
            command.Parameters().Append(orlan::data::Command::CreateParameter(
                "@RETURN_VALUE", orlan::data::adInteger, orlan::data::adParamReturnValue, 0));
            command.Parameters().Append(orlan::data::Command::CreateParameter(
                "@sql", orlan::data::adVarChar, orlan::data::adParamInput, kStatementSize, sql));
            command.Parameters().Append(orlan::data::Command::CreateParameter(
                "@errMsg", orlan::data::adVarChar, orlan::data::adParamInputOutput, kMessageSize, ""));
            command.Execute();
            returnValue = modStringHandler::NzLong(command.Parameters()[0L].Value);
            errMsg = modStringHandler::NzString(command.Parameters()["@errMsg"].Value);
        } else {
            // The procedure's one text argument cannot carry the values: its
            // body runs them, under the command's time-out and within the
            // size its argument allows a statement.
            if (orlan::Len(sql) > kStatementSize)
                orlan::Raise(orlan::data::dberr::ErrorsInCommand, "String or binary data would be truncated.",
                             orlan::data::kProviderSource);
            const CommandTimeout timeout(*component.connection, kGenericDMLTimeoutSeconds);
            const orlan::procedures::GenericDMLAnswer answer =
                orlan::procedures::RunGenericDML(*component.connection, sql, values);
            returnValue = answer.returnValue;
            errMsg = answer.errMsg;
        }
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
    const std::string execute = std::string("EXECUTE ") + messages::kGenericDMLProcedure + " ?, ''";
    std::vector<orlan::Variant> statement;
    bool answer = false;
    try {
        vstrSQL = ConvertAccessSQLToServerSQL(vstrSQL);
        // The rewrite doubles the statement's quotes for a text literal; bound, it goes as it reads.
        statement = {orlan::Replace(vstrSQL, "''", "'")};
        // Only a raised error counts: the procedure's own answer is not looked at.
        answer = modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, execute, statement, recordset);
    } catch (...) {
        modErrorHandler::ReportCurrentError(component, Point(step), text,
                                            orlan::data::ShownStatement(execute, statement), kAlwaysShown);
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
