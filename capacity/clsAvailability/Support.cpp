/*
 * Builds the error points, the claim and the calendar name that the class's operations share.
 */
#include "Support.h"

#include "CapacityPlanner/CapacityPlanner.h"
#include "CapacityPlanner/messages.h"
#include "OrlanShared/ModuleSupport.h"

namespace CapacityPlanner::availability {

std::string Point(const char* step) { return OrlanShared::support::Point(messages::kAvailabilityCode, step); }

std::optional<OrlanShared::WorkClaim> ClaimMasterCalendars(const std::string& doing, const char* step) {
    OrlanShared::Component& component = ThisComponent();
    return OrlanShared::ClaimOrReport(component, OrlanShared::MasterCalendarClaim(), doing, Point(step),
                                      component.Name());
}

// The name is also a key: FindMasterCalendarID joins on it, so this format must equal the one the
// employee view gives.
std::string MasterCalendarName(const std::string& employeeNumber, const std::string& employeeName) {
    return employeeName + messages::kMasterCalendarNameInfix + employeeNumber;
}

}  // namespace CapacityPlanner::availability
