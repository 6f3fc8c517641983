#include "OrlanShared/modErrorHandler.h"

#include <exception>
#include <optional>

#include "ModuleSupport.h"
#include "OrlanShared/DatabaseFaults.h"
#include "OrlanShared/RequiredSetting.h"
#include "OrlanShared/messages.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/ui/EventLog.h"
#include "orlan/data/Errors.h"
#include "orlan/data/ShownStatement.h"
#include "orlan/ui/MsgBox.h"
#include "orlan/value/RuntimeError.h"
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

// The database keeps no NUL character: one in a message (an outside text it
// quotes) is written as \0, so that the row is not lost to it.
std::string Storable(const std::string& text) { return orlan::Replace(text, std::string(1, '\0'), "\\0"); }

void TellRowNotWritten(const Component& component, const PendingErrorRow& row, const char* what,
                       const std::string& why) {
    modErrorHandler::TellErrorLogRowMissing(component.vstrSystemUserID, row.errorPoint, what, why, row.message);
}

void WriteRow(Component& component, const PendingErrorRow& row) {
    orlan::ui::RecordSteps steps;
    orlan::data::RecordsetPtr log;
    bool opened = false;
    bool saved = false;
    steps.Run("opening the error log", [&] {
        opened = modDataAccessHandler::OpenRecordsetKeysetOptimistic(component, messages::kErrorLogSelect, log);
    });
    if (opened && log && log->State() == orlan::data::adStateOpen) {
        steps.Run("adding the row", [&] { log->AddNew(); });
        steps.Run("ErrorDate", [&] { (*log)["ErrorDate"] = row.errorDate; });
        steps.Run("ErrorComponentID", [&] { (*log)["ErrorComponentID"] = messages::kErrorLogComponentID; });
        steps.Run("ErrorObjectID", [&] { (*log)["ErrorObjectID"] = orlan::Left(component.vstrCallingObjectID, 8); });
        steps.Run("ErrorSystemUserID", [&] { (*log)["ErrorSystemUserID"] = component.vstrSystemUserID; });
        steps.Run("ErrorPoint", [&] { (*log)["ErrorPoint"] = row.errorPoint; });
        steps.Run("ErrorNumber", [&] { (*log)["ErrorNumber"] = row.errorNumber; });
        steps.Run("ErrorDescription", [&] { (*log)["ErrorDescription"] = orlan::Left(Storable(row.message), 4000); });
        if (row.detail) steps.Run("ErrorDetail1", [&] { (*log)["ErrorDetail1"] = orlan::Left(Storable(*row.detail), 1500); });
        steps.Run("ErrorBuildNumber", [&] { (*log)["ErrorBuildNumber"] = component.vstrOrlanBuildNumber; });
        steps.Run("ErrorBuildDate", [&] {
            if (orlan::IsDate(orlan::Variant(component.vstrOrlanBuildDate)))
                (*log)["ErrorBuildDate"] = orlan::CDate(orlan::Variant(component.vstrOrlanBuildDate));
        });
        steps.Run("ErrorSeverity", [&] { (*log)["ErrorSeverity"] = row.errorNumber; });
        steps.Run("saving the row", [&] {
            log->Update();
            saved = true;
        });
    } else {
        steps.Fail("the error log could not be opened");
    }
    steps.Run("closing the error log", [&] { modDataAccessHandler::CloseRecordset(component, log); });
    if (!steps.Failed()) return;
    TellRowNotWritten(component, row, saved ? messages::kErrorLogRowIncomplete : messages::kErrorLogRowNotWritten,
                      steps.Failure());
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
    // Inside a handler an error is in flight: what is recorded is a failure, not a condition told.
    if (std::current_exception()) {
        ++component.failuresReported;
        component.unsetSetting = err.Number == kErrSettingNotSet ? err.Description : std::string();
    }
    const std::string masked = modDataAccessHandler::MaskPasswords(NamingSubject(component, message));
    const std::optional<std::string> maskedDetail =
        detail ? std::optional<std::string>(modDataAccessHandler::MaskPasswords(*detail)) : std::nullopt;
    modErrorHandler::WriteErrorLog(component, component.errorPoint, masked, err, maskedDetail);
    modErrorHandler::LogErrorEvent(component, component.errorPoint, masked, err);
    if (displayFlag) modErrorHandler::ShowErrorMessageBox(masked, err);
}

