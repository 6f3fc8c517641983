#include "CycleCloser/CycleCloser.h"

namespace CycleCloser {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("CycleCloser");
    return component;
}

}  // namespace CycleCloser
