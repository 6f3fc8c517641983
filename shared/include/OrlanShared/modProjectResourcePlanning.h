#pragma once

#include <string>

#include "OrlanShared/Component.h"

// Project plan look-ups over the plan tables mirrored from Microsoft Project (PRJMD007).
namespace OrlanShared::modProjectResourcePlanning {

// The name of a task of the project's plan; the empty text when the plan has
// no such task (or the task no name) and on failure.
std::string GetMSPTaskName(Component& component, const std::string& vstrProjectCode, long vlngTaskUID);

}  // namespace OrlanShared::modProjectResourcePlanning
