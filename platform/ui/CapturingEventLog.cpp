#include "orlan/ui/CapturingEventLog.h"

namespace orlan::ui {

void CapturingEventLog::Write(EventType type, const std::string& text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({type, text});
}

std::vector<EventEntry> CapturingEventLog::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

void CapturingEventLog::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace orlan::ui
