#pragma once

namespace OrlanShared::modTimerFunctions {

// Returns after the given number of seconds, letting the host repaint all
// the while; a wait across midnight still lasts the seconds given. Time
// passes through the current clock, so a test's manual clock makes it
// instant. The result is always 0.
int WaitSeconds(long seconds);

}  // namespace OrlanShared::modTimerFunctions
