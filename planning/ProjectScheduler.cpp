#include "ProjectScheduler/ProjectScheduler.h"

namespace ProjectScheduler {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("ProjectScheduler");
    return component;
}

}  // namespace ProjectScheduler
