#include "OrlanShared/FailureWatch.h"

#include "OrlanShared/messages.h"
#include "orlan/value/RuntimeError.h"

namespace OrlanShared {

FailureWatch::FailureWatch(const Component& component) : watched_{{&component, component.failuresReported}} {}

FailureWatch::FailureWatch(const Component& component, const Component& also)
    : watched_{{&component, component.failuresReported}, {&also, also.failuresReported}} {}

bool FailureWatch::Failed() const {
    for (const Watched& watched : watched_)
        if (watched.component->failuresReported != watched.before) return true;
    return false;
}

std::string FailureWatch::FailedPoint() const {
    for (const Watched& watched : watched_)
        if (watched.component->failuresReported != watched.before) return watched.component->errorPoint;
    return {};
}

void FailureWatch::RaiseIfFailed() const {
    if (Failed()) RaiseLookUpFailed(*watched_.front().component, FailedPoint());
}

std::string LookUpFailedText(const std::string& errorPoint) {
    return messages::kLookUpFailedBefore + errorPoint + messages::kLookUpFailedAfter;
}

void RaiseLookUpFailed(const Component& component, const std::string& errorPoint) {
    orlan::Raise(kErrLookUpFailed, LookUpFailedText(errorPoint), component.Name());
}

}  // namespace OrlanShared
