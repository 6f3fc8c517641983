#pragma once

#include "OrlanShared/Component.h"

namespace ScheduleSync {

// The component state of ScheduleSync on this thread.
OrlanShared::Component& ThisComponent();

}  // namespace ScheduleSync
