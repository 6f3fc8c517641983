#pragma once

#include <string>

#include "orlan/data/Recordset.h"

// ZoneClock's own build of the data-access routines: no caller context, a
// connection opened for each look-up and closed after it.
namespace ZoneClock::modDataAccessHandler {

// Opens the component connection unless it is open, from any connection
// text the shared routines accept (the converted text is written back), with
// a command time-out of 60 seconds. A failure goes to the event log alone.
bool OpenDatabase(std::string& rstrConnection);
// Closes and drops the connection when it is open.
void CloseDatabase();
// Opens a keyset, optimistic recordset on the component connection; reports
// its own failure and answers False.
bool OpenRecordsetKeysetOptimistic(const std::string& sql, orlan::data::RecordsetPtr& recordset);

}  // namespace ZoneClock::modDataAccessHandler
