/*
 * Hands out the component state shared by calls on the current thread.
 */
#include "RightsCalc/RightsCalc.h"

namespace RightsCalc {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("RightsCalc");
    return component;
}

}  // namespace RightsCalc
