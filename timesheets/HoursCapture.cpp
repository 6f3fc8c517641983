#include "HoursCapture/HoursCapture.h"

namespace HoursCapture {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("HoursCapture");
    return component;
}

}  // namespace HoursCapture
