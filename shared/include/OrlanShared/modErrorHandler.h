#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "OrlanShared/Component.h"
#include "orlan/data/Errors.h"

namespace OrlanShared {

// The run-time error object as the handler sees it.
struct ErrObject {
    long Number = 0;
    std::string Source;
    std::string Description;
};

// The error in flight, inside a catch block: a RuntimeError as it is, any
// other exception as a general failure with its text.
ErrObject ErrFromCurrentException();

namespace modErrorHandler {

// Records an error: 2 (and nothing recorded unless logDuplicates) for an
// integrity-constraint violation reported by the database, else 0.
int HandleError(Component& component, bool displayFlag, const std::string& message, const ErrObject& err,
                const orlan::data::ErrorCollection* errors, const std::optional<std::string>& detail,
                bool logDuplicates);
int HandleDatabaseError(Component& component, bool displayFlag, const std::string& message, const ErrObject& err,
                        const orlan::data::ErrorCollection* errors, const std::optional<std::string>& detail,
                        bool logDuplicates);
int HandleGeneralError(Component& component, bool displayFlag, const std::string& message, const ErrObject& err,
                       const std::optional<std::string>& detail);
void WriteErrorLog(Component& component, const std::string& errorPoint, const std::string& message,
                   const ErrObject& err, const std::optional<std::string>& detail);
void LogErrorEvent(Component& component, const std::string& errorPoint, const std::string& message,
                   const ErrObject& err);
// The error box: the error's number, the message and the request to record
// the details for support; a box that cannot be shown is told in the event log.
void ShowErrorMessageBox(const std::string& message, const ErrObject& err);
// An error box of any handler's text and title, told in the event log when it cannot be shown.
void ShowErrorBox(const std::string& text, const std::string& title);
// Tells in the event log (a warning) that an error's log row is missing, or
// written in part (`what`), and why; for every handler that writes a row.
void TellErrorLogRowMissing(const std::string& systemUserID, const std::string& errorPoint, const char* what,
                            const std::string& why, const std::string& message);

// Writes a row kept back while the component connection held a transaction.
void WritePendingErrorRow(Component& component, const PendingErrorRow& row);

// The usual message: the error point, the text, a line break and the
// error's description.
std::string ErrorMessage(std::string_view errorPoint, std::string_view text, const ErrObject& err);

struct ReportOptions {
    std::optional<bool> displayFlag;  // unset: the caller context's flag
    bool logDuplicates = false;
};

// The calling convention of a trapping procedure in one call: sets the
// component's error point and message, hands them to HandleError with the
// connection's errors, and keeps the result as the last error result.
int ReportError(Component& component, std::string_view errorPoint, const std::string& message, const ErrObject& err,
                const std::optional<std::string>& detail = std::nullopt, const ReportOptions& options = {});

// The same for the error in flight, inside a catch block, with the usual
// message. A change sent on earlier that the database refused at a later
// call is told with that change as the detail, under the step that sent it
// when the component names one (Component::sentSteps).
int ReportCurrentError(Component& component, std::string_view errorPoint, std::string_view text,
                       const std::optional<std::string>& detail = std::nullopt, const ReportOptions& options = {});

}  // namespace modErrorHandler
}  // namespace OrlanShared
