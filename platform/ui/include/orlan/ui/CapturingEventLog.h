#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "orlan/ui/EventLog.h"

namespace orlan::ui {

struct EventEntry {
    EventType type = EventType::Information;
    std::string text;

    bool operator==(const EventEntry&) const = default;
};

// An event log for tests: keeps the entries in the order they were written.
class CapturingEventLog : public EventLogSink {
public:
    void Write(EventType type, const std::string& text) override;

    std::vector<EventEntry> Entries() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<EventEntry> entries_;
};

}  // namespace orlan::ui
