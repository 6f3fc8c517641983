#include "OrlanShared/FailureWatch.h"

#include "OrlanShared/messages.h"
#include "orlan/value/RuntimeError.h"

namespace OrlanShared {

FailureWatch::FailureWatch(const Component& component)
    : component_(component), before_(component.failuresReported) {}

bool FailureWatch::Failed() const { return component_.failuresReported != before_; }

std::string FailureWatch::FailedPoint() const { return Failed() ? component_.errorPoint : std::string(); }

void FailureWatch::RaiseIfFailed() const {
    if (Failed()) RaiseLookUpFailed(component_, component_.errorPoint);
}

std::string LookUpFailedText(const std::string& errorPoint) {
    return messages::kLookUpFailedBefore + errorPoint + messages::kLookUpFailedAfter;
}

void RaiseLookUpFailed(const Component& component, const std::string& errorPoint) {
    orlan::Raise(kErrLookUpFailed, LookUpFailedText(errorPoint), component.Name());
}

}  // namespace OrlanShared
