#pragma once

namespace Bootrunner {

// The mouse pointer the launcher shows: the hourglass while it works, the
// normal pointer while a form waits for the user.
enum class MousePointer { Default = 0, Hourglass = 11 };

namespace Screen {
MousePointer GetMousePointer();
void SetMousePointer(MousePointer pointer);
}  // namespace Screen

}  // namespace Bootrunner
