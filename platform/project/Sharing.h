#pragma once

#include <map>
#include <vector>

#include "model/PlanData.h"

namespace orlan::project::detail {

// A sharer keeps a copy of its pool's resources, refreshed when the two are
// open together. Bringing the pool's resources into a sharer: the sharer's
// resources become the pool's (same unique ids), its assignments follow by
// resource name, and resources the pool lacks are first added to the pool.
// With the pool taking precedence, a resource both hold keeps the pool's
// details; otherwise the sharer's details go into the pool.
void ShareResources(model::PlanData& pool, model::PlanData& sharer, bool poolTakesPrecedence);

// Adds a base calendar of another plan to a plan, under an id of the plan's own.
void AddCalendarCopy(model::PlanData& plan, model::BaseCalendar calendar);

// What sharing changes in a plan, kept so that it can be put back when the
// operation that shared fails.
struct SharedState {
    model::PositionList<model::ResourceData> resources;
    std::vector<model::BaseCalendar> calendars;
    std::map<long, long> assignmentResources;
    long nextResourceUid = 1;
    bool changed = false;
    std::map<long, long> resourceReadAs;
};
SharedState CaptureShared(const model::PlanData& plan);
void RestoreShared(model::PlanData& plan, SharedState state);

}  // namespace orlan::project::detail
