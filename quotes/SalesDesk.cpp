/*
 * Gives each thread its own component, built on that thread's first call.
 */
#include "SalesDesk/SalesDesk.h"

namespace SalesDesk {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("SalesDesk");
    return component;
}

}  // namespace SalesDesk
