#include "Bootrunner/Screen.h"

namespace Bootrunner::Screen {
namespace {

MousePointer& Pointer() {
    static MousePointer pointer = MousePointer::Default;
    return pointer;
}

}  // namespace

MousePointer GetMousePointer() { return Pointer(); }
void SetMousePointer(MousePointer pointer) { Pointer() = pointer; }

}  // namespace Bootrunner::Screen
