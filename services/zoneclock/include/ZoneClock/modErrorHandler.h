#pragma once

#include <optional>
#include <string>

#include "OrlanShared/modErrorHandler.h"
#include "orlan/data/Errors.h"

// ZoneClock's own build of the error handler: rows under component id "QX"
// without a user, the message and detail uncut, written only while the
// connection is open, and no duplicate-logging choice.
namespace ZoneClock::modErrorHandler {

using OrlanShared::ErrObject;

// By the error's source: the SQL Server provider, the Jet engine, or the
// general branch (which always records and answers 0).
int HandleError(bool displayFlag, const std::string& message, const ErrObject& err,
                const orlan::data::ErrorCollection* errors, const std::optional<std::string>& detail);
// 2 for an integrity-constraint violation (nothing recorded), else records and answers 0.
int HandleDatabaseError(bool displayFlag, const std::string& message, const ErrObject& err,
                        const orlan::data::ErrorCollection* errors, const std::optional<std::string>& detail);
// 2 for a duplicate, 1 for a lock, the last matching error deciding; records only a 0.
int HandleJetDatabaseError(bool displayFlag, const std::string& message, const ErrObject& err,
                           const orlan::data::ErrorCollection* errors, const std::optional<std::string>& detail);
void WriteErrorLog(const std::string& errorPoint, const std::string& message, const ErrObject& err,
                   const std::optional<std::string>& detail);
void LogErrorEvent(const std::string& errorPoint, const std::string& message, const ErrObject& err);

// Sets the component's error point and message and writes the event-log
// line: how every routine of the class reports.
void ReportToEventLog(const std::string& errorPoint, const std::string& message, const ErrObject& err);

}  // namespace ZoneClock::modErrorHandler
