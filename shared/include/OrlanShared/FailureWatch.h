#pragma once

#include <string>

#include "OrlanShared/Component.h"

namespace OrlanShared {

// A look-up reports its own failure, then answers what it answers when it
// finds nothing (a default, False, an empty text). Work that needs the answer
// tells the two apart by watching while it asks: a failure the component
// reported since the watch began means the answer is no answer, and the work
// must not go on with it. Conditions a routine chooses to tell, with no error
// in flight, are not failures and are not seen.
class FailureWatch {
public:
    explicit FailureWatch(const Component& component);

    bool Failed() const;
    // The error point of the last failure reported since the watch began;
    // empty when none was.
    std::string FailedPoint() const;
    // Raises (RaiseLookUpFailed) when a failure was reported since the watch began.
    void RaiseIfFailed() const;

private:
    const Component& component_;
    long before_;
};

// The error number of work stopped because a look-up it needs failed.
inline constexpr long kErrLookUpFailed = -2147221504 + 1591;

// The description of work stopped because the look-up reported under the error point failed.
std::string LookUpFailedText(const std::string& errorPoint);

// Stops the work because the look-up reported under the error point failed:
// the work's own handler reports the stop and undoes what it wrote.
[[noreturn]] void RaiseLookUpFailed(const Component& component, const std::string& errorPoint);

}  // namespace OrlanShared
