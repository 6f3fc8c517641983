#include "PrintLayouts/PrintLayouts.h"

namespace PrintLayouts {

ModuleState& State() {
    thread_local ModuleState state;
    return state;
}

}  // namespace PrintLayouts
