#pragma once

#include <string>

#include "OrlanShared/Component.h"
#include "OrlanShared/modProjectResourcePlanning.h"

// The plan module's procedures that also reach the plan files, which only
// ProjectScheduler handles; the others are the shared module's.
namespace ProjectScheduler::modProjectResourcePlanning {

using namespace OrlanShared::modProjectResourcePlanning;

// Deletes the mirrored rows of the project's plan (code, "-", title) and
// then its file in the plan root, when there. False, with nothing deleted,
// when no plan has that name or the rows cannot be deleted; a file that
// cannot be deleted is reported by the file handler and leaves the answer True.
bool DeletePlanData(OrlanShared::Component& component, const std::string& vstrProjectCode,
                    const std::string& vstrProjectTitle, const std::string& vstrPlanRootPath);

}  // namespace ProjectScheduler::modProjectResourcePlanning
