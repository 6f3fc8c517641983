/*
 * Gives each thread its own component state, built on first use.
 */
#include "ZoneClock/ZoneClock.h"

namespace ZoneClock {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("ZoneClock");
    return component;
}

}  // namespace ZoneClock
