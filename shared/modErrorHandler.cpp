#include "OrlanShared/modErrorHandler.h"

#include <exception>

#include "ModuleSupport.h"
#include "OrlanShared/DatabaseFaults.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/ui/EventLog.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/PassOver.h"
#include "orlan/value/Value.h"

namespace OrlanShared {

namespace {

constexpr long kGeneralFailure = -2147467259;


bool IsDatabaseSource(const std::string& source) {
    return source == orlan::data::kProviderSource || source == orlan::data::kRecordsetSource;
}

bool ChecksConstraintViolations(const std::string& callingObject) {
    for (const char* object : messages::kAlwaysReportObjects)
        if (callingObject == object) return false;
    return true;
}

void WriteRow(Component& component, const PendingErrorRow& row) {
    orlan::data::RecordsetPtr log;
    bool opened = false;
    orlan::PassOver([&] {
        opened = modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, messages::kErrorLogSelect, log);
    });
    if (opened && log && log->State() == orlan::data::adStateOpen) {
        orlan::PassOver([&] { log->AddNew(); });
        orlan::PassOver([&] { (*log)["ErrorDate"] = row.errorDate; });
        orlan::PassOver([&] { (*log)["ErrorComponentID"] = messages::kErrorLogComponentID; });
        orlan::PassOver([&] { (*log)["ErrorObjectID"] = orlan::Left(component.vstrCallingObjectID, 8); });
        orlan::PassOver([&] { (*log)["ErrorSystemUserID"] = component.vstrSystemUserID; });
        orlan::PassOver([&] { (*log)["ErrorPoint"] = row.errorPoint; });
        orlan::PassOver([&] { (*log)["ErrorNumber"] = row.errorNumber; });
        orlan::PassOver([&] { (*log)["ErrorDescription"] = orlan::Left(row.message, 4000); });
        if (row.detail) orlan::PassOver([&] { (*log)["ErrorDetail1"] = orlan::Left(*row.detail, 1500); });
        orlan::PassOver([&] { (*log)["ErrorBuildNumber"] = component.vstrOrlanBuildNumber; });
        orlan::PassOver([&] {
            if (orlan::IsDate(orlan::Variant(component.vstrOrlanBuildDate)))
                (*log)["ErrorBuildDate"] = orlan::CDate(orlan::Variant(component.vstrOrlanBuildDate));
        });
        orlan::PassOver([&] { (*log)["ErrorSeverity"] = row.errorNumber; });
        orlan::PassOver([&] { log->Update(); });
    }
    orlan::PassOver([&] { modDataAccessHandler::CloseRecordset(component, log); });
}

// The message with the item the component has in hand, unless it names it already.
std::string NamingSubject(const Component& component, const std::string& message) {
    if (component.reportSubject.empty() || message.find(component.reportSubject) != std::string::npos) return message;
    return message + orlan::vbCrLf + component.reportSubject;
}

// Writes the log row and the event, and shows the box when asked, under the
// component's error point. Passwords never reach the log, the event log or the screen.
void Record(Component& component, bool displayFlag, const std::string& message, const ErrObject& err,
            const std::optional<std::string>& detail) {
    const std::string masked = modDataAccessHandler::MaskPasswords(NamingSubject(component, message));
    const std::optional<std::string> maskedDetail =
        detail ? std::optional<std::string>(modDataAccessHandler::MaskPasswords(*detail)) : std::nullopt;
    modErrorHandler::WriteErrorLog(component, component.errorPoint, masked, err, maskedDetail);
    modErrorHandler::LogErrorEvent(component, component.errorPoint, masked, err);
    if (displayFlag) modErrorHandler::ShowErrorMessageBox(masked, err);
}

}  // namespace

ErrObject ErrFromCurrentException() {
    try {
        throw;
    } catch (const orlan::RuntimeError& e) {
        return {e.Number(), e.Source(), e.Description()};
    } catch (const std::exception& e) {
        return {kGeneralFailure, orlan::kDefaultErrorSource, e.what()};
    } catch (...) {
        return {kGeneralFailure, orlan::kDefaultErrorSource, "Unknown error"};
    }
}

