/*
 * Gives each thread its own component, created at first use.
 */
#include "ScheduleSync/ScheduleSync.h"

namespace ScheduleSync {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("ScheduleSync");
    return component;
}

}  // namespace ScheduleSync
