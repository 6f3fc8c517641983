#pragma once

#include <string>

#include "OrlanShared/Component.h"
#include "OrlanShared/modDataAccessHandler.h"
#include "orlan/data/Recordset.h"

// The launcher's own small database layer: one connection, opened at most
// once per run to read the user's options and the instances' load, with
// commands timing out after 60 seconds. Nothing here is logged or shown.
namespace Bootrunner::modDataAccessHandler {

// The launcher's connection and context, kept as a component of the shared
// modules so that their recordset openers serve it.
OrlanShared::Component& ThisProgram();

inline constexpr long kCommandTimeoutSeconds = 60;
inline constexpr const char* kDefaultLoginName = "OrlanUser";

// The installation's database login, shared with the components; the name
// is OrlanUser when the setting is blank.
OrlanShared::modDataAccessHandler::DatabaseLogin InstallationLogin();

// True at once when the connection is open; otherwise opens it from the
// data source name (or a URL of our own back ends, used unchanged). Any
// failure answers False.
bool OpenDatabase(const std::string& dataSourceName);
std::string BuildConnectionStringFromDSNName(const std::string& dataSourceName);
void CloseDatabase();

bool OpenRecordsetKeysetReadOnly(const std::string& sql, orlan::data::RecordsetPtr& recordset);
// The same for a statement whose values are marked with "?", in order.
bool OpenRecordsetKeysetReadOnly(const std::string& sql, const std::vector<orlan::Variant>& values,
                                 orlan::data::RecordsetPtr& recordset);
// Closes and releases; errors are passed over without a report.
void CloseRecordset(orlan::data::RecordsetPtr& recordset);

}  // namespace Bootrunner::modDataAccessHandler
