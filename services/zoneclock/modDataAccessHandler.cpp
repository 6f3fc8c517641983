#include "ZoneClock/modDataAccessHandler.h"

#include "OrlanShared/modDataAccessHandler.h"
#include "ZoneClock/ZoneClock.h"
#include "ZoneClock/messages.h"
#include "ZoneClock/modErrorHandler.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/value/Value.h"

namespace ZoneClock::modDataAccessHandler {
namespace {

constexpr long kCommandTimeoutSeconds = 60;

std::string Point(const char* step) { return std::string(messages::kDataAccessCode) + step; }

std::string UsualMessage(const std::string& point, const OrlanShared::ErrObject& err) {
    return point + ":- " + err.Description;
}

// The connection string of a text, as the shared routines build it: our own
// back ends' URLs and the OLE DB form unchanged, data sources looked up.
std::string ConnectionStringFor(const std::string& text) {
    namespace shared = OrlanShared::modDataAccessHandler;
    const std::string trimmed = orlan::Trim(text);
    if (orlan::StartsWithNoCase(trimmed, "sqlite:") || orlan::StartsWithNoCase(trimmed, "postgresql://") ||
        orlan::StartsWithNoCase(trimmed, "postgres://") || orlan::ContainsNoCase(text, "Provider=SQLOLEDB"))
        return text;
    if (orlan::ContainsNoCase(text, "Provider=MSDASQL")) return shared::BuildConnectionStringFromMSDASQL(text);
    if (orlan::ContainsNoCase(text, "ODBC;DSN=")) return shared::BuildConnectionStringFromODBCDSN(text);
    return shared::BuildConnectionStringFromDSNName(text);
}

}  // namespace

bool OpenDatabase(std::string& rstrConnection) {
    OrlanShared::Component& component = ThisComponent();
    try {
        if (component.connection && component.connection->State() != orlan::data::adStateClosed) return true;
        component.connection = orlan::data::Connection::Create();
        rstrConnection = ConnectionStringFor(rstrConnection);
        component.connection->SetCommandTimeout(kCommandTimeoutSeconds);
        orlan::procedures::EnsureRegistered();
        component.connection->Open(rstrConnection, "", "");
        return true;
    } catch (...) {
        // There is no connection to write a row on: the event log alone.
        const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
        const std::string point = Point("-001");
        modErrorHandler::ReportToEventLog(point, UsualMessage(point, err), err);
        return false;
    }
}

void CloseDatabase() {
    OrlanShared::Component& component = ThisComponent();
    try {
        if (component.connection && component.connection->State() != orlan::data::adStateClosed) {
            component.connection->Close();
            component.connection.reset();
        }
    } catch (...) {
        const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
        const std::string point = Point("-002");
        component.errorPoint = point;
        component.errorMessage = UsualMessage(point, err);
        modErrorHandler::HandleError(false, component.errorMessage, err,
                                     component.connection ? &component.connection->Errors() : nullptr, std::nullopt);
    }
}

bool OpenRecordsetKeysetOptimistic(const std::string& sql, orlan::data::RecordsetPtr& recordset) {
    OrlanShared::Component& component = ThisComponent();
    try {
        if (!recordset) recordset = std::make_shared<orlan::data::Recordset>();
        recordset->Open(sql, component.connection, orlan::data::adOpenKeyset, orlan::data::adLockOptimistic);
        return recordset != nullptr;
    } catch (...) {
        const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
        const std::string point = Point("-005");
        component.errorPoint = point;
        component.errorMessage = UsualMessage(point, err);
        modErrorHandler::HandleError(false, component.errorMessage, err,
                                     component.connection ? &component.connection->Errors() : nullptr, sql);
        return false;
    }
}

}  // namespace ZoneClock::modDataAccessHandler
