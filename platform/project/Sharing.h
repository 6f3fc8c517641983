#pragma once

#include "model/PlanData.h"

namespace orlan::project::detail {

// A sharer keeps a copy of its pool's resources, refreshed when the two are
// open together. Bringing the pool's resources into a sharer: the sharer's
// resources become the pool's (same unique ids), its assignments follow by
// resource name, and resources the pool lacks are first added to the pool.
// With the pool taking precedence, a resource both hold keeps the pool's
// details; otherwise the sharer's details go into the pool.
void ShareResources(model::PlanData& pool, model::PlanData& sharer, bool poolTakesPrecedence);

}  // namespace orlan::project::detail
