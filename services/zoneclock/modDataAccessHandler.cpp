#include "ZoneClock/modDataAccessHandler.h"

#include <optional>

#include "OrlanShared/modDataAccessHandler.h"
#include "ZoneClock/ZoneClock.h"
#include "ZoneClock/messages.h"
#include "ZoneClock/modErrorHandler.h"
#include "orlan/procedures/Procedures.h"

namespace ZoneClock::modDataAccessHandler {
namespace {

constexpr long kCommandTimeoutSeconds = 60;

std::string Point(const char* step) { return std::string(messages::kDataAccessCode) + step; }

std::string UsualMessage(const std::string& point, const OrlanShared::ErrObject& err) {
    return point + ":- " + err.Description;
}

// Inside a catch block: the component's error point and message, and the
// error in flight handed to the handler with the connection's errors.
void ReportCurrentError(const char* step, const std::optional<std::string>& detail) {
    OrlanShared::Component& component = ThisComponent();
    const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
    const std::string point = Point(step);
    component.errorPoint = point;
    component.errorMessage = UsualMessage(point, err);
    modErrorHandler::HandleError(false, component.errorMessage, err,
                                 component.connection ? &component.connection->Errors() : nullptr, detail);
}

}  // namespace

bool OpenDatabase(std::string& rstrConnection) {
    OrlanShared::Component& component = ThisComponent();
    try {
        if (component.connection && component.connection->State() != orlan::data::adStateClosed) return true;
        component.connection = orlan::data::Connection::Create();
        rstrConnection = OrlanShared::modDataAccessHandler::ConnectionStringFor(rstrConnection);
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
        ReportCurrentError("-002", std::nullopt);
    }
}

bool OpenRecordsetKeysetOptimistic(const std::string& sql, orlan::data::RecordsetPtr& recordset) {
    try {
        return OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(ThisComponent(), sql, recordset);
    } catch (...) {
        ReportCurrentError("-005", sql);
        return false;
    }
}

}  // namespace ZoneClock::modDataAccessHandler
