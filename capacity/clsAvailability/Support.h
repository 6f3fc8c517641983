#pragma once

// What the parts of clsAvailability share: the class's error points, the
// claim on the master calendars and their names.

#include <cstdint>
#include <optional>
#include <string>

#include "CapacityPlanner/clsAvailability.h"
#include "OrlanShared/WorkClaim.h"
#include "orlan/value/Date.h"

namespace CapacityPlanner::availability {

std::string Point(const char* step);

// Claims the employees' master calendars for a rebuild, before it reads or
// writes anything: rebuilds take turns, whatever company's logon asks. doing
// is what a second logon is told the holder does. nullopt when another logon
// holds them, after the refusal was reported under the step: the rebuild
// then answers False having changed nothing.
std::optional<OrlanShared::WorkClaim> ClaimMasterCalendars(const std::string& doing, const char* step);

// The name of an employee's master calendar.
std::string MasterCalendarName(const std::string& employeeNumber, const std::string& employeeName);

}  // namespace CapacityPlanner::availability
