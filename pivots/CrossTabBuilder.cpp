#include "CrossTabBuilder/CrossTabBuilder.h"

namespace CrossTabBuilder {

OrlanShared::Component& ThisComponent() {
    thread_local OrlanShared::Component component("CrossTabBuilder");
    return component;
}

}  // namespace CrossTabBuilder
