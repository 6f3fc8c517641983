#pragma once

#include <string>
#include <vector>

#include "OrlanShared/Component.h"
#include "OrlanShared/RowInserts.h"
#include "ScheduleSync/modMSPDataUpdateHandler.h"
#include "orlan/value/Value.h"

namespace orlan::data {
class Connection;
}
namespace orlan::project {
class Task;
}

namespace ScheduleSync::modMSPDataUpdateHandler {

// The planning application writes "NA" where a date or value is not set.
inline bool IsNA(const orlan::Variant& value) { return value.IsString() && orlan::CStr(value) == "NA"; }

// Reports the failure in flight under "COMMD024" and the step, with the
// routine's text, and counts it.
void ReportFailure(const char* step, const char* routineText);

// The component's connection, which the staging writes on.
orlan::data::Connection& StagingConnection();
// Rows added to a staging table many to a statement, each statement kept as
// the module's statement text; a failing one raises.
OrlanShared::support::RowInserts StagingRows(std::string table, std::vector<std::string> columns);
// Stores the statement and runs it on the component's connection; answers the rows changed.
long Run(const std::string& sql, const std::vector<orlan::Variant>& values);
// The first column of the first row, or Null.
orlan::Variant FirstValue(const std::string& sql, const std::vector<orlan::Variant>& values);

// The work, baseline work and baseline cost of a task without assignment,
// under the synthetic assignment's UID.
void StageUnassignedTimephasedData(const orlan::project::Task& task, std::int32_t projId, std::int32_t stagingKey,
                                   std::int32_t assnUid);

// The present, to whole seconds.
orlan::Date NowToTheSecond();

}  // namespace ScheduleSync::modMSPDataUpdateHandler
