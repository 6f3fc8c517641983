#pragma once

#include <cstdint>
#include <string>

#include "OrlanShared/Component.h"
#include "orlan/value/Date.h"

// Project plan look-ups over the plan tables mirrored from Microsoft Project,
// and the employee facts the plans' resources are kept in step with (PRJMD007).
namespace OrlanShared::modProjectResourcePlanning {

// The name of a task of the project's plan; the empty text when the plan has
// no such task (or the task no name) and on failure.
std::string GetMSPTaskName(Component& component, const std::string& vstrProjectCode, long vlngTaskUID);

// Copies the time and user of the employee's latest maintenance-log row that
// matters to the plans onto the employee's last planning update columns.
// Nothing is written when there is no such row or no such employee. False
// after a failure, which it reports itself.
bool UpdateEmployeeLastUsed(Component& component, const std::string& vstrEmployeeNumber);

// The base calendar of the employee's latest availability period (by hire
// date, among the periods whose calendar has a name): its name and id, the
// period's hire and termination dates, and the number of such periods. The
// outputs are cleared first (empty name, 0, the zero date, the zero date, 0)
// and keep what was set when a failure stops it. False after a failure,
// which it reports itself.
bool FindResourceBaseCalendar(Component& component, const std::string& vstrEmployeeNumber,
                              std::string& rstrCalendarName, std::int32_t& rintCalendarID, orlan::Date& rdteHireDate,
                              orlan::Date& rdteTerminationDate, std::int32_t& rintPeriodCount);

}  // namespace OrlanShared::modProjectResourcePlanning
