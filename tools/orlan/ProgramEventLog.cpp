#include "ProgramEventLog.h"

namespace orlan::host {

ProgramEventLog::ProgramEventLog(std::shared_ptr<ui::EventLogSink> next) : next_(std::move(next)) {}

void ProgramEventLog::Write(ui::EventType type, const std::string& text) {
    {
        std::lock_guard lock(mutex_);
        entries_.push_back({type, text});
    }
    next_->Write(type, text);
}

std::size_t ProgramEventLog::Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::vector<ui::EventEntry> ProgramEventLog::Since(std::size_t first) const {
    std::lock_guard lock(mutex_);
    if (first >= entries_.size()) return {};
    return {entries_.begin() + static_cast<std::ptrdiff_t>(first), entries_.end()};
}

std::shared_ptr<ProgramEventLog> ProgramEventLog::Installed() {
    return std::dynamic_pointer_cast<ProgramEventLog>(ui::CurrentEventLog());
}

}  // namespace orlan::host
