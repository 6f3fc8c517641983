#pragma once

#include <functional>
#include <vector>

namespace orlan::testkit {

// Runs `work` in `count` child processes at once (forked from this one, all
// released together once every one is forked, so that a race starts level) and
// answers each child's exit status: work's answer, or 128 + the signal that
// ended it, or 255 when work raised. A child opens connections of its own: it
// must not use any that this process holds.
std::vector<int> RunInChildProcesses(int count, const std::function<int(int index)>& work);

}  // namespace orlan::testkit
