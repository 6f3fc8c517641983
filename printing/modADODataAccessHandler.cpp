#include "PrintLayouts/modADODataAccessHandler.h"

#include "OrlanShared/modDataAccessHandler.h"
#include "PrintLayouts/PrintLayouts.h"
#include "PrintLayouts/messages.h"
#include "PrintLayouts/modErrorHandler.h"
#include "orlan/procedures/Procedures.h"
#include "orlan/value/Value.h"

namespace PrintLayouts {

namespace modADODataAccessHandler {

bool OpenDatabase(std::string& rstrConnection) {
    OrlanShared::Component& component = ThisComponent();
    std::string step = "-DB1";
    try {
        if (component.connection && component.connection->State() != orlan::data::adStateClosed) return true;
        step = "-DB2";
        component.connection = orlan::data::Connection::Create();
        const std::string text = OrlanShared::modDataAccessHandler::ConnectionStringFor(rstrConnection, &step);
        rstrConnection = text;
        step = "-DB7";
        component.connection->SetCommandTimeout(messages::kOpenTimeoutSeconds);
        step = "-DB8";
        orlan::procedures::EnsureRegistered();
        component.connection->Open(text, "", "");
        component.storedConnectionText = text;
        return true;
    } catch (...) {
        const OrlanShared::ErrObject err = OrlanShared::ErrFromCurrentException();
        const std::string point = std::string(messages::kDataAccessCode) + step;
        // The text of the last successful open, never the one that failed; masked by the handler.
        const std::string message = point + messages::kErrorOpeningDatabase + orlan::vbCrLf +
                                    err.Description + orlan::vbCrLf + messages::kConnectionStringLabel +
                                    OrlanShared::modDataAccessHandler::MaskPasswords(component.storedConnectionText);
        modErrorHandler::Report(point, message, err);
        return false;
    }
}

void CloseDatabase() {
    OrlanShared::Component& component = ThisComponent();
    try {
        if (!component.connection) return;
        if (component.connection->State() != orlan::data::adStateClosed) {
            component.connection->Close();
            component.connection.reset();
        }
    } catch (...) {
        modErrorHandler::ReportCurrent(std::string(messages::kDataAccessCode) + "-002", messages::kErrorClosingDatabase);
    }
}

}  // namespace modADODataAccessHandler

namespace modDataAccessHandler {

bool OpenRecordsetKeysetReadOnly(const std::string& sql, orlan::data::RecordsetPtr& recordset) {
    return OpenRecordsetKeysetReadOnly(sql, {}, recordset);
}

bool OpenRecordsetKeysetOptimistic(const std::string& sql, orlan::data::RecordsetPtr& recordset) {
    return OpenRecordsetKeysetOptimistic(sql, {}, recordset);
}

bool OpenRecordsetDynamic(const std::string& sql, orlan::data::RecordsetPtr& recordset) {
    return OpenRecordsetDynamic(sql, {}, recordset);
}

bool OpenRecordsetKeysetReadOnly(const std::string& sql, const Values& values, orlan::data::RecordsetPtr& recordset) {
    return OrlanShared::modDataAccessHandler::OpenRecordsetKeysetReadOnly(ThisComponent(), sql, values, recordset);
}

bool OpenRecordsetKeysetOptimistic(const std::string& sql, const Values& values, orlan::data::RecordsetPtr& recordset) {
    return OrlanShared::modDataAccessHandler::OpenRecordsetKeysetOptimistic(ThisComponent(), sql, values, recordset);
}

bool OpenRecordsetDynamic(const std::string& sql, const Values& values, orlan::data::RecordsetPtr& recordset) {
    return OrlanShared::modDataAccessHandler::OpenRecordsetDynamic(ThisComponent(), sql, values, recordset);
}

void CloseRecordset(orlan::data::RecordsetPtr& recordset) {
    try {
        if (recordset && recordset->State() != orlan::data::adStateClosed) recordset->Close();
    } catch (...) {
        modErrorHandler::ReportCurrent(std::string(messages::kDataAccessCode) + "-003", messages::kErrorClosingRecordset);
    }
    recordset.reset();
}

}  // namespace modDataAccessHandler

}  // namespace PrintLayouts