// The error in flight, read once inside a catch block: what it says, and the
// change it refuses when it is a refusal of one sent before.
struct ErrorInFlight {
    ErrObject err;
    std::optional<orlan::data::Statement> refusedChange;
};

ErrorInFlight ReadErrorInFlight() {
    try {
        throw;
    } catch (const orlan::data::RefusedChangeError& e) {
        return {{e.Number(), e.Source(), e.Description()}, e.Change()};
    } catch (const orlan::RuntimeError& e) {
        return {{e.Number(), e.Source(), e.Description()}, std::nullopt};
    } catch (const std::exception& e) {
        return {{kGeneralFailure, orlan::kDefaultErrorSource, e.what()}, std::nullopt};
    } catch (...) {
        return {{kGeneralFailure, orlan::kDefaultErrorSource, "Unknown error"}, std::nullopt};
    }
}

}  // namespace

ErrObject ErrFromCurrentException() { return ReadErrorInFlight().err; }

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
    if (!component.connection || !component.connection->IsOpen()) return;
    PendingErrorRow row{orlan::Now(), errorPoint, err.Number, message, detail};
    try {
        // A row written inside a transaction would share its fate: keep it
        // until the transaction ends, then write it whichever way it ended.
        if (component.connection->TransactionLevel() > 0) {
            component.WatchTransactionEnd();
            component.pendingErrorRows.push_back(row);
            return;
        }
    } catch (...) {
        TellRowNotWritten(component, row, messages::kErrorLogRowNotWritten, orlan::ui::CaughtFailureDescription());
        return;
    }
    WriteRow(component, row);
}

void TellErrorLogRowMissing(const std::string& systemUserID, const std::string& errorPoint, const char* what,
                            const std::string& why, const std::string& message) {
    orlan::ui::WriteEventPastFailure(orlan::ui::EventType::Warning,
                                     systemUserID + ", " + errorPoint + ", " + what + " (" + why + "): " + message);
}

void WritePendingErrorRow(Component& component, const PendingErrorRow& row) {
    if (component.connection && component.connection->IsOpen()) {
        WriteRow(component, row);
        return;
    }
    // The transaction ended with its connection closed (or its session lost).
    TellRowNotWritten(component, row, messages::kErrorLogRowNotWritten, messages::kErrorLogConnectionClosed);
}

void LogErrorEvent(Component& component, const std::string& errorPoint, const std::string& message,
                   const ErrObject& err) {
    orlan::ui::WriteEventPastFailure(orlan::ui::EventType::Error, component.vstrSystemUserID + ", " + errorPoint +
                                                                      ", " + std::to_string(err.Number) + ", " +
                                                                      message);
}

void ShowErrorBox(const std::string& text, const std::string& title) {
    try {
        orlan::ui::MsgBox(text, orlan::ui::vbCritical | orlan::ui::vbOKOnly, title);
    } catch (...) {
        // The error is in the log and the event log already: the box that could not be shown is told beside it.
        orlan::ui::WriteEventPastFailure(orlan::ui::EventType::Warning, std::string(messages::kErrorBoxNotShown) +
                                                                            " (" +
                                                                            orlan::ui::CaughtFailureDescription() +
                                                                            "): " + text);
    }
}

void ShowErrorMessageBox(const std::string& message, const ErrObject& err) {
    ShowErrorBox(std::string(messages::kErrorNumberPrefix) + std::to_string(err.Number) + orlan::vbCrLf + message +
                     orlan::vbCrLf + orlan::vbCrLf + messages::kContactSupport,
                 messages::kTitle);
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
    const ErrorInFlight caught = ReadErrorInFlight();
    const ErrObject& err = caught.err;
    if (const std::optional<orlan::data::Statement>& refused = caught.refusedChange) {
        // The call that read the refusal is not the step that went wrong.
        const SentStep* sender = nullptr;
        for (auto step = component.sentSteps.rbegin(); step != component.sentSteps.rend() && !sender; ++step)
            if (refused->sql.rfind(step->opening, 0) == 0) sender = &*step;
        const std::string point = sender ? sender->errorPoint : std::string(errorPoint);
        const std::string said = sender ? sender->text : std::string(text);
        return ReportError(component, point, ErrorMessage(point, said, err), err,
                           orlan::data::ShownStatement(*refused), options);
    }
    return ReportError(component, errorPoint, ErrorMessage(errorPoint, text, err), err, detail, options);
}

}  // namespace modErrorHandler
}  // namespace OrlanShared
