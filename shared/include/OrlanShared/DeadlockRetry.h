#pragma once

#include <functional>
#include <string_view>

#include "orlan/data/Connection.h"

namespace OrlanShared {

// How many times a step that the server chose as a deadlock's victim, or
// could not serialise with another logon's, is run at most.
inline constexpr int kMostDeadlockTries = 4;

// The error number of a step another logon's work on the same rows kept
// from finishing, however many times it was tried.
inline constexpr long kErrWorkInProgressElsewhere = -2147221504 + 1591;

// Runs a step that is one whole transaction of its own (begun and ended by
// `attempt`, none open when it starts): when the server ends it as a
// deadlock's victim or cannot serialise it, its transaction is rolled back
// and it runs again from the start, a little later, at most
// kMostDeadlockTries times in all. Every other failure, and one inside a
// transaction the caller holds (which only the caller can run again whole),
// goes on to the caller as it came. When the last try fails so, it raises
// kErrWorkInProgressElsewhere with "another logon's work in progress" naming
// the step, with the connection's errors as they were.
void RetryingDeadlocks(orlan::data::Connection& connection, std::string_view step,
                       const std::function<void()>& attempt);

// The text of that error: what the step is, and what to do.
std::string WorkInProgressElsewhereMessage(std::string_view step);

}  // namespace OrlanShared
