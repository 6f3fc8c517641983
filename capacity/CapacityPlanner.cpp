/*
 * Gives each thread its own component, built on that thread's first call.
 */
#include "CapacityPlanner/CapacityPlanner.h"

namespace CapacityPlanner {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("CapacityPlanner");
    return component;
}

}  // namespace CapacityPlanner