namespace modErrorHandler {

int HandleError(Component& component, bool displayFlag, const std::string& message, const ErrObject& err,
                const orlan::data::ErrorCollection* errors, const std::optional<std::string>& detail,
                bool logDuplicates) {
    if (component.connection && IsDatabaseFault(*component.connection)) component.databaseFaultReported = true;
    if (IsDatabaseSource(err.Source)) {
        ++component.databaseErrorsReported;
        return HandleDatabaseError(component, displayFlag, message, err, errors, detail, logDuplicates);
    }
    return HandleGeneralError(component, displayFlag, message, err, detail);
}

int HandleDatabaseError(Component& component, bool displayFlag, const std::string& message, const ErrObject& err,
                        const orlan::data::ErrorCollection* errors, const std::optional<std::string>& detail,
                        bool logDuplicates) {
    int result = 0;
    if (ChecksConstraintViolations(component.vstrCallingObjectID) && errors != nullptr) {
        for (const orlan::data::Error& error : *errors)
            if (error.SQLState == orlan::data::kIntegrityViolationState) result = 2;
    }
    if (result == 2 && !logDuplicates) return result;
    Record(component, displayFlag, message, err, detail);
    return result;
}

int HandleGeneralError(Component& component, bool displayFlag, const std::string& message, const ErrObject& err,
                       const std::optional<std::string>& detail) {
    Record(component, displayFlag, message, err, detail);
    return 0;
}

void WriteErrorLog(Component& component, const std::string& errorPoint, const std::string& message,
                   const ErrObject& err, const std::optional<std::string>& detail) {
    orlan::PassOver([&] {
        if (!component.connection || !component.connection->IsOpen()) return;
        PendingErrorRow row{orlan::Now(), errorPoint, err.Number, message, detail};
        // A row written inside a transaction would share its fate: keep it
        // until the transaction ends, then write it whichever way it ended.
        if (component.connection->TransactionLevel() > 0) {
            component.WatchTransactionEnd();
            component.pendingErrorRows.push_back(std::move(row));
            return;
        }
        WriteRow(component, row);
    });
}

void WritePendingErrorRow(Component& component, const PendingErrorRow& row) {
    orlan::PassOver([&] {
        if (component.connection && component.connection->IsOpen()) WriteRow(component, row);
    });
}

void LogErrorEvent(Component& component, const std::string& errorPoint, const std::string& message,
                   const ErrObject& err) {
    orlan::PassOver([&] {
        orlan::ui::WriteEvent(orlan::ui::EventType::Error, component.vstrSystemUserID + ", " + errorPoint + ", " +
                                                               std::to_string(err.Number) + ", " + message);
    });
}

void ShowErrorMessageBox(const std::string& message, const ErrObject& err) {
    orlan::PassOver([&] {
        orlan::ui::MsgBox(std::string(messages::kErrorNumberPrefix) + std::to_string(err.Number) + orlan::vbCrLf +
                              message + orlan::vbCrLf + orlan::vbCrLf + messages::kContactSupport,
                          orlan::ui::vbCritical | orlan::ui::vbOKOnly, messages::kTitle);
    });
}

std::string ErrorMessage(std::string_view errorPoint, std::string_view text, const ErrObject& err) {
    return std::string(errorPoint) + std::string(text) + orlan::vbCrLf + err.Description;
}

int ReportError(Component& component, std::string_view errorPoint, const std::string& message, const ErrObject& err,
                const std::optional<std::string>& detail, const ReportOptions& options) {
    component.errorPoint = std::string(errorPoint);
    component.errorMessage = message;
    const orlan::data::ErrorCollection* errors = component.connection ? &component.connection->Errors() : nullptr;
    component.lastErrorResult =
        HandleError(component, options.displayFlag.value_or(component.vbooDisplayErrorMessage), message, err, errors,
                    detail, options.logDuplicates);
    return component.lastErrorResult;
}

int ReportCurrentError(Component& component, std::string_view errorPoint, std::string_view text,
                       const std::optional<std::string>& detail, const ReportOptions& options) {
    const ErrObject err = ErrFromCurrentException();
    return ReportError(component, errorPoint, ErrorMessage(errorPoint, text, err), err, detail, options);
}

}  // namespace modErrorHandler
}  // namespace OrlanShared
